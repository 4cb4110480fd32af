#include "store/Einstellungen.h"

#include <algorithm>

#include "platform/Plattform.h"
#include "store/Dateien.h"
#include "store/Meldungen.h"
#include "store/Pfade.h"
#include "store/Texte.h"
#include "store/Wiederholen.h"
#include "store/Zuruecksetzen.h"

namespace zt {

std::string RechnerId;
std::array<Einstellung, kEinstellungenPlaetze + 1> Einstellungen;

namespace {

// A name passed as "fontsize=" means "fontsize": a name with "=" loses its last character.
std::string_view Schluessel(std::string_view name) {
  if (name.find('=') != std::string_view::npos) name.remove_suffix(1);
  return name;
}

}  // namespace

std::string RechnerIdErmitteln() { return std::to_string(plattform().laufwerksGroesse("/")); }

std::string EinstellungenDatei() { return Datenpfad + "zt_" + RechnerId + ".ini"; }

bool EinstellungenLaden() {
  for (auto& e : Einstellungen) e.schluessel.clear();
  NachrichtenVerarbeiten();
  const std::string pfad = EinstellungenDatei();
  if (KeineDatei(pfad)) throw Fehler("Die Einstellungsdatei " + pfad + " ist keine lesbare Datei.");
  if (!DateiExistiert(pfad)) return true;
  auto inhalt = DateiLesen(pfad);
  if (!inhalt) throw Fehler("Die Datei " + pfad + " konnte nicht gelesen werden.");
  NachrichtenVerarbeiten();
  int k = 0;
  ZeilenDurchlaufen(*inhalt, [&](std::string_view zeile) {
    const int platz = k++;
    if (platz < 1 || platz > kEinstellungenPlaetze) return;  // the header line, and lines beyond the slots
    std::size_t p = zeile.find("=\"");
    if (p == std::string_view::npos) return;
    std::string_view rest = zeile.substr(p + 2);
    // The value runs to the last double quote of the line; without one, the last byte (where the
    // closing quote belongs) is dropped.
    std::size_t q = rest.rfind('"');
    std::string_view wert =
        q != std::string_view::npos ? rest.substr(0, q) : rest.substr(0, rest.empty() ? 0 : rest.size() - 1);
    Einstellungen[static_cast<std::size_t>(platz)] = {std::string(zeile.substr(0, p)), std::string(wert)};
  });
  return true;
}

bool EinstellungenLadenWdh() {
  return WiederholenOderWerfen<std::exception>(2, WartenZwischen, [] { return EinstellungenLaden(); });
}

std::string EinstellungenDateiInhalt() {
  std::string aus = "[Files]\r\n";
  for (int i = 1; i <= kEinstellungenPlaetze; ++i) {
    const Einstellung& e = Einstellungen[static_cast<std::size_t>(i)];
    if (e.schluessel.empty()) continue;
    // A line end inside a value would break the line into two: blanks take its place in the file.
    std::string wert = e.wert;
    for (char& c : wert)
      if (c == '\r' || c == '\n') c = ' ';
    aus += e.schluessel;
    aus += "=\"";
    aus += wert;
    aus += "\"\r\n";
  }
  return aus;
}

bool EinstellungenSpeichern() {
  // A file that already holds these bytes is left as it is: closing without a change of a setting
  // costs no synced write.
  const std::string pfad = EinstellungenDatei();
  const std::string inhalt = EinstellungenDateiInhalt();
  auto alt = DateiLesen(pfad);
  if (alt && *alt == inhalt) return true;
  DateiSchreiben(pfad, inhalt);
  return true;
}

bool EinstellungenSpeichernWdh() {
  return WiederholenOderWerfen<std::exception>(2, WartenZwischen, [] { return EinstellungenSpeichern(); });
}

std::string EinstellungLesen(std::string_view name, std::string_view vorgabe) {
  std::string_view schluessel = Schluessel(name);
  std::string ergebnis(vorgabe);
  for (int i = 1; i <= kEinstellungenPlaetze; ++i) {
    const Einstellung& e = Einstellungen[static_cast<std::size_t>(i)];
    if (!e.schluessel.empty() && e.schluessel == schluessel) {
      ergebnis = e.wert;
      break;
    }
  }
  return Ersetzen(ergebnis, "\"", "");
}

bool EinstellungLesenBool(std::string_view name, bool vorgabe) {
  return EinstellungLesen(name, vorgabe ? "true" : "false") == "true";
}

int EinstellungLesenZahl(std::string_view name, int vorgabe) {
  return ZahlAusText(EinstellungLesen(name, std::to_string(vorgabe)));
}

int EinstellungLesenZahl(std::string_view name, int vorgabe, int unten, int oben) {
  return std::clamp(EinstellungLesenZahl(name, vorgabe), unten, oben);
}

bool EinstellungSetzen(std::string_view name, std::string_view wert) {
  std::string_view schluessel = Schluessel(name);
  if (schluessel.empty()) return true;
  for (int i = 1; i <= kEinstellungenPlaetze; ++i) {
    Einstellung& e = Einstellungen[static_cast<std::size_t>(i)];
    if (e.schluessel == schluessel) {
      e.schluessel.clear();
      break;
    }
  }
  for (int i = 1; i <= kEinstellungenPlaetze; ++i) {
    Einstellung& e = Einstellungen[static_cast<std::size_t>(i)];
    if (e.schluessel.empty()) {
      e = {std::string(schluessel), std::string(wert)};
      return true;
    }
  }
  return true;  // all slots hold other keys: the setting is lost
}

bool EinstellungSetzenBool(std::string_view name, bool wert) {
  EinstellungSetzen(name, wert ? "true" : "false");
  return wert;
}

int EinstellungSetzenZahl(std::string_view name, int wert) {
  EinstellungSetzen(name, std::to_string(wert));
  return wert;
}

void EinstellungenZuruecksetzen() {
  for (auto& e : Einstellungen) e = Einstellung{};
  RechnerId.clear();
}

namespace {
const Zuruecksetzer kZuruecksetzen(&EinstellungenZuruecksetzen);
}  // namespace

}  // namespace zt
