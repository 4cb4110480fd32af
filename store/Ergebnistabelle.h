// The result table behind the main list: one row per list row, ten text cells a row. The list of
// recently changed records and the full-text search fill it; the sorts order it.
#pragma once

#include <string>
#include <string_view>

#include "store/Tabellen.h"

namespace zt {

// Cells of a result row.
namespace erg {
enum Zelle : int {
  Stern = 0,     // "*" when the record is marked with "#tag#"
  Art = 2,       // "N" note, "L" source, empty for an empty row
  Nummer = 3,    // a note's nummer, a source's Id
  Zeile = 4,     // the record's row in its table, as decimal text
  Anzeige = 5,   // display text
  Vorschau = 6,  // the beginning of the record's text
  Zeitsort = 7   // change stamp, "999" for a pinned record
};
constexpr int Zellen = 10;
// Rows 0 to 1001. Pinned records are listed beyond the scan limits; when they ask for more rows,
// the table grows, so that each of them gets its row.
constexpr int Zeilen = 1002;
}  // namespace erg

extern Tabelle Ergebnistabelle;

// Back to rows 0 to 1001, all empty.
void ErgebnistabelleZuruecksetzen();
// Makes sure that row `zeile` and the row after it exist (the table grows, never shrinks here).
void ErgebniszeileBereitstellen(int zeile);

// The display text of a source row: Erstautor + " (" + Jahr + ") " + Titel.
std::string QuellenAnzeige(int literaturZeile);

// The list of recent records into the table (the table part of the recent-list fill): empties
// the table, sets the cut-off `stichtag` when it is still empty (or to "0" for small
// collections), fills notes and then sources from row 0 on and returns r, the first row that
// stays empty. Rows without an id are never listed. Not sorted yet.
int NeuesteEintragen(std::string& stichtag, bool nurMarkierte);

// Sorts the filled rows (and the empty row after them) by "zeit" or "alphabet". Pumps events once.
void ListeSortieren(std::string_view art);

// The rows among 0 to 500 whose kind is `art` ("N" or "L").
int ErgebnisseZaehlen(std::string_view art);
// The hit counter's text for n records: "> 500 Notizen" for 498 to 502, else n with one "."
// before its last three digits (when it has more than three), then " Notizen".
std::string TrefferzahlText(int n);

}  // namespace zt
