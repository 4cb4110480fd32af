#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolButton>

#include "app/Befehle.h"
#include "app/StartHilfe.h"

namespace zt {
namespace {

class BefehleTest : public test::Programmordner {};

QStringList Eintraege(const QWidget* menue) {
  QStringList texte;
  for (const QAction* a : menue->actions()) texte << (a->menu() ? a->menu()->title() : a->text());
  return texte;
}

TEST_F(BefehleTest, MenusHintsAndKeysComeFromTheTable) {
  Datenbanken(1, 1);
  TFenster& f = Starten();
  EXPECT_EQ(Eintraege(f.ui.HauptMenu), QStringList({"Datei", "Bearbeiten", "Ansicht", "Hilfe"}));
  EXPECT_EQ(Eintraege(f.ui.MenuDatei), QStringList({"Speichern (F5)"}));
  EXPECT_EQ(Eintraege(f.ui.MenuBearbeiten),
            QStringList({"neue Notiz (F2)", "neue Quelle (F3)", "Schlagwort (F6)", "Querverweis (F9)", "Dateiverweis",
                         "Fußnote", "Programmeinstellungen"}));
  EXPECT_EQ(Eintraege(f.ui.MenuAnsicht), QStringList({"Volltextsuche", "Gliederung", "Literaturanhang"}));
  EXPECT_EQ(Eintraege(f.liste.PopupListe), QStringList({"kopieren", "einfügen", "Schreibschutz an/aus"}));
  // The icon row's hints, in the row's order.
  QStringList hinweise;
  for (QToolButton* s : {f.ui.IconSpeichernKlein, f.ui.IconNeuKlein, f.ui.IconSchlagwortKlein, f.ui.IconLinkKlein,
                         f.ui.IconDateiVerweisKlein, f.ui.ImageQuelle, f.ui.IconHandbuch, f.ui.ImageEinstellungen})
    hinweise << s->toolTip();
  EXPECT_EQ(hinweise, QStringList({"Speichern (F5)", "neue Notiz (F2/F3)", "Schlagwörter (F6)", "Querverweis (F9)",
                                   "Dateiverweise", "Literaturanhang", "Handbuch", "Einstellungen"}));
  // Each menu item and each icon runs its command once, although some parts connected them too.
  f.ui.MenuLiteraturanhang->trigger();
  EXPECT_EQ(f.ui.Registerkarten->currentWidget(), f.ui.StyleSeite);
  f.ui.MenuVolltextsuche->trigger();
  EXPECT_EQ(f.ui.Registerkarten->currentWidget(), f.ui.IdeenSeite);
  f.ui.MenuProgrammeinstellungen->trigger();  // twice would show the main page again
  EXPECT_EQ(f.ui.Registerkarten->currentWidget(), f.ui.OptionenSeite);
  f.ui.ImageEinstellungen->click();
  EXPECT_EQ(f.ui.Registerkarten->currentWidget(), f.ui.IdeenSeite);
  f.ui.IconSchlagwortKlein->click();
  EXPECT_EQ(f.ui.RegisterSuche->currentWidget(), f.ui.SeiteSchlagwort);
}

TEST_F(BefehleTest, ARowAddedToTheTableGetsItsMenuItemKeyAndHint) {
  Datenbanken(1, 1);
  TFenster& f = Starten();
  auto* symbol = new QToolButton(f.ui.IdeenSeite);
  symbol->setObjectName("IconProbe");
  std::vector<Befehl> tabelle = Befehlstabelle();
  tabelle.push_back({.aktion = "MenuProbe",
                     .menue = "MenuAnsicht",
                     .titel = "Probe (Strg+Umschalt+P)",
                     .tasten = {StrgUmschalt(Qt::Key_P, Wann::Hauptseite)},
                     .symbol = "IconProbe",
                     .hinweis = "Probe",
                     .slot = &Ruf<&TFenster::ImageQuelleClick>});
  BefehleBinden(f, tabelle);
  // The menu item, at the end of its menu; the other menus as before.
  EXPECT_EQ(Eintraege(f.ui.MenuAnsicht),
            QStringList({"Volltextsuche", "Gliederung", "Literaturanhang", "Probe (Strg+Umschalt+P)"}));
  EXPECT_EQ(Eintraege(f.ui.MenuDatei), QStringList({"Speichern (F5)"}));
  EXPECT_EQ(symbol->toolTip(), "Probe");
  auto* aktion = f.findChild<QAction*>("MenuProbe");
  ASSERT_NE(aktion, nullptr);
  aktion->trigger();
  EXPECT_EQ(f.ui.Registerkarten->currentWidget(), f.ui.StyleSeite);
  f.ui.Registerkarten->setCurrentWidget(f.ui.IdeenSeite);
  symbol->click();
  EXPECT_EQ(f.ui.Registerkarten->currentWidget(), f.ui.StyleSeite);
  // The key, from a field that would otherwise take the letter, and only where its row says.
  f.ui.Registerkarten->setCurrentWidget(f.ui.IdeenSeite);
  f.ui.SuchEingabe->clear();
  QTest::keyClick(f.ui.SuchEingabe, Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(f.ui.Registerkarten->currentWidget(), f.ui.StyleSeite);
  EXPECT_TRUE(f.ui.SuchEingabe->text().isEmpty());
  f.ui.Registerkarten->setCurrentWidget(f.ui.IdeenSeite);
  QTest::keyClick(f.ui.SuchEingabe, Qt::Key_P, Qt::ControlModifier);
  EXPECT_EQ(f.ui.Registerkarten->currentWidget(), f.ui.IdeenSeite);
  f.ui.Registerkarten->setCurrentWidget(f.ui.OptionenSeite);
  QTest::keyClick(f.ui.SuchEingabe, Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(f.ui.Registerkarten->currentWidget(), f.ui.OptionenSeite);
  // The rows of before still hold: F5 saves once, F1 opens the manual once.
  f.ui.Registerkarten->setCurrentWidget(f.ui.IdeenSeite);
  int gespeichert = 0;
  VorIdeenSpeichern = [&] { ++gespeichert; };
  NotizenGeaendert = true;
  QTest::keyClick(f.ui.Liste, Qt::Key_F5);
  EXPECT_EQ(gespeichert, 1);
  VorIdeenSpeichern = nullptr;
  p.geoeffnet.clear();
  QTest::keyClick(f.ui.Liste, Qt::Key_F1);
  EXPECT_EQ(p.geoeffnet.size(), 1u);
  // Bound again with the table of the program, the row is gone from the keys and icons.
  BefehleBinden(f, Befehlstabelle());
  f.ui.Registerkarten->setCurrentWidget(f.ui.IdeenSeite);
  QTest::keyClick(f.ui.Liste, Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(f.ui.Registerkarten->currentWidget(), f.ui.IdeenSeite);
}

}  // namespace
}  // namespace zt
