/*
 * Fills and shapes the cross-reference candidate table QListeTabelle. NeuesteKandidatenEintragen
 * and KandidatenFiltern both clear and refill it through Eintragen, each with its own test for a
 * row. KandidatenSortieren and LeereAnzeigenAmAnfang then work on its first entries, and
 * QuerverweisText turns one entry into the text that is inserted.
 */
#include "store/Querverweise.h"

#include <algorithm>

#include "store/Ergebnistabelle.h"
#include "store/Suchtext.h"
#include "store/Tabellen.h"
#include "store/Texte.h"
#include "store/Zuruecksetzen.h"

namespace zt {

std::vector<Querverweiskandidat> QListeTabelle;

namespace {

const Zuruecksetzer kZuruecksetzen(&QuerverweiseZuruecksetzen);

Querverweiskandidat Notizkandidat(int r) {
  return {Notizen.zelle(r, notiz::titel), "N", Notizen.zelle(r, notiz::nummer), Notizen.zelle(r, notiz::datum)};
}
Querverweiskandidat Quellkandidat(int r) {
  return {QuerverweisQuellenAnzeige(r), "L", Literatur.zelle(r, lit::Id), Literatur.zelle(r, lit::Bearbeitung)};
}

bool Voll() { return QListeTabelle.size() >= kQuerverweisHoechstzahl; }

// Rows from the capacity down to 1, the note of a row before its source; only records in use
// for which `passt` holds, until the table is full.
template <class Passt>
int Eintragen(Passt passt) {
  QListeTabelle.clear();
  // The check in the loop head and the break after the note together keep the table from growing
  // past kQuerverweisHoechstzahl, even when a row's note takes the last place.
  for (int r = Kapazitaet; r >= 1 && !Voll(); --r) {
    if (!Notizen.frei(r) && passt(Notizen, r, notiz::datum, notiz::Suchtext)) QListeTabelle.push_back(Notizkandidat(r));
    if (Voll()) break;
    if (!Literatur.frei(r) && passt(Literatur, r, lit::Bearbeitung, lit::Suchtext))
      QListeTabelle.push_back(Quellkandidat(r));
  }
  return static_cast<int>(QListeTabelle.size());
}

}  // namespace

void QuerverweiseZuruecksetzen() { std::vector<Querverweiskandidat>().swap(QListeTabelle); }

std::string QuerverweisQuellenAnzeige(int zeile) {
  std::string s = ZeichengenauKuerzen(QuellenAnzeige(zeile), kQuerverweisAnzeigeBytes);
  // When the cut text still has more than 59 bytes, its last word, which may be cut off mid-word,
  // is dropped; a 59-byte text stays whole.
  if (s.size() > kQuerverweisAnzeigeBytes - 1) s = OhneLetztesWort(s);
  return s;
}

int NeuesteKandidatenEintragen(const std::string& stichtag) {
  // Only the stamp column is used here; the search-text column is ignored.
  return Eintragen([&](const Tabelle& t, int r, int stempel, int) { return t.zelle(r, stempel) > stichtag; });
}

Querverweisanfrage QuerverweisAnfrage(std::string_view eingabe) {
  const std::string anfrage = Kleinbuchstaben(eingabe);
  // For example "meier 2001" gives erster "meier" and zweiter "2001".
  if (anfrage.find(' ') != std::string::npos) return {OhneLetztesWort(anfrage), LetztesWort(anfrage)};
  // The single blank has fewer than 2 bytes, so KandidatenFiltern refuses an empty query.
  if (anfrage.empty()) return {" ", " "};
  return {anfrage, anfrage};
}

bool KandidatenFiltern(std::string_view eingabe) {
  const Querverweisanfrage a = QuerverweisAnfrage(eingabe);
  // Returning before Eintragen leaves the previous candidates in place.
  if (a.erster.size() < 2) return false;
  const Suchmuster erster(a.erster), zweiter(a.zweiter);
  Suchtextsicht notizSicht(Notizen), quellSicht(Literatur);
  Eintragen([&](const Tabelle& t, int r, int, int) {
    // The test is handed only the table, so its address picks that table's own Suchtextsicht.
    Suchtextsicht& s = &t == &Notizen ? notizSicht : quellSicht;
    s.zeile(r);
    return s.enthaelt(erster) && s.enthaelt(zweiter);
  });
  return true;
}

void KandidatenSortieren(int anzahl, bool alphabetisch) {
  // The clamp limits the count to 0 through the table size: a negative count sorts nothing, and a
  // count that is too large sorts all.
  const auto ende = QListeTabelle.begin() + std::clamp(anzahl, 0, static_cast<int>(QListeTabelle.size()));
  if (alphabetisch)
    std::stable_sort(QListeTabelle.begin(), ende,
                     [](const Querverweiskandidat& a, const Querverweiskandidat& b) { return a.anzeige < b.anzeige; });
  else
    std::stable_sort(QListeTabelle.begin(), ende,
                     [](const Querverweiskandidat& a, const Querverweiskandidat& b) { return a.stempel > b.stempel; });
}

int LeereAnzeigenAmAnfang(int anzahl) {
  int n = 0;
  while (n < anzahl && n < static_cast<int>(QListeTabelle.size()) && QListeTabelle[n].anzeige.empty()) ++n;
  return n;
}

std::string QuerverweisText(const Querverweiskandidat& k) {
  const std::string verweis = (k.art == "L" ? "ref://" : "note://") + k.id + " " + k.anzeige;
  return " " + Ersetzen(verweis, " ", "_") + " ";
}

}  // namespace zt
