// The paste import of the source dialog: a record copied as text (from a catalogue, a search
// service or a reference manager) fills the dialog's fields, so that the user only reviews and
// completes them.
#pragma once

#include <optional>

#include "store/Titeldaten.h"

namespace zt {

// Writes the clipboard text to "import.tmp" in the data folder (each line ended by CR LF),
// recognises its exchange format, reads it and copies the fields of the first record that has
// an author into `felder` (eleven fields; without such a record they are emptied). Fields it does
// not set keep their text, and all keep it when no format is recognised or the text is refused.
// The type of the record taken when it is one of the dialog's four ("Buch", "Artikel",
// "Kapitel", "Sammelband"), so that the dialog shows it; none otherwise.
std::optional<Publikationstyp> QuelleAusZwischenablageEinfuegen(TitelFelder& felder);

}  // namespace zt
