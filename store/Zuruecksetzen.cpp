#include "store/Zuruecksetzen.h"

#include <vector>

namespace zt {

namespace {
// Built on first use, so that modules may register during static initialisation in any order.
std::vector<void (*)()>& Verzeichnis() {
  static std::vector<void (*)()> v;
  return v;
}
}  // namespace

Zuruecksetzer::Zuruecksetzer(void (*zuruecksetzen)()) { Verzeichnis().push_back(zuruecksetzen); }

void ProgrammZuruecksetzen() {
  for (auto* f : Verzeichnis()) f();
}

}  // namespace zt
