// Retrying a file operation that may fail for a moment (a virus scanner or a backup holding the
// file). Every caller names how often it tries and what happens between two tries.
#pragma once

#include "store/Meldungen.h"

namespace zt {

// Between two tries: nothing, or the usual wait of about one second.
inline void OhneWarten(int /*fehlversuch*/) {}
inline void WartenZwischen(int /*fehlversuch*/) { Warten(); }

// Runs `versuch` (returning true on success) up to `versuche` times and `warten(n)` after the
// n-th failed try when another follows. True as soon as one try succeeded.
template <class Versuch, class Warte>
bool Wiederholen(int versuche, Warte&& warten, Versuch&& versuch) {
  for (int n = 1;; ++n) {
    if (versuch()) return true;
    if (n >= versuche) return false;
    warten(n);
  }
}

// The same for a step that throws when it fails (Fehler, or the given exception type): the last
// try's exception goes on.
template <class Ausnahme = Fehler, class Versuch, class Warte>
auto WiederholenOderWerfen(int versuche, Warte&& warten, Versuch&& versuch) -> decltype(versuch()) {
  for (int n = 1;; ++n) {
    try {
      return versuch();
    } catch (const Ausnahme&) {
      if (n >= versuche) throw;
    }
    warten(n);
  }
}

}  // namespace zt
