// The new-note dialog: asks for a title that no other note has and creates the note, if asked
// linked back and forth with the record the main window shows. Not modal. It reports to the
// window by signals; app/Dialoge.cpp connects them.
#pragma once

#include <QDialog>

#include "dialogs/Fensterfarben.h"
#include "ui_TFormNeu.h"

namespace zt {

class TFormNeu : public QDialog {
  Q_OBJECT
 public:
  explicit TFormNeu(QWidget* eltern = nullptr);
  ~TFormNeu() override;
  Ui::TFormNeu ui;

 public slots:
  void FormCreate(const Fensterfarben& farben);
  void Label1Click();
  void Panel2Click();
  void PanelF3Click();
  void ButtonDialogNeueNotizClick();

 signals:
  // Before the note is created: text typed into the main editor meanwhile is to be committed.
  void vorDemAnlegen();
  // The note with this title was created in row `zeile` of Notizen.
  void gespeichert(int zeile, const QString& titel);
  // The user asked for a new source instead.
  void neueQuelleGewuenscht();

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
};

extern TFormNeu* FormNeu;

}  // namespace zt
