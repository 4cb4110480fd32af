#include <QTest>

#include "app/StartHilfe.h"
#include "app/Tastatur.h"
#include "store/NotizDatei.h"

namespace zt {
namespace {

class TastaturTest : public test::Programmordner {
 protected:
  void SetUp() override {
    test::Programmordner::SetUp();
    anschluss::OffenerBefehl = [this](const std::string& name) { befehle.push_back(name); };
  }
  std::vector<std::string> befehle;
};

TEST_F(TastaturTest, EveryKeyReachesItsCommandFromTheEditorAndFromTheList) {
  Datenbanken(2, 2);
  TFenster& f = Starten();
  // Where the key leaves the window: the page shown, the command reached.
  struct Fall {
    Qt::Key taste;
    Qt::KeyboardModifiers mod;
    const char* befehl;  // a command built elsewhere, or "" for one checked by its effect
  } faelle[] = {
      {Qt::Key_F2, Qt::NoModifier, "NeueKarteClick"},
      {Qt::Key_F2, Qt::ShiftModifier, "NeueKarteClick"},
      {Qt::Key_F7, Qt::NoModifier, "OptionMarkierenClick"},
      {Qt::Key_F8, Qt::NoModifier, "IconPapierkorbLoeschenClick"},
      {Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier, "NeueKarteClick"},
      {Qt::Key_N, Qt::ControlModifier, ""},
      {Qt::Key_G, Qt::ShiftModifier, ""},
  };
  for (QWidget* fokus : {static_cast<QWidget*>(f.ui.AnmerkungenMemo), static_cast<QWidget*>(f.ui.Liste)}) {
    for (const auto& fall : faelle) {
      befehle.clear();
      f.ui.Registerkarten->setCurrentWidget(f.ui.IdeenSeite);
      f.ui.RegisterSuche->setCurrentWidget(f.ui.SeiteVolltextsuche);
      QTest::keyClick(fokus, fall.taste, fall.mod);
      const std::vector<std::string> erwartet =
          *fall.befehl ? std::vector<std::string>{fall.befehl} : std::vector<std::string>{};
      EXPECT_EQ(befehle, erwartet) << fokus->objectName().toStdString() << " " << fall.taste;
    }
    // The manual: online while there is no PDF beside the program.
    p.geoeffnet.clear();
    QTest::keyClick(fokus, Qt::Key_F1);
    ASSERT_EQ(p.geoeffnet.size(), 1u);
    EXPECT_TRUE(p.geoeffnet[0].starts_with("https://"));
    // F5, Shift+F5 and Ctrl+S save.
    int gespeichert = 0;
    VorIdeenSpeichern = [&] { ++gespeichert; };
    for (auto mod : {Qt::NoModifier, Qt::ShiftModifier, Qt::ControlModifier}) {
      NotizenGeaendert = true;
      QTest::keyClick(fokus, mod == Qt::ControlModifier ? Qt::Key_S : Qt::Key_F5, mod);
    }
    EXPECT_EQ(gespeichert, 3);
    VorIdeenSpeichern = nullptr;
    // F6, Ctrl+W and Ctrl+Shift+S show the keyword page; Esc goes back to the search page.
    for (auto [taste, mod] : {std::pair{Qt::Key_F6, Qt::KeyboardModifiers(Qt::NoModifier)},
                              std::pair{Qt::Key_W, Qt::KeyboardModifiers(Qt::ControlModifier)},
                              std::pair{Qt::Key_S, Qt::KeyboardModifiers(Qt::ControlModifier | Qt::ShiftModifier)}}) {
      f.ui.RegisterSuche->setCurrentWidget(f.ui.SeiteVolltextsuche);
      QTest::keyClick(fokus, taste, mod);
      EXPECT_EQ(f.ui.RegisterSuche->currentWidget(), f.ui.SeiteSchlagwort) << taste;
      QTest::keyClick(fokus, Qt::Key_Escape);
      EXPECT_EQ(f.ui.RegisterSuche->currentWidget(), f.ui.SeiteVolltextsuche);
    }
    // F9 and Ctrl+Shift+Q show the cross-reference page with the recent records listed.
    for (auto [taste, mod] : {std::pair{Qt::Key_F9, Qt::KeyboardModifiers(Qt::NoModifier)},
                              std::pair{Qt::Key_Q, Qt::KeyboardModifiers(Qt::ControlModifier | Qt::ShiftModifier)}}) {
      f.ui.RegisterSuche->setCurrentWidget(f.ui.SeiteVolltextsuche);
      f.ui.QListe->clear();
      QTest::keyClick(fokus, taste, mod);
      EXPECT_EQ(f.ui.RegisterSuche->currentWidget(), f.ui.SeiteQuerverweis) << taste;
      EXPECT_EQ(f.ui.QListe->count(), 4) << taste;
      QTest::keyClick(fokus, Qt::Key_Escape);
      EXPECT_EQ(f.ui.RegisterSuche->currentWidget(), f.ui.SeiteVolltextsuche);
    }
    // Ctrl+Shift+G reads the outline file again.
    const std::string baum = "Neu " + fokus->objectName().toStdString();
    schreiben("ideen.tree", baum + "\r\n");
    QTest::keyClick(fokus, Qt::Key_G, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_EQ(f.ui.Gliederung->topLevelItemCount(), 1);
    EXPECT_EQ(f.ui.Gliederung->topLevelItem(0)->text(0).toStdString(), baum);
    // F4 on the search page shows the outline page, on the main page.
    f.ui.RegisterSuche->setCurrentWidget(f.ui.SeiteVolltextsuche);
    QTest::keyClick(fokus, Qt::Key_F4);
    EXPECT_EQ(f.ui.RegisterSuche->currentWidget(), f.ui.SeiteGliederung);
    EXPECT_EQ(f.ui.Registerkarten->currentWidget(), f.ui.IdeenSeite);
    // F4 away from the search page comes back to it.
    f.ui.RegisterSuche->setCurrentWidget(f.ui.SeiteGliederung);
    QTest::keyClick(fokus, Qt::Key_F4);
    EXPECT_EQ(f.ui.RegisterSuche->currentWidget(), f.ui.SeiteVolltextsuche);
  }
}

TEST_F(TastaturTest, PageRulesOfTheMap) {
  Datenbanken(2, 2);
  TFenster& f = Starten();
  // On the settings page the main-page combinations do nothing, F2 still starts a note.
  f.ImageEinstellungenClick();
  QTest::keyClick(f.ui.SuchEingabe, Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
  QTest::keyClick(f.ui.SuchEingabe, Qt::Key_F, Qt::ControlModifier);
  EXPECT_TRUE(befehle.empty());
  EXPECT_EQ(f.ui.Registerkarten->currentWidget(), f.ui.OptionenSeite);
  QTest::keyClick(f.ui.SuchEingabe, Qt::Key_F2);
  EXPECT_EQ(befehle, std::vector<std::string>{"NeueKarteClick"});
  // Space marks the record from the list only, not from the search field.
  befehle.clear();
  f.ui.Registerkarten->setCurrentWidget(f.ui.IdeenSeite);
  QTest::keyClick(f.ui.SuchEingabe, Qt::Key_Space);
  EXPECT_TRUE(befehle.empty());
  QTest::keyClick(f.ui.Liste, Qt::Key_Space);
  EXPECT_EQ(befehle, std::vector<std::string>{"OptionMarkierenClick"});
  // Any key makes a read-only editor editable again; the menu's search item shows the search page.
  f.ui.Feldinhalt->setReadOnly(true);
  QTest::keyClick(f.ui.Liste, Qt::Key_A);
  EXPECT_FALSE(f.ui.Feldinhalt->isReadOnly());
  f.ui.Registerkarten->setCurrentWidget(f.ui.StyleSeite);
  f.ui.RegisterSuche->setCurrentWidget(f.ui.SeiteSchlagwort);
  f.IconVolltextSucheKleinClick();
  EXPECT_EQ(f.ui.Registerkarten->currentWidget(), f.ui.IdeenSeite);
  EXPECT_EQ(f.ui.RegisterSuche->currentWidget(), f.ui.SeiteVolltextsuche);
}

}  // namespace
}  // namespace zt
