// The keyword page `SeiteSchlagwort` with its matrix and first-letter filter, the keyword grid
// `ListeSchlagwortsuche` under the main list (all keywords, or those of the current hits), and the
// settings page "Suche/Ersetze". The list and its file are in store/Schlagwoerter.h, the
// replacement in store/SuchenErsetzen.h.
#pragma once

#include <string>

namespace zt {

class TFenster;

// Connects the controls of the keyword page, the keyword grid and the replace page to their
// handlers (call once, from the constructor).
void SchlagwoerterUndErsetzenVerbinden(TFenster& f);

// The height of `PanelKombinierterSchlagwoerter` as the handlers set it; the panel shows it up to
// half the height of the search page and scrolls beyond.
extern int SchlagwortPanelHoehe;
void SchlagwortPanelZuruecksetzen();

// Places where the keywords hand over to parts of the window that are not there yet. Each does
// the least that keeps the command whole; the comment names what it will do.
namespace anschluss {
// Inserts text at the caret of the editor in use and stores the editor's text in the shown
// record's text column without a commit.
void TextEinfuegen(TFenster& f, const std::string& text);
// The editor's refresh command: formats the shown record anew.
void IconRefreshClick(TFenster& f);
// Back to the main page from the settings and style pages: the search field emptied, the
// refresh timer restarted.
void ButtonDialogAbbruchClick(TFenster& f);
// The editor in use shows the shown record's text as its row holds it now.
void GezeigtenTextZeigen(TFenster& f);
}  // namespace anschluss

}  // namespace zt
