/*
 * Drives the source dialog through the main window's commands over a 20-row source table in a
 * temporary data folder, and checks what each path writes back. The fixture replaces
 * TiteldatenZeigen so that opening the dialog counts the showing and runs the test's script. The
 * script acts as the user and ends with a button, after which the window's code saves or discards.
 * Shared globals are reset in both SetUp and TearDown: the source table, the shown record (Modus,
 * AktLiteratur, AktLiteraturId), the change flags and the test platform. Later tests send key
 * events to check type inference, suggestion panels and focus moves.
 */
#include "dialogs/TFormTiteldaten.h"

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QListWidget>
#include <QTest>
#include <memory>

#include "app/Dialoge.h"
#include "app/TFenster.h"
#include "platform/qt/QtPlattform.h"
#include "store/Ergebnistabelle.h"
#include "store/Journal.h"
#include "store/Pfade.h"
#include "store/Tabellen.h"
#include "store/Zuruecksetzen.h"
#include "support/TempOrdner.h"
#include "support/TestPlattform.h"

namespace zt {
namespace {

// The main window and the source dialog over small tables in a temporary data folder; the
// dialog's modal showing is replaced by the test's script.
class Quelldialog : public ::testing::Test {
 protected:
  void SetUp() override {
    ProgrammZuruecksetzen();
    Datenpfad = Programmpfad = t_.ordner + "/";
    JournalordnerAnlegen();
    TabellenEinrichten(20);
    fenster_ = std::make_unique<TFenster>();
    dialog_ = std::make_unique<TFormTiteldaten>();
    DialogVerbinden(*fenster_, *dialog_);
    // With no script set, a showing does nothing beyond the count.
    TiteldatenZeigen = [this](TFormTiteldaten& d) {
      ++gezeigt_;
      if (skript_) skript_(d);
    };
  }
  // The dialog goes before the window it is connected to, and the global pointers are cleared so
  // no later test reaches the destroyed objects.
  void TearDown() override {
    dialog_.reset();
    fenster_.reset();
    FormTiteldaten = nullptr;
    Fenster = nullptr;
    ProgrammZuruecksetzen();
  }

  // Each call adds one to AnzahlLiteratur, so every call must name a new row. The year and the
  // edit stamp are defaults that the extra cells may overwrite.
  static void Quelle(int zeile, const std::string& id, std::initializer_list<std::pair<int, std::string>> zellen = {}) {
    Literatur(zeile, lit::Id) = id;
    Literatur(zeile, lit::Jahr) = "2001";
    Literatur(zeile, lit::Bearbeitung) = "202401010000";
    for (const auto& [spalte, wert] : zellen) Literatur(zeile, spalte) = wert;
    ++AnzahlLiteratur;
  }
  // Shows source `id` in the main window as the shown record.
  static void Zeigen(int zeile) {
    // The window's edit command reads these three globals; a test that sets an id not found at the
    // row sees the lookup fail.
    Modus = Tabellenart::Literatur;
    AktLiteratur = zeile;
    AktLiteraturId = Literatur(zeile, lit::Id);
  }
  std::string Text(QLineEdit* e) { return S(e->text()); }
  Ui::TFormTiteldaten& ui() { return dialog_->ui; }
  // The table row of the list row selected in the main window.
  std::string GewaehlteZeile() {
    // currentRow is -1 when nothing is selected, which gives an empty text.
    int r = fenster_->ui.Liste->currentRow();
    return r < 0 ? std::string() : Ergebnistabelle.zelle(r, erg::Zeile);
  }
  // A key as a user types it into a field: press and release through the dialog's filter.
  void Taste(QWidget* w, Qt::Key taste, const QString& text = QString()) {
    // Both events go to the same widget, and sendEvent delivers them synchronously.
    QKeyEvent druck(QEvent::KeyPress, taste, Qt::NoModifier, text);
    QKeyEvent los(QEvent::KeyRelease, taste, Qt::NoModifier, text);
    QApplication::sendEvent(w, &druck);
    QApplication::sendEvent(w, &los);
  }
  void Tippen(QWidget* w, const QString& text) {
    // The key code is the upper-case character's code, as Qt uses for letter keys, and the text is
    // the character itself: "r" sends Qt::Key_R with the text "r".
    for (QChar c : text) Taste(w, static_cast<Qt::Key>(c.toUpper().unicode()), QString(c));
  }

  test::TempOrdner t_;
  test::PlattformRahmen rahmen_;
  test::TestPlattform& p_ = rahmen_.p;
  std::unique_ptr<TFenster> fenster_;
  std::unique_ptr<TFormTiteldaten> dialog_;
  std::function<void(TFormTiteldaten&)> skript_;
  // Counts showings, so tests can check whether a command opened the dialog or not.
  int gezeigt_ = 0;
};

TEST_F(Quelldialog, NewEmptyBookIsSavedListedAndSelected) {
  // Ten sources hold ids 1 to 10, so the new one gets row 11 and id 11.
  for (int r = 1; r <= 10; ++r) Quelle(r, std::to_string(r));
  // A title left in the field from before must be gone when a new source opens.
  ui().EingabeTitel->setText("alt");
  skript_ = [this](TFormTiteldaten& d) {
    EXPECT_EQ(S(d.windowTitle()), "Titeldaten");
    EXPECT_EQ(TiteldatenMarke, "");
    EXPECT_EQ(Text(ui().EingabeTitel), "");
    d.ButtonSpeichernClick();
  };
  fenster_->quellen.IconNeueQuelleClick();
  ASSERT_EQ(gezeigt_, 1);
  EXPECT_EQ(Literatur(11, lit::Id), "11");
  EXPECT_EQ(Literatur(11, lit::Typ), "Buch");
  // A book saved with empty fields gets a placeholder author and year.
  EXPECT_EQ(Literatur(11, lit::Autor), "o.A.");
  EXPECT_EQ(Literatur(11, lit::Jahr), "o.J.");
  EXPECT_EQ(Literatur(11, lit::erstellt), "15.12.2026");
  EXPECT_EQ(Text(ui().EingabeAutor), "o.A.");
  EXPECT_EQ(AktLiteratur, 11);
  EXPECT_TRUE(LiteraturGeaendert);
  // The new source is selected in the main list, and the window's timer is running afterwards.
  EXPECT_EQ(GewaehlteZeile(), "11");
  EXPECT_TRUE(fenster_->Timer.isActive());
}

TEST_F(Quelldialog, CancelledNewSourceStillMarksTheTableModified) {
  // Button2 closes without saving: row 1 stays free, yet the table is flagged as changed.
  skript_ = [](TFormTiteldaten& d) { d.Button2Click(); };
  fenster_->quellen.IconNeueQuelleClick();
  EXPECT_EQ(gezeigt_, 1);
  EXPECT_TRUE(Literatur.frei(1));
  EXPECT_TRUE(LiteraturGeaendert);
}

TEST_F(Quelldialog, EditingFillsCaptionFieldsAndTypeAndSavesToTheSameSource) {
  // Cells the dialog does not show, such as the annotation and the creation date, must survive the
  // save.
  Quelle(4, "17",
         {{lit::Titel, "Alt"},
          {lit::Autor, "Kestrand, Talvin"},
          {lit::Typ, "chapter"},
          {lit::Seiten, "3-9"},
          {lit::Anmerkung, "Notiz"},
          {lit::erstellt, "01.02.2003"}});
  Zeigen(4);
  skript_ = [this](TFormTiteldaten& d) {
    EXPECT_EQ(S(d.windowTitle()), "Titeldaten #17");
    EXPECT_EQ(Text(ui().EingabeTitel), "Alt");
    EXPECT_EQ(Text(ui().EingabeSeiten), "3-9");
    // The stored type "chapter" checks the chapter radio.
    EXPECT_TRUE(ui().RadioKapitel->isChecked());
    ui().EingabeTitel->setText("Neu");
    ui().RadioArtikel->setChecked(true);
    d.ButtonSpeichernClick();
  };
  fenster_->quellen.IconTitelbearbeitenClick();
  ASSERT_EQ(gezeigt_, 1);
  EXPECT_EQ(Literatur(4, lit::Titel), "Neu");
  // The saved type is written from the radio, as "Artikel".
  EXPECT_EQ(Literatur(4, lit::Typ), "Artikel");
  EXPECT_EQ(Literatur(4, lit::Id), "17");
  EXPECT_EQ(Literatur(4, lit::erstellt), "01.02.2003");
  EXPECT_EQ(Literatur(4, lit::Anmerkung), "Notiz");
  EXPECT_EQ(Literatur(4, lit::Bearbeitung), "202612151030");
  // Row 5 stays free because editing saves in place rather than in a new row.
  EXPECT_TRUE(Literatur.frei(5));
  EXPECT_EQ(GewaehlteZeile(), "4");
}

TEST_F(Quelldialog, ClickOnTheShownTitleOrReferenceOpensTheDialog) {
  Quelle(4, "17", {{lit::Titel, "Alt"}});
  Zeigen(4);
  for (QWidget* w :
       {static_cast<QWidget*>(fenster_->ui.LabelTitel), static_cast<QWidget*>(fenster_->ui.LabelVollzitat)}) {
    // Each label is resized so the click point (5, 5) lies inside it; each click opens the dialog
    // once.
    w->resize(200, 20);
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
  }
  EXPECT_EQ(gezeigt_, 2);
  EXPECT_EQ(S(dialog_->windowTitle()), "Titeldaten #17");
}

TEST_F(Quelldialog, AnIdNotInTheTableOpensNoDialog) {
  Quelle(1, "1");
  Modus = Tabellenart::Literatur;
  AktLiteratur = 1;
  AktLiteraturId = "99";
  // The id stored at the shown row differs from AktLiteraturId, so the lookup fails with one
  // message and no dialog.
  fenster_->quellen.IconTitelbearbeitenClick();
  EXPECT_EQ(gezeigt_, 0);
  EXPECT_EQ(p_.meldungen, std::vector<std::string>{"Die Literaturquelle existiert nicht (mehr)"});
  // A note shown: nothing happens at all.
  Modus = Tabellenart::Notizen;
  fenster_->quellen.IconTitelbearbeitenClick();
  EXPECT_EQ(gezeigt_, 0);
}

TEST_F(Quelldialog, APendingRefreshDuringTheDialogDoesNotMoveTheTarget) {
  Quelle(4, "17", {{lit::Titel, "Siebzehn"}});
  Quelle(5, "18", {{lit::Titel, "Achtzehn"}});
  Zeigen(4);
  // A refresh is pending, and opening the dialog stops the timer.
  fenster_->Timer.start();
  skript_ = [this](TFormTiteldaten& d) {
    EXPECT_FALSE(fenster_->Timer.isActive());
    ui().EingabeTitel->setText("Geändert");
    // What a refresh would do meanwhile: another source becomes the shown one.
    p_.beimPumpen = [] { Zeigen(5); };
    d.ButtonSpeichernClick();
  };
  fenster_->quellen.IconTitelbearbeitenClick();
  EXPECT_EQ(Literatur(4, lit::Titel), "Geändert");
  EXPECT_EQ(Literatur(5, lit::Titel), "Achtzehn");
}

TEST_F(Quelldialog, ASourceKeepsATypeTheRadiosCannotShow) {
  Quelle(1, "1", {{lit::Typ, "Webseite"}, {lit::Titel, "Seite"}});
  Quelle(2, "2", {{lit::Typ, "Webseite"}, {lit::Titel, "Andere"}});
  Zeigen(1);
  skript_ = [this](TFormTiteldaten& d) {
    // A stored type that no radio shows checks the book radio, yet saving without picking a type
    // keeps the stored type.
    EXPECT_TRUE(ui().RadioBuch->isChecked());
    d.ButtonSpeichernClick();
  };
  fenster_->quellen.IconTitelbearbeitenClick();
  EXPECT_EQ(Literatur(1, lit::Typ), "Webseite");
  // Once the user picks a type, that type is saved.
  Zeigen(2);
  skript_ = [this](TFormTiteldaten& d) {
    // Clicking label 8 picks the edited-volume type, which is then saved over the stored one.
    d.Label8Click();
    EXPECT_TRUE(ui().RadioSammelband->isChecked());
    d.ButtonSpeichernClick();
  };
  fenster_->quellen.IconTitelbearbeitenClick();
  EXPECT_EQ(Literatur(2, lit::Typ), "Sammelband");
}

TEST_F(Quelldialog, TheMainEditorsTextStaysOutOfTheSavedSource) {
  Quelle(4, "17", {{lit::Titel, "Gezeigt"}});
  Zeigen(4);
  // The main editor holds unsaved text for the shown source 4 while a new source is created.
  fenster_->ui.AnmerkungenMemo->setPlainText("Text der gezeigten Quelle");
  EditorGeaendert = true;
  skript_ = [this](TFormTiteldaten& d) {
    ui().EingabeTitel->setText("Neue Quelle");
    d.ButtonSpeichernClick();
  };
  fenster_->quellen.IconNeueQuelleClick();
  // The new source gets the id after 17; a result above zero means it was found.
  const int neu = LiteraturIndexZuId("18");
  ASSERT_GT(neu, 0);
  // The editor's text has already reached source 4 and the flag is cleared, so the commit below
  // writes nothing into the new source.
  EXPECT_FALSE(EditorGeaendert);
  // The commit at closing the window finds no text that belongs to another source.
  fenster_->DatensatzSichern();
  EXPECT_EQ(Literatur(neu, lit::Anmerkung), "");
  EXPECT_EQ(Literatur(4, lit::Anmerkung), "Text der gezeigten Quelle");
}

TEST_F(Quelldialog, ClickingTheSelectedTypesLabelLeavesNoTypeAndSavesABook) {
  ui().RadioArtikel->setChecked(true);
  skript_ = [this](TFormTiteldaten& d) {
    // The type radios keep their state from one opening to the next.
    EXPECT_TRUE(ui().RadioArtikel->isChecked());
    // Clicking the label of the checked type unchecks every radio, and clicking again checks it. A
    // new source saved with no type is stored as a book.
    d.Label4Click();
    EXPECT_EQ(d.Typ(), Publikationstyp::Keiner);
    d.Label3Click();
    EXPECT_EQ(d.Typ(), Publikationstyp::Buch);
    d.Label3Click();
    EXPECT_EQ(d.Typ(), Publikationstyp::Keiner);
    d.ButtonSpeichernClick();
  };
  fenster_->quellen.IconNeueQuelleClick();
  EXPECT_EQ(Literatur(1, lit::Typ), "Buch");
}

TEST_F(Quelldialog, YearButtonAndHint) {
  EXPECT_EQ(S(ui().Labelsyntax->text()), "Syntax der Autorennamen: Kestrand, Talvin A; Dorsek, Miren");
  // With the year field empty, the button shows the clock's year followed by "->" and is 100 wide.
  dialog_->FormShow();
  EXPECT_EQ(S(ui().Jahreszahl->text()), "2026 ->");
  EXPECT_EQ(ui().Jahreszahl->width(), 100);
  // Typing a year leaves the button until the next showing.
  ui().EingabeJahr->setText("1999");
  EXPECT_EQ(S(ui().Jahreszahl->text()), "2026 ->");
  dialog_->FormShow();
  EXPECT_EQ(S(ui().Jahreszahl->text()), "");
  EXPECT_EQ(ui().Jahreszahl->width(), 1);
  ui().EingabeJahr->clear();
  dialog_->FormShow();
  // The click copies the year into the field and shrinks the button.
  dialog_->JahreszahlClick();
  EXPECT_EQ(Text(ui().EingabeJahr), "2026");
  EXPECT_EQ(ui().Jahreszahl->width(), 1);
}

TEST_F(Quelldialog, CopyMakesANewSourceAndLeavesTheOriginal) {
  Quelle(3, "3",
         {{lit::Titel, "Werk"},
          {lit::Autor, "Kestrand, Talvin"},
          {lit::Seiten, "1-9"},
          {lit::ISBN, "978-3"},
          {lit::Verlag, "Beck"},
          {lit::Typ, "Buch"}});
  Zeigen(3);
  skript_ = [this](TFormTiteldaten& d) {
    ui().EingabeAutor->setText("verändert");
    ui().EingabeVerlag->setText("anders");
    // Button3 makes a copy. The fields are reloaded from the stored source, dropping the unsaved
    // edits to author and publisher; the title gets " (Kopie)", and pages and ISBN are emptied.
    // The caption keeps the original's id until the copy is saved.
    d.Button3Click();
    EXPECT_EQ(Text(ui().EingabeTitel), "Werk (Kopie)");
    EXPECT_EQ(Text(ui().EingabeAutor), "Kestrand, Talvin");
    EXPECT_EQ(Text(ui().EingabeVerlag), "Beck");
    EXPECT_EQ(Text(ui().EingabeSeiten), "");
    EXPECT_EQ(Text(ui().EingabeISBN), "");
    EXPECT_EQ(S(d.windowTitle()), "Titeldaten #3");
    d.ButtonSpeichernClick();
  };
  fenster_->quellen.IconTitelbearbeitenClick();
  EXPECT_EQ(Literatur(3, lit::Titel), "Werk");
  EXPECT_EQ(Literatur(3, lit::Seiten), "1-9");
  // Saving the copy creates a new source with id 4 and leaves source 3 as it was.
  const int kopie = LiteraturIndexZuId("4");
  ASSERT_GT(kopie, 0);
  EXPECT_EQ(Literatur(kopie, lit::Titel), "Werk (Kopie)");
  EXPECT_EQ(Literatur(kopie, lit::ISBN), "");
  EXPECT_EQ(Literatur(kopie, lit::Verlag), "Beck");
}

TEST_F(Quelldialog, UntouchedFieldsKeepTheirBytes) {
  // Only the subtitle is edited, and the stored title must come back byte for byte.
  Quelle(1, "1", {{lit::Titel, "kaputt \xFF Bytes"}, {lit::Untertitel, "u"}});
  Zeigen(1);
  skript_ = [this](TFormTiteldaten& d) {
    ui().EingabeUntertitel->setText("neu");
    d.ButtonSpeichernClick();
  };
  fenster_->quellen.IconTitelbearbeitenClick();
  EXPECT_EQ(Literatur(1, lit::Titel), "kaputt \xFF Bytes");
  EXPECT_EQ(Literatur(1, lit::Untertitel), "neu");
}

// --- typing ----------------------------------------------------------------------------------

TEST_F(Quelldialog, TypingInfersTheType) {
  // A character typed into the pages or date field switches the type to article.
  ui().RadioBuch->setChecked(true);
  Tippen(ui().EingabeSeiten, "1");
  EXPECT_TRUE(ui().RadioArtikel->isChecked());
  ui().RadioBuch->setChecked(true);
  Tippen(ui().EingabeDatum, "3");
  EXPECT_TRUE(ui().RadioArtikel->isChecked());
  ui().EingabeSeiten->clear();
  // Here, two characters in the editor field give chapter and a third gives edited volume; while
  // the editor field is filled, typing in the journal field keeps that type.
  Tippen(ui().EingabeHerausgeber, "Do");
  EXPECT_TRUE(ui().RadioKapitel->isChecked());
  Tippen(ui().EingabeHerausgeber, "r");
  EXPECT_TRUE(ui().RadioSammelband->isChecked());
  Tippen(ui().EingabeZeitschrift, "Zei");
  EXPECT_TRUE(ui().RadioSammelband->isChecked());
  ui().EingabeHerausgeber->clear();
  // An arrow key types nothing; the next character in the journal field applies the rule.
  Taste(ui().EingabeZeitschrift, Qt::Key_Left);
  EXPECT_TRUE(ui().RadioSammelband->isChecked());
  Tippen(ui().EingabeZeitschrift, "s");
  EXPECT_TRUE(ui().RadioArtikel->isChecked());
  // Delete that removes characters edits the field as well.
  ui().EingabeHerausgeber->setText("Dorsek");
  ui().EingabeHerausgeber->setCursorPosition(0);
  // Delete at the start removes the first character, counts as an edit and applies the rule again.
  Taste(ui().EingabeHerausgeber, Qt::Key_Delete, "\x7f");
  EXPECT_EQ(Text(ui().EingabeHerausgeber), "orsek");
  EXPECT_TRUE(ui().RadioSammelband->isChecked());
}

// Keys that type nothing, as the toolkit delivers them to the shown dialog: the press to the
// focused control, the release to the one focused afterwards (a Tab moves the focus in between).
// In each field: Tab on, End, Delete at the end, the arrows, Home, Ctrl+C, Shift, Shift+Tab back
// and Tab on again; with the texts the toolkit gives these keys.
void TastenOhneText(QWidget* dialog, int tabs) {
  struct Druck {
    Qt::Key taste;
    const char* text;
    Qt::KeyboardModifiers mod;
  };
  const Druck folge[] = {{Qt::Key_Tab, "\t", Qt::NoModifier},        {Qt::Key_End, "", Qt::NoModifier},
                         {Qt::Key_Delete, "\x7f", Qt::NoModifier},   {Qt::Key_Left, "", Qt::NoModifier},
                         {Qt::Key_Right, "", Qt::NoModifier},        {Qt::Key_Home, "", Qt::NoModifier},
                         {Qt::Key_C, "\x03", Qt::ControlModifier},   {Qt::Key_Shift, "", Qt::ShiftModifier},
                         {Qt::Key_Backtab, "\t", Qt::ShiftModifier}, {Qt::Key_Tab, "\t", Qt::NoModifier}};
  // tabs is the number of rounds of the ten keys; Tab, Backtab and Tab move the focus on by one
  // field per round.
  for (int i = 0; i < tabs; ++i)
    for (const Druck& d : folge) {
      QWidget* fokus = dialog->focusWidget();
      // ASSERT_NE in this void helper ends only the helper, not the test.
      ASSERT_NE(fokus, nullptr);
      QKeyEvent druck(QEvent::KeyPress, d.taste, d.mod, QString::fromLatin1(d.text));
      QApplication::sendEvent(fokus, &druck);
      QKeyEvent los(QEvent::KeyRelease, d.taste, d.mod, QString::fromLatin1(d.text));
      QApplication::sendEvent(dialog->focusWidget(), &los);
    }
}

TEST_F(Quelldialog, KeysThatTypeNothingChangeNeitherTypeNorField) {
  Quelle(1, "1",
         {{lit::Typ, "Webseite"},
          {lit::Autor, "Kestrand, Talvin"},
          {lit::Titel, "Seite"},
          {lit::Herausgeber, "Lindqvist, Aro"},
          {lit::Zeitschrift, "Netzjournal"},
          {lit::Verlag, "Beispielverlag"}});
  Zeigen(1);
  // The row's fields are captured here so they can be compared after saving.
  const TitelFelder vorher = FelderAusZeile(1);
  skript_ = [this](TFormTiteldaten& d) {
    // The dialog is shown so it has a focus chain for the keys to travel along.
    d.show();
    // Twice round all fields and buttons.
    TastenOhneText(&d, 2 * titel::Felder);
    // No key changed the radio, so the stored type and fields are saved back unchanged.
    EXPECT_TRUE(ui().RadioBuch->isChecked());
    d.ButtonSpeichernClick();
  };
  fenster_->quellen.IconTitelbearbeitenClick();
  ASSERT_EQ(gezeigt_, 1);
  EXPECT_EQ(Literatur(1, lit::Typ), "Webseite");
  EXPECT_EQ(FelderAusZeile(1), vorher);

  // A new source keeps the type its radios show.
  ui().RadioBuch->setChecked(true);
  skript_ = [this](TFormTiteldaten& d) {
    d.show();
    TastenOhneText(&d, 10);
    d.ButtonSpeichernClick();
  };
  fenster_->quellen.IconNeueQuelleClick();
  const int neu = LiteraturIndexZuId("2");
  ASSERT_GT(neu, 0);
  EXPECT_EQ(Literatur(neu, lit::Typ), "Buch");
}

TEST_F(Quelldialog, AuthorSuggestionTakenWithEnter) {
  Quelle(1, "1", {{lit::Autor, "Dorsek, Miren"}});
  // The suggestion is matched on the text after the last "; ", and Return replaces only that part.
  ui().EingabeAutor->setText("Kestrand, T. A.; ");
  Tippen(ui().EingabeAutor, "Dor");
  ASSERT_FALSE(ui().PanelAutoComplete->isHidden());
  EXPECT_EQ(S(ui().CaptionAutoComplete->text()), "Autoren");
  ASSERT_EQ(ui().ListeVorschlagNamen->count(), 1);
  EXPECT_EQ(S(ui().ListeVorschlagNamen->item(0)->text()), "Dorsek, Miren");
  // The panel sits 25 pixels to the right of the author field.
  EXPECT_EQ(ui().PanelAutoComplete->x(), ui().EingabeAutor->x() + 25);
  Taste(ui().EingabeAutor, Qt::Key_Return, "\r");
  EXPECT_EQ(Text(ui().EingabeAutor), "Kestrand, T. A.; Dorsek, Miren");
  EXPECT_TRUE(ui().PanelAutoComplete->isHidden());
  // Hidden, Enter moves on to the title.
  Taste(ui().EingabeAutor, Qt::Key_Return, "\r");
  EXPECT_EQ(dialog_->focusWidget(), ui().EingabeTitel);
  EXPECT_EQ(Text(ui().EingabeAutor), "Kestrand, T. A.; Dorsek, Miren");
}

TEST_F(Quelldialog, UpAndDownReachTheListOnlyWhileItIsShown) {
  Quelle(1, "1", {{lit::Zeitschrift, "Zeitschrift für Ethik"}});
  ui().EingabeZeitschrift->setFocus();
  // With the panel hidden, Down is not handled and the focus stays in the field.
  EXPECT_FALSE(dialog_->FormKeyDown(Qt::Key_Down));
  EXPECT_EQ(dialog_->focusWidget(), ui().EingabeZeitschrift);
  // The lowercase "zeit" still matches the stored journal.
  Tippen(ui().EingabeZeitschrift, "zeit");
  ASSERT_FALSE(ui().PanelAutoComplete->isHidden());
  Taste(ui().EingabeZeitschrift, Qt::Key_Down);
  EXPECT_EQ(dialog_->focusWidget(), ui().ListeVorschlagNamen);
  // Enter in the list takes nothing.
  Taste(ui().ListeVorschlagNamen, Qt::Key_Return, "\r");
  EXPECT_EQ(Text(ui().EingabeZeitschrift), "zeit");
  EXPECT_FALSE(ui().PanelAutoComplete->isHidden());
  // A click takes the entry into the field of the panel's kind.
  dialog_->ListeVorschlagNamenClick();
  EXPECT_EQ(Text(ui().EingabeZeitschrift), "Zeitschrift für Ethik");
  EXPECT_EQ(dialog_->focusWidget(), ui().EingabeZeitschrift);
}

TEST_F(Quelldialog, ChosenPublisherBringsItsPlace) {
  Quelle(1, "1", {{lit::Verlag, "Beispielverlag"}, {lit::Ort, "Ostrava"}});
  Quelle(2, "2", {{lit::Verlag, "Beispielverlag"}, {lit::Ort, ""}});
  Quelle(3, "3", {{lit::Verlag, "Musterhaus"}, {lit::Ort, "Brno"}});
  ui().EingabeOrt->setText("Wien");
  // Rows 1 and 2 share one publisher; row 3 has another.
  Tippen(ui().EingabeVerlag, "Beisp");
  ASSERT_FALSE(ui().PanelAutoComplete->isHidden());
  Taste(ui().EingabeVerlag, Qt::Key_Return, "\r");
  EXPECT_EQ(Text(ui().EingabeVerlag), "Beispielverlag");
  // The newest source with that publisher has no place: the place is emptied.
  EXPECT_EQ(Text(ui().EingabeOrt), "");
  // Entering the empty place field takes the place of the lowest such source that has one.
  dialog_->EingabeOrtEnter();
  EXPECT_EQ(Text(ui().EingabeOrt), "Ostrava");
  // The places' panel lies below the place field.
  Tippen(ui().EingabeOrt, "r");
  EXPECT_EQ(ui().PanelAutoComplete->y(), ui().EingabeOrt->y() + ui().EingabeOrt->height());
}

TEST_F(Quelldialog, EditorSuggestionsAndEnterWhileHidden) {
  Quelle(1, "1", {{lit::Herausgeber, "Lindqvist, Aro"}});
  // Two characters show no panel; the third brings it up.
  Tippen(ui().EingabeHerausgeber, "Li");
  EXPECT_TRUE(ui().PanelAutoComplete->isHidden());
  Tippen(ui().EingabeHerausgeber, "n");
  ASSERT_FALSE(ui().PanelAutoComplete->isHidden());
  EXPECT_EQ(S(ui().CaptionAutoComplete->text()), "Herausgeber");
  // Keypad Enter acts like Return. Pressed again with the panel hidden, it moves the focus on to
  // EingabeSammelband.
  Taste(ui().EingabeHerausgeber, Qt::Key_Enter, "\r");
  EXPECT_EQ(Text(ui().EingabeHerausgeber), "Lindqvist, Aro");
  Taste(ui().EingabeHerausgeber, Qt::Key_Enter, "\r");
  EXPECT_EQ(dialog_->focusWidget(), ui().EingabeSammelband);
}

TEST_F(Quelldialog, EscapeClosesWithoutSaving) {
  skript_ = [this](TFormTiteldaten& d) {
    d.show();
    ui().EingabeTitel->setText("nicht gespeichert");
    // Escape hides the dialog without saving, so row 1 stays free.
    Taste(ui().EingabeTitel, Qt::Key_Escape);
    EXPECT_TRUE(d.isHidden());
  };
  fenster_->quellen.IconNeueQuelleClick();
  EXPECT_TRUE(Literatur.frei(1));
}

}  // namespace
}  // namespace zt
