// The main window's exchange page: the five exports under "Export" and the vault import.
#pragma once

namespace zt {

class TFenster;

// Connects the page's buttons (call once, from the constructor).
void DatenaustauschVerbinden(TFenster& f);

}  // namespace zt
