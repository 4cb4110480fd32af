// The citation style page: the grid of the current style's fields by publication type, the
// style options, opening, saving and starting styles, and the test print. The grid is a
// QTableWidget whose headers stand for the fixed row and column: grid row r is position r + 1,
// grid column c is part c + 1 of Stil.
#pragma once

#include <string>

namespace zt {

// The grid has been written into Stil since the style was last loaded.
extern bool StilGeaendert;

// The publication type shown in the grid, after the checked type radio: "Buch", "Artikel",
// "Kapitel" or "Webseite"; empty when none is checked.
std::string StilseiteTypwort();

// Back to the state before start-up (for tests).
void StilseiteZuruecksetzen();

}  // namespace zt
