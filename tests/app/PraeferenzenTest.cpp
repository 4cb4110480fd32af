/*
 * Tests the settings page and the picture sets offscreen. The dark mode switch, or its caption,
 * recolours a fixed set of controls with one colour per scheme role and swaps both picture sets. A
 * mode stored in the settings file is applied at start, and every switch is written back when the
 * window closes. The section labels select their page and mark themselves, the print options are
 * preset from the search page that is shown, radio captions select, and the close pictures return
 * to the main page. Each fixture test builds the program folder with Datenbanken, starts the
 * window with Starten and then drives it by mouse clicks or by calling the window's click handlers
 * directly.
 */
#include <QCheckBox>
#include <QMenuBar>
#include <QRadioButton>
#include <QTest>

#include "app/Bildsatz.h"
#include "app/Praeferenzen.h"
#include "app/StartHilfe.h"
#include "platform/qt/QtPlattform.h"
#include "tests/app/SeitenFormular.h"

namespace zt {
namespace {

class PraeferenzenTest : public test::Programmordner {
 protected:
  // The Window role of a widget's palette is the background it fills, and Text is the colour of
  // its letters.
  static QColor Flaeche(QWidget* w) { return w->palette().color(QPalette::Window); }
  static QColor Schrift(QWidget* w) { return w->palette().color(QPalette::Text); }
  // The colours a few real controls show, one of each role of the scheme.
  static std::vector<QColor> Farben(TFenster& f) {
    // The order of these seven entries must match the slots Erwartet builds, because the two
    // vectors are compared whole.
    return {Flaeche(f.ui.Hintergrund),
            Flaeche(f.ui.SeiteVolltextsuche),
            Flaeche(Formular(f.ui.SeiteSchlagwort).PanelHintergrundSchlagwort),
            f.ui.Liste->palette().color(QPalette::Highlight),
            Schrift(f.ui.AnmerkungenMemo),
            Flaeche(f.ui.AnmerkungenMemo),
            Schrift(f.ui.BaumVerweise)};
  }
  // Spreads five scheme colours over the seven slots of Farben: hintergrund fills the main
  // background and the memo's background, panel the search page, raster both the keyword panel and
  // the list highlight, text the memo's letters and links the reference tree.
  static std::vector<QColor> Erwartet(const char* hintergrund, const char* panel, const char* raster, const char* text,
                                      const char* links) {
    return {QColor(hintergrund), QColor(panel),       QColor(raster), QColor(raster),
            QColor(text),        QColor(hintergrund), QColor(links)};
  }
};

TEST_F(PraeferenzenTest, DarkModeSwitchesTheWholeSchemeAndBack) {
  Datenbanken(2, 2);
  TFenster& f = Starten();
  // The switch picture is clicked, not the handler called, so the click path through the widget is
  // exercised as well.
  QTest::mouseClick(Formular(f.ui.OptionenSeite).ImageOptionDarkMode, Qt::LeftButton);
  EXPECT_TRUE(OptionDarkMode);
  EXPECT_EQ(Farben(f), Erwartet("#121212", "#3F3F3F", "#8B8B8B", "#FFFFFF", "#C0C0C0"));
  // Comparing cache keys proves the switch shows the very pixmap held by imageToggleon, not just a
  // picture that looks the same.
  EXPECT_EQ(Formular(f.ui.OptionenSeite).ImageOptionDarkMode->pixmap().cacheKey(),
            Formular(f.ui.OptionenSeite).imageToggleon->pixmap().cacheKey());
  // The list as it is drawn, below its rows: its style sheet keeps the scheme's background.
  f.ui.Liste->resize(200, 400);
  // With only a few rows in the list, a point 5 pixels above the bottom of a 400 pixel high
  // viewport lies below them, so it shows the bare background.
  const QImage liste = f.ui.Liste->viewport()->grab().toImage();
  EXPECT_EQ(liste.pixelColor(liste.width() / 2, liste.height() - 5), QColor("#121212"));
  // The caption beside the switch toggles it as well; the light scheme comes back whole.
  QTest::mouseClick(Formular(f.ui.OptionenSeite).LabelOptionDarkMode, Qt::LeftButton);
  EXPECT_FALSE(OptionDarkMode);
  EXPECT_EQ(Farben(f), Erwartet("#FFFFFF", "#F9F8F7", "#A4A4A4", "#000000", "#0000FF"));
  EXPECT_EQ(Formular(f.ui.OptionenSeite).ImageOptionDarkMode->pixmap().cacheKey(),
            Formular(f.ui.OptionenSeite).imageToggleoff->pixmap().cacheKey());
  // The same grab after switching back: the bare list area is now white, matching the light
  // background slot.
  const QImage hell = f.ui.Liste->viewport()->grab().toImage();
  EXPECT_EQ(hell.pixelColor(hell.width() / 2, hell.height() - 5), QColor("#FFFFFF"));
}

TEST_F(PraeferenzenTest, StoredDarkModeIsAppliedAtStartAndSwitchesAreStoredAtShutDown) {
  Datenbanken(2, 2);
  // The settings file is written before Starten so that the start reads it; lines end in CRLF and
  // the values are quoted.
  schreiben(einstellungsdatei(), "[Files]\r\noptiondarkmode=\"true\"\r\n");
  TFenster& f = Starten();
  // The dark colours are already in place right after the start, without any click on the switch.
  EXPECT_EQ(Farben(f), Erwartet("#121212", "#3F3F3F", "#8B8B8B", "#FFFFFF", "#C0C0C0"));
  f.NachFormCreateTimer();
  f.show();
  // Turning the menu option off hides the menu bar and gives the search tabs a bottom margin of 32
  // in its place.
  QTest::mouseClick(Formular(f.ui.OptionenSeite).ImageOptionMenue, Qt::LeftButton);
  EXPECT_FALSE(OptionMenue);
  EXPECT_TRUE(f.menuBar()->isHidden());
  EXPECT_EQ(f.ui.RegisterSuche->contentsMargins().bottom(), 32);
  QTest::mouseClick(Formular(f.ui.OptionenSeite).ImageOptionMarkDown, Qt::LeftButton);
  EXPECT_TRUE(OptionMarkdown);
  EXPECT_EQ(Formular(f.ui.OptionenSeite).ImageOptionMarkDown->pixmap().cacheKey(),
            Formular(f.ui.OptionenSeite).imageToggleon->pixmap().cacheKey());
  // close returns true when the window accepts closing; the settings file is written during that
  // close.
  EXPECT_TRUE(f.close());
  const std::string ini = lesen(einstellungsdatei());
  // Dark mode was never switched in this test, so the stored value is written back unchanged next
  // to the two switched ones.
  EXPECT_NE(ini.find("optiondarkmode=\"true\"\r\n"), std::string::npos) << ini;
  EXPECT_NE(ini.find("optionmenu=\"false\"\r\n"), std::string::npos) << ini;
  EXPECT_NE(ini.find("optionmarkdown=\"true\"\r\n"), std::string::npos) << ini;
}

TEST_F(PraeferenzenTest, TabLabelsShowTheirPageMarkThemselvesAndPresetPrinting) {
  Datenbanken(2, 2);
  TFenster& f = Starten();
  // From the outline page the settings preset printing the outline with everything in it.
  f.ui.RegisterSuche->setCurrentWidget(f.ui.SeiteGliederung);
  Formular(f.ui.OptionenSeite).OptionNotizenDrucken->setChecked(false);
  f.ImageEinstellungenClick();
  EXPECT_EQ(f.ui.Registerkarten->currentWidget(), f.ui.OptionenSeite);
  EXPECT_EQ(Formular(f.ui.OptionenSeite).RegisterOptionen->currentWidget(),
            Formular(f.ui.OptionenSeite).SeiteAllgemein);
  EXPECT_TRUE(Formular(f.ui.OptionenSeite).OptionGliederungDrucken->isChecked());
  for (QCheckBox* c :
       {Formular(f.ui.OptionenSeite).OptionNotizenDrucken, Formular(f.ui.OptionenSeite).OptionLiteraturDrucken,
        Formular(f.ui.OptionenSeite).OptionAnmerkungenDrucken})
    EXPECT_TRUE(c->isChecked());
  // Bold plus underline marks the label of the section shown.
  EXPECT_TRUE(Formular(f.ui.OptionenSeite).LabelEinstellungenAnzeige->font().bold());
  EXPECT_TRUE(Formular(f.ui.OptionenSeite).LabelEinstellungenAnzeige->font().underline());
  // From the search page: the shown note. Only the clicked label is marked.
  f.ui.RegisterSuche->setCurrentWidget(f.ui.SeiteVolltextsuche);
  // From the search page the print section presets printing one page, and the outline option is
  // unticked.
  QTest::mouseClick(Formular(f.ui.OptionenSeite).LabelEinstellungenDrucken, Qt::LeftButton);
  EXPECT_EQ(Formular(f.ui.OptionenSeite).RegisterOptionen->currentWidget(),
            Formular(f.ui.OptionenSeite).SeiteOptionenDrucken);
  EXPECT_TRUE(Formular(f.ui.OptionenSeite).OptionEineSeiteDrucken->isChecked());
  EXPECT_FALSE(Formular(f.ui.OptionenSeite).OptionGliederungDrucken->isChecked());
  EXPECT_TRUE(Formular(f.ui.OptionenSeite).LabelEinstellungenDrucken->font().underline());
  // Marking moves with the click: only the label just clicked stays bold.
  EXPECT_FALSE(Formular(f.ui.OptionenSeite).LabelEinstellungenAnzeige->font().bold());
  QTest::mouseClick(Formular(f.ui.OptionenSeite).LabelEinstellungenErsetze, Qt::LeftButton);
  EXPECT_EQ(Formular(f.ui.OptionenSeite).RegisterOptionen->currentWidget(), Formular(f.ui.OptionenSeite).SeiteErsetze);
  EXPECT_TRUE(Formular(f.ui.OptionenSeite).LabelEinstellungenErsetze->font().bold());
  EXPECT_FALSE(Formular(f.ui.OptionenSeite).LabelEinstellungenDrucken->font().bold());
  QTest::mouseClick(Formular(f.ui.OptionenSeite).LabelEinstellungenUpdate, Qt::LeftButton);
  EXPECT_EQ(Formular(f.ui.OptionenSeite).RegisterOptionen->currentWidget(), Formular(f.ui.OptionenSeite).SeiteUpdate);
  EXPECT_EQ(S(Formular(f.ui.OptionenSeite).ImageUpdate->text()), "nach Updates suchen");
  EXPECT_EQ(S(Formular(f.ui.OptionenSeite).OptionGliederungDrucken->text()), "die Gliederung drucken");
}

// The pictures of both sets as the window shows them: the switches and the markers.
std::vector<QImage> Bilder(TFenster& f) {
  // Ten pictures in a fixed order: 0 switch on, 1 switch off, 2 and 3 pin full and empty, 4 and 5
  // star full and empty, 6 locked, 7 unlocked, 8 the dark mode switch and 9 the record's pin; the
  // test below indexes them by these positions.
  std::vector<QImage> b;
  for (QLabel* l : {Formular(f.ui.OptionenSeite).imageToggleon, Formular(f.ui.OptionenSeite).imageToggleoff,
                    f.ui.ImagePinVoll, f.ui.ImagePinLeer, f.ui.ImageSternVoll, f.ui.ImageSternLeer, f.ui.ImageLocked,
                    f.ui.ImageUnlocked, Formular(f.ui.OptionenSeite).ImageOptionDarkMode, f.ui.ImagePin})
    b.push_back(l->pixmap().toImage());
  return b;
}

TEST_F(PraeferenzenTest, TheIconSetFollowsTheSchemeAndComesBackExactly) {
  Datenbanken(2, 2);
  TFenster& f = Starten();
  // A pinned record: its pin shows full in both sets.
  f.ui.ImagePin->setPixmap(f.ui.ImagePinVoll->pixmap());
  const std::vector<QImage> hell = Bilder(f);
  // Schalterbild and Markierungsbild take the on or full state first and the dark flag second.
  EXPECT_EQ(hell[0], Schalterbild(true, false).toImage());
  EXPECT_EQ(hell[2], Markierungsbild(Markierung::Pin, true, false).toImage());
  // The handler is called directly, without a click, so only the picture swap is under test here.
  f.ui.OptionenSeite->ImageOptionDarkModeClick();
  const std::vector<QImage> dunkel = Bilder(f);
  EXPECT_EQ(dunkel[0], Schalterbild(true, true).toImage());
  EXPECT_EQ(dunkel[1], Schalterbild(false, true).toImage());
  EXPECT_EQ(dunkel[2], Markierungsbild(Markierung::Pin, true, true).toImage());
  EXPECT_EQ(dunkel[4], Markierungsbild(Markierung::Stern, true, true).toImage());
  EXPECT_EQ(dunkel[7], Markierungsbild(Markierung::Schloss, false, true).toImage());
  // The first eight pictures must each differ between the sets; slots 8 and 9 are left out because
  // they repeat slots 0 and 2.
  for (std::size_t i = 0; i < 8; ++i) EXPECT_NE(dunkel[i], hell[i]) << i;
  // The switch shows "on" of the dark set, the pin stays full.
  EXPECT_EQ(dunkel[8], dunkel[0]);
  EXPECT_EQ(dunkel[9], dunkel[2]);
  f.ui.OptionenSeite->ImageOptionDarkModeClick();
  // Switching back restores every picture exactly, pixel for pixel.
  EXPECT_EQ(Bilder(f), hell);
}

// The list pictures switch at scale 1.5: at 1.49 the pixmap is 16 by 16, at 1.5 it is 32 by 32
// with a device pixel ratio that keeps its logical size at 16 by 16.
TEST(Bildsatz, ListStarAndPinUseTheHighResolutionPicturesFromScaleOneAndAHalf) {
  for (bool dunkel : {false, true}) {
    for (Markierung m : {Markierung::Stern, Markierung::Pin}) {
      const QPixmap normal = ListenbildZeichnen(m, true, dunkel, 1.49), hoch = ListenbildZeichnen(m, true, dunkel, 1.5);
      EXPECT_EQ(normal.size(), QSize(16, 16));
      EXPECT_EQ(hoch.size(), QSize(32, 32));
      EXPECT_EQ(hoch.deviceIndependentSize(), QSizeF(16, 16));
      // At the higher resolution the light and dark pictures still differ.
      EXPECT_NE(ListenbildZeichnen(m, true, !dunkel, 1.5).toImage(), hoch.toImage());
    }
  }
}

TEST_F(PraeferenzenTest, SwitchCaptionsAndRadioCaptionsAsTheUserSeesThem) {
  Datenbanken(2, 2);
  // The stored attachment choice rtf makes the RTF radio checked at start.
  schreiben(einstellungsdatei(), "[Files]\r\noptionanhang=\"rtf\"\r\n");
  TFenster& f = Starten();
  EXPECT_EQ(S(Formular(f.ui.OptionenSeite).LabelOptionMenue->text()), "Menüzeile Anzeigen");
  EXPECT_EQ(S(Formular(f.ui.OptionenSeite).LabelOptionDarkMode->text()), "dark mode");
  EXPECT_EQ(S(Formular(f.ui.OptionenSeite).LabelOptionMarkDown->text()), "MarkDown");
  EXPECT_EQ(S(Formular(f.ui.OptionenSeite).ImageOptionDarkMode->accessibleName()), "dark mode");
  EXPECT_EQ(S(Formular(f.ui.OptionenSeite).OptionRTF->text()), "RTF / Word");
  EXPECT_EQ(S(Formular(f.ui.OptionenSeite).OptionBibTeX->text()), "LaTeX / Lyx");
  // A click on a radio's caption selects it; clicking it again keeps it selected.
  f.show();
  f.ImageEinstellungenClick();
  ASSERT_TRUE(Formular(f.ui.OptionenSeite).OptionRTF->isChecked());
  // Two rounds: the second click lands on a radio that is already checked and must leave it
  // checked.
  for (int i = 0; i < 2; ++i) {
    // The end of its caption text, away from the round button.
    QTest::mouseClick(Formular(f.ui.OptionenSeite).OptionBibTeX, Qt::LeftButton, {},
                      QPoint(Formular(f.ui.OptionenSeite).OptionBibTeX->sizeHint().width() - 6,
                             Formular(f.ui.OptionenSeite).OptionBibTeX->height() / 2));
    EXPECT_TRUE(Formular(f.ui.OptionenSeite).OptionBibTeX->isChecked());
    EXPECT_FALSE(Formular(f.ui.OptionenSeite).OptionRTF->isChecked());
  }
  // A pair with neither selected changes nothing stored: the choice before stays.
  Formular(f.ui.OptionenSeite).OptionBibTeX->setAutoExclusive(false);
  Formular(f.ui.OptionenSeite).OptionBibTeX->setChecked(false);
  EXPECT_TRUE(f.close());
  EXPECT_NE(lesen(einstellungsdatei()).find("optionanhang=\"rtf\"\r\n"), std::string::npos);
}

TEST_F(PraeferenzenTest, TheClosePicturesReturnToTheMainPageWithAnEmptySearch) {
  Datenbanken(2, 2);
  TFenster& f = Starten();
  for (QAbstractButton* schliessen : std::initializer_list<QAbstractButton*>{
           Formular(f.ui.OptionenSeite).ButtonDialogAbbruch, Formular(f.ui.StyleSeite).VorschlagFensterWeg3}) {
    f.ui.SuchEingabe->setText("Notiz");
    // The timer is stopped first, so its being active afterwards shows that closing the page
    // started it.
    f.Timer.stop();
    // Each close button is clicked from the page it belongs to.
    f.ui.Registerkarten->setCurrentWidget(schliessen == Formular(f.ui.OptionenSeite).ButtonDialogAbbruch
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
  // From the settings page the same command closes it and clears the search text.
  f.ImageEinstellungenClick();
  EXPECT_EQ(f.ui.Registerkarten->currentWidget(), f.ui.IdeenSeite);
  EXPECT_TRUE(f.ui.SuchEingabe->text().isEmpty());
}

}  // namespace
}  // namespace zt
