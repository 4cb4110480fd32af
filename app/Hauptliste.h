// The main list and the full-text search of the main window as one part: drawing the list's cells,
// the mouse, keys and wheel on the list (app/ListeAnzeige.cpp), the search field, show-all and the
// list options (app/Suche.cpp). The window holds it as `liste`.
#pragma once

#include <QObject>

class QMenu;
class QPainter;
class QPixmap;
class QPoint;
class QRect;

namespace Ui {
class TFenster;
}

namespace zt {

class TFenster;
struct ListenZelle;

class Hauptliste : public QObject {
  Q_OBJECT
 public:
  explicit Hauptliste(TFenster& f);

  // The list: its click (also run by the notes save step, which links nothing), keys,
  // mouse and wheel.
  void ListeClick(bool mausklick = false);
  void ListeKeyUp(int taste);
  void ListeMouseDown(Qt::MouseButton knopf, const QPoint& punkt);
  void ListeMouseUp(Qt::MouseButton knopf, const QPoint& punkt);
  void ListeMouseEnter();
  void ListeMouseWheel();
  void ListeMouseWheelDown(bool strg);
  void ListeMouseWheelUp(bool strg);

  // Drawing a cell of the list, with the colours of the selected row; what was drawn.
  ListenZelle ListeDrawCell(QPainter& canvas, int zeile, int spalte, const QRect& r, bool ausgewaehlt);
  void ListePrepareCanvas(QPainter& canvas, bool ausgewaehlt);
  void SetCellPicture(QPainter& canvas, const QRect& r, const QPixmap& bild, int dx, int dy);
  // The list's popup menu: copy, paste (only on the editor) and the lock toggle. A child of the
  // window, so that the command table finds it by its name.
  QMenu* PopupListe = nullptr;

 public slots:
  // The search.
  void AlleAnzeigenClick();
  void SuchEingabeClick();
  void SuchEingabeKeyDown(int taste);
  void SuchEingabeKeyUp();
  void SuchEingabe2KeyUp();
  void ImageOptionAlphaSortClick();
  void ImageOptionDetailsClick();
  void ImageOptionNurMarkierteClick();

 private:
  TFenster& f;
  Ui::TFenster& ui;
};

}  // namespace zt
