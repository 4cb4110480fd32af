// The data folder and the program folder: the same folder, ending in the path delimiter.
#pragma once

#include <string>

namespace zt {

extern std::string Datenpfad;
extern std::string Programmpfad;

// Back to the state before start-up: no data folder, no program folder.
void PfadeZuruecksetzen();

}  // namespace zt
