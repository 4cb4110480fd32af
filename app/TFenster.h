// The main window.
#pragma once

#include <QMainWindow>

#include "ui_TFenster.h"

namespace zt {

class TFenster : public QMainWindow {
  Q_OBJECT
 public:
  explicit TFenster(QWidget* eltern = nullptr);
  Ui::TFenster ui;

 public slots:
  void FormCreate();
};

extern TFenster* Fenster;

}  // namespace zt
