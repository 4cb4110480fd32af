// The search text of each record: its text columns run together, then a blank and a lower-case
// copy; kept in column 4 of both tables, in memory only.
#pragma once

#include <string>
#include <string_view>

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

// Back to the state before start-up: no search text built yet.
void SuchtextZuruecksetzen();

}  // namespace zt
