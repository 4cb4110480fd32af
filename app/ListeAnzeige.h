// The main list's drawing and the mouse and keys on it: each row is drawn by the list's
// delegate from the result table (numbered title cut to the width, pin or star, detail line),
// only for the rows on screen and without touching the table; clicks, keys and the wheel hand
// over to the deferred refresh; Shift with a real mouse click links two records.
#pragma once

#include <QFontMetrics>
#include <QStyledItemDelegate>
#include <string>
#include <vector>

#include "store/Listenzeile.h"

namespace zt {

class TFenster;

// What one drawn cell showed.
struct ListenZelle {
  int zeile = 0, spalte = 0;
  Listenbild bild = Listenbild::Keins;
  std::string titel, detail;  // column 3 only; empty when nothing was drawn
  bool ausgewaehlt = false;
};

// Draws the list's cells through the main list's ListeDrawCell. While `protokoll` is set, each
// drawn cell is added to it (for tests and benchmarks).
class ListenDelegate : public QStyledItemDelegate {
 public:
  explicit ListenDelegate(TFenster& f);
  void paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) const override;
  std::vector<ListenZelle>* protokoll = nullptr;

 private:
  TFenster& f_;
};

// A title as drawn: shortened by its last word (and "...") for as long as it is wider than
// `breite` pixels and a word is left to drop.
std::string TitelEinpassen(std::string titel, const QFontMetrics& fm, int breite);

// The list's delegate, popup menu, pictures and event handlers (call once, from the constructor).
void ListeAnzeigeVerbinden(TFenster& f);

}  // namespace zt
