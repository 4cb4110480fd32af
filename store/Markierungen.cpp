/*
 * Toggles a marker in place: drops its first occurrence, else appends a blank and it.
 */
#include "store/Markierungen.h"

namespace zt {

bool MarkerUmschalten(std::string& text, std::string_view marker) {
  const std::size_t p = text.find(marker);
  if (p != std::string::npos) {
    text.erase(p, marker.size());
    return false;
  }
  text += ' ';
  text += marker;
  return true;
}

}  // namespace zt
