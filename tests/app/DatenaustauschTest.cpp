// The exchange page: the selected export runs, and the vault import ends in a saved database.
#include <functional>

#include <QRadioButton>
#include <QStyleOptionButton>
#include <QTest>

#include "exchange/Export.h"
#include "exchange/Vault.h"
#include "store/Dateien.h"
#include "store/Texte.h"
#include "tests/app/SeitenFormular.h"
#include "tests/app/StartHilfe.h"

namespace zt::test {
namespace {

using Datenaustausch = Programmordner;

// Returns true if any title the test platform recorded holds the text. Tests clear titelVerlauf
// before the click they check, so an older "Datenbank exportiert" cannot make a later check pass.
bool Gezeigt(const TestPlattform& p, const std::string& text) {
  for (const std::string& t : p.titelVerlauf)
    if (t.find(text) != std::string::npos) return true;
  return false;
}

TEST_F(Datenaustausch, StartRunsTheSelectedExportOnly) {
  Datenbanken(1, 2);
  TFenster& f = Starten();
  ASSERT_FALSE(p.ende);
  // RIS is the radio checked at start, so the first Panel25 click must write literatur.ris and
  // neither the Obsidian folder nor the BibTeX file.
  ASSERT_TRUE(Formular(f.ui.OptionenSeite).OptionRISExport->isChecked());
  Formular(f.ui.OptionenSeite).Panel25->click();
  EXPECT_NE(lesen("literatur.ris"), "<fehlt>");
  EXPECT_FALSE(OrdnerExistiert(pfad("obsidian")));
  EXPECT_EQ(lesen("literatur.bib"), "<fehlt>");
  EXPECT_TRUE(Gezeigt(p, "Datenbank exportiert"));

  // Cleared so that the next Gezeigt call sees only the titles of the Obsidian run.
  p.titelVerlauf.clear();
  Formular(f.ui.OptionenSeite).OptionObsidianExport->click();
  // Clicking the Obsidian radio must uncheck RIS; otherwise Panel25 could run both exports.
  EXPECT_FALSE(Formular(f.ui.OptionenSeite).OptionRISExport->isChecked());
  Formular(f.ui.OptionenSeite).Panel25->click();
  const int zeile = NotizIndexZuTitel("Notiz 2");
  ASSERT_GT(zeile, 0);
  // The vault file of a note is named after its title and holds its content followed by "\r\n".
  EXPECT_EQ(lesen("obsidian/Notiz 2.md"), Notizen(zeile, notiz::inhalt) + "\r\n");
  EXPECT_NE(lesen("obsidian/Autor (2001) Quelle.md"), "<fehlt>");
  EXPECT_TRUE(Gezeigt(p, "Datenbank exportiert"));
}

// A click on the caption beside a radio's circle (the window is shown, so that it is laid out).
void BeschriftungKlicken(QRadioButton* r) {
  // initFrom plus the caption text give the style what it needs to compute where the caption sits
  // in this radio.
  QStyleOptionButton o;
  o.initFrom(r);
  o.text = r->text();
  // SE_RadioButtonContents is the caption's area beside the indicator circle, in the radio's own
  // coordinates, which mouseClick expects.
  const QRect text = r->style()->subElementRect(QStyle::SE_RadioButtonContents, &o, r);
  // On the first letters of the caption, not on the circle.
  QTest::mouseClick(r, Qt::LeftButton, {}, QPoint(text.x() + 8, text.center().y()));
}

TEST_F(Datenaustausch, TheCaptionSelectsItsRadioAndStartRunsThatExportOnly) {
  Datenbanken(2, 2);
  TFenster& f = Starten();
  f.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
  // Opening the settings and clicking the exchange label must switch RegisterOptionen to the
  // exchange page before the radios are clicked.
  f.ImageEinstellungenClick();
  QTest::mouseClick(Formular(f.ui.OptionenSeite).LabelEinstellungenDatenaustausch, Qt::LeftButton);
  ASSERT_EQ(Formular(f.ui.OptionenSeite).RegisterOptionen->currentWidget(),
            Formular(f.ui.OptionenSeite).SeiteOptionenDatenaustausch);
  // Pointers to members, so one index picks a radio here and, in dateien, the file its export
  // writes; both arrays must keep the same order.
  QRadioButton* Ui::Einstellungsseite::*const radios[] = {
      &Ui::Einstellungsseite::OptionRISExport, &Ui::Einstellungsseite::OptionReferExport,
      &Ui::Einstellungsseite::OptionBibtexExport, &Ui::Einstellungsseite::OptionWordExport,
      &Ui::Einstellungsseite::OptionObsidianExport};
  const std::string dateien[] = {pfad("literatur.ris"), pfad("literatur.ref"), pfad("literatur.bib"), WordXmlZiel(),
                                 pfad("obsidian/Notiz 1.md")};
  // In an order in which every radio is clicked away from another one.
  for (int i : {4, 1, 3, 0, 2}) {
    BeschriftungKlicken(Formular(f.ui.OptionenSeite).*radios[i]);
    // After each caption click exactly one radio is checked, the one clicked.
    for (int k = 0; k < 5; ++k)
      EXPECT_EQ((Formular(f.ui.OptionenSeite).*radios[k])->isChecked(), k == i) << i << " " << k;
    p.titelVerlauf.clear();
    Formular(f.ui.OptionenSeite).Panel25->click();
    // Only the clicked radio's export file exists; the others are deleted below, so an earlier run
    // cannot leave one behind.
    for (int k = 0; k < 5; ++k) EXPECT_EQ(DateiExistiert(dateien[k]), k == i) << i << " " << dateien[k];
    EXPECT_TRUE(Gezeigt(p, "Datenbank exportiert"));
    for (const std::string& d : dateien) DateiLoeschen(d);
  }
}

TEST_F(Datenaustausch, TheWordExportSaysHowManySourcesItLeftOut) {
  // Three sources more than the Word export takes, so the message must count exactly 3 left out.
  Datenbanken(kWordXmlHoechstens + 3, 1);
  TFenster& f = Starten();
  Formular(f.ui.OptionenSeite).OptionWordExport->click();
  Formular(f.ui.OptionenSeite).Panel25->click();
  ASSERT_FALSE(p.meldungen.empty());
  EXPECT_EQ(p.meldungen.back(),
            "3 Quellen wurden nicht exportiert (h\xC3\xB6"
            "chstens 200).");
  EXPECT_TRUE(Gezeigt(p, "Datenbank exportiert"));
}

TEST_F(Datenaustausch, AVaultFileThatCannotBeWrittenIsReportedAndTheRestIsWritten) {
  Datenbanken(1, 2);
  TFenster& f = Starten();
  const int zeile = NotizIndexZuTitel("Notiz 2");
  // A 300-character title makes a file name too long to write, so exactly this one vault file
  // fails while the rest are still written.
  Notizen(zeile, notiz::titel) = std::string(300, 'y');  // longer than a file name may be
  Formular(f.ui.OptionenSeite).OptionObsidianExport->click();
  p.titelVerlauf.clear();
  Formular(f.ui.OptionenSeite).Panel25->click();
  ASSERT_FALSE(p.meldungen.empty());
  EXPECT_EQ(p.meldungen.back(), "1 Dateien konnten nicht geschrieben werden:\n" + std::string(300, 'y') + ".md");
  // With a file not written, the success title is not shown.
  EXPECT_FALSE(Gezeigt(p, "Datenbank exportiert"));
  EXPECT_NE(lesen("obsidian/Notiz 1.md"), "<fehlt>");
  EXPECT_NE(lesen("obsidian/Autor (2001) Quelle.md"), "<fehlt>");
}

// Links planted in the vault folder, or the folder itself a link: the export never writes
// through them, never touches the databases or a file outside, and says what it left alone.
TEST_F(Datenaustausch, TheVaultExportNeverWritesThroughASymlink) {
  namespace fs = std::filesystem;
  // The file sits beside the temporary folder, outside it, so a link to it points out of the data
  // folder.
  const std::string draussen = t.ordner + "-draussen.txt";
  // name labels the case in the trace, anlegen plants the links or folders before the start,
  // meldung is the single message the export must give.
  struct Fall {
    const char* name;
    std::function<void()> anlegen;
    std::string meldung;
  } faelle[] = {
      {"Notiz auf die Datenbank",
       [&] {
         fs::create_directory(pfad("obsidian"));
         // The relative target is resolved from the obsidian folder, so this link points at the
         // database ideen.xml itself.
         fs::create_symlink("../ideen.xml", pfad("obsidian/Notiz 2.md"));
       },
       "1 Dateien im Ordner obsidian sind Verkn\xC3\xBCpfungen oder Ordner und wurden nicht \xC3\xBC"
       "berschrieben:\nNotiz 2.md"},
      {"Notiz nach draussen und ein Ordner",
       [&] {
         // A folder where the export wants to write a source's file, next to a link that leads
         // outside.
         fs::create_directories(pfad("obsidian/Autor (2001) Quelle.md"));
         fs::create_symlink(draussen, pfad("obsidian/Notiz 1.md"));
       },
       "2 Dateien im Ordner obsidian sind Verkn\xC3\xBCpfungen oder Ordner und wurden nicht \xC3\xBC"
       "berschrieben:\nNotiz 1.md\nAutor (2001) Quelle.md"},
      {"Ordner auf den Datenordner", [&] { fs::create_directory_symlink(".", pfad("obsidian")); },
       "Der Ordner " + t.ordner +
           "/obsidian ist eine Verkn\xC3\xBCpfung oder kein Ordner. Es wurde nichts exportiert; bitte ersetzen Sie "
           "ihn durch einen Ordner."},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.name);
    Datenbanken(1, 2);
    // Each case starts from fresh databases and no vault folder, so nothing planted by an earlier
    // case is left.
    fs::remove_all(pfad("obsidian"));
    fs::create_directories(pfad("files"));
    // An attachment named like the database, to tell a copy of the attachment from a write through
    // a link to the database.
    schreiben("files/ideen.xml", "Anhang, der wie die Datenbank heisst");
    DateiSchreiben(draussen, "draussen");
    fall.anlegen();
    // Taken before the start, so the comparison below also covers anything the start writes.
    const std::map<std::string, std::string> vorher = alleDateien();
    TFenster& f = Starten();
    Formular(f.ui.OptionenSeite).OptionObsidianExport->click();
    p.titelVerlauf.clear();
    p.meldungen.clear();
    Formular(f.ui.OptionenSeite).Panel25->click();
    EXPECT_EQ(p.meldungen, std::vector<std::string>{fall.meldung});
    EXPECT_FALSE(Gezeigt(p, "Datenbank exportiert"));
    for (const char* datei : {"ideen.xml", "literatur.xml", "files/ideen.xml"})
      EXPECT_EQ(lesen(datei), vorher.at(datei)) << datei;
    EXPECT_EQ(*DateiLesen(draussen), "draussen");
    // Skipped when the vault folder itself is the link, as then nothing was exported.
    if (!fs::is_symlink(pfad("obsidian"))) {
      // Whatever was in the way is still there, and everything else was written.
      EXPECT_TRUE(fs::is_symlink(pfad("obsidian/Notiz 2.md")) || Enthaelt(lesen("obsidian/Notiz 2.md"), "Notiz 2"));
      // The attachment from files reaches the vault under its own name, and the database behind
      // the planted link keeps its content.
      EXPECT_EQ(lesen("obsidian/ideen.xml"), "Anhang, der wie die Datenbank heisst");
    }
    // The window is destroyed and the program state reset, so the next case's Starten reads the
    // files anew.
    fenster.reset();
    ProgrammZuruecksetzen();
  }
  fs::remove(draussen);
}

TEST_F(Datenaustausch, ImportCommitsTheEditorAndTheNotesAreThereAtTheNextStart) {
  Datenbanken(1, 2);
  TFenster& f = Starten();
  const int zeile = NotizIndexZuTitel("Notiz 1");
  // Typed into the editor and not saved; the import must commit it, as the check after the restart
  // shows.
  NotizTippen(f, zeile, "noch nicht gesichert");
  TempOrdner vault;
  DateiSchreiben(vault.pfad("Importiert.md"), "aus dem Vault\n");
  p.ordner = {vault.ordner};
  Formular(f.ui.OptionenSeite).Panel24->click();
  // The import ends the program.
  ASSERT_TRUE(p.ende);

  // Window, global window pointer, program state and end flag are all reset so that Starten reads
  // the databases from disk as a new start would.
  fenster.reset();
  Fenster = nullptr;
  ProgrammZuruecksetzen();
  p.ende = false;
  Starten();
  ASSERT_FALSE(p.ende);
  const int importiert = NotizIndexZuTitel("Importiert");
  ASSERT_GT(importiert, 0);
  EXPECT_NE(Notizen(importiert, notiz::inhalt).find("aus dem Vault"), std::string::npos);
  EXPECT_NE(Notizen(NotizIndexZuTitel("Notiz 1"), notiz::inhalt).find("noch nicht gesichert"), std::string::npos);
  EXPECT_GT(NotizIndexZuTitel("Notiz 2"), 0);
}

TEST_F(Datenaustausch, ImportSavesTheNotesAndEndsTheProgram) {
  Datenbanken(1, 2);
  TFenster& f = Starten();
  ASSERT_FALSE(p.ende);
  TempOrdner vault;
  DateiSchreiben(vault.pfad("Importiert.md"), "aus dem Vault ![[bild.jpg]]\n");
  DateiSchreiben(vault.pfad("bild.jpg"), "JPG");
  p.ordner = {vault.ordner};
  Formular(f.ui.OptionenSeite).Panel24->click();
  EXPECT_TRUE(p.ende);
  EXPECT_EQ(lesen("files/bild.jpg"), "JPG");
  const std::string ideen = lesen("ideen.xml");
  EXPECT_NE(ideen.find("Importiert"), std::string::npos);
  EXPECT_NE(ideen.find("file://bild.jpg"), std::string::npos);
  EXPECT_EQ(p.meldungen.back(), "Fertig. Bitte neu starten...");
}

TEST_F(Datenaustausch, CancelledFolderDialogChangesNothing) {
  Datenbanken(1, 2);
  TFenster& f = Starten();
  const std::string ideen = lesen("ideen.xml");
  p.ordner = {""};
  // The cancelled import must leave the database file as it was, mark no notes as changed and keep
  // the program running.
  Formular(f.ui.OptionenSeite).Panel24->click();
  EXPECT_FALSE(p.ende);
  EXPECT_EQ(lesen("ideen.xml"), ideen);
  EXPECT_FALSE(NotizenGeaendert);
}

}  // namespace
}  // namespace zt::test
