// The keys of the main window that are no menu command of their own, and the page navigation.
// Which key runs which command is a row of the command table (app/Befehle.h).
#pragma once

namespace zt {

class TFenster;

// Esc: closes the new-note dialog, or leads the left pane back to the search page, or on the
// search page of the main page empties the search and shows all records.
void EscTaste(TFenster& f);
// F3: a new source, on the search page, while this computer holds the write lock.
void NeueQuelleTaste(TFenster& f);
// Ctrl+F: the search page, with the focus in the search field.
void SuchfeldTaste(TFenster& f);

}  // namespace zt
