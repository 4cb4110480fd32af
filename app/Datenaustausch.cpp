/*
 * Runs the exchange page's commands: the export chosen on the settings page, the vault export with
 * its report of skipped and failed files, and the vault import, which copies a chosen folder and
 * then ends the session. DatenaustauschVerbinden wires the settings page's export, import and
 * new-source signals to the handlers of the window's austausch and quellen members. An export that
 * throws Fehler shows its text and nothing else; otherwise the title message reports success
 * unless the vault export cleared it.
 */
#include "app/Datenaustausch.h"

#include "app/TFenster.h"
#include "exchange/Export.h"
#include "exchange/Vault.h"
#include "platform/Plattform.h"
#include "store/Meldungen.h"
#include "store/Pfade.h"

namespace zt {

Austausch::Austausch(TFenster& f) : f(f), ui(f.ui) {}

void DatenaustauschVerbinden(TFenster& f) {
  Einstellungsseite* seite = f.ui.OptionenSeite;
  QObject::connect(seite, &Einstellungsseite::exportVerlangt, &f.austausch, &Austausch::Image37Click);
  QObject::connect(seite, &Einstellungsseite::importVerlangt, &f.austausch, &Austausch::Button8Click);
  QObject::connect(seite, &Einstellungsseite::neueQuelleVerlangt, &f.quellen, &Quellenteil::IconNeueQuelleClick);
}

void Austausch::Image37Click() {
  std::string nachricht = "Datenbank exportiert";
  try {
    switch (ui.OptionenSeite->Exportwahl()) {
      case Einstellungsseite::Exportformat::Bibtex:
        BibtexExportieren("alle");
        break;
      case Einstellungsseite::Exportformat::Ris:
        RisExportieren();
        break;
      case Einstellungsseite::Exportformat::Refer:
        ReferExportieren("alle");
        break;
      case Einstellungsseite::Exportformat::Word:
        // The Word export reports how many sources it left out beyond kWordXmlHoechstens, but it
        // still counts as done, so the success title follows.
        if (const int ausgelassen = WordXmlExportieren(); ausgelassen > 0)
          Meldung(std::to_string(ausgelassen) +
                  " Quellen wurden nicht exportiert (h\xC3\xB6"
                  "chstens " +
                  std::to_string(kWordXmlHoechstens) + ").");
        break;
      case Einstellungsseite::Exportformat::Obsidian:
        if (!ExportObsidianClick()) nachricht.clear();
        break;
      // With no format chosen nothing is exported, yet the success title still appears, since the
      // message stays set.
      case Einstellungsseite::Exportformat::Keins:
        break;
    }
  } catch (const Fehler& fehler) {
    Meldung(fehler.what());
    return;
  }
  if (!nachricht.empty()) TitelMeldung(nachricht, 1);
}

bool Austausch::ExportObsidianClick() {
  VaultExport e;
  {
    // The Sanduhr object lives only in this block, so it is gone before any message below is
    // shown.
    Sanduhr sanduhr;
    e = VaultExportieren(Datenpfad + "obsidian");
  }
  // A link or non-folder in place of the target folder stops the export with nothing written and
  // no success title.
  if (e.keinOrdner) {
    Meldung("Der Ordner " + Datenpfad +
            "obsidian ist eine Verknüpfung oder kein Ordner. Es wurde nichts exportiert; "
            "bitte ersetzen Sie ihn durch einen Ordner.");
    return false;
  }
  // Joins the names one per line, each after a line feed, so the list follows the count sentence
  // directly; {"a.md","b.md"} gives "\na.md\nb.md".
  auto liste = [](const std::vector<std::string>& namen) {
    std::string s;
    for (const std::string& name : namen) s += "\n" + name;
    return s;
  };
  if (!e.verweise.empty())
    Meldung(std::to_string(e.verweise.size()) +
            " Dateien im Ordner obsidian sind Verknüpfungen oder Ordner und wurden nicht überschrieben:" +
            liste(e.verweise));
  if (!e.fehlgeschlagen.empty())
    Meldung(std::to_string(e.fehlgeschlagen.size()) +
            " Dateien konnten nicht geschrieben werden:" + liste(e.fehlgeschlagen));
  // Either list being non-empty makes the result false, which clears the success title in
  // Image37Click.
  return e.fehlgeschlagen.empty() && e.verweise.empty();
}

void Austausch::Button8Click() {
  const std::string ordner = plattform().ordnerWaehlen(Datenpfad);
  if (ordner.empty()) return;
  VaultImport erg = VaultImportieren(ordner);
  // A locked import returns silently: no report, and the session stays open.
  if (erg.gesperrt) return;
  std::string bericht;
  for (const std::string& name : erg.uebersprungen)
    bericht += "\n" + name + " ist schon vorhanden und wurde nicht kopiert.";
  for (const auto& [von, nach] : erg.umbenannt) bericht += "\n" + von + " wurde als " + nach + " kopiert.";
  for (const std::string& name : erg.nichtKopiert) bericht += "\n" + name + " konnte nicht kopiert werden.";
  Meldung("Fertig. Bitte neu starten..." + bericht);
  NachrichtenVerarbeiten();
  // The import ends with the session, as the message asks for a restart; pending events are
  // processed before and after, so the message and the shutdown are handled in turn.
  f.ApplicationSessionEnded();
  NachrichtenVerarbeiten();
}

}  // namespace zt
