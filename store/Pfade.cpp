/*
 * Defines both folder strings; a static Zuruecksetzer is built with PfadeZuruecksetzen, which
 * empties them.
 */
#include "store/Pfade.h"
#include "store/Zuruecksetzen.h"

namespace zt {

std::string Datenpfad;
std::string Programmpfad;

void PfadeZuruecksetzen() {
  Datenpfad.clear();
  Programmpfad.clear();
}

namespace {
const Zuruecksetzer kZuruecksetzen(&PfadeZuruecksetzen);
}  // namespace

}  // namespace zt
