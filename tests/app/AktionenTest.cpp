/*
 * Tests of the note and source actions in the main window: pin, mark, lock, no-wrap, delete,
 * created date, rename, and the new-note dialog. The fixture starts the window on the full-text
 * search page with note "2" open and clears earlier messages, so each case sees only the messages
 * its own actions produce. Text() gives the stored text of the current record and Editortext()
 * what the editor in use shows; comparing the two checks that an action commits typed text and
 * shows the result. Dialog answers and inputs are queued before the action that asks for them.
 */
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>

#include "app/Dialoge.h"
#include "app/Liste.h"
#include "app/Oeffnen.h"
#include "app/StartHilfe.h"
#include "dialogs/TFormNeu.h"
#include "platform/qt/QtPlattform.h"
#include "store/Ergebnistabelle.h"
#include "store/Texte.h"
#include "tests/app/SeitenFormular.h"

namespace zt {
namespace {

class Aktionen : public test::Programmordner {
 protected:
  // Opens note "2" by its row, looked up from the id, so every case starts from one known record
  // that the list also shows.
  TFenster& Gestartet() {
    Datenbanken(3, 4);
    TFenster& f = Starten();
    f.ui.RegisterSuche->setCurrentWidget(f.ui.SeiteVolltextsuche);
    NotizZeileOeffnen(NotizIndexZuId("2"));
    p.meldungen.clear();
    return f;
  }
  // Picks the store by Modus: the current source's annotation in literature mode, otherwise the
  // current note's content. It returns a reference, so a case can also change the stored text
  // directly.
  std::string& Text() {
    return Modus == Tabellenart::Literatur ? Literatur(AktLiteratur, lit::Anmerkung) : Notizen(AktNotiz, notiz::inhalt);
  }
  // Reads whichever editor is in use, Markdown or Memo, so the checks hold in either mode.
  std::string Editortext(TFenster& f) {
    return EditorInGebrauch == Editor::Markdown ? S(f.ui.Feldinhalt->toPlainText())
                                                : S(f.ui.AnmerkungenMemo->toPlainText());
  }
};

TEST_F(Aktionen, PinTwiceKeepsOneBlankMoreAndFlipsTheSortKey) {
  TFenster& f = Gestartet();
  const int r = f.ui.Liste->currentRow();
  ASSERT_GE(r, 0);
  // A dated sort key, so the checks show that pinning sets "999" and unpinning sets "000", rather
  // than restoring the old date.
  Ergebnistabelle(r, erg::Zeitsort) = "202401010000";
  f.DatensatzSichern();
  const std::string vorher = Text();
  // Cleared so the check below proves the pin itself set the flag.
  NotizenGeaendert = false;
  f.aktionen.OptionAnheftenClick();
  EXPECT_EQ(Text(), vorher + " #pin#");
  EXPECT_EQ(Ergebnistabelle.zelle(r, erg::Zeitsort), "999");
  EXPECT_TRUE(NotizenGeaendert);
  EXPECT_EQ(Editortext(f), vorher + " #pin#");
  f.aktionen.OptionAnheftenClick();
  // Unpinning removes only the tag; the blank written before it stays.
  EXPECT_EQ(Text(), vorher + " ");
  EXPECT_EQ(Ergebnistabelle.zelle(r, erg::Zeitsort), "000");
  EXPECT_TRUE(f.Timer.isActive());
}

TEST_F(Aktionen, MarkKeepsTypedTextAndTogglesTheStar) {
  TFenster& f = Gestartet();
  const int r = f.ui.Liste->currentRow();
  Ergebnistabelle(r, erg::Stern).clear();
  // Typed but not yet committed.
  if (EditorInGebrauch == Editor::Markdown)
    f.ui.Feldinhalt->setPlainText("Neu getippt");
  else
    f.ui.AnmerkungenMemo->setPlainText("Neu getippt");
  // Marks the editor text as typed but not committed. The action must commit "Neu getippt" before
  // it appends the tag, and then clear the flag.
  EditorGeaendert = true;
  f.aktionen.OptionMarkierenClick();
  EXPECT_EQ(Text(), "Neu getippt #tag#");
  EXPECT_EQ(Ergebnistabelle.zelle(r, erg::Stern), "*");
  EXPECT_FALSE(EditorGeaendert);
  f.aktionen.OptionMarkierenClick();
  EXPECT_EQ(Text(), "Neu getippt ");
  EXPECT_EQ(Ergebnistabelle.zelle(r, erg::Stern), "");
}

TEST_F(Aktionen, LockAndNoWrapAreCommittedAndShown) {
  TFenster& f = Gestartet();
  f.DatensatzSichern();
  const std::string vorher = Text();
  // Both flags are cleared because a lock must mark the notes and the literature as changed.
  LiteraturGeaendert = NotizenGeaendert = false;
  f.aktionen.MenueLockClick();
  EXPECT_EQ(Text(), vorher + " #lock#");
  EXPECT_TRUE(NotizenGeaendert);
  EXPECT_TRUE(LiteraturGeaendert);
  // The lock also reaches the search text, not only the content.
  EXPECT_NE(Notizen(AktNotiz, notiz::Suchtext).find("lock"), std::string::npos);
  // The no-wrap toggle switches the editor to Memo as well as appending its tag; a second click
  // removes only the tag.
  f.aktionen.ImageCodeClick();
  EXPECT_EQ(Text(), vorher + " #lock# #nowordwrap#");
  EXPECT_EQ(EditorInGebrauch, Editor::Memo);
  EXPECT_EQ(Editortext(f), vorher + " #lock# #nowordwrap#");
  f.aktionen.ImageCodeClick();
  EXPECT_EQ(Text(), vorher + " #lock# ");
}

TEST_F(Aktionen, OnlyJaDeletes) {
  TFenster& f = Gestartet();
  const int zeile = AktNotiz;
  // Ergebnis::Ja stands for the "Nein" button here, so neither answer in this loop may delete the
  // note.
  for (Ergebnis antwort : {Ergebnis::Ja, Ergebnis::Abbrechen}) {  // the "Nein" button, Esc or closing
    p.antworten.push_back(antwort);
    f.aktionen.IconPapierkorbLoeschenClick();
    EXPECT_EQ(Notizen.zelle(zeile, notiz::titel), "Notiz 2");
  }
  ASSERT_FALSE(p.fragen.empty());
  // The question names the title shown in the label and ends with two carriage returns.
  EXPECT_EQ(p.fragen.back().text, "Datensatz \"" + S(f.ui.LabelTitel->text()) + "\" (unwideruflich) löschen?\r\r");
  EXPECT_EQ(p.fragen.back().knoepfe.at(0).beschriftung, "Ja");

  NotizenGeaendert = false;
  // Ergebnis::Nein stands for the "Ja" button, so this answer deletes the note.
  p.antworten.push_back(Ergebnis::Nein);  // the "Ja" button
  f.aktionen.IconPapierkorbLoeschenClick();
  EXPECT_TRUE(Notizen.frei(zeile));
  // Columns 1 to 8 of the note row are all emptied, and the row counts as free.
  for (int c = 1; c <= 8; ++c) EXPECT_EQ(Notizen.zelle(zeile, c), "") << c;
  EXPECT_TRUE(NotizenGeaendert);
  EXPECT_FALSE(EditorGeaendert);
  // The list shows all records again and the refresh shows another one.
  EXPECT_NE(AktNotiz, zeile);
  EXPECT_EQ(Editortext(f).find("Text der Notiz 2"), std::string::npos);
}

TEST_F(Aktionen, DeletingASourceEmptiesAllItsColumns) {
  TFenster& f = Gestartet();
  QuelleOeffnen("2");
  const int zeile = AktLiteratur;
  p.antworten.push_back(Ergebnis::Nein);
  f.aktionen.IconPapierkorbLoeschenClick();
  // A source row is emptied across its 26 columns.
  for (int c = 1; c <= 26; ++c) EXPECT_EQ(Literatur.zelle(zeile, c), "") << c;
  EXPECT_TRUE(LiteraturGeaendert);
}

TEST_F(Aktionen, CreatedDateAsTypedOrKeptWhenCancelled) {
  TFenster& f = Gestartet();
  Notizen(AktNotiz, notiz::erstellt) = "202001010000";
  Notizen(AktNotiz, notiz::bearbeitungen) = "12";
  NotizenGeaendert = false;
  // No input is queued, so the dialog is cancelled. The created date stays, yet the notes are
  // still marked as changed.
  f.aktionen.ZeitstempelClick();  // cancelled: the offered text comes back
  EXPECT_EQ(Notizen(AktNotiz, notiz::erstellt), "202001010000");
  EXPECT_NE(Notizen(AktNotiz, notiz::datum), "202401010000");
  EXPECT_TRUE(NotizenGeaendert);
  // The queued input is stored exactly as typed, with no conversion to the stamp format.
  p.eingaben.push_back("3.4.2021");
  f.aktionen.ZeitstempelClick();
  EXPECT_EQ(Notizen(AktNotiz, notiz::erstellt), "3.4.2021");
}

TEST_F(Aktionen, RenameToAFreeTitleAndRefuseATakenOne) {
  TFenster& f = Gestartet();
  const int zeile = AktNotiz;
  // Differs from "Notiz 3" only in case, so the rename is refused with one message and the title
  // stays.
  f.ui.LabelTitel->setText("notiz 3");
  f.aktionen.FeldTitelDblClick();
  EXPECT_EQ(Notizen(zeile, notiz::titel), "Notiz 2");
  ASSERT_EQ(p.meldungen.size(), 1u);
  EXPECT_EQ(p.meldungen[0], "Eine Notiz mit diesem Titel gibt es schon");

  f.ui.LabelTitel->setText("Ganz neu");
  f.aktionen.FeldTitelDblClick();
  EXPECT_EQ(Notizen(AktNotiz, notiz::titel), "Ganz neu");
  EXPECT_EQ(AktTitel, "Ganz neu");
  EXPECT_TRUE(NotizenGeaendert);
  const int r = f.ui.Liste->currentRow();
  ASSERT_GE(r, 0);
  EXPECT_EQ(Ergebnistabelle.zelle(r, erg::Anzeige), "Ganz neu");

  // An empty title is ignored and the old one is kept.
  f.ui.LabelTitel->setText("");
  f.aktionen.FeldTitelDblClick();
  EXPECT_EQ(Notizen(AktNotiz, notiz::titel), "Ganz neu");
}

// In a large table every used row up to the capacity counts, however far from the shown note and
// in whatever case; the shown note itself, a free row and the row beyond the capacity do not.
TEST_F(Aktionen, RenameLooksAtEveryNoteOfALargeTable) {
  TFenster& f = Gestartet();
  while (Kapazitaet < 20000) KapazitaetErhoehen();
  // Goes one row past the capacity, so the row beyond it also gets a title that the rename must
  // not count.
  for (int z = 1; z <= Kapazitaet + 1; ++z) {
    if (!Notizen.frei(z)) continue;
    Notizen(z, notiz::nummer) = std::to_string(100000 + z);
    Notizen(z, notiz::titel) = "Idee " + std::to_string(z);
  }
  Notizen(Kapazitaet, notiz::titel) = "ÜBER DAS GANZE";
  Notizen(Kapazitaet + 1, notiz::titel) = "Draußen";
  // Clearing the number makes the row free, so its title "Frei" must not block a rename.
  Notizen(Kapazitaet - 5000, notiz::nummer).clear();
  Notizen(Kapazitaet - 5000, notiz::titel) = "Frei";
  const int zeile = AktNotiz;

  // Matches "ÜBER DAS GANZE" only when case is folded beyond ASCII, here for the umlaut.
  f.ui.LabelTitel->setText("über das Ganze");
  f.aktionen.FeldTitelDblClick();
  EXPECT_EQ(Notizen(zeile, notiz::titel), "Notiz 2");
  EXPECT_EQ(p.meldungen, std::vector<std::string>{"Eine Notiz mit diesem Titel gibt es schon"});
  p.meldungen.clear();
  // The note's own title in another case, the title beyond the capacity and the title in the free
  // row are all accepted.
  for (const char* titel : {"NOTIZ 2", "draußen", "frei"}) {
    NotizZeileOeffnen(NotizIndexZuId("2"));  // the list shown after a rename opened another
    f.ui.LabelTitel->setText(titel);
    f.aktionen.FeldTitelDblClick();
    EXPECT_EQ(Notizen(NotizIndexZuId("2"), notiz::titel), titel);
  }
  EXPECT_TRUE(p.meldungen.empty());
}

// Sends press and release straight to the widget with their text, so handlers that look at the
// typed character see "\r" as a typed key.
void TasteSenden(QWidget* w, int taste, const QString& text = QString()) {
  QKeyEvent druck(QEvent::KeyPress, taste, Qt::NoModifier, text);
  QApplication::sendEvent(w, &druck);
  QKeyEvent los(QEvent::KeyRelease, taste, Qt::NoModifier, text);
  QApplication::sendEvent(w, &los);
}

// A note that was made without a link has an empty text, so the editors are both empty when it is
// renamed: the search finds it under its new title at once, and the next save writes that title.
TEST_F(Aktionen, RenamedEmptyNoteIsFoundUnderItsNewTitleAtOnce) {
  TFenster& f = Gestartet();
  f.show();
  const int zeile = AktNotiz;
  // Cleared and then reopened, so that both editors are empty when the rename happens.
  Notizen(zeile, notiz::inhalt).clear();
  NotizZeileOeffnen(zeile);
  ASSERT_EQ(Editortext(f), "");
  NotizenGeaendert = NotizenUnsortiert = false;
  f.ui.LabelTitel->setFocus();
  f.ui.LabelTitel->selectAll();
  QTest::keyClicks(f.ui.LabelTitel, "Leere Karte");
  // Return in the title label commits the rename at once, without a separate save.
  TasteSenden(f.ui.LabelTitel, Qt::Key_Return, "\r");
  ASSERT_EQ(Notizen(zeile, notiz::titel), "Leere Karte");
  EXPECT_TRUE(NotizenGeaendert);
  EXPECT_TRUE(NotizenUnsortiert);
  // The first changed row is at or before this row, so the next save writes the new title.
  EXPECT_LE(ErsteGeaenderteNotiz, zeile);
  f.ui.SuchEingabe->setFocus();
  f.ui.SuchEingabe->setText("leere");
  TasteSenden(f.ui.SuchEingabe, Qt::Key_Return, "\r");
  ASSERT_GE(f.ui.Liste->rowCount(), 1);
  EXPECT_EQ(Ergebnistabelle.zelle(0, erg::Anzeige), "Leere Karte");
  // The hit is still note "2", found by its new title.
  EXPECT_EQ(Ergebnistabelle.zelle(0, erg::Nummer), "2");
}

// Enter anywhere in the new-note dialog does what "OK" does; only Escape and "Abbruch" cancel.
TEST_F(Aktionen, EnterAnywhereInTheNewNoteDialogMakesTheNote) {
  TFenster& f = Gestartet();
  TFormNeu neu;
  struct Fall {
    const char* titel;
    QWidget* fokus;
    Qt::Key taste;
  } faelle[] = {{"Per Titelfeld", neu.ui.EingabeTitelNeueNotiz, Qt::Key_Return},
                {"Per Kasten", neu.ui.OptionMitVerweis, Qt::Key_Return},
                {"Per Kasten und Zehnerblock", neu.ui.OptionMitVerweis, Qt::Key_Enter},
                {"Per Abbruchknopf", neu.ui.Panel2, Qt::Key_Return},
                {"Per OK", neu.ui.ButtonDialogNeueNotiz, Qt::Key_Return}};
  for (const Fall& fall : faelle) {
    f.aktionen.NeueKarteClick();
    ASSERT_TRUE(neu.isVisible()) << fall.titel;
    QTest::keyClicks(neu.ui.EingabeTitelNeueNotiz, fall.titel);
    fall.fokus->setFocus();
    QTest::keyClick(fall.fokus, fall.taste);
    EXPECT_FALSE(neu.isVisible()) << fall.titel;
    // A row index above zero means a note with that title now exists.
    EXPECT_GT(NotizIndexZuTitel(fall.titel), 0) << fall.titel;
  }
  // Escape and the button "Abbruch" close it without a note.
  f.aktionen.NeueKarteClick();
  QTest::keyClicks(neu.ui.EingabeTitelNeueNotiz, "Nicht mit Esc");
  neu.ui.OptionMitVerweis->setFocus();
  QTest::keyClick(neu.ui.OptionMitVerweis, Qt::Key_Escape);
  EXPECT_FALSE(neu.isVisible());
  f.aktionen.NeueKarteClick();
  QTest::keyClicks(neu.ui.EingabeTitelNeueNotiz, "Nicht mit Abbruch");
  QTest::mouseClick(neu.ui.Panel2, Qt::LeftButton);
  EXPECT_FALSE(neu.isVisible());
  EXPECT_EQ(NotizIndexZuTitel("Nicht mit Esc"), 0);
  EXPECT_EQ(NotizIndexZuTitel("Nicht mit Abbruch"), 0);
  // Clears the global dialog pointer before the dialog on the stack goes out of scope at the end
  // of the case.
  FormNeu = nullptr;
}

// The dialog's background is the outline list's.
TEST_F(Aktionen, NewNoteDialogTakesItsBackgroundFromTheOutlineList) {
  TFenster& f = Gestartet();
  // The Base colour of the outline list is changed, and DialogVerbinden must pass it on to the
  // dialog's Window colour.
  QPalette p = Formular(f.ui.SeiteGliederung).ListeGliederungen->palette();
  p.setColor(QPalette::Base, QColor(0x12, 0x34, 0x56));
  Formular(f.ui.SeiteGliederung).ListeGliederungen->setPalette(p);
  TFormNeu neu;
  DialogVerbinden(f, neu);
  EXPECT_EQ(neu.palette().color(QPalette::Window), QColor(0x12, 0x34, 0x56));
  FormNeu = nullptr;
}

TEST_F(Aktionen, NewNoteDialogKeepsTextTypedMeanwhileAndLinksBothWays) {
  TFenster& f = Gestartet();
  TFormNeu neu;
  DialogVerbinden(f, neu);
  f.aktionen.NeueKarteClick();
  EXPECT_TRUE(neu.isVisible());
  EXPECT_EQ(S(neu.ui.EingabeTitelNeueNotiz->text()), "");
  // Typed into the main editor while the dialog is open.
  if (EditorInGebrauch == Editor::Markdown)
    f.ui.Feldinhalt->setPlainText("Inzwischen getippt");
  else
    f.ui.AnmerkungenMemo->setPlainText("Inzwischen getippt");
  // Typed but not committed while the dialog is open. Creating the note must keep this text and
  // append the link to it.
  EditorGeaendert = true;
  neu.ui.EingabeTitelNeueNotiz->setText("Neue Idee");
  neu.Label1Click();
  neu.ButtonDialogNeueNotizClick();
  EXPECT_FALSE(neu.isVisible());
  const int z = NotizIndexZuTitel("Neue Idee");
  ASSERT_GT(z, 0);
  EXPECT_EQ(Notizen(z, notiz::inhalt), "note://2_Notiz_2 ");
  EXPECT_EQ(Notizen(NotizIndexZuId("2"), notiz::inhalt), "Inzwischen getippt note://5_Neue_Idee ");
  const int r = f.ui.Liste->currentRow();
  ASSERT_GE(r, 0);
  EXPECT_EQ(Ergebnistabelle.zelle(r, erg::Anzeige), "Neue Idee");
  FormNeu = nullptr;
}

TEST_F(Aktionen, NewNoteLinksTheShownNoteWhereItsCommitMovedIt) {
  TFenster& f = Gestartet();
  TFormNeu neu;
  DialogVerbinden(f, neu);
  // A large table: the commit moves the shown note from its low row to the highest free one.
  KapazitaetErhoehen();
  const int alt = AktNotiz;
  f.aktionen.NeueKarteClick();
  f.ui.AnmerkungenMemo->setPlainText("Getippt");
  EditorInGebrauch = Editor::Memo;
  EditorGeaendert = true;
  neu.ui.EingabeTitelNeueNotiz->setText("Weiter");
  neu.ui.OptionMitVerweis->setChecked(true);
  neu.ButtonDialogNeueNotizClick();
  // The note is looked up again by its id, because its row changed.
  const int jetzt = NotizIndexZuId("2");
  ASSERT_GT(jetzt, 0);
  EXPECT_NE(jetzt, alt);
  EXPECT_TRUE(Notizen.frei(alt) || Notizen.zelle(alt, notiz::nummer) != "2");
  EXPECT_EQ(Notizen(jetzt, notiz::inhalt), "Getippt note://5_Weiter ");
  // The search text holds the link in lower case.
  EXPECT_TRUE(Enthaelt(Notizen(jetzt, notiz::Suchtext), "note://5_weiter"));
}

TEST_F(Aktionen, ShiftClickLinksNothingAfterTheShownRecordWasDeleted) {
  TFenster& f = Gestartet();
  p.antworten.push_back(Ergebnis::Nein);  // the "Ja" button
  f.aktionen.IconPapierkorbLoeschenClick();
  // After the delete no record is shown, so a shift-click has nothing to link from.
  AktNotizId = "none";
  // A snapshot of the note rows, to show that the shift-click adds nothing.
  const auto vorher = Notizen.zeilen;
  p.shift = true;
  f.ui.Liste->setCurrentCell(0, 3);
  f.liste.ListeClick(true);
  EXPECT_EQ(Notizen.zeilen, vorher);
}

}  // namespace
}  // namespace zt
