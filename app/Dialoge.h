// The window's side of its two dialogs: what they show of the window (its colours, its place)
// and what the window does when they report a saved note or source. main() connects each dialog
// once after creating it; tests do the same with their own dialogs.
#pragma once

namespace zt {

class TFenster;
class TFormNeu;
class TFormTiteldaten;

void DialogVerbinden(TFenster& f, TFormNeu& d);
void DialogVerbinden(TFenster& f, TFormTiteldaten& d);

}  // namespace zt
