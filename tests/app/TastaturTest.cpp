#include <QTest>

#include "app/StartHilfe.h"
#include "app/Tastatur.h"
#include "dialogs/TFormNeu.h"
#include "platform/qt/QtPlattform.h"
#include "store/NotizDatei.h"
#include "store/Texte.h"
#include "tests/app/SeitenFormular.h"

namespace zt {
namespace {

class TastaturTest : public test::Programmordner {};

TEST_F(TastaturTest, EveryKeyReachesItsCommandFromTheEditorAndFromTheList) {
  Datenbanken(2, 2);
  TFenster& f = Starten();
  TFormNeu neu;
  // What a key leads to: the visible effect of the new-note dialog, the mark toggle or the delete
  // question (the keys of the other pages are checked by their pages below).
  enum class Wirkung { Keine, NeueNotiz, Markieren, Loeschfrage };
  struct Fall {
    Qt::Key taste;
    Qt::KeyboardModifiers mod;
    Wirkung wirkung;
  } faelle[] = {
      {Qt::Key_F2, Qt::NoModifier, Wirkung::NeueNotiz},
      {Qt::Key_F2, Qt::ShiftModifier, Wirkung::NeueNotiz},
      {Qt::Key_F7, Qt::NoModifier, Wirkung::Markieren},
      {Qt::Key_F8, Qt::NoModifier, Wirkung::Loeschfrage},
      {Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier, Wirkung::NeueNotiz},
      {Qt::Key_N, Qt::ControlModifier, Wirkung::Keine},
      {Qt::Key_G, Qt::ShiftModifier, Wirkung::Keine},
  };
  for (QWidget* fokus : {static_cast<QWidget*>(f.ui.AnmerkungenMemo), static_cast<QWidget*>(f.ui.Liste)}) {
    for (const auto& fall : faelle) {
      f.ui.Registerkarten->setCurrentWidget(f.ui.IdeenSeite);
      f.ui.RegisterSuche->setCurrentWidget(f.ui.SeiteVolltextsuche);
      f.DatensatzSichern();
      const int zeile = AktNotiz;
      const std::string text = Notizen(zeile, notiz::inhalt);
      const std::size_t fragen = p.fragen.size();
      if (fall.wirkung == Wirkung::Loeschfrage) p.antworten.push_back(Ergebnis::Ja);  // the "Nein" button
      QTest::keyClick(fokus, fall.taste, fall.mod);
      const std::string wo = fokus->objectName().toStdString() + " " + std::to_string(fall.taste);
      EXPECT_EQ(neu.isVisible(), fall.wirkung == Wirkung::NeueNotiz) << wo;
      EXPECT_EQ(Notizen(zeile, notiz::inhalt), fall.wirkung == Wirkung::Markieren ? text + " #tag#" : text) << wo;
      EXPECT_EQ(p.fragen.size(), fragen + (fall.wirkung == Wirkung::Loeschfrage ? 1 : 0)) << wo;
      if (fall.wirkung == Wirkung::Loeschfrage) {
        EXPECT_TRUE(BeginntMit(p.fragen.back().text, "Datensatz \"")) << wo;
        EXPECT_FALSE(Notizen.frei(zeile)) << wo;
      }
      if (fall.wirkung == Wirkung::Markieren) {
        Notizen(zeile, notiz::inhalt) = text;
        f.ui.AnmerkungenMemo->setPlainText(Q(text));
      }
      neu.hide();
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
      Formular(f.ui.SeiteQuerverweis).QListe->clear();
      QTest::keyClick(fokus, taste, mod);
      EXPECT_EQ(f.ui.RegisterSuche->currentWidget(), f.ui.SeiteQuerverweis) << taste;
      EXPECT_EQ(Formular(f.ui.SeiteQuerverweis).QListe->count(), 4) << taste;
      QTest::keyClick(fokus, Qt::Key_Escape);
      EXPECT_EQ(f.ui.RegisterSuche->currentWidget(), f.ui.SeiteVolltextsuche);
    }
    // Ctrl+Shift+G reads the outline file again.
    const std::string baum = "Neu " + fokus->objectName().toStdString();
    schreiben("ideen.tree", baum + "\r\n");
    QTest::keyClick(fokus, Qt::Key_G, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_EQ(Formular(f.ui.SeiteGliederung).Gliederung->model()->rowCount(), 1);
    EXPECT_EQ(Formular(f.ui.SeiteGliederung).Gliederung->model()->index(0, 0).data().toString().toStdString(), baum);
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
  EXPECT_EQ(f.ui.Registerkarten->currentWidget(), f.ui.OptionenSeite);
  TFormNeu neu;
  QTest::keyClick(f.ui.SuchEingabe, Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_FALSE(neu.isVisible());
  QTest::keyClick(f.ui.SuchEingabe, Qt::Key_F2);
  EXPECT_TRUE(neu.isVisible());
  neu.hide();
  // Space marks the record from the list only, not from the search field.
  f.ui.Registerkarten->setCurrentWidget(f.ui.IdeenSeite);
  f.DatensatzSichern();
  const std::string text = Notizen(AktNotiz, notiz::inhalt);
  QTest::keyClick(f.ui.SuchEingabe, Qt::Key_Space);
  EXPECT_EQ(Notizen(AktNotiz, notiz::inhalt), text);
  QTest::keyClick(f.ui.Liste, Qt::Key_Space);
  EXPECT_EQ(Notizen(AktNotiz, notiz::inhalt), text + " #tag#");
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
