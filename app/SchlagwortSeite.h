// The keyword page `SeiteSchlagwort` with its matrix and first-letter filter, and the settings
// page "Suche/Ersetze"; the keyword grid under the main list is in app/Schlagwortgitter.h. The
// list and its file are in store/Schlagwoerter.h, the replacement in store/SuchenErsetzen.h.
//
// The page is a widget of its own form; the window builds it and hands it itself (`Anbinden`),
// and the page reaches the window's editors only through it.
#pragma once

#include <QWidget>
#include <string>

#include "ui_SchlagwortSeite.h"

namespace zt {

class TFenster;
struct Farbschema;

// Connects the controls of the keyword page, the keyword grid and the replace page to their
// handlers (call once, from the window's constructor).
void SchlagwoerterUndErsetzenVerbinden(TFenster& f);

class SchlagwortSeite : public QWidget {
  Q_OBJECT
  // The tests reach the page's controls through it (tests/app/SeitenFormular.h).
  friend struct SeitenFormular;

 public:
  explicit SchlagwortSeite(QWidget* eltern = nullptr);

  // Connects the page's controls to their handlers (called by SchlagwoerterUndErsetzenVerbinden).
  void Anbinden(TFenster& f);

  // The panel on the grid colour under the page's head, whose rows the window fits to its width.
  QWidget* Rasterflaeche() const;
  // Paints the page and that panel in scheme `s`.
  void SchemaAnwenden(const Farbschema& s);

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
  Ui::SchlagwortSeite ui;
  TFenster* f_ = nullptr;
};

}  // namespace zt
