// The keyword grid `ListeSchlagwortsuche` under the main list: all keywords, or those of the
// current hits, in the panel `PanelKombinierterSchlagwoerter` that the option picture
// `ImageOptionSchlagwortliste` shows and hides; and the cell helpers the keyword page shares.
#pragma once

#include <string>
#include <vector>

class QTableWidget;

namespace zt {

class TFenster;

// Connects the grid, its option and the way back from the keyword and cross-reference pages
// (called once, by SchlagwoerterUndErsetzenVerbinden).
void SchlagwortgitterVerbinden(TFenster& f);

// The height of `PanelKombinierterSchlagwoerter` as the handlers set it; the panel shows it up to
// half the height of the search page and scrolls beyond.
extern int SchlagwortPanelHoehe;
void SchlagwortPanelZuruecksetzen();

// Cell i of the texts goes to row i / spalten, column i % spalten; the text of a cell ("" for none).
void ZellenSetzen(QTableWidget* g, const std::vector<std::string>& zellen, int spalten);
std::string Zelltext(QTableWidget* g, int zeile, int spalte);

}  // namespace zt
