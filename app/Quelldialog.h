// The main window's way into the source dialog: the new-source command (menu item and F3) and
// the editing of the shown source's title data.
#pragma once

namespace zt {

class TFenster;

// Connects the menu item "neue Quelle (F3)" and its key (call once, from the constructor).
void QuelldialogVerbinden(TFenster& f);

}  // namespace zt
