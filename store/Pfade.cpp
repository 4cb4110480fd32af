#include "store/Pfade.h"

namespace zt {

std::string Datenpfad;
std::string Programmpfad;

}  // namespace zt
