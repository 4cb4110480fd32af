// The paste import of the source dialog: a record copied as text (from a catalogue, a search
// service or a reference manager) fills the dialog's fields, so that the user only reviews and
// completes them.
#pragma once

#include "store/Titeldaten.h"

namespace zt {

// Writes the clipboard text to "import.tmp" in the data folder (each line ended by CR LF),
// recognises its exchange format, reads it and copies the fields of the first record that has
// an author into `felder`. Fields it does not set keep their text.
void QuelleAusZwischenablageEinfuegen(TitelFelder& felder);

}  // namespace zt
