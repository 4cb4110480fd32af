// Module-level state and its resets. Every module that keeps state (tables, counters, flags,
// paths, caches, hooks) has one reset beside that state, which brings it back to how it is before
// start-up, and registers it here once:
//
//   namespace { const Zuruecksetzer kZuruecksetzen(&TabellenZuruecksetzen); }
//
// ProgrammZuruecksetzen() runs every registered reset, so a test starts each case from scratch
// through one call, whatever modules the program has grown.
#pragma once

namespace zt {

// Runs every registered reset, in the order of registration.
void ProgrammZuruecksetzen();

// Registers a module's reset for the lifetime of the program (a namespace-scope constant).
class Zuruecksetzer {
 public:
  explicit Zuruecksetzer(void (*zuruecksetzen)());
};

}  // namespace zt
