// The new-note dialog: asks for a title that no other note has and creates the note, if asked
// linked back and forth with the record the main window shows. Not modal.
#pragma once

#include <QDialog>

#include "ui_TFormNeu.h"

namespace zt {

class TFormNeu : public QDialog {
  Q_OBJECT
 public:
  explicit TFormNeu(QWidget* eltern = nullptr);
  ~TFormNeu() override;
  Ui::TFormNeu ui;

 public slots:
  void FormCreate();
  void Label1Click();
  void Panel2Click();
  void PanelF3Click();
  void ButtonDialogNeueNotizClick();

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
};

extern TFormNeu* FormNeu;

}  // namespace zt
