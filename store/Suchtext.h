// The search text of each record: its text columns run together (the text part), then a blank and
// a lower-case copy; kept in column 4 of both tables, in memory only. The tables store what
// follows the text part and read the text part from the record's cells (see Tabelle).
#pragma once

#include <string>
#include <string_view>

#include "store/Tabellen.h"
#include "store/Texte.h"

namespace zt {

// The next row whose search texts the incremental builder makes.
extern int SuchtextFortschritt;

std::string SuchtextBilden(std::string_view t);
// Builds the search text of note row r and returns the note's source text.
std::string NotizSuchtext(int r);
bool LiteraturSuchtext(int r);
// Builds both tables' search texts for the next n rows from SuchtextFortschritt on, on all cores.
// A build from row 0 builds every row; a later one skips the rows that such a build already
// made, so that the first search after start-up does not build everything a second time.
bool SuchtexteAufbauen(int n);
// Builds the search texts of rows von to bis (of both tables, which must have these rows) on up
// to `faeden` threads; the same bytes whatever the number of threads.
void SuchtexteBauen(int von, int bis, unsigned faeden);

// The whole search text of a row of Notizen or Literatur.
void SuchtextLesen(const Tabelle& t, int zeile, std::string& aus);
std::string SuchtextVon(const Tabelle& t, int zeile);

// Looks for patterns in the search texts of one table, row after row, without putting a search
// text together where it can be helped: a pattern is looked for in the stored rest first, and the
// text part is read from the cells (once a row) only when it is not found there. The same answers
// as a search in the whole search text.
//
// A needle that the lower-case copy keeps as it is (see ImKleinenErhalten) lies in the copy
// whenever it lies in the text part: for such a needle only the copy is looked at, and the text
// part only where the needle may reach across the blank into the copy.
class Suchtextsicht {
 public:
  explicit Suchtextsicht(const Tabelle& t);
  void zeile(int z);
  bool enthaelt(const Suchmuster& m, bool imKleinenErhalten = false);
  // False when the text part of the row cannot hold the needle, which the lower-case copy keeps:
  // the row's copy is stored apart from its cells and lacks it. Then no cell of the text part
  // holds it either.
  bool imTextteilMoeglich(const Suchmuster& m) const { return !geteilt_ || m.in(*gespeichert_); }

 private:
  const Tabelle& t_;
  int zeile_ = -1;
  const std::string* gespeichert_ = nullptr;
  bool geteilt_ = false;
  // The text part of the row, then as many bytes of the rest as a pattern can reach into.
  std::string vorne_;
  std::size_t textteil_ = std::string::npos;
};

// True when every text that holds `nadel` holds it in its lower-case copy (the copy of a search
// text) as well: its first and last bytes are ASCII and the copy leaves it unchanged.
bool ImKleinenErhalten(std::string_view nadel);

// Back to the state before start-up: no search text built yet.
void SuchtextZuruecksetzen();

}  // namespace zt
