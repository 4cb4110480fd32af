// Shared helpers of the exchange reader tests: run a reader on a text and look at a staged row.
#pragma once

#include <functional>
#include <string>

#include "store/Tabellen.h"
#include "support/Datenordner.h"

namespace zt::test {

// Writes the text as import.tmp of the data folder and runs the reader on it.
inline void Lesen(const Datenordner& d, const std::function<void(const std::string&)>& leser, const std::string& text) {
  d.schreiben("import.tmp", text);
  leser(d.pfad("import.tmp"));
}

inline const std::string& Staged(int zeile, int spalte) { return Literatur2.zelle(zeile, spalte); }

}  // namespace zt::test
