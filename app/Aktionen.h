// The record actions of the main window: the pin, mark, lock and no-wrap markers, deleting the
// shown record, its created date and renaming the shown note.
#pragma once

namespace zt {

class TFenster;

// Connects the marker icons, the created-date icon and the title field (called once).
void AktionenVerbinden(TFenster& f);

}  // namespace zt
