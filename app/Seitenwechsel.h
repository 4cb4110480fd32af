// The window's pages that open over the main page (the style and settings pages): the commands
// that show them and the way back.
#pragma once

namespace zt {

class TFenster;

// Connects the style page to the window: its menu item, its close picture, and the question on
// leaving it and the reload on showing it as the window's page control changes (call once).
void SeitenVerbinden(TFenster& f);

}  // namespace zt
