/*
 * Tests the editor commands on a window shown offscreen: the Markdown formatting buttons, turning
 * list and heading marks on and off, inserting and pasting, Enter and Escape, locked text, undo,
 * restoring the caret and the font dialog. Offen resets note 1 in row 51 and opens it in the
 * Markdown or plain editor. Caret moves the caret in whichever editor is in use. Journale counts
 * the files in the notes journal folder, which tells whether an action committed.
 */
#include <QTest>
#include <filesystem>

#include "app/EditorHilfe.h"

namespace zt {
namespace {

using test::NotizSetzen;

class Editorbefehle : public test::EditorRahmen {
 protected:
  // Note 1 in row 51 with `text`, open in the editor of the mode, caret at `caret`.
  TFenster& Offen(const std::string& text, bool markdown, int caret) {
    TFenster& f = Gezeigt();
    OptionMarkdown = markdown;
    EditorGeaendert = false;  // the case before starts afresh, nothing of it is committed
    NotizSetzen(51, "1", "Notiz", text);
    NotizOeffnen("Notiz");
    Caret(caret);
    return f;
  }
  // Picks the editor by EditorInGebrauch. With bis of 0 or more it selects from pos to bis, with
  // the anchor at pos.
  void Caret(int pos, int bis = -1) {
    QTextCursor c = F().ui.Feldinhalt->textCursor();
    if (EditorInGebrauch == Editor::Memo) c = F().ui.AnmerkungenMemo->textCursor();
    c.setPosition(pos);
    if (bis >= 0) c.setPosition(bis, QTextCursor::KeepAnchor);
    if (EditorInGebrauch == Editor::Memo)
      F().ui.AnmerkungenMemo->setTextCursor(c);
    else
      F().ui.Feldinhalt->setTextCursor(c);
  }
  // Reads only the Markdown editor, so it is only meaningful in Markdown mode.
  int CaretPos() { return F().ui.Feldinhalt->textCursor().position(); }
  int Journale() {
    int n = 0;
    for (auto& e : std::filesystem::directory_iterator(JournalordnerNotizen)) n += e.is_regular_file();
    return n;
  }
};

TEST_F(Editorbefehle, BoldAndItalicMarks) {
  // With "Wort" and the caret at 4, bold appends "****" and leaves the caret at 6, between the two
  // pairs.
  TFenster& f = Offen("Wort", true, 4);
  f.editor.ButtonFettClick();
  EXPECT_EQ(Rich(), "Wort****");
  EXPECT_EQ(CaretPos(), 6);
  EXPECT_TRUE(EditorGeaendert);  // the marks are committed later like typed text

  Offen("ein  Wort  hier", true, 0);
  // The selection includes spaces on both sides of the word; the marks wrap only "Wort", and the
  // text ends with single spaces around the marked word.
  Caret(4, 11);  // " Wort  "
  f.editor.ButtonKursivClick();
  EXPECT_EQ(Rich(), "ein *Wort* hier");
  EXPECT_EQ(Notizen(51, notiz::inhalt), "ein *Wort* hier");
}

// A formatting button that begins an edit raises the edit count as the edit's first key would,
// once an hour: the key typed after it raises it no more.
TEST_F(Editorbefehle, FormattingButtonsCountAsTheFirstChangeOfAnEdit) {
  TFenster& f = Gezeigt();
  for (QAbstractButton* knopf :
       {static_cast<QAbstractButton*>(f.ui.ButtonFett), static_cast<QAbstractButton*>(f.ui.ButtonKursiv),
        static_cast<QAbstractButton*>(f.ui.ButtonSpiegelstrich),
        static_cast<QAbstractButton*>(f.ui.ButtonUeberschrift)}) {
    Offen("Wort", true, 4);
    Notizen(51, notiz::bearbeitungen) = "3";
    ASSERT_FALSE(EditorGeaendert);
    // mouseClick needs the button to be visible; the window shown by Gezeigt, in Markdown mode,
    // shows all four.
    ASSERT_TRUE(knopf->isVisible()) << S(knopf->objectName());
    QTest::mouseClick(knopf, Qt::LeftButton);
    EXPECT_EQ(Notizen(51, notiz::bearbeitungen), "4") << S(knopf->objectName());
    QTest::keyClick(f.ui.Feldinhalt, Qt::Key_A, Qt::NoModifier);
    QTest::mouseClick(knopf, Qt::LeftButton);
    EXPECT_EQ(Notizen(51, notiz::bearbeitungen), "4") << S(knopf->objectName());
  }
}

TEST_F(Editorbefehle, FormattingButtonsOnlyInMarkdownMode) {
  TFenster& f = Offen("Wort", false, 2);
  // Calls each of the four handlers once in plain mode; each must refuse with the same message and
  // leave the memo unchanged.
  for (auto knopf : {&Editorbereich::ButtonFettClick, &Editorbereich::ButtonKursivClick,
                     &Editorbereich::ButtonSpiegelstrichClick, &Editorbereich::ButtonUeberschriftClick})
    (f.editor.*knopf)();
  EXPECT_EQ(p_().meldungen, std::vector<std::string>(4, "Diese Funktion gibt es nur für MarkDown"));
  EXPECT_EQ(Memo(), "Wort");
}

// One case: the starting text and caret, liste choosing the list button (true) or the heading
// button (false), and the expected text and caret.
struct MarkenFall {
  std::string text;
  int caret;
  bool liste;
  std::string danach;
  int caretDanach;
};

TEST_F(Editorbefehle, ListAndHeadingMarksOnAndOff) {
  // A mark goes on at the start of the caret's line and shifts the caret by 2, e.g. "Absatz" at 3
  // → "- Absatz" at 5. "-5 Grad" has no space after the dash, so it gets a new mark. In the last
  // case only the second line loses its mark, so the caret drops from 9 to 7.
  const std::vector<MarkenFall> faelle = {
      {"Absatz", 3, true, "- Absatz", 5},
      {"- Absatz", 5, true, "Absatz", 3},
      {"-5 Grad", 2, true, "- -5 Grad", 4},
      {"-", 1, true, "- -", 3},
      {"#pin#", 0, false, "# #pin#", 2},
      {"# Titel", 4, false, "Titel", 2},
      {"- a", 1, true, "a", 0},
      {"Erste\n- Zweite", 9, true, "Erste\nZweite", 7},
  };
  for (const auto& m : faelle) {
    TFenster& f = Offen(m.text, true, m.caret);
    p_().ablage.clear();
    if (m.liste)
      f.editor.ButtonSpiegelstrichClick();
    else
      f.editor.ButtonUeberschriftClick();
    EXPECT_EQ(Rich(), m.danach) << m.text;
    EXPECT_EQ(CaretPos(), m.caretDanach) << m.text;
    // When a mark was removed, the removed "- " or "# " ends up in the clipboard; clearing the
    // clipboard first keeps an earlier case from passing this check.
    if (m.danach.size() < m.text.size()) {
      EXPECT_EQ(p_().ablage, m.liste ? "- " : "# ") << m.text;
    }
  }
}

TEST_F(Editorbefehle, TextEinfuegenStoresWithoutCommit) {
  TFenster& f = Offen("Anfang Ende", false, 7);
  // The memo shows CRLF as LF, but the row stores the inserted text with CRLF; the clipboard holds
  // it too, and no commit flag or journal follows.
  TextEinfuegen(f, "neu\r\nZeile ");
  EXPECT_EQ(Memo(), "Anfang neu\nZeile Ende");
  EXPECT_EQ(Notizen(51, notiz::inhalt), "Anfang neu\r\nZeile Ende");
  EXPECT_EQ(p_().ablage, "neu\r\nZeile ");
  EXPECT_FALSE(EditorGeaendert);
  EXPECT_FALSE(NotizenGeaendert);
  EXPECT_EQ(Journale(), 0);
}

TEST_F(Editorbefehle, EnterCommitsInMarkdownModeAndOnlyMarksInPlainMode) {
  TFenster& f = Offen("Zeile", true, 5);
  f.ui.Feldinhalt->setFocus();
  QTest::keyClick(f.ui.Feldinhalt, Qt::Key_Return);
  EXPECT_EQ(Notizen(51, notiz::inhalt), "Zeile\r\n");
  EXPECT_FALSE(EditorGeaendert);
  EXPECT_TRUE(NotizenGeaendert);
  EXPECT_EQ(Journale(), 1);

  Offen("Zeile", false, 5);
  // Cleared so that the check below shows that the plain-mode Enter itself sets NotizenGeaendert.
  NotizenGeaendert = false;
  QTest::keyClick(f.ui.AnmerkungenMemo, Qt::Key_Return);
  EXPECT_EQ(Memo(), "Zeile\n");
  EXPECT_EQ(Notizen(51, notiz::inhalt), "Zeile");
  EXPECT_TRUE(EditorGeaendert);
  EXPECT_TRUE(NotizenGeaendert);
  // Escape commits and hands the focus to the search field.
  f.editor.FeldInhaltKeyUp(Qt::Key_Escape);
  EXPECT_EQ(Notizen(51, notiz::inhalt), "Zeile\r\n");
  EXPECT_FALSE(EditorGeaendert);
}

TEST_F(Editorbefehle, LockedTextWarnsOnKeysAndRefusesPaste) {
  // The "#lock#" in the text makes it read-only: paste shows one message and writes no journal,
  // and a key press warns with a second message and reveals the undo icon.
  TFenster& f = Offen("geschützt #lock#", true, 0);
  p_().ablage = "eingefügt";
  f.editor.MenuPopupEinfuegenClick();
  EXPECT_EQ(Rich(), "geschützt #lock#");
  EXPECT_EQ(p_().meldungen, std::vector<std::string>{"Die Anmerkung ist schreibgeschützt"});
  EXPECT_EQ(Journale(), 0);
  f.editor.FeldinhaltKeyDown();
  EXPECT_EQ(p_().meldungen.back(), "Diese Anmerkungen sind schreibgeschützt!");
  EXPECT_FALSE(f.ui.IconUndo->isHidden());
}

TEST_F(Editorbefehle, PasteInsertsCommitsAndRefreshes) {
  TFenster& f = Offen("Text", true, 4);
  p_().ablage = " dazu";
  f.editor.MenuPopupEinfuegenClick();
  EXPECT_EQ(Rich(), "Text dazu");
  EXPECT_EQ(Notizen(51, notiz::inhalt), "Text dazu");
  // The commit stamps the row with the current time and writes one journal; the window's timer is
  // running afterwards.
  EXPECT_EQ(Notizen(51, notiz::datum), JetztStempel());
  EXPECT_TRUE(NotizenGeaendert);
  EXPECT_EQ(Journale(), 1);
  EXPECT_TRUE(f.Timer.isActive());
}

TEST_F(Editorbefehle, UndoReturnsToTheRefreshedTextAndCountsAsEdit) {
  TFenster& f = Offen("alt", true, 3);
  // UndoText is the text undo returns to; undo marks both flags, and the exit handler then commits
  // it to the row.
  UndoText = "alt";
  f.ui.Feldinhalt->setPlainText("alt und neu");
  EditorGeaendert = false;
  NotizenGeaendert = false;
  f.editor.ImageUndoClick();
  EXPECT_EQ(Rich(), "alt");
  EXPECT_TRUE(EditorGeaendert);
  EXPECT_TRUE(NotizenGeaendert);
  f.editor.feldinhaltExit();
  EXPECT_EQ(Notizen(51, notiz::inhalt), "alt");
  EXPECT_FALSE(EditorGeaendert);
}

TEST_F(Editorbefehle, ReadOnlyClickRestoresTheClampedCaret) {
  TFenster& f = Offen("kurz", true, 0);
  // A remembered caret of 400 lies past the 4-character text; the click on the read-only field
  // makes it editable and clamps the caret to 4. A later click while editable stores the caret, 2,
  // back into CursorMerker.
  CursorMerker = 400;
  f.ui.Feldinhalt->setReadOnly(true);
  f.editor.FeldInhaltClick();
  EXPECT_FALSE(f.ui.Feldinhalt->isReadOnly());
  EXPECT_EQ(CaretPos(), 4);
  Caret(2);
  f.editor.FeldInhaltClick();
  EXPECT_EQ(CursorMerker, 2);
}

TEST_F(Editorbefehle, FontDialogAppliesItsFont) {
  TFenster& f = Offen("Text", true, 0);
  Schrift s;
  s.name = "Courier";
  s.groesse = 15;
  // Closing the dialog sets the editor font globals, applies the size to the list and saves both
  // under "feldinhaltfont" and "fontsize".
  f.editor.FontDialogClose(s);
  EXPECT_EQ(EditorSchriftart, "Courier");
  EXPECT_EQ(EditorSchriftgroesse, 15);
  EXPECT_EQ(f.ui.Liste->font().pointSize(), 15);
  EXPECT_EQ(EinstellungLesen("feldinhaltfont", ""), "Courier");
  EXPECT_EQ(EinstellungLesenZahl("fontsize", 0), 15);
}

}  // namespace
}  // namespace zt
