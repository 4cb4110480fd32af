// The cross-reference page `SeiteQuerverweis`: the candidates (store/Querverweise.h) listed
// recent first or filtered by the field `QSuche`, and the link to the chosen one inserted at the
// caret of the editor in use. The window builds the page from its form and hands it itself
// (`Anbinden`); the page reaches the window's editors only through it.
#pragma once

#include <QWidget>
#include <string>

#include "ui_QuerverweisSeite.h"

namespace zt {

class TFenster;
struct Farbschema;

class QuerverweisSeite : public QWidget {
  Q_OBJECT
  // The tests reach the page's controls through it (tests/app/SeitenFormular.h).
  friend struct SeitenFormular;

 public:
  explicit QuerverweisSeite(QWidget* eltern = nullptr);

  // Connects the page's controls to their handlers (call once, from the window's constructor).
  void Anbinden(TFenster& f);

  // Sorts the first `anzahl` candidates ("zeit" by time, any other value by display text) and
  // shows them in `QListe`.
  void QListeSortieren(int anzahl, const std::string& modus);

  // The panel on the grid colour under the page's head, whose rows the window fits to its width.
  QWidget* Rasterflaeche() const;
  // Paints the page and that panel in scheme `s`.
  void SchemaAnwenden(const Farbschema& s);

 public slots:
  void QuerverweisAllesZeigenClick();
  void QSucheKeyUp();
  void ButtonAnlegenClick();

 private:
  Ui::QuerverweisSeite ui;
  TFenster* f_ = nullptr;
};

}  // namespace zt
