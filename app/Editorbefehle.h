// The commands of the note editor: inserting text at the caret, the formatting buttons, the
// font, the editor's keys, clicks and focus, the format refresh, undo and the context menu.
// The editor is the editor in use: `Feldinhalt` in Markdown mode, else `AnmerkungenMemo`.
#pragma once

#include <string>

namespace zt {

class TFenster;

// Connects the editors and the buttons above them (called once, from the refresh's connect).
void EditorbefehleVerbinden(TFenster& f);

// Inserts `text` at the caret of the editor in use (replacing a selection), as plain text over
// the clipboard, and stores the editor's whole text in the shown record's text column. No
// commit, no dirty flags.
void TextEinfuegen(TFenster& f, const std::string& text);

// The editor's text in the form the tables hold (CR LF line ends).
std::string EditorTextGespeichert();

}  // namespace zt
