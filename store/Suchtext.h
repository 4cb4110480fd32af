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
// Builds both tables' search texts for the next n rows from SuchtextFortschritt on.
bool SuchtexteAufbauen(int n);

// Back to the state before start-up: no search text built yet.
void SuchtextZuruecksetzen();

}  // namespace zt
