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

}  // namespace zt
