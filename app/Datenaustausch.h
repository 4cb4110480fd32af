// The main window's exchange page: the five exports under "Export" and the vault import.
#pragma once

#include <QObject>

namespace Ui {
class TFenster;
}

namespace zt {

class TFenster;

// The page's handlers: the selected export, the vault export, the vault import.
class Austausch : public QObject {
  Q_OBJECT
 public:
  explicit Austausch(TFenster& f);

 public slots:
  void Image37Click();
  // True when every file was written.
  bool ExportObsidianClick();
  void Button8Click();

 private:
  TFenster& f;
  Ui::TFenster& ui;
};

// Connects the page's buttons (call once, from the constructor).
void DatenaustauschVerbinden(TFenster& f);

}  // namespace zt
