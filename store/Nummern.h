// Records that get a new id at start-up: a card or a source read without an id (which would
// otherwise count as a free row and be dropped at the next save), and a note restored from a
// crash journal whose id another restored note took. The start-up tells the user which.
#pragma once

#include "store/Journal.h"  // NeueNummer, NeuNummeriert

namespace zt {

// After the database files were read: every row that holds a record without an id gets the next id
// above the highest of its table and of its journal folder, and its table is marked changed.
void OhneIdNummerieren();

}  // namespace zt
