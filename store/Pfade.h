// The data folder and the program folder: the same folder, ending in the path delimiter.
#pragma once

#include <string>

namespace zt {

extern std::string Datenpfad;
extern std::string Programmpfad;

}  // namespace zt
