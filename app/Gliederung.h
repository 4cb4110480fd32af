// The outline page `SeiteGliederung`: the tree `Gliederung` of the current outline, its file list,
// the arrow moves, the drops and opening the record behind a node, and the note picker
// `PanelNotizGliedern`. Every change of the tree is saved at once through the guarded save
// (store/Gliederung.h). The window builds the page from its form and hands it itself
// (`Anbinden`); the page reaches the window's lists and editors only through it.
#pragma once

#include <QWidget>
#include <string>

#include "ui_GliederungsSeite.h"

class QEvent;
class QModelIndex;
class QStyleOptionViewItem;

namespace zt {

class Gliederungsmodell;
class TFenster;
struct Farbschema;

// Hands the window's outline page the window and connects the window's commands that show it
// (call once, from the window's constructor).
void GliederungsseiteVerbinden(TFenster& f);

class GliederungsSeite : public QWidget {
  Q_OBJECT
  // The tests reach the page's controls through it (tests/app/SeitenFormular.h).
  friend struct SeitenFormular;

 public:
  explicit GliederungsSeite(QWidget* eltern = nullptr);

  // Connects the page's controls to their handlers and the window's list to the tree's drops
  // (call once, from the window's constructor).
  void Anbinden(TFenster& f);

  // Reads the current outline into the tree (and applies the expansion rule); the guarded save
  // of the tree into the current outline file, telling the user when the guard refused it.
  void GliederungLesen();
  bool GliederungSichern();
  // Drops: a node moved to just before `vor`; the record of the list's row `listenzeile` added
  // under `ziel` (nothing for a row of no record).
  bool GliederungKnotenAblegen(const QModelIndex& knoten, const QModelIndex& vor);
  bool GliederungDatensatzAblegen(const QModelIndex& ziel, int listenzeile);
  // The look of a node of `Gliederung`: the selection colour by the tree's focus, not bold.
  void GliederungCustomDrawItem(QStyleOptionViewItem& option) const;
  // The note picker lists the result rows 0 to `letzteZeile`.
  void ListeNotizGliedernFuellen(int letzteZeile);
  // The tree is drawn again (its nodes' look follows the window's state).
  void GliederungNeuZeichnen();
  // Whether the note picker is open, and its search field taking the focus.
  bool NotizwahlOffen() const;
  void NotizsucheFokussieren();
  // What the note picker's search field holds.
  std::string Notizsuchtext() const;
  // The tree takes font size `groesse` (none at 0 or less); the picker and the tree take it.
  void BaumSchriftgroesseSetzen(int groesse);
  void SchriftgroesseSetzen(int groesse);
  // Paints the page, its file list and its note picker in scheme `s`.
  void SchemaAnwenden(const Farbschema& s);

 public slots:
  void IconGliederungClick();
  void ListeGliederungenClick();
  void IconCombobox1Click();
  void GliederungClick();
  void ImageNachLinksClick();
  void ImageNachRechtsClick();
  void ImageNachUntenClick();
  void ImageNachObenClick();
  void LabelHerausnehmenClick();
  void ButtonGliederungLevel1Click();
  void ButtonGliederungLevel2Click();
  void ButtonGliederungLevel3Click();
  void ButtonGliederungLevelAllClick();
  void CaptionSeiteGliedernClick();
  void VorschlagFensterWeg5Click();
  void ListeNotizGliedernClick();
  void Panel14Click();
  void SeiteGliederungShow();

 protected:
  // The drags over the tree and the drops on it: its own nodes and rows of the window's list.
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  Ui::GliederungsSeite ui;
  TFenster* f_ = nullptr;
  Gliederungsmodell* modell_;  // the nodes `Gliederung` shows
};

}  // namespace zt
