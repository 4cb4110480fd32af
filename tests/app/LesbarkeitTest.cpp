// Every page of the main window in both colour schemes, as it is drawn: no shown caption of a
// label or button is closer to its background than 4.5:1, and the light scheme after the dark one
// gives back every colour the window started with.
#include <QAbstractButton>
#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QToolButton>
#include <cmath>
#include <functional>
#include <map>

#include "app/Einpassen.h"
#include "app/Praeferenzen.h"
#include "platform/qt/QtPlattform.h"
#include "tests/app/SeitenFormular.h"
#include "tests/app/StartHilfe.h"

namespace zt {
namespace {

double Leuchtdichte(QRgb c) {
  auto kanal = [](int v) {
    const double x = v / 255.0;
    return x <= 0.03928 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * kanal(qRed(c)) + 0.7152 * kanal(qGreen(c)) + 0.0722 * kanal(qBlue(c));
}

double Kontrast(QRgb a, QRgb b) {
  const double x = Leuchtdichte(a), y = Leuchtdichte(b);
  return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

// The contrast of a drawn caption: its most frequent colour is the background, the pixel that
// stands out most from it is the text.
double GezeichneterKontrast(QWidget* w) {
  // Drawn at three times the size, so that a thin stroke (an italic I, a dot) shows its colour.
  constexpr int kFaktor = 3;
  QImage bild(w->size() * kFaktor, QImage::Format_RGB32);
  bild.setDevicePixelRatio(kFaktor);
  bild.fill(Qt::magenta);
  w->render(&bild);
  std::map<QRgb, int> haeufigkeit;
  for (int y = 0; y < bild.height(); ++y)
    for (int x = 0; x < bild.width(); ++x) ++haeufigkeit[bild.pixel(x, y)];
  QRgb grund = 0;
  int meiste = -1;
  for (const auto& [farbe, n] : haeufigkeit)
    if (n > meiste) {
      meiste = n;
      grund = farbe;
    }
  double bester = 1;
  for (const auto& [farbe, n] : haeufigkeit) bester = std::max(bester, Kontrast(farbe, grund));
  return bester;
}

QString Beschriftung(QWidget* w) {
  if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->text();
  if (auto* l = qobject_cast<QLabel*>(w)) return l->pixmap().isNull() ? l->text().trimmed() : QString();
  return {};
}

// The shown captions that are too faint, with their contrast.
std::vector<std::string> Unlesbar(TFenster& f) {
  QApplication::processEvents();
  std::vector<std::string> faul;
  for (QWidget* w : f.findChildren<QWidget*>()) {
    if (!w->isVisible() || !w->isEnabled() || Beschriftung(w).isEmpty() || w->width() < 4 || w->height() < 4) continue;
    const double k = GezeichneterKontrast(w);
    if (k < 4.5) faul.push_back(S(w->objectName()) + " " + S(Beschriftung(w)) + " " + std::to_string(k));
  }
  return faul;
}

// Each page of the window in turn, with the captions that are too faint on it.
std::vector<std::string> AlleSeitenUnlesbar(TFenster& f) {
  Ui::TFenster& ui = f.ui;
  std::vector<std::string> faul;
  auto merken = [&](const char* seite) {
    for (const std::string& s : Unlesbar(f)) faul.push_back(std::string(seite) + ": " + s);
  };
  ui.Registerkarten->setCurrentWidget(ui.IdeenSeite);
  for (QWidget* links : std::initializer_list<QWidget*>{ui.SeiteVolltextsuche, ui.SeiteGliederung, ui.SeiteSchlagwort,
                                                        ui.SeiteQuerverweis}) {
    ui.RegisterSuche->setCurrentWidget(links);
    merken(links->objectName().toLatin1().constData());
  }
  ui.RegisterSuche->setCurrentWidget(ui.SeiteVolltextsuche);
  ui.Registerkarten->setCurrentWidget(ui.StyleSeite);
  merken("StyleSeite");
  ui.Registerkarten->setCurrentWidget(ui.OptionenSeite);
  for (int i = 0; i < Formular(ui.OptionenSeite).RegisterOptionen->count(); ++i) {
    Formular(ui.OptionenSeite).RegisterOptionen->setCurrentIndex(i);
    merken(Formular(ui.OptionenSeite).RegisterOptionen->widget(i)->objectName().toLatin1().constData());
  }
  ui.Registerkarten->setCurrentWidget(ui.IdeenSeite);
  return faul;
}

// The colours of every control of the form: its palette's roles in the active group, and its
// style sheet.
std::map<std::string, std::string> AlleFarben(TFenster& f) {
  std::map<std::string, std::string> farben;
  for (QWidget* w : f.findChildren<QWidget*>()) {
    if (w->objectName().isEmpty() || w->objectName().startsWith(u"qt_")) continue;
    std::string s = S(w->styleSheet()) + (w->autoFillBackground() ? " fuellt" : "");
    for (int r = 0; r < QPalette::NColorRoles; ++r)
      s += " " + S(w->palette().color(QPalette::Active, static_cast<QPalette::ColorRole>(r)).name());
    farben[S(w->objectName())] = s;
  }
  return farben;
}

// The boxes of the check boxes and radio buttons on every page: the contrast of the most distinct
// pixel of each box (its outline or its mark) against what is drawn behind the control.
std::vector<std::pair<std::string, double>> Kastenkontraste(TFenster& f) {
  std::vector<std::pair<std::string, double>> kontraste;
  auto messen = [&] {
    QApplication::processEvents();
    for (QAbstractButton* b : f.findChildren<QAbstractButton*>()) {
      const bool kasten = qobject_cast<QCheckBox*>(b), rund = qobject_cast<QRadioButton*>(b);
      if ((!kasten && !rund) || !b->isVisible()) continue;
      QStyleOptionButton o;
      o.initFrom(b);
      const QRect r =
          b->style()->subElementRect(kasten ? QStyle::SE_CheckBoxIndicator : QStyle::SE_RadioButtonIndicator, &o, b);
      QWidget* grund = b->parentWidget();
      while (grund && !grund->autoFillBackground() && grund->parentWidget()) grund = grund->parentWidget();
      const QRgb hinten = grund->palette().color(QPalette::Window).rgb();
      QImage bild(b->size(), QImage::Format_RGB32);
      bild.fill(hinten);
      b->render(&bild, QPoint(), QRegion(), QWidget::DrawChildren);
      double bester = 1;
      for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
          if (bild.rect().contains(x, y)) bester = std::max(bester, Kontrast(bild.pixel(x, y), hinten));
      kontraste.emplace_back(S(b->objectName()), bester);
    }
  };
  Ui::TFenster& ui = f.ui;
  ui.Registerkarten->setCurrentWidget(ui.StyleSeite);
  messen();
  ui.Registerkarten->setCurrentWidget(ui.OptionenSeite);
  for (int i = 0; i < Formular(ui.OptionenSeite).RegisterOptionen->count(); ++i) {
    Formular(ui.OptionenSeite).RegisterOptionen->setCurrentIndex(i);
    messen();
  }
  ui.Registerkarten->setCurrentWidget(ui.IdeenSeite);
  return kontraste;
}

class Lesbarkeit : public test::Programmordner {
 protected:
  // The window with two notes and three sources, shown at the size given.
  TFenster& Gezeigt(int breite, int hoehe) {
    Datenbanken(2, 3);
    TFenster& f = Starten();
    f.resize(breite, hoehe);
    f.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&f));
    return f;
  }
};

TEST_F(Lesbarkeit, EveryCaptionOfEveryPageIsReadableInBothSchemes) {
  TFenster& f = Gezeigt(1024, 700);
  const auto anfang = AlleFarben(f);
  EXPECT_EQ(AlleSeitenUnlesbar(f), std::vector<std::string>{}) << "hell";
  f.ui.OptionenSeite->ImageOptionDarkModeClick();
  ASSERT_TRUE(OptionDarkMode);
  EXPECT_EQ(AlleSeitenUnlesbar(f), std::vector<std::string>{}) << "dunkel";
  f.ui.OptionenSeite->ImageOptionDarkModeClick();
  ASSERT_FALSE(OptionDarkMode);
  EXPECT_EQ(AlleFarben(f), anfang);
}

// In the dark scheme the box of every check box and radio button stands out from its page as a
// control must (3:1), ticked or not, and a field's hint can be read; the light scheme keeps the
// style's own boxes.
TEST_F(Lesbarkeit, TheBoxesOfCheckBoxesAndRadioButtonsStandOutInTheDarkScheme) {
  TFenster& f = Gezeigt(1024, 700);
  f.ui.OptionenSeite->ImageOptionDarkModeClick();
  ASSERT_TRUE(OptionDarkMode);
  const auto kontraste = Kastenkontraste(f);
  EXPECT_GT(kontraste.size(), 5u);
  for (const auto& [name, k] : kontraste) EXPECT_GE(k, 3.0) << name;
  // The search field's hint, as it is laid over the field.
  const QPalette p = f.ui.SuchEingabe->palette();
  const QColor hinweis = p.color(QPalette::PlaceholderText), grund = p.color(QPalette::Base);
  const double a = hinweis.alphaF();
  const QColor gezeigt =
      QColor::fromRgbF(hinweis.redF() * a + grund.redF() * (1 - a), hinweis.greenF() * a + grund.greenF() * (1 - a),
                       hinweis.blueF() * a + grund.blueF() * (1 - a));
  EXPECT_GE(Kontrast(gezeigt.rgb(), grund.rgb()), 4.5);
}

// At the narrowest size the window is used in (the size it opens at on a 1280 x 900 screen),
// each caption of the rows at the top of the pages is whole or its beginning with "…", fits its
// control, and the screen reader gets it whole; one that gives way still shows its beginning.
TEST_F(Lesbarkeit, CaptionsOfTheRowsAreWholeOrEndInAnEllipsisAndFit) {
  TFenster& f = Gezeigt(800, 600);
  Ui::TFenster& ui = f.ui;
  struct Zeile {
    QBoxLayout* zeile;
    std::function<void()> zeigen;
  };
  auto seite = [&](QWidget* rechts, QWidget* links) {
    return [&ui, rechts, links] {
      ui.Registerkarten->setCurrentWidget(rechts);
      if (links) ui.RegisterSuche->setCurrentWidget(links);
    };
  };
  const Zeile zeilen[] = {
      {ui.KopfZeile, seite(ui.IdeenSeite, ui.SeiteVolltextsuche)},
      {ui.EditorZeile, seite(ui.IdeenSeite, ui.SeiteVolltextsuche)},
      {ui.SuchZeile, seite(ui.IdeenSeite, ui.SeiteVolltextsuche)},
      {Formular(ui.SeiteGliederung).GliederungKopf2, seite(ui.IdeenSeite, ui.SeiteGliederung)},
      {Formular(ui.StyleSeite).ZeileRichtlinie, seite(ui.StyleSeite, nullptr)},
      {Formular(ui.OptionenSeite).ZeileEinstellungenReiter, seite(ui.OptionenSeite, nullptr)},
  };
  int gekuerzt = 0;
  for (const Zeile& z : zeilen) {
    z.zeigen();
    // The shortened captions ask their pages for a new layout: it is done before they are read.
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    for (int i = 0; i < z.zeile->count(); ++i) {
      auto* b = qobject_cast<QAbstractButton*>(z.zeile->itemAt(i)->widget());
      if (!b || b->isHidden()) continue;
      const QString voll = Vollbeschriftung(b), text = b->text();
      if (text != voll) {
        ++gekuerzt;
        EXPECT_TRUE(text.endsWith(u"…") && voll.startsWith(text.chopped(1))) << S(text) << " / " << S(voll);
        // The room a caption's control adds to it is measured as it is drawn: what is left for the
        // caption shows its beginning, not an ellipsis alone.
        EXPECT_GE(text.size(), 4) << S(text) << " / " << S(voll);
        EXPECT_EQ(S(b->accessibleName()), S(voll));
      }
      EXPECT_LE(b->fontMetrics().horizontalAdvance(text), b->width()) << S(voll);
    }
  }
  EXPECT_GT(gekuerzt, 0);  // at this size the icon row has to give way
}

// The outline page's print picture is drawn, not a sign a plain system has no font for, and it
// stands out from its row in both schemes as a control must (3:1); a screen reader names it.
TEST_F(Lesbarkeit, ThePrintPictureOfTheOutlinePageIsDrawnInBothSchemes) {
  TFenster& f = Gezeigt(1024, 700);
  f.ui.RegisterSuche->setCurrentWidget(f.ui.SeiteGliederung);
  QToolButton* drucken = Formular(f.ui.SeiteGliederung).IconDrucken;
  for (const bool dunkel : {false, true}) {
    if (dunkel) f.ui.OptionenSeite->ImageOptionDarkModeClick();
    ASSERT_EQ(OptionDarkMode, dunkel);
    QApplication::processEvents();
    EXPECT_TRUE(drucken->text().isEmpty());
    EXPECT_FALSE(drucken->icon().isNull());
    EXPECT_GE(GezeichneterKontrast(drucken), 3.0) << dunkel;
  }
  EXPECT_EQ(S(drucken->accessibleName()), "Drucken");
}
}  // namespace
}  // namespace zt
