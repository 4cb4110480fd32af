/*
 * Fills the shared result table with the newest notes and sources and puts it in order.
 * NeuesteEintragen empties the table and settles the cut-off stamp. It reads per-row flags that
 * MerkmaleFinden gathers in one pass on all cores, then walks notes and then sources from the
 * highest table row down, writing rows from 0 on. ListeSortieren reorders those rows in place, and
 * ErgebnisseZaehlen counts them, so both see whatever the last fill left in the one global table.
 */
#include "store/Ergebnistabelle.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "store/Kerne.h"
#include "store/Meldungen.h"
#include "store/Texte.h"
#include "store/Zuruecksetzen.h"

namespace zt {

Tabelle Ergebnistabelle;

namespace {

bool Markiert(const std::string& text) { return Enthaelt(text, "#tag#"); }
bool Angeheftet(const std::string& text) { return Enthaelt(text, "#pin#"); }

// Row r of the table for a note of table row z; `vorschau` is cell 6 as the caller made it.
void NotizEintragen(int r, int z, std::string vorschau) {
  ErgebniszeileBereitstellen(r);
  const std::string& text = Notizen.zelle(z, notiz::inhalt);
  auto& zeile = Ergebnistabelle.zeilen[static_cast<std::size_t>(r)];
  zeile[erg::Stern] = Markiert(text) ? "*" : "";
  zeile[erg::Art] = "N";
  zeile[erg::Nummer] = Notizen.zelle(z, notiz::nummer);
  zeile[erg::Zeile] = ZahlAlsText(z);
  zeile[erg::Anzeige] = Notizen.zelle(z, notiz::titel);
  zeile[erg::Vorschau] = std::move(vorschau);
  // Stamps are "yyyymmddhhnn" texts, so "999" compares above every one of them ('9' > '1' or '2'),
  // and the descending "zeit" sort puts pinned rows first.
  zeile[erg::Zeitsort] = Angeheftet(text) ? "999" : Notizen.zelle(z, notiz::datum);
}

void QuelleEintragen(int r, int z, std::string vorschau) {
  ErgebniszeileBereitstellen(r);
  const std::string& anmerkung = Literatur.zelle(z, lit::Anmerkung);
  auto& zeile = Ergebnistabelle.zeilen[static_cast<std::size_t>(r)];
  zeile[erg::Stern] = Markiert(anmerkung) ? "*" : "";
  zeile[erg::Art] = "L";
  zeile[erg::Nummer] = Literatur.zelle(z, lit::Id);
  zeile[erg::Zeile] = ZahlAlsText(z);
  zeile[erg::Anzeige] = QuellenAnzeige(z);
  zeile[erg::Vorschau] = std::move(vorschau);
  zeile[erg::Zeitsort] = Angeheftet(anmerkung) ? "999" : Literatur.zelle(z, lit::Bearbeitung);
}

// Under 500 records in all, the cut-off is "0", which every non-empty stamp exceeds as text.
// Otherwise a cut-off already set is kept. Else it comes from the source 100 rows below
// AnzahlLiteratur, or from the note 20 rows below AnzahlNotizen when the note 100 rows below is
// later. It is then rounded down to its hour: "202403151742" gives "202403151700".
void StichtagBestimmen(std::string& stichtag) {
  if (AnzahlLiteratur + AnzahlNotizen < 500) stichtag = "0";
  if (!stichtag.empty()) return;
  std::string w = AnzahlLiteratur < 100 ? std::string("0") : Literatur.zelle(AnzahlLiteratur - 100, lit::Bearbeitung);
  if (AnzahlNotizen > 100 && Notizen.zelle(AnzahlNotizen - 100, notiz::datum) > w)
    w = Notizen.zelle(AnzahlNotizen - 20, notiz::datum);
  stichtag = w.substr(0, 10) + "00";
}

// What the scan of the newest records asks of every record, found for all rows at once on all
// cores: reading each row's cells one after the other is most of its time. Per row, bit by bit.
enum Merkmal : unsigned char {
  kBelegt = 1,
  kAngeheftet = 2,
  kNotizNeu = 4,  // changed after the cut-off day
  kNotizMitTitel = 8,
  kQuelleMitJahr = 16,
  kQuelleAelter = 32,  // changed before the cut-off day
};

struct Merkmale {
  std::vector<unsigned char> notizen, quellen;
};

// One flag byte per table row, indexed by the row, for rows 1 to Kapazitaet in chunks of 2048;
// each worker writes only the bytes of its own rows. Free rows keep 0, so the scans skip them by
// kBelegt.
Merkmale MerkmaleFinden(const std::string& stichtag) {
  Merkmale m;
  const std::size_t zeilen = static_cast<std::size_t>(std::max(Kapazitaet, 0)) + 1;
  m.notizen.assign(zeilen, 0);
  m.quellen.assign(zeilen, 0);
  constexpr int kStueck = 2048;
  ZeilenAufKerne(1, Kapazitaet, kStueck, [&](int, int a, int b) {
    for (int z = a; z <= b; ++z) {
      const auto i = static_cast<std::size_t>(z);
      if (!Notizen.frei(z)) {
        unsigned char n = kBelegt;
        if (Angeheftet(Notizen.zelle(z, notiz::inhalt))) n |= kAngeheftet;
        if (Notizen.zelle(z, notiz::datum) > stichtag) n |= kNotizNeu;
        if (!Notizen.zelle(z, notiz::titel).empty()) n |= kNotizMitTitel;
        m.notizen[i] = n;
      }
      if (!Literatur.frei(z)) {
        unsigned char q = kBelegt;
        if (Angeheftet(Literatur.zelle(z, lit::Anmerkung))) q |= kAngeheftet;
        if (!Literatur.zelle(z, lit::Jahr).empty()) q |= kQuelleMitJahr;
        if (Literatur.zelle(z, lit::Bearbeitung) < stichtag) q |= kQuelleAelter;
        m.quellen[i] = q;
      }
    }
  });
  return m;
}

}  // namespace

void ErgebnistabelleZuruecksetzen() {
  Ergebnistabelle.zeilen.assign(erg::Zeilen, std::vector<std::string>(erg::Zellen));
}

namespace {
const Zuruecksetzer kZuruecksetzen(&ErgebnistabelleZuruecksetzen);
}  // namespace

void ErgebniszeileBereitstellen(int zeile) {
  std::size_t noetig = static_cast<std::size_t>(std::max(zeile + 2, erg::Zeilen));
  if (Ergebnistabelle.zeilen.size() < noetig)
    Ergebnistabelle.zeilen.resize(noetig, std::vector<std::string>(erg::Zellen));
}

std::string QuellenAnzeige(int z) {
  return Literatur.zelle(z, lit::Erstautor) + " (" + Literatur.zelle(z, lit::Jahr) + ") " +
         Literatur.zelle(z, lit::Titel);
}

int NeuesteEintragen(std::string& stichtag, bool nurMarkierte) {
  ErgebnistabelleZuruecksetzen();
  StichtagBestimmen(stichtag);
  int r = 0;
  const Merkmale m = MerkmaleFinden(stichtag);

  // A note is listed when it changed after the cut-off, has a title, is marked when nurMarkierte
  // asks for it, and holds no "#hide#". A pinned note is listed even when those fail.
  for (int z = Kapazitaet; z >= 1; --z) {
    const unsigned char n = m.notizen[static_cast<std::size_t>(z)];
    if (!(n & kBelegt)) continue;
    const std::string& text = Notizen.zelle(z, notiz::inhalt);
    bool kandidat = (n & kNotizNeu) != 0;
    // Once 251 notes are listed, the first further candidate ends the note scan.
    if (kandidat && r > 250) break;
    bool gelistet = kandidat && (n & kNotizMitTitel);
    if (gelistet && nurMarkierte && !Markiert(text)) gelistet = false;
    if (gelistet && Enthaelt(text, "#hide#")) gelistet = false;
    if (!gelistet && (n & kAngeheftet)) gelistet = true;
    if (!gelistet) continue;
    std::string vorschau = Ersetzen(Trimmen(ZeichengenauKuerzen(text, 10000)), "\r", " ");
    NotizEintragen(r, z, std::move(vorschau));
    ++r;
  }

  // Sources follow in the rows after the notes, and r counts both. With 40 notes listed, 11
  // sources are taken whatever their age before older ones are dropped (r > 50), and the scan
  // stops at 500 rows.
  for (int z = Kapazitaet; z >= 1; --z) {
    if (r >= 500) break;
    const unsigned char q = m.quellen[static_cast<std::size_t>(z)];
    if (!(q & kBelegt)) continue;
    const std::string& anmerkung = Literatur.zelle(z, lit::Anmerkung);
    bool gelistet = (q & kQuelleMitJahr) != 0;
    if (gelistet && r > 50 && (q & kQuelleAelter)) gelistet = false;
    if (gelistet && nurMarkierte && !Markiert(anmerkung)) gelistet = false;
    if (gelistet && Enthaelt(anmerkung, "#hide#")) gelistet = false;
    if (!gelistet && (q & kAngeheftet)) gelistet = true;
    if (!gelistet) continue;
    QuelleEintragen(r, z, ZeichengenauKuerzen(anmerkung, 10000));
    ++r;
  }
  return r;
}

void ListeSortieren(std::string_view art) {
  NachrichtenVerarbeiten();
  if (Ergebnistabelle.zeilen.size() < static_cast<std::size_t>(erg::Zeilen)) ErgebniszeileBereitstellen(0);
  auto zeile = [](int i) -> std::vector<std::string>& { return Ergebnistabelle.zeilen[static_cast<std::size_t>(i)]; };
  // n counts the filled rows among 0 to 500. Both sorts are selection sorts over rows 0 to n, the
  // first empty row included, and swap whole rows.
  int n = 0;
  for (int i = 0; i <= 500; ++i)
    if (!zeile(i)[erg::Art].empty()) ++n;

  if (art == "zeit") {
    for (int p = 0; p < n; ++p) {
      int best = p;
      for (int q = p + 1; q <= n; ++q)
        if (zeile(q)[erg::Zeitsort] > zeile(best)[erg::Zeitsort]) best = q;
      std::swap(zeile(p), zeile(best));
    }
  } else if (art == "alphabet") {
    // Keys made once and moved along with their rows; an empty display text has none.
    struct Schluessel {
      std::string text;
      bool leer;
    };
    std::vector<Schluessel> k;
    for (int i = 0; i <= n; ++i) k.push_back({Kleinbuchstaben(zeile(i)[erg::Anzeige]), zeile(i)[erg::Anzeige].empty()});
    auto K = [&k](int i) -> Schluessel& { return k[static_cast<std::size_t>(i)]; };
    for (int p = 0; p < n; ++p) {
      int best = p;
      // A row with an empty display text is never picked. When row p is such a row, "zzz" is the
      // bound, so any text below it moves up past the empty rows, while a text from "zzz" on stays
      // behind them.
      std::string kleinster = K(p).leer ? std::string("zzz") : K(p).text;
      for (int q = p + 1; q <= n; ++q) {
        if (K(q).leer || !(K(q).text < kleinster)) continue;
        best = q;
        kleinster = K(q).text;
      }
      std::swap(zeile(p), zeile(best));
      std::swap(K(p), K(best));
    }
  }
}

int ErgebnisseZaehlen(std::string_view art) {
  int n = 0;
  for (int i = 0; i <= 500; ++i)
    if (Ergebnistabelle.zelle(i, erg::Art) == art) ++n;
  return n;
}

std::string TrefferzahlText(int n) {
  std::string t;
  // 498 to 502 shows as the capped "> 500". Other counts get one "." before their last three
  // digits: 12345 gives "12.345", 1234567 gives "1234.567".
  if (n >= 498 && n <= 502) {
    t = "> 500";
  } else {
    t = ZahlAlsText(n);
    if (t.size() > 3) t.insert(t.size() - 3, ".");
  }
  return t + " Notizen";
}

}  // namespace zt
