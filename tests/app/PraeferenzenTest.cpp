#include <QCheckBox>
#include <QMenuBar>
#include <QRadioButton>
#include <QTest>

#include "app/Praeferenzen.h"
#include "app/StartHilfe.h"
#include "platform/qt/QtPlattform.h"

namespace zt {
namespace {

class PraeferenzenTest : public test::Programmordner {
 protected:
  static QColor Flaeche(QWidget* w) { return w->palette().color(QPalette::Window); }
  static QColor Schrift(QWidget* w) { return w->palette().color(QPalette::Text); }
  // The colours a few real controls show, one of each role of the scheme.
  static std::vector<QColor> Farben(TFenster& f) {
    return {Flaeche(f.ui.centralwidget),
            Flaeche(f.ui.SeiteVolltextsuche),
            Flaeche(f.ui.PanelHintergrundSchlagwort),
            f.ui.Liste->palette().color(QPalette::Highlight),
            Schrift(f.ui.AnmerkungenMemo),
            Flaeche(f.ui.AnmerkungenMemo),
            Schrift(f.ui.BaumVerweise)};
  }
  static std::vector<QColor> Erwartet(const char* hintergrund, const char* panel, const char* raster, const char* text,
                                      const char* links) {
    return {QColor(hintergrund), QColor(panel),       QColor(raster), QColor(raster),
            QColor(text),        QColor(hintergrund), QColor(links)};
  }
};

TEST_F(PraeferenzenTest, DarkModeSwitchesTheWholeSchemeAndBack) {
  Datenbanken(2, 2);
  TFenster& f = Starten();
  QTest::mouseClick(f.ui.ImageOptionDarkMode, Qt::LeftButton);
  EXPECT_TRUE(OptionDarkMode);
  EXPECT_EQ(Farben(f), Erwartet("#121212", "#3F3F3F", "#8B8B8B", "#FFFFFF", "#C0C0C0"));
  EXPECT_EQ(f.ui.ImageOptionDarkMode->pixmap().cacheKey(), f.ui.imageToggleon->pixmap().cacheKey());
  // The caption beside the switch toggles it as well; the light scheme comes back whole.
  QTest::mouseClick(f.ui.LabelOptionDarkMode, Qt::LeftButton);
  EXPECT_FALSE(OptionDarkMode);
  EXPECT_EQ(Farben(f), Erwartet("#FFFFFF", "#F9F8F7", "#A4A4A4", "#000000", "#0000FF"));
  EXPECT_EQ(f.ui.ImageOptionDarkMode->pixmap().cacheKey(), f.ui.imageToggleoff->pixmap().cacheKey());
}

TEST_F(PraeferenzenTest, StoredDarkModeIsAppliedAtStartAndSwitchesAreStoredAtShutDown) {
  Datenbanken(2, 2);
  schreiben(einstellungsdatei(), "[Files]\r\noptiondarkmode=\"true\"\r\n");
  TFenster& f = Starten();
  EXPECT_EQ(Farben(f), Erwartet("#121212", "#3F3F3F", "#8B8B8B", "#FFFFFF", "#C0C0C0"));
  f.NachFormCreateTimer();
  f.show();
  QTest::mouseClick(f.ui.ImageOptionMenue, Qt::LeftButton);
  EXPECT_FALSE(OptionMenue);
  EXPECT_TRUE(f.menuBar()->isHidden());
  EXPECT_EQ(f.ui.RegisterSuche->contentsMargins().bottom(), 32);
  QTest::mouseClick(f.ui.ImageOptionMarkDown, Qt::LeftButton);
  EXPECT_TRUE(OptionMarkdown);
  EXPECT_EQ(f.ui.ImageOptionMarkDown->pixmap().cacheKey(), f.ui.imageToggleon->pixmap().cacheKey());
  EXPECT_TRUE(f.close());
  const std::string ini = lesen(einstellungsdatei());
  EXPECT_NE(ini.find("optiondarkmode=\"true\"\r\n"), std::string::npos) << ini;
  EXPECT_NE(ini.find("optionmenu=\"false\"\r\n"), std::string::npos) << ini;
  EXPECT_NE(ini.find("optionmarkdown=\"true\"\r\n"), std::string::npos) << ini;
}

TEST_F(PraeferenzenTest, TabLabelsShowTheirPageMarkThemselvesAndPresetPrinting) {
  Datenbanken(2, 2);
  TFenster& f = Starten();
  // From the outline page the settings preset printing the outline with everything in it.
  f.ui.RegisterSuche->setCurrentWidget(f.ui.SeiteGliederung);
  f.ui.OptionNotizenDrucken->setChecked(false);
  f.ImageEinstellungenClick();
  EXPECT_EQ(f.ui.Registerkarten->currentWidget(), f.ui.OptionenSeite);
  EXPECT_EQ(f.ui.RegisterOptionen->currentWidget(), f.ui.SeiteAllgemein);
  EXPECT_TRUE(f.ui.OptionGliederungDrucken->isChecked());
  for (QCheckBox* c : {f.ui.OptionNotizenDrucken, f.ui.OptionLiteraturDrucken, f.ui.OptionAnmerkungenDrucken})
    EXPECT_TRUE(c->isChecked());
  EXPECT_TRUE(f.ui.LabelEinstellungenAnzeige->font().bold());
  EXPECT_TRUE(f.ui.LabelEinstellungenAnzeige->font().underline());
  // From the search page: the shown note. Only the clicked label is marked.
  f.ui.RegisterSuche->setCurrentWidget(f.ui.SeiteVolltextsuche);
  QTest::mouseClick(f.ui.LabelEinstellungenDrucken, Qt::LeftButton);
  EXPECT_EQ(f.ui.RegisterOptionen->currentWidget(), f.ui.SeiteOptionenDrucken);
  EXPECT_TRUE(f.ui.OptionEineSeiteDrucken->isChecked());
  EXPECT_FALSE(f.ui.OptionGliederungDrucken->isChecked());
  EXPECT_TRUE(f.ui.LabelEinstellungenDrucken->font().underline());
  EXPECT_FALSE(f.ui.LabelEinstellungenAnzeige->font().bold());
  QTest::mouseClick(f.ui.LabelEinstellungenErsetze, Qt::LeftButton);
  EXPECT_EQ(f.ui.RegisterOptionen->currentWidget(), f.ui.SeiteErsetze);
  EXPECT_TRUE(f.ui.LabelEinstellungenErsetze->font().bold());
  EXPECT_FALSE(f.ui.LabelEinstellungenDrucken->font().bold());
  QTest::mouseClick(f.ui.LabelEinstellungenUpdate, Qt::LeftButton);
  EXPECT_EQ(f.ui.RegisterOptionen->currentWidget(), f.ui.SeiteUpdate);
  EXPECT_EQ(S(f.ui.ImageUpdate->text()), "nach Updates suchen");
  EXPECT_EQ(S(f.ui.OptionGliederungDrucken->text()), "die Gliederung drucken");
}

}  // namespace
}  // namespace zt
