// The main menu's commands that lead to pages and the return from the style and settings pages
// to the main page.
#pragma once

namespace zt {

class TFenster;

// Connects the menu items of the page commands (call once, from the constructor).
void SeitenwechselVerbinden(TFenster& f);

}  // namespace zt
