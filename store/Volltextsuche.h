// The query language and the full-text search over the search texts of notes and sources.
// The hits go into the result table (store/Ergebnistabelle.h).
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace zt {

// The parsed query: five words that must all occur (Suchworte[0] is word 1), two exclusion
// terms, and the year bounds written after "<" and ">".
extern std::array<std::string, 5> Suchworte;
extern std::array<std::string, 2> Ausschlussworte;
extern std::string JahrBis, JahrAb;
// The query of the last search run, as it was read from the field.
extern std::string LetzteSuche;

// Back to the state at start (for tests).
void VolltextsucheZuruecksetzen();

// Parses the query into Suchworte, Ausschlussworte, JahrBis and JahrAb. Always true.
bool SuchanfrageZerlegen(std::string_view anfrage);

// The search over the tables (steps that need no window): completes the search texts, empties
// the result table, parses the query, keeps it as LetzteSuche, fills the hits from row 1 on and,
// for 1 < r <= 500, sorts them ("alphabet" with `alphaSort`, else "zeit"; the sort pumps events
// once). Returns r, the row after the last hit. Rows without an id are never hits.
int VolltextSuchen(std::string_view anfrage, bool nurMarkierte, bool alphaSort);

// The scan alone, on the parsed query, into rows 1 on of the emptied table; returns r. The rows are
// tested on up to `faeden` threads (0: as many as there are cores), with the same hits in the
// same order on any number.
int TrefferEintragen(bool nurMarkierte, unsigned faeden = 0);

}  // namespace zt
