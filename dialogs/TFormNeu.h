// The new-note dialog.
#pragma once

#include <QDialog>

#include "ui_TFormNeu.h"

namespace zt {

class TFormNeu : public QDialog {
  Q_OBJECT
 public:
  explicit TFormNeu(QWidget* eltern = nullptr);
  Ui::TFormNeu ui;
};

extern TFormNeu* FormNeu;

}  // namespace zt
