// Splitting a name list for the line-oriented exports (internal to exchange/).
#pragma once

#include <string>
#include <string_view>

#include "store/Texte.h"

namespace zt {

// Calls `name` for each name of the list: the part before each ";" as it stands, the rest trimmed
// after each ";". The whole list is split, however long, so a list gives one name more than it
// has ";" (an empty list one empty name).
template <class F>
void NamenDurchlaufen(std::string_view liste, F&& name) {
  std::string rest(liste);
  for (std::size_t p; (p = rest.find(';')) != std::string::npos;) {
    name(std::string_view(rest).substr(0, p));
    rest = Trimmen(std::string_view(rest).substr(p + 1));
  }
  name(std::string_view(rest));
}

}  // namespace zt
