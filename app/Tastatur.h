// The main window's keyboard map and page navigation. Every key reaches the window before the
// control with the focus sees it (an application-wide event filter), so the function keys and the
// Ctrl combinations work whichever control has the focus.
#pragma once

class QKeyEvent;
class QObject;

namespace zt {

class TFenster;

// Installs the keyboard map for the window (call once, from the constructor).
void TastaturVerbinden(TFenster& f);

// The rules of the map for one key pressed while `empfaenger` has the focus; true when the key is
// handled and the control must not see it.
bool FormKeyDown(TFenster& f, QObject* empfaenger, const QKeyEvent& taste);

}  // namespace zt
