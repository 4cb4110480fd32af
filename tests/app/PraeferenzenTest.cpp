#include <QCheckBox>
#include <QMenuBar>
#include <QRadioButton>
#include <QTest>

#include "app/Bildsatz.h"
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
    return {Flaeche(f.ui.Hintergrund),
            Flaeche(f.ui.SeiteVolltextsuche),
            Flaeche(f.ui.SeiteSchlagwort->ui.PanelHintergrundSchlagwort),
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
  QTest::mouseClick(f.ui.OptionenSeite->ui.ImageOptionDarkMode, Qt::LeftButton);
  EXPECT_TRUE(OptionDarkMode);
  EXPECT_EQ(Farben(f), Erwartet("#121212", "#3F3F3F", "#8B8B8B", "#FFFFFF", "#C0C0C0"));
  EXPECT_EQ(f.ui.OptionenSeite->ui.ImageOptionDarkMode->pixmap().cacheKey(),
            f.ui.OptionenSeite->ui.imageToggleon->pixmap().cacheKey());
  // The list as it is drawn, below its rows: its style sheet keeps the scheme's background.
  f.ui.Liste->resize(200, 400);
  const QImage liste = f.ui.Liste->viewport()->grab().toImage();
  EXPECT_EQ(liste.pixelColor(liste.width() / 2, liste.height() - 5), QColor("#121212"));
  // The caption beside the switch toggles it as well; the light scheme comes back whole.
  QTest::mouseClick(f.ui.OptionenSeite->ui.LabelOptionDarkMode, Qt::LeftButton);
  EXPECT_FALSE(OptionDarkMode);
  EXPECT_EQ(Farben(f), Erwartet("#FFFFFF", "#F9F8F7", "#A4A4A4", "#000000", "#0000FF"));
  EXPECT_EQ(f.ui.OptionenSeite->ui.ImageOptionDarkMode->pixmap().cacheKey(),
            f.ui.OptionenSeite->ui.imageToggleoff->pixmap().cacheKey());
  const QImage hell = f.ui.Liste->viewport()->grab().toImage();
  EXPECT_EQ(hell.pixelColor(hell.width() / 2, hell.height() - 5), QColor("#FFFFFF"));
}

TEST_F(PraeferenzenTest, StoredDarkModeIsAppliedAtStartAndSwitchesAreStoredAtShutDown) {
  Datenbanken(2, 2);
  schreiben(einstellungsdatei(), "[Files]\r\noptiondarkmode=\"true\"\r\n");
  TFenster& f = Starten();
  EXPECT_EQ(Farben(f), Erwartet("#121212", "#3F3F3F", "#8B8B8B", "#FFFFFF", "#C0C0C0"));
  f.NachFormCreateTimer();
  f.show();
  QTest::mouseClick(f.ui.OptionenSeite->ui.ImageOptionMenue, Qt::LeftButton);
  EXPECT_FALSE(OptionMenue);
  EXPECT_TRUE(f.menuBar()->isHidden());
  EXPECT_EQ(f.ui.RegisterSuche->contentsMargins().bottom(), 32);
  QTest::mouseClick(f.ui.OptionenSeite->ui.ImageOptionMarkDown, Qt::LeftButton);
  EXPECT_TRUE(OptionMarkdown);
  EXPECT_EQ(f.ui.OptionenSeite->ui.ImageOptionMarkDown->pixmap().cacheKey(),
            f.ui.OptionenSeite->ui.imageToggleon->pixmap().cacheKey());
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
  f.ui.OptionenSeite->ui.OptionNotizenDrucken->setChecked(false);
  f.ImageEinstellungenClick();
  EXPECT_EQ(f.ui.Registerkarten->currentWidget(), f.ui.OptionenSeite);
  EXPECT_EQ(f.ui.OptionenSeite->ui.RegisterOptionen->currentWidget(), f.ui.OptionenSeite->ui.SeiteAllgemein);
  EXPECT_TRUE(f.ui.OptionenSeite->ui.OptionGliederungDrucken->isChecked());
  for (QCheckBox* c : {f.ui.OptionenSeite->ui.OptionNotizenDrucken, f.ui.OptionenSeite->ui.OptionLiteraturDrucken,
                       f.ui.OptionenSeite->ui.OptionAnmerkungenDrucken})
    EXPECT_TRUE(c->isChecked());
  EXPECT_TRUE(f.ui.OptionenSeite->ui.LabelEinstellungenAnzeige->font().bold());
  EXPECT_TRUE(f.ui.OptionenSeite->ui.LabelEinstellungenAnzeige->font().underline());
  // From the search page: the shown note. Only the clicked label is marked.
  f.ui.RegisterSuche->setCurrentWidget(f.ui.SeiteVolltextsuche);
  QTest::mouseClick(f.ui.OptionenSeite->ui.LabelEinstellungenDrucken, Qt::LeftButton);
  EXPECT_EQ(f.ui.OptionenSeite->ui.RegisterOptionen->currentWidget(), f.ui.OptionenSeite->ui.SeiteOptionenDrucken);
  EXPECT_TRUE(f.ui.OptionenSeite->ui.OptionEineSeiteDrucken->isChecked());
  EXPECT_FALSE(f.ui.OptionenSeite->ui.OptionGliederungDrucken->isChecked());
  EXPECT_TRUE(f.ui.OptionenSeite->ui.LabelEinstellungenDrucken->font().underline());
  EXPECT_FALSE(f.ui.OptionenSeite->ui.LabelEinstellungenAnzeige->font().bold());
  QTest::mouseClick(f.ui.OptionenSeite->ui.LabelEinstellungenErsetze, Qt::LeftButton);
  EXPECT_EQ(f.ui.OptionenSeite->ui.RegisterOptionen->currentWidget(), f.ui.OptionenSeite->ui.SeiteErsetze);
  EXPECT_TRUE(f.ui.OptionenSeite->ui.LabelEinstellungenErsetze->font().bold());
  EXPECT_FALSE(f.ui.OptionenSeite->ui.LabelEinstellungenDrucken->font().bold());
  QTest::mouseClick(f.ui.OptionenSeite->ui.LabelEinstellungenUpdate, Qt::LeftButton);
  EXPECT_EQ(f.ui.OptionenSeite->ui.RegisterOptionen->currentWidget(), f.ui.OptionenSeite->ui.SeiteUpdate);
  EXPECT_EQ(S(f.ui.OptionenSeite->ui.ImageUpdate->text()), "nach Updates suchen");
  EXPECT_EQ(S(f.ui.OptionenSeite->ui.OptionGliederungDrucken->text()), "die Gliederung drucken");
}

// The pictures of both sets as the window shows them: the switches and the markers.
std::vector<QImage> Bilder(TFenster& f) {
  std::vector<QImage> b;
  for (QLabel* l : {f.ui.OptionenSeite->ui.imageToggleon, f.ui.OptionenSeite->ui.imageToggleoff, f.ui.ImagePinVoll,
                    f.ui.ImagePinLeer, f.ui.ImageSternVoll, f.ui.ImageSternLeer, f.ui.ImageLocked, f.ui.ImageUnlocked,
                    f.ui.OptionenSeite->ui.ImageOptionDarkMode, f.ui.ImagePin})
    b.push_back(l->pixmap().toImage());
  return b;
}

TEST_F(PraeferenzenTest, TheIconSetFollowsTheSchemeAndComesBackExactly) {
  Datenbanken(2, 2);
  TFenster& f = Starten();
  // A pinned record: its pin shows full in both sets.
  f.ui.ImagePin->setPixmap(f.ui.ImagePinVoll->pixmap());
  const std::vector<QImage> hell = Bilder(f);
  EXPECT_EQ(hell[0], Schalterbild(true, false).toImage());
  EXPECT_EQ(hell[2], Markierungsbild(Markierung::Pin, true, false).toImage());
  f.ui.OptionenSeite->ImageOptionDarkModeClick();
  const std::vector<QImage> dunkel = Bilder(f);
  EXPECT_EQ(dunkel[0], Schalterbild(true, true).toImage());
  EXPECT_EQ(dunkel[1], Schalterbild(false, true).toImage());
  EXPECT_EQ(dunkel[2], Markierungsbild(Markierung::Pin, true, true).toImage());
  EXPECT_EQ(dunkel[4], Markierungsbild(Markierung::Stern, true, true).toImage());
  EXPECT_EQ(dunkel[7], Markierungsbild(Markierung::Schloss, false, true).toImage());
  for (std::size_t i = 0; i < 8; ++i) EXPECT_NE(dunkel[i], hell[i]) << i;
  // The switch shows "on" of the dark set, the pin stays full.
  EXPECT_EQ(dunkel[8], dunkel[0]);
  EXPECT_EQ(dunkel[9], dunkel[2]);
  f.ui.OptionenSeite->ImageOptionDarkModeClick();
  EXPECT_EQ(Bilder(f), hell);
}

TEST(Bildsatz, ListStarAndPinUseTheHighResolutionPicturesFromScaleOneAndAHalf) {
  for (bool dunkel : {false, true}) {
    for (Markierung m : {Markierung::Stern, Markierung::Pin}) {
      const QPixmap normal = ListenbildZeichnen(m, true, dunkel, 1.49), hoch = ListenbildZeichnen(m, true, dunkel, 1.5);
      EXPECT_EQ(normal.size(), QSize(16, 16));
      EXPECT_EQ(hoch.size(), QSize(32, 32));
      EXPECT_EQ(hoch.deviceIndependentSize(), QSizeF(16, 16));
      EXPECT_NE(ListenbildZeichnen(m, true, !dunkel, 1.5).toImage(), hoch.toImage());
    }
  }
}

TEST_F(PraeferenzenTest, SwitchCaptionsAndRadioCaptionsAsTheUserSeesThem) {
  Datenbanken(2, 2);
  schreiben(einstellungsdatei(), "[Files]\r\noptionanhang=\"rtf\"\r\n");
  TFenster& f = Starten();
  EXPECT_EQ(S(f.ui.OptionenSeite->ui.LabelOptionMenue->text()), "Menüzeile Anzeigen");
  EXPECT_EQ(S(f.ui.OptionenSeite->ui.LabelOptionDarkMode->text()), "dark mode");
  EXPECT_EQ(S(f.ui.OptionenSeite->ui.LabelOptionMarkDown->text()), "MarkDown");
  EXPECT_EQ(S(f.ui.OptionenSeite->ui.ImageOptionDarkMode->accessibleName()), "dark mode");
  EXPECT_EQ(S(f.ui.OptionenSeite->ui.OptionRTF->text()), "RTF / Word");
  EXPECT_EQ(S(f.ui.OptionenSeite->ui.OptionBibTeX->text()), "LaTeX / Lyx");
  // A click on a radio's caption selects it; clicking it again keeps it selected.
  f.show();
  f.ImageEinstellungenClick();
  ASSERT_TRUE(f.ui.OptionenSeite->ui.OptionRTF->isChecked());
  for (int i = 0; i < 2; ++i) {
    // The end of its caption text, away from the round button.
    QTest::mouseClick(f.ui.OptionenSeite->ui.OptionBibTeX, Qt::LeftButton, {},
                      QPoint(f.ui.OptionenSeite->ui.OptionBibTeX->sizeHint().width() - 6,
                             f.ui.OptionenSeite->ui.OptionBibTeX->height() / 2));
    EXPECT_TRUE(f.ui.OptionenSeite->ui.OptionBibTeX->isChecked());
    EXPECT_FALSE(f.ui.OptionenSeite->ui.OptionRTF->isChecked());
  }
  // A pair with neither selected changes nothing stored: the choice before stays.
  f.ui.OptionenSeite->ui.OptionBibTeX->setAutoExclusive(false);
  f.ui.OptionenSeite->ui.OptionBibTeX->setChecked(false);
  EXPECT_TRUE(f.close());
  EXPECT_NE(lesen(einstellungsdatei()).find("optionanhang=\"rtf\"\r\n"), std::string::npos);
}

TEST_F(PraeferenzenTest, TheClosePicturesReturnToTheMainPageWithAnEmptySearch) {
  Datenbanken(2, 2);
  TFenster& f = Starten();
  for (QAbstractButton* schliessen : std::initializer_list<QAbstractButton*>{
           f.ui.OptionenSeite->ui.ButtonDialogAbbruch, f.ui.StyleSeite->ui.VorschlagFensterWeg3}) {
    f.ui.SuchEingabe->setText("Notiz");
    f.Timer.stop();
    f.ui.Registerkarten->setCurrentWidget(schliessen == f.ui.OptionenSeite->ui.ButtonDialogAbbruch
                                              ? static_cast<QWidget*>(f.ui.OptionenSeite)
                                              : f.ui.StyleSeite);
    schliessen->click();
    EXPECT_EQ(f.ui.Registerkarten->currentWidget(), f.ui.IdeenSeite);
    EXPECT_TRUE(f.ui.SuchEingabe->text().isEmpty());
    EXPECT_TRUE(f.Timer.isActive());
  }
  // The settings command toggles: from the settings page it is the close picture.
  f.ImageEinstellungenClick();
  EXPECT_EQ(f.ui.Registerkarten->currentWidget(), f.ui.OptionenSeite);
  f.ui.SuchEingabe->setText("Notiz");
  f.ImageEinstellungenClick();
  EXPECT_EQ(f.ui.Registerkarten->currentWidget(), f.ui.IdeenSeite);
  EXPECT_TRUE(f.ui.SuchEingabe->text().isEmpty());
}

}  // namespace
}  // namespace zt
