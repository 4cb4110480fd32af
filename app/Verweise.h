// The links of the main window: following a link text, the backlink trees, linking two records,
// file links and the command that shows the cross-reference page.
#pragma once

#include <QObject>
#include <string>
#include <vector>

namespace Ui {
class TFenster;
}

namespace zt {

class TFenster;

// The window's part for links (app/Verweise.cpp, app/Dateiverweis.cpp, app/Querverweis.cpp).
class Verweisteil : public QObject {
  Q_OBJECT
 public:
  explicit Verweisteil(TFenster& f);

  // File links (app/Dateiverweis.cpp): the dialog, the drop and the insert into the shown record.
  void DateiVerweisEinfuegen(const std::string& pfad);
  void DateiverweisClick();
  void FormDropFiles(const std::vector<std::string>& dateien);

 public slots:
  // Following a link text, the backlink trees, and linking two records (app/Verweise.cpp).
  bool VerweisFolgen(const std::string& text);
  void BaumVerweiseClick();
  void BaumVerweise2Click();
  void BaumVerweise3Click();
  bool GegenseitigVerweisen(const std::string& codeA, const std::string& codeB);
  // The command that shows the cross-reference page (the page itself: app/Querverweis.h).
  void VerweisErstellenClick();

 private:
  TFenster& f;
  Ui::TFenster& ui;
};

}  // namespace zt
