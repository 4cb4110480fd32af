// The keyword page `SeiteSchlagwort` with its matrix and first-letter filter, the keyword grid
// `ListeSchlagwortsuche` under the main list (all keywords, or those of the current hits), and the
// settings page "Suche/Ersetze". The list and its file are in store/Schlagwoerter.h, the
// replacement in store/SuchenErsetzen.h.
//
// The page itself is a widget of its own form; the window builds it and hands it itself
// (`Anbinden`), and the page reaches the window's editors only through it.
#pragma once

#include <QWidget>
#include <string>

#include "ui_SchlagwortSeite.h"

namespace zt {

class TFenster;

// Connects the controls of the keyword page, the keyword grid and the replace page to their
// handlers (call once, from the constructor).
void SchlagwoerterUndErsetzenVerbinden(TFenster& f);

class SchlagwortSeite : public QWidget {
  Q_OBJECT
 public:
  explicit SchlagwortSeite(QWidget* eltern = nullptr);
  Ui::SchlagwortSeite ui;

  // Connects the page's controls to their handlers (called by SchlagwoerterUndErsetzenVerbinden).
  void Anbinden(TFenster& f);

 public slots:
  // Fills the matrix with every keyword and shows the page.
  void IconSchlagwortClick();
  void fragKeyDown();
  void fragKeyUp();
  void SchlagwortmatrixClick(int zeile, int spalte);
  void SchlagwortEinfuegen(const std::string& wort);
  void iconaddkeywordClick();
  void iconremovekeywordClick();

 private:
  TFenster* f_ = nullptr;
};

// The height of `PanelKombinierterSchlagwoerter` as the handlers set it; the panel shows it up to
// half the height of the search page and scrolls beyond.
extern int SchlagwortPanelHoehe;
void SchlagwortPanelZuruecksetzen();

}  // namespace zt
