// The main menu as the user sees it, and the page commands its items lead to.
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolButton>

#include "platform/qt/QtPlattform.h"
#include "tests/app/SeitenFormular.h"
#include "tests/app/StartHilfe.h"

namespace zt::test {
namespace {

using Seitenwechsel = Programmordner;

// Each entry of the menu bar with the items of its menu.
std::vector<std::pair<std::string, std::vector<std::string>>> Menue(TFenster& f) {
  std::vector<std::pair<std::string, std::vector<std::string>>> m;
  for (QAction* a : f.menuBar()->actions()) {
    std::vector<std::string> punkte;
    if (a->menu())
      for (QAction* p : a->menu()->actions()) punkte.push_back(S(p->text()));
    m.emplace_back(S(a->text()), punkte);
  }
  return m;
}

TEST_F(Seitenwechsel, TheMainMenuHoldsItsItemsInOrder) {
  TFenster& f = Starten();
  using P = std::vector<std::string>;
  EXPECT_EQ(Menue(f), (std::vector<std::pair<std::string, P>>{
                          {"Datei", P{"Speichern (F5)"}},
                          {"Bearbeiten", P{"neue Notiz (F2)", "neue Quelle (F3)", "Schlagwort (F6)", "Querverweis (F9)",
                                           "Dateiverweis", "Fußnote", "Programmeinstellungen"}},
                          {"Ansicht", P{"Volltextsuche", "Gliederung", "Literaturanhang"}},
                          {"Hilfe", P{}}}));
  // The captions name their keys; no item shows its key a second time.
  for (QAction* a : f.menuBar()->actions()) {
    if (!a->menu()) continue;
    for (QAction* p : a->menu()->actions()) EXPECT_TRUE(p->shortcut().isEmpty()) << S(p->text());
  }
}

TEST_F(Seitenwechsel, TheIconRowHoldsItsEightIconsInOrderAndEachReachesItsPage) {
  TFenster& f = Starten();
  Ui::TFenster& ui = f.ui;
  std::vector<std::string> hinweise;
  for (QToolButton* b : {ui.IconSpeichernKlein, ui.IconNeuKlein, ui.IconSchlagwortKlein, ui.IconLinkKlein,
                         ui.IconDateiVerweisKlein, ui.ImageQuelle, ui.IconHandbuch, ui.ImageEinstellungen}) {
    EXPECT_EQ(ui.KopfZeile->indexOf(b), static_cast<int>(hinweise.size()));
    hinweise.push_back(S(b->toolTip()));
  }
  EXPECT_EQ(hinweise,
            (std::vector<std::string>{"Speichern (F5)", "neue Notiz (F2/F3)", "Schlagwörter (F6)", "Querverweis (F9)",
                                      "Dateiverweise", "Literaturanhang", "Handbuch", "Einstellungen"}));
  ui.ImageQuelle->click();
  EXPECT_EQ(ui.Registerkarten->currentWidget(), ui.StyleSeite);
  ui.Registerkarten->setCurrentWidget(ui.IdeenSeite);
  ui.ImageEinstellungen->click();
  EXPECT_EQ(ui.Registerkarten->currentWidget(), ui.OptionenSeite);
  EXPECT_EQ(Formular(ui.OptionenSeite).RegisterOptionen->currentWidget(), Formular(ui.OptionenSeite).SeiteAllgemein);
  // The outline page's print command: its label and its picture open the print tab.
  for (QAbstractButton* drucken : std::initializer_list<QAbstractButton*>{Formular(ui.SeiteGliederung).LabelDrucken,
                                                                          Formular(ui.SeiteGliederung).IconDrucken}) {
    ui.Registerkarten->setCurrentWidget(ui.IdeenSeite);
    ui.RegisterSuche->setCurrentWidget(ui.SeiteGliederung);
    drucken->click();
    EXPECT_EQ(ui.Registerkarten->currentWidget(), ui.OptionenSeite);
    EXPECT_EQ(Formular(ui.OptionenSeite).RegisterOptionen->currentWidget(),
              Formular(ui.OptionenSeite).SeiteOptionenDrucken);
    EXPECT_TRUE(Formular(ui.OptionenSeite).OptionGliederungDrucken->isChecked());
  }
  // The keyword page's "Alles" builds it anew; a click on the bare background closes it.
  ui.Registerkarten->setCurrentWidget(ui.IdeenSeite);
  ui.RegisterSuche->setCurrentWidget(ui.SeiteVolltextsuche);
  Formular(ui.SeiteSchlagwort).Alles1->click();
  EXPECT_EQ(ui.RegisterSuche->currentWidget(), ui.SeiteSchlagwort);
  f.resize(1024, 700);
  f.show();
  QApplication::processEvents();
  QPoint frei(-1, -1);
  const QRect r = ui.Hintergrund->rect();
  for (int x = 0; x < r.width() && frei.x() < 0; ++x)
    for (int y : {1, r.height() - 2})
      if (!ui.Hintergrund->childAt(x, y)) frei = QPoint(x, y);
  ASSERT_GE(frei.x(), 0) << "kein freier Hintergrund";
  QTest::mouseClick(ui.Hintergrund, Qt::LeftButton, {}, frei);
  EXPECT_EQ(ui.RegisterSuche->currentWidget(), ui.SeiteVolltextsuche);
}

TEST_F(Seitenwechsel, MenuItemsReachTheirCommands) {
  TFenster& f = Starten();
  // "Volltextsuche" shows the main page with the search page and leaves the search as it is.
  f.ui.SuchEingabe->setText("Notiz");
  f.ui.Registerkarten->setCurrentWidget(f.ui.StyleSeite);
  f.ui.RegisterSuche->setCurrentWidget(f.ui.SeiteSchlagwort);
  f.ui.MenuVolltextsuche->trigger();
  EXPECT_EQ(f.ui.Registerkarten->currentWidget(), f.ui.IdeenSeite);
  EXPECT_EQ(f.ui.RegisterSuche->currentWidget(), f.ui.SeiteVolltextsuche);
  EXPECT_EQ(S(f.ui.SuchEingabe->text()), "Notiz");
  // "neue Notiz (F2)" starts the new note from the search page.
  f.ui.RegisterSuche->setCurrentWidget(f.ui.SeiteSchlagwort);
  f.ui.MenuNeueNotiz->trigger();
  EXPECT_EQ(f.ui.RegisterSuche->currentWidget(), f.ui.SeiteVolltextsuche);
  // "Programmeinstellungen" toggles the settings page.
  f.ui.MenuProgrammeinstellungen->trigger();
  EXPECT_EQ(f.ui.Registerkarten->currentWidget(), f.ui.OptionenSeite);
  f.ui.MenuProgrammeinstellungen->trigger();
  EXPECT_EQ(f.ui.Registerkarten->currentWidget(), f.ui.IdeenSeite);
  // "Gliederung" shows the outline page.
  f.ui.RegisterSuche->setCurrentWidget(f.ui.SeiteVolltextsuche);
  f.ui.MenuGliederung->trigger();
  EXPECT_EQ(f.ui.RegisterSuche->currentWidget(), f.ui.SeiteGliederung);
  // "Hilfe": the online manual while there is no handbuch.pdf, the PDF once it is there.
  f.ui.MenuHilfe->trigger();
  schreiben("handbuch.pdf", "%PDF");
  f.ui.MenuHilfe->trigger();
  ASSERT_EQ(p.geoeffnet.size(), 2U);
  EXPECT_EQ(p.geoeffnet[0].rfind("https://", 0), 0U);
  EXPECT_EQ(p.geoeffnet[1], pfad("handbuch.pdf"));
}

}  // namespace
}  // namespace zt::test
