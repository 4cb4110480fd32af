// The source dialog.
#pragma once

#include <QDialog>

#include "ui_TFormTiteldaten.h"

namespace zt {

class TFormTiteldaten : public QDialog {
  Q_OBJECT
 public:
  explicit TFormTiteldaten(QWidget* eltern = nullptr);
  Ui::TFormTiteldaten ui;
};

extern TFormTiteldaten* FormTiteldaten;

}  // namespace zt
