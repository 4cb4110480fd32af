#include "store/NeueNotiz.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "store/Datenbankschutz.h"
#include "store/Datensatz.h"
#include "store/Datum.h"
#include "store/Journal.h"
#include "store/Kerne.h"
#include "store/Meldungen.h"
#include "store/NotizDatei.h"
#include "store/Suchtext.h"
#include "store/Tabellen.h"
#include "store/Texte.h"

namespace zt {

std::string RueckverweisAufGezeigten() {
  if (Modus == Tabellenart::Notizen && AktNotiz >= 1 && !Notizen.frei(AktNotiz))
    return "note://" + Notizen.zelle(AktNotiz, notiz::nummer) + "_" + Notizen.zelle(AktNotiz, notiz::titel);
  if (Modus == Tabellenart::Literatur && AktLiteratur >= 1 && !Literatur.frei(AktLiteratur))
    return "ref://" + Literatur.zelle(AktLiteratur, lit::Id) + "_" + Literatur.zelle(AktLiteratur, lit::Erstautor) +
           "_(" + Literatur.zelle(AktLiteratur, lit::Jahr) + ")_" + Literatur.zelle(AktLiteratur, lit::Titel);
  return "";
}

namespace {

// The rows of the notes whose title in lower case is `klein`, in order. Every title is put in lower
// case for this, so the notes are looked through in pieces on all cores.
std::vector<int> NotizenMitTitel(const std::string& klein) {
  constexpr int kStueck = 4096;
  const int bis = std::min(Kapazitaet, Notizen.zeilenzahl() - 1);
  std::vector<std::vector<int>> stuecke(static_cast<std::size_t>(ZeilenStuecke(1, bis, kStueck)));
  ZeilenAufKerne(1, bis, kStueck, [&](int stueck, int a, int b) {
    for (int z = a; z <= b; ++z)
      if (!Notizen.frei(z) && Kleinbuchstaben(Notizen.zelle(z, notiz::titel)) == klein)
        stuecke[static_cast<std::size_t>(stueck)].push_back(z);
  });
  std::vector<int> zeilen;
  for (const auto& s : stuecke) zeilen.insert(zeilen.end(), s.begin(), s.end());
  return zeilen;
}

}  // namespace

int NeueNotizAnlegen(const std::string& titel, bool mitVerweis) {
  // The event pump below can deliver a second Enter or OK while this note is made: that one
  // makes nothing (it would pass the title check as well, and take the same row).
  static bool laeuft = false;
  if (laeuft || titel.empty()) return 0;
  struct Lauf {
    Lauf() { laeuft = true; }
    ~Lauf() { laeuft = false; }
    Lauf(const Lauf&) = delete;
    Lauf& operator=(const Lauf&) = delete;
  } lauf;
  // Told once for every note that has the title.
  const std::vector<int> vergeben = NotizenMitTitel(Kleinbuchstaben(titel));
  for (std::size_t i = 0; i < vergeben.size(); ++i) Meldung("Eine Notiz mit diesem Titel gibt es schon");
  if (!vergeben.empty()) return 0;

  const std::string rueck = RueckverweisAufGezeigten();
  NachrichtenVerarbeiten();
  std::optional<Schreibsperre> sperre;
  const std::string nummer = NeueIdNehmen(Tabellenart::Notizen, IdeenDatei, "<nummer>", sperre);
  if (nummer.empty()) return 0;
  // The row is taken only now: what ran in the event pump (a commit and its sort) may have
  // filled or moved rows, and a row taken before it could hold another note by now. A full
  // table grows instead of losing a record.
  const int zeile = PlatzFuerNeuenDatensatz(Tabellenart::Notizen);
  const std::string jetzt = JetztStempel();
  Notizen(zeile, notiz::nummer) = nummer;
  Notizen(zeile, notiz::datum) = jetzt;
  Notizen(zeile, notiz::erstellt) = jetzt;
  Notizen(zeile, notiz::titel) = titel;
  if (mitVerweis) Notizen(zeile, notiz::inhalt) = Ersetzen(rueck, " ", "_") + " ";
  ++AnzahlNotizen;
  if (sperre) {
    // A journal that cannot be written leaves the note in JournaleFehlend, which the end of the
    // program names; its next commit tries again and reports a failure then.
    try {
      JournalSchreiben(JournalordnerNotizen, titel, nummer, Notizen.zelle(zeile, notiz::inhalt));
    } catch (const Fehler&) {
    }
    sperre.reset();
  }
  NotizSuchtext(zeile);
  if (zeile < ErsteGeaenderteNotiz) ErsteGeaenderteNotiz = zeile;

  if (mitVerweis && !rueck.empty()) {
    const std::string vor = " note://" + nummer + "_" + Ersetzen(titel, " ", "_") + " ";
    if (Modus == Tabellenart::Literatur) {
      Literatur(AktLiteratur, lit::Anmerkung) += vor;
      Literatur(AktLiteratur, lit::Bearbeitung) = jetzt;
      LiteraturSuchtext(AktLiteratur);
      LiteraturGeaendert = true;
    } else {
      Notizen(AktNotiz, notiz::inhalt) += vor;
      Notizen(AktNotiz, notiz::datum) = jetzt;
      NotizSuchtext(AktNotiz);
      if (AktNotiz < ErsteGeaenderteNotiz) ErsteGeaenderteNotiz = AktNotiz;
    }
  }
  NotizenGeaendert = true;
  // The sort moves rows; the new note is found again by its number.
  DatenbankSortieren(Tabellenart::Notizen, ErsteGeaenderteNotiz);
  return NotizIndexZuId(nummer);
}

}  // namespace zt
