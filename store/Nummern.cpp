#include "store/Nummern.h"

#include <algorithm>

#include "store/Journal.h"
#include "store/Tabellen.h"

namespace zt {

namespace {

// A row without an id that holds anything but its stamps: a record the reader kept.
bool HaeltDaten(const Tabelle& t, int r, int letzte, int idSpalte, int stempelSpalte) {
  // A row without cells (the spare rows, most of the table) holds nothing a reader kept.
  if (!t.hatZellen(r)) return false;
  for (int c = 1; c <= letzte; ++c)
    if (c != idSpalte && c != stempelSpalte && !t.zelle(r, c).empty()) return true;
  return false;
}

void Nummerieren(Tabelle& t, bool quelle) {
  const int idSpalte = quelle ? static_cast<int>(lit::Id) : static_cast<int>(notiz::nummer);
  const int stempel = quelle ? static_cast<int>(lit::Bearbeitung) : static_cast<int>(notiz::datum);
  const int letzte = quelle ? static_cast<int>(lit::LetzteSpalte) : static_cast<int>(notiz::LetzteSpalte);
  const int titelSpalte = quelle ? static_cast<int>(lit::Titel) : static_cast<int>(notiz::titel);
  const Tabellenart tabelle = quelle ? Tabellenart::Literatur : Tabellenart::Notizen;
  int hoechste = -1;
  const int ende = std::min(Kapazitaet, t.zeilenzahl() - 1);
  for (int r = 1; r <= ende; ++r) {
    if (!t.frei(r) || !HaeltDaten(t, r, letzte, idSpalte, stempel)) continue;
    if (hoechste < 0)
      hoechste =
          std::max(HoechsteId(tabelle), HoechsteJournalId(quelle ? JournalordnerLiteratur : JournalordnerNotizen));
    if (hoechste >= kHoechsteJournalId) return;  // no id left: the row stays as it is
    t(r, idSpalte) = std::to_string(++hoechste);
    HoechsteIdSetzen(tabelle, hoechste);
    (quelle ? LiteraturGeaendert : NotizenGeaendert) = true;
    NeuNummeriert.push_back({quelle, t.zelle(r, titelSpalte), t.zelle(r, idSpalte)});
  }
  if (hoechste >= 0) AnzahlDatensaetze(tabelle);
}

}  // namespace

void OhneIdNummerieren() {
  if (JournalordnerNotizen.empty() || JournalordnerLiteratur.empty()) JournalordnerSetzen();
  Nummerieren(Notizen, false);
  Nummerieren(Literatur, true);
}

}  // namespace zt
