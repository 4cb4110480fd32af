// The record actions of the main window: the pin, mark, lock and no-wrap markers, deleting the
// shown record, its created date, renaming the shown note and the new-note dialog.
#pragma once

#include <QObject>

namespace Ui {
class TFenster;
}

namespace zt {

class TFenster;

// Connects the marker icons, the created-date icon and the title field (called once).
void AktionenVerbinden(TFenster& f);

// The window's part for the record actions (app/Aktionen.cpp; the new-note dialog: app/Dialoge.cpp).
class Datensatzaktionen : public QObject {
  Q_OBJECT
 public:
  explicit Datensatzaktionen(TFenster& f);

  // The markers, delete, the created date and renaming.
  void OptionAnheftenClick();
  void OptionMarkierenClick();
  void MenueLockClick();
  void ImageCodeClick();
  void IconPapierkorbLoeschenClick();
  void ZeitstempelClick();
  void LabelTitelExit();
  void LabelTitelKeyUp();
  void FeldTitelDblClick();
  // Opens the new-note dialog (dialogs/TFormNeu.cpp).
  void NeueKarteClick();

 private:
  TFenster& f;
  Ui::TFenster& ui;
};

}  // namespace zt
