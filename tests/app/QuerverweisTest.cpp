// The cross-reference page offscreen: the candidates listed by time or filtered by the field,
// sorted as the check box says, and the link inserted at the caret of the editor in use.
#include <QCheckBox>
#include <QListWidget>
#include <QTest>

#include "app/EditorHilfe.h"
#include "store/Querverweise.h"
#include "store/Suchtext.h"
#include "tests/app/SeitenFormular.h"

namespace zt {
namespace {

using test::NotizSetzen;
using test::QuelleSetzen;

class Querverweisseite : public test::EditorRahmen {
 protected:
  // Three recent records and one old one; their search texts built.
  TFenster& Bestand() {
    TFenster& f = Gezeigt();
    Listenstichtag = "202312310000";
    NotizSetzen(51, "1", "Zebra am Zaun", "Streifen", "202401010001");
    NotizSetzen(52, "2", "apfel und Birne", "Obst", "202401010003");
    QuelleSetzen(52, "7", "Meier", "2001", "Ein Buch über Zebras", "", "202401010002");
    NotizSetzen(53, "3", "Alt", "Zebra", "202301010000");
    SuchtexteBauen(1, Kapazitaet, 1);
    return f;
  }
  std::vector<std::string> Zeilen(TFenster& f) {
    std::vector<std::string> v;
    for (int i = 0; i < Formular(f.ui.SeiteQuerverweis).QListe->count(); ++i)
      v.push_back(S(Formular(f.ui.SeiteQuerverweis).QListe->item(i)->text()));
    return v;
  }
  void Tippen(TFenster& f, const char* text) { QTest::keyClicks(Formular(f.ui.SeiteQuerverweis).QSuche, text); }
  int Caret(TFenster& f) {
    return EditorInGebrauch == Editor::Markdown ? f.ui.Feldinhalt->textCursor().position()
                                                : f.ui.AnmerkungenMemo->textCursor().position();
  }
  void CaretAuf(TFenster& f, int pos) {
    if (EditorInGebrauch == Editor::Markdown) {
      QTextCursor c = f.ui.Feldinhalt->textCursor();
      c.setPosition(pos);
      f.ui.Feldinhalt->setTextCursor(c);
    } else {
      QTextCursor c = f.ui.AnmerkungenMemo->textCursor();
      c.setPosition(pos);
      f.ui.AnmerkungenMemo->setTextCursor(c);
    }
  }
  void Waehlen(TFenster& f, const std::string& anzeige) {
    const auto gefunden = Formular(f.ui.SeiteQuerverweis).QListe->findItems(Q(anzeige), Qt::MatchExactly);
    ASSERT_EQ(gefunden.size(), 1) << anzeige;
    Formular(f.ui.SeiteQuerverweis).QListe->setCurrentItem(gefunden.front());
  }
  void EinfuegenPruefen(bool markdown);
};

TEST_F(Querverweisseite, OpeningListsTheRecentRecordsByTimeWhateverAtoZSays) {
  TFenster& f = Bestand();
  Formular(f.ui.SeiteQuerverweis).OptionSortAlphabet->setChecked(true);
  Formular(f.ui.SeiteQuerverweis).QSuche->setText("alt");
  f.verweise.VerweisErstellenClick();
  EXPECT_EQ(f.ui.RegisterSuche->currentWidget(), f.ui.SeiteQuerverweis);
  EXPECT_EQ(Zeilen(f),
            (std::vector<std::string>{"apfel und Birne", "Meier (2001) Ein Buch über Zebras", "Zebra am Zaun"}));
  EXPECT_TRUE(Formular(f.ui.SeiteQuerverweis).QSuche->text().isEmpty());
  EXPECT_EQ(f.focusWidget(), Formular(f.ui.SeiteQuerverweis).QSuche);
  // The icon and F9 open it as well; Esc goes back to the search page.
  f.ui.RegisterSuche->setCurrentWidget(f.ui.SeiteVolltextsuche);
  f.ui.IconLinkKlein->click();
  EXPECT_EQ(f.ui.RegisterSuche->currentWidget(), f.ui.SeiteQuerverweis);
  QTest::keyClick(Formular(f.ui.SeiteQuerverweis).QSuche, Qt::Key_Escape);
  EXPECT_EQ(f.ui.RegisterSuche->currentWidget(), f.ui.SeiteVolltextsuche);
  QTest::keyClick(f.ui.SuchEingabe, Qt::Key_F9);
  EXPECT_EQ(f.ui.RegisterSuche->currentWidget(), f.ui.SeiteQuerverweis);
  Formular(f.ui.SeiteQuerverweis).PanelQuerverweisOK->click();
  EXPECT_EQ(f.ui.RegisterSuche->currentWidget(), f.ui.SeiteVolltextsuche);
}

TEST_F(Querverweisseite, TheFilterRunsFromTheSecondLetterAndSortsAsTheCheckBoxSays) {
  TFenster& f = Bestand();
  f.verweise.VerweisErstellenClick();
  const std::vector<std::string> alle = Zeilen(f);
  Tippen(f, "z");
  EXPECT_EQ(Zeilen(f), alle);
  Tippen(f, "e");
  EXPECT_EQ(Zeilen(f), (std::vector<std::string>{"Meier (2001) Ein Buch über Zebras", "Zebra am Zaun", "Alt"}));
  // "A-Z": byte order, upper case before lower case.
  Formular(f.ui.SeiteQuerverweis).OptionSortAlphabet->setChecked(true);
  Formular(f.ui.SeiteQuerverweis).QSuche->clear();
  Tippen(f, "un");
  EXPECT_EQ(Zeilen(f), (std::vector<std::string>{"Zebra am Zaun", "apfel und Birne"}));
  // The filter only runs while the page is shown.
  f.ui.RegisterSuche->setCurrentWidget(f.ui.SeiteVolltextsuche);
  Formular(f.ui.SeiteQuerverweis).QSuche->setText("obst");
  f.ui.SeiteQuerverweis->QSucheKeyUp();
  EXPECT_EQ(Zeilen(f), (std::vector<std::string>{"Zebra am Zaun", "apfel und Birne"}));
}

// The link of a chosen note and of a source, inserted at the caret of the editor in use.
void Querverweisseite::EinfuegenPruefen(bool markdown) {
  TFenster& f = Bestand();
  NotizSetzen(60, "9", "Über Ähnlichkeit", "Ö", "202401010009");
  NotizSetzen(61, "10", "Ziel", "Vorher nachher", "202312300000");
  SuchtexteBauen(1, Kapazitaet, 1);
  OptionMarkdown = markdown;
  NotizZeileOeffnen(61);
  ASSERT_EQ(EditorInGebrauch, markdown ? Editor::Markdown : Editor::Memo);
  f.verweise.VerweisErstellenClick();
  // No candidate chosen: nothing happens.
  f.ui.SeiteQuerverweis->ButtonAnlegenClick();
  EXPECT_EQ(Notizen(61, notiz::inhalt), "Vorher nachher");
  CaretAuf(f, 6);
  Waehlen(f, "Über Ähnlichkeit");
  f.ui.SeiteQuerverweis->ButtonAnlegenClick();
  EXPECT_EQ(Notizen(61, notiz::inhalt), "Vorher note://9_Über_Ähnlichkeit  nachher");
  // After the blank that follows the link: 27 code units in the editor, though 29 bytes.
  EXPECT_EQ(Caret(f), 6 + 27);
  EXPECT_TRUE(Formular(f.ui.SeiteQuerverweis).QListe->selectedItems().isEmpty());
  EXPECT_FALSE(EditorGeaendert);
  // A source, by a double click.
  Waehlen(f, "Meier (2001) Ein Buch über Zebras");
  emit Formular(f.ui.SeiteQuerverweis).QListe->itemDoubleClicked(Formular(f.ui.SeiteQuerverweis).QListe->currentItem());
  EXPECT_EQ(Notizen(61, notiz::inhalt),
            "Vorher note://9_Über_Ähnlichkeit  ref://7_Meier_(2001)_Ein_Buch_über_Zebras  nachher");
}

TEST_F(Querverweisseite, TheLinkGoesInAtTheCaretOfThePlainEditor) { EinfuegenPruefen(false); }
TEST_F(Querverweisseite, TheLinkGoesInAtTheCaretOfTheMarkdownEditor) { EinfuegenPruefen(true); }

}  // namespace
}  // namespace zt
