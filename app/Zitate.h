// The main window's citation commands: the shown source's mark and full reference to the
// clipboard, and the manuscript panel (choose, open and compile a manuscript).
#pragma once

namespace zt {

class TFenster;

// Connects the source panel, the edit menu's "Fußnote" and the manuscript panel's buttons.
void ZitateVerbinden(TFenster& f);
// Connects the backlink trees and the Shift click on the main list (app/Verweise.cpp).
void VerweiseVerbinden(TFenster& f);

}  // namespace zt
