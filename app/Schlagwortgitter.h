// The keyword grid `ListeSchlagwortsuche` under the main list: all keywords, or those of the
// current hits, in the panel `PanelKombinierterSchlagwoerter` that the option picture
// `ImageOptionSchlagwortliste` shows and hides; and the cell helpers the keyword page shares.
#pragma once

#include <QObject>
#include <string>
#include <vector>

class QTableWidget;
namespace Ui {
class TFenster;
}

namespace zt {

class TFenster;

// The grid's handlers, the way back to the search and the assigned keywords under the editor.
class Schlagwortgitter : public QObject {
  Q_OBJECT
 public:
  explicit Schlagwortgitter(TFenster& f);

 public slots:
  // The way back from the keyword and cross-reference pages to the search.
  void AddKeywordsWegClick();
  // A click on the assigned keywords under the editor highlights them in the editor's text.
  void PanelVergebeneKeywordsClick();
  void zeigeSchlagwoerterClick();
  void zeigealleSchlagwoerterClick();
  void GrenzeSchlagwortsucheEinClick();
  void ListeSchlagwortsucheClick();

 private:
  TFenster& f;
  Ui::TFenster& ui;
};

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
