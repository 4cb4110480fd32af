// The main window's citation commands: the shown source's mark and full reference to the
// clipboard, and the manuscript panel (choose, open and compile a manuscript); with the way into
// the source dialog (app/Quelldialog.cpp).
#pragma once

#include <QObject>

namespace Ui {
class TFenster;
}

namespace zt {

class TFenster;

// Connects the source panel, the edit menu's "Fußnote" and the manuscript panel's buttons.
void ZitateVerbinden(TFenster& f);
// Connects the backlink trees and the Shift click on the main list (app/Verweise.cpp).
void VerweiseVerbinden(TFenster& f);

// The window's part for sources and citations.
class Quellenteil : public QObject {
  Q_OBJECT
 public:
  explicit Quellenteil(TFenster& f);

 public slots:
  // The source dialog: a new source, and the title data of the shown source (app/Quelldialog.cpp).
  void IconNeueQuelleClick();
  void MenuNeueQuelleClick();
  void IconTitelbearbeitenClick();
  // Citations and manuscripts: the source panel's clipboard commands and the manuscript panel.
  void IconPictureQuellenhinweisClick();
  void LabelVollzitatClick();
  void Button27Click();
  void Label96Click();
  void Button31Click();

 private:
  TFenster& f;
  Ui::TFenster& ui;
};

}  // namespace zt
