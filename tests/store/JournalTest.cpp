#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "store/Dateien.h"
#include "store/Datensatz.h"
#include "store/Journal.h"
#include "store/LiteraturDatei.h"
#include "store/Meldungen.h"
#include "store/NotizDatei.h"
#include "store/Pfade.h"
#include "store/Suchtext.h"
#include "store/Tabellen.h"
#include "store/Texte.h"
#include "support/Datenordner.h"
#include "support/TempOrdner.h"
#include "support/TestPlattform.h"

namespace zt {
namespace {

TEST(JournalName, BuiltFromLettersAndDigitsOnly) {
  const std::pair<std::pair<const char*, const char*>, const char*> faelle[] = {
      {{"Kapitel 3", "17"}, "Kapitel .17"},
      {{"Kapitel 3 Teil 2", "17"}, "Kapitel  Teil .17"},  // a number between words: two blanks
      {{"1. Einleitung", "17"}, " Einleitung.17"},
      {{"\xC3\x9C"
        "bung 1",
        "4"},
       "bung .4"},  // umlauts are dropped
      {{"2024", "5"}, ".5"},
      {{"../../x", "17"}, "x.17"},
      {{"", "0"}, ".0"},
      {{"Titel", ""}, ""},
      {{"Titel", "1a"}, ""},
      {{"Titel", "../1"}, ""},
      {{"Titel", "1/2"}, ""},
      {{"Titel", "-1"}, ""},
      {{"Titel", " 1"}, ""},
  };
  for (const auto& [eingabe, name] : faelle) {
    EXPECT_EQ(JournalName(eingabe.first, eingabe.second), name) << eingabe.first << " " << eingabe.second;
    if (*name) {
      EXPECT_TRUE(IstJournalName(name)) << name;
    }
  }
  EXPECT_EQ(JournalName(std::string(250, 'b') + "1", "9"), std::string(200, 'b') + ".9");
}

TEST(JournalName, OnlyJournalNamesAreRecognised) {
  for (const char* name :
       {"Thumbs.db", ".DS_Store", "desktop.ini", "Titel.17.tmp-a1B2c3", "Titel.17~", "Titel", "Titel.", ".",
        "Ti-tel.17", "Titel.1 7", "a.b.17", "~$Titel.17", "Titel (Kopie).17", "Titel.17 (1)"})
    EXPECT_FALSE(IstJournalName(name)) << name;
  for (const char* name : {"Titel.17", ".5", "Mehrere  Worte .123", " x.0"}) EXPECT_TRUE(IstJournalName(name)) << name;
}

class JournalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TabellenZuruecksetzen();
    JournalZuruecksetzen();
    Programmpfad = ordner.ordner + "/";
    JournalordnerAnlegen();
    TabellenEinrichten(1000);
    Notiz(51, "17", "Kapitel 3", "alter Text");
    r.p.uhr = {2026, 12, 15, 10, 30, 0, 0};
  }
  void TearDown() override {
    JournalZuruecksetzen();
    TabellenZuruecksetzen();
    Programmpfad.clear();
  }
  static void Notiz(int z, const std::string& id, const std::string& titel, const std::string& text) {
    Notizen(z, notiz::nummer) = id;
    Notizen(z, notiz::titel) = titel;
    Notizen(z, notiz::inhalt) = text;
    Notizen(z, notiz::datum) = "202001010000";
  }
  void Datei(const std::string& ordner_, const std::string& name, const std::string& inhalt,
             std::int64_t zeit = 1700000000) {
    DateiSchreiben(ordner_ + "/" + name, inhalt);
    DateiAenderungszeitSetzen(ordner_ + "/" + name, zeit);
  }
  test::PlattformRahmen r;
  test::TempOrdner ordner;
};

TEST_F(JournalTest, FoldersUnderTheProgramFolder) {
  EXPECT_EQ(JournalordnerNotizen, ordner.ordner + "/tmp/ideen");
  EXPECT_EQ(JournalordnerLiteratur, ordner.ordner + "/tmp/literatur");
  EXPECT_TRUE(OrdnerExistiert(JournalordnerNotizen));
  EXPECT_TRUE(OrdnerExistiert(JournalordnerLiteratur));
  JournalordnerAnlegen();  // existing folders are fine
  EXPECT_TRUE(OrdnerExistiert(JournalordnerLiteratur));

  // Writing and the clean-up after a save, which removes the journal files of the folder.
  EXPECT_TRUE(JournalSchreiben(JournalordnerNotizen, "A", "1", "eins"));
  EXPECT_TRUE(JournalSchreiben(JournalordnerNotizen, "A", "1", "zwei"));
  EXPECT_FALSE(JournalSchreiben(JournalordnerNotizen, "A", "x", "drei"));
  EXPECT_EQ(DateiLesen(JournalordnerNotizen + "/A.1").value(), "zwei\r\n");
  Datei(JournalordnerNotizen, "Thumbs.db", "x");
  Datei(JournalordnerLiteratur, "B.2", "y");
  JournalLeeren(JournalordnerNotizen);
  EXPECT_EQ(DateienImOrdner(JournalordnerNotizen), std::vector<std::string>{"Thumbs.db"});  // not a journal
  EXPECT_EQ(DateienImOrdner(JournalordnerLiteratur), std::vector<std::string>{"B.2"});

  // Without a program folder there are no journal folders, and no journal is written anywhere.
  Programmpfad.clear();
  JournalordnerSetzen();
  EXPECT_EQ(JournalordnerNotizen, "");
  EXPECT_THROW(JournalSchreiben(JournalordnerNotizen, "A", "1", "x"), Fehler);
}

TEST_F(JournalTest, AFolderOrJournalThatIsASymlinkIsNeitherReadNorEmptied) {
  namespace fs = std::filesystem;
  // Files beside the program that a clean-up through a link would reach.
  DateiSchreiben(ordner.pfad("ideen.xml"), "db");
  DateiSchreiben(ordner.pfad("Fremd.17"), "fremd\r\n");
  fs::remove(JournalordnerNotizen);
  fs::create_directory_symlink("..", JournalordnerNotizen);
  EXPECT_FALSE(JournalordnerGueltig(JournalordnerNotizen));
  PruefeAbsturzClick();
  EXPECT_EQ(Notizen(51, notiz::inhalt), "alter Text");  // "Fremd.17" was not merged
  JournalLeeren(JournalordnerNotizen);
  EXPECT_EQ(DateiLesen(ordner.pfad("ideen.xml")).value(), "db");
  EXPECT_EQ(DateiLesen(ordner.pfad("Fremd.17")).value(), "fremd\r\n");

  // A journal file that is a symlink: not merged, not deleted, its target untouched.
  fs::create_symlink("../../Fremd.17", JournalordnerLiteratur + "/Link.1");
  Literatur(1, lit::Id) = "1";
  Literatur(1, lit::Anmerkung) = "gespeichert";
  PruefeAbsturzClick();
  EXPECT_EQ(Literatur(1, lit::Anmerkung), "gespeichert");
  JournalLeeren(JournalordnerLiteratur);
  EXPECT_TRUE(fs::is_symlink(JournalordnerLiteratur + "/Link.1"));
  EXPECT_EQ(DateiLesen(ordner.pfad("Fremd.17")).value(), "fremd\r\n");

  // "tmp" itself a symlink: neither folder counts.
  fs::remove(JournalordnerNotizen);
  fs::rename(ordner.pfad("tmp"), ordner.pfad("anderswo"));
  fs::create_directory_symlink("anderswo", ordner.pfad("tmp"));
  EXPECT_FALSE(JournalordnerGueltig(JournalordnerLiteratur));
}

TEST_F(JournalTest, IdsAreComparedAsNumbersWithoutLeadingZeros) {
  Datei(JournalordnerNotizen, "Kapitel .007", "aus der Sicherung\r\n");
  Notiz(60, "0012", "Alt", "alt");  // an id stored with leading zeros
  Datei(JournalordnerNotizen, "Alt.12", "neu\r\n");
  Datei(JournalordnerNotizen, "Zu gross.99999999999", "oben\r\n");
  PruefeAbsturzClick();
  EXPECT_EQ(Notizen(51, notiz::inhalt), "alter Text");  // note 17 untouched
  const int sieben = NotizIndexZuId("7");
  ASSERT_GT(sieben, 0);  // "007" is note 7, written without zeros
  EXPECT_EQ(Notizen(sieben, notiz::inhalt), "aus der Sicherung");
  EXPECT_EQ(NotizIndexZuId("007"), 0);
  EXPECT_EQ(Notizen(60, notiz::inhalt), "neu");
  // An id out of range is damage, not a record: it would leave no id for a new note.
  EXPECT_EQ(NotizIndexZuId("2147483647"), 0);
  EXPECT_EQ(MaxNotizId, 7);
  // The next start merges the same files into the same rows: no second record.
  int belegt = AnzahlDatensaetze("daten");
  PruefeAbsturzClick();
  EXPECT_EQ(AnzahlDatensaetze("daten"), belegt);
}

TEST_F(JournalTest, LeftoverTemporaryJournalFilesAreRemoved) {
  Datei(JournalordnerNotizen, "Kapitel .17", "x\r\n");
  Datei(JournalordnerNotizen, "Kapitel .17.tmp-a1B2c3", "hal");
  Datei(JournalordnerLiteratur, "Quelle.4.tmp-ZZZZZZ", "hal");
  Datei(JournalordnerLiteratur, "notizen.txt.tmp-a1B2c3", "fremd");
  JournalTempDateienEntfernen();
  EXPECT_EQ(DateienImOrdner(JournalordnerNotizen), std::vector<std::string>{"Kapitel .17"});
  EXPECT_EQ(DateienImOrdner(JournalordnerLiteratur), std::vector<std::string>{"notizen.txt.tmp-a1B2c3"});
}

TEST_F(JournalTest, ChangedNoteComesBackExactly) {
  Datei(JournalordnerNotizen, "Kapitel .17", "neu\r\nzweite Zeile\r\n");
  PruefeAbsturzClick();
  EXPECT_EQ(Notizen(51, notiz::inhalt), "neu\r\nzweite Zeile");  // without the added CR LF
  EXPECT_EQ(Notizen(51, notiz::titel), "Kapitel 3");             // digits of the title kept
  EXPECT_TRUE(NotizenGeaendert);
  EXPECT_FALSE(LiteraturGeaendert);
  EXPECT_GE(r.p.pumpen, 2);
  // The recovery deletes nothing.
  EXPECT_EQ(DateienImOrdner(JournalordnerNotizen), std::vector<std::string>{"Kapitel .17"});

  // The same text again: nothing changes.
  NotizenGeaendert = false;
  PruefeAbsturzClick();
  EXPECT_EQ(Notizen(51, notiz::inhalt), "neu\r\nzweite Zeile");
  EXPECT_FALSE(NotizenGeaendert);
}

// A save of another instance looks at a journal and deletes it while it holds the journal folder's
// lock: a commit of this run under the same name must not replace the file in between.
TEST_F(JournalTest, AJournalIsPutInPlaceOnlyUnderTheFoldersLock) {
  std::vector<std::string> frei;
  int geschrieben = 0;
  SchreibFehlerSimulieren = [&](const std::string& pfad) {
    ++geschrieben;
    const int fd = ::open(JournalordnerNotizen.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0) frei.push_back(pfad);
    if (fd >= 0) ::close(fd);
    return false;
  };
  EXPECT_TRUE(JournalSchreiben(JournalordnerNotizen, "Kapitel 3", "17", "neu"));
  SchreibFehlerSimulieren = nullptr;
  EXPECT_EQ(geschrieben, 1);
  EXPECT_TRUE(frei.empty()) << frei.front();
  EXPECT_EQ(DateiLesen(JournalordnerNotizen + "/Kapitel .17"), "neu\r\n");
  // Once written, the lock is free again.
  const int fd = ::open(JournalordnerNotizen.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  EXPECT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
  ::close(fd);
}

TEST_F(JournalTest, LineEndsOfAnyKindComeBackAsCrLf) {
  Datei(JournalordnerNotizen, "Kapitel .17", "a\nb\rc\r\n\r\n");
  PruefeAbsturzClick();
  EXPECT_EQ(Notizen(51, notiz::inhalt), "a\r\nb\r\nc\r\n");
}

TEST_F(JournalTest, TitlesWithDigitsAndCutNamesAreKept) {
  struct Fall {
    const char* gespeichert;
    const char* erwartet;
  };
  const std::string lang = "Ein sehr langer Titel " + std::string(300, 'x');
  const Fall faelle[] = {
      {"Kapitel 3", "Kapitel 3"},
      {"\xC3\x9C"
       "bung 1",
       "\xC3\x9C"
       "bung 1"},
      {"1. Einleitung", "1. Einleitung"},
      {"Kapitel 3 Teil 2", "Kapitel 3 Teil 2"},
      {"2024", "2024"},
      {"Teil (2), Abschnitt", "Teil (2), Abschnitt"},
      {lang.c_str(), lang.c_str()},  // the name holds a cut form of it
      {"Ganz anders", nullptr},      // the title was changed: the journal's title wins
  };
  for (const Fall& f : faelle) {
    JournalLeeren(JournalordnerNotizen);
    Notiz(51, "17", "alter Titel", "alter Text");
    // The title as the commit names the file.
    Notizen(51, notiz::titel) = f.gespeichert;
    JournalSchreiben(JournalordnerNotizen, f.gespeichert, "17", "neu");
    if (!f.erwartet) {
      Notizen(51, notiz::titel) = "Kapitel 3";  // the loaded, older title
    }
    NotizenGeaendert = false;
    PruefeAbsturzClick();
    EXPECT_EQ(Notizen(51, notiz::titel), f.erwartet ? f.erwartet : "Ganz anders") << f.gespeichert;
    EXPECT_EQ(Notizen(51, notiz::inhalt), "neu");
    EXPECT_TRUE(NotizenGeaendert);
  }
}

TEST_F(JournalTest, SeveralJournalsOfOneRecordNewestLast) {
  // The note was called "Zebra", committed, renamed to "Apfel" and committed again. The name
  // order would apply the newer file first; the modification times decide.
  Notiz(51, "17", "Zebra", "gespeichert");
  Datei(JournalordnerNotizen, "Zebra.17", "erster Stand\r\n", 1700000000);
  Datei(JournalordnerNotizen, "Apfel.17", "zweiter Stand\r\n", 1700000100);
  PruefeAbsturzClick();
  EXPECT_EQ(Notizen(51, notiz::titel), "Apfel");
  EXPECT_EQ(Notizen(51, notiz::inhalt), "zweiter Stand");

  // The other way round: the newest text wins again.
  Notiz(51, "17", "Zebra", "gespeichert");
  DateiAenderungszeitSetzen(JournalordnerNotizen + "/Zebra.17", 1700000200);
  PruefeAbsturzClick();
  EXPECT_EQ(Notizen(51, notiz::inhalt), "erster Stand");
}

TEST_F(JournalTest, StrayFilesAreIgnored) {
  for (const char* name :
       {"Thumbs.db", ".DS_Store", "desktop.ini", "Kapitel .17.tmp-AbC123", "Kapitel .17~", ".sync", "x.99 (Konflikt)"})
    Datei(JournalordnerNotizen, name, "fremd\r\n");
  Datei(JournalordnerLiteratur, "Thumbs.db", "fremd\r\n");
  OrdnerAnlegen(JournalordnerNotizen + "/Unterordner.5");  // no subfolders
  PruefeAbsturzClick();
  EXPECT_EQ(Notizen(51, notiz::inhalt), "alter Text");
  EXPECT_FALSE(NotizenGeaendert);
  EXPECT_FALSE(LiteraturGeaendert);
  EXPECT_EQ(AnzahlDatensaetze("daten"), 1);
  EXPECT_EQ(AnzahlDatensaetze("literatur"), 0);
  EXPECT_EQ(DateienImOrdner(JournalordnerNotizen).size(), 7u);  // nothing deleted
}

TEST_F(JournalTest, NewSourceIsAddedWithoutAuthor) {
  // Sources 1 to 100 were loaded; the cache of the highest id is not computed yet.
  Literatur(1, lit::Id) = "100";
  Literatur(1, lit::Titel) = "Vorhanden";
  MaxLiteraturId = 0;
  Datei(JournalordnerLiteratur, "Neue Quelle.45", "Notiz zur Quelle\r\n");
  PruefeAbsturzClick();

  // The highest free row from the capacity downwards.
  const int z = LiteraturIndexZuId("45");
  ASSERT_EQ(z, 1000);
  EXPECT_EQ(Literatur(z, lit::Titel), "Neue Quelle");
  EXPECT_EQ(Literatur(z, lit::Anmerkung), "Notiz zur Quelle");
  EXPECT_EQ(Literatur(z, lit::Autor), "o.V.");
  EXPECT_EQ(Literatur(z, lit::Erstautor), "o.V.");
  EXPECT_EQ(Literatur(z, lit::Jahr), "2026");
  EXPECT_EQ(Literatur(z, lit::Bearbeitung), "202612151030");
  EXPECT_EQ(Literatur(z, lit::erstellt), "202612151030");
  EXPECT_TRUE(LiteraturGeaendert);  // so that it reaches literatur.xml at the next save
  EXPECT_FALSE(NotizenGeaendert);
  // The next new source gets an id above every id in use, not only above 45.
  EXPECT_EQ(HoechsteId("literatur"), 100);
  NaechsteId("literatur");
  EXPECT_EQ(HoechsteId("literatur"), 101);

  // An id above the table's highest raises it.
  Datei(JournalordnerLiteratur, ".200", "ohne Titel\r\n");
  PruefeAbsturzClick();
  EXPECT_EQ(Literatur(999, lit::Id), "200");
  EXPECT_EQ(Literatur(999, lit::Titel), "200");  // a name without letters gives the id as title
  EXPECT_EQ(HoechsteId("literatur"), 200);
}

TEST_F(JournalTest, KnownSourceKeepsItsTitle) {
  Literatur(3, lit::Id) = "7";
  Literatur(3, lit::Titel) = "Gespeicherter Titel";
  Literatur(3, lit::Anmerkung) = "alt";
  Literatur(4, lit::Id) = "8";
  Datei(JournalordnerLiteratur, "Anderer Titel.7", "neu\r\n");
  Datei(JournalordnerLiteratur, "Titel aus der Datei.8", "\r\n");
  PruefeAbsturzClick();
  EXPECT_EQ(Literatur(3, lit::Titel), "Gespeicherter Titel");
  EXPECT_EQ(Literatur(3, lit::Anmerkung), "neu");
  EXPECT_EQ(Literatur(4, lit::Titel), "Titel aus der Datei");  // an empty title is filled
  EXPECT_EQ(Literatur(4, lit::Anmerkung), "");
  EXPECT_TRUE(LiteraturGeaendert);
}

TEST_F(JournalTest, NewNoteAndAFullTable) {
  MaxNotizId = 17;
  Datei(JournalordnerNotizen, "Neue Notiz.30", "Inhalt\r\n");
  PruefeAbsturzClick();
  int z = NotizIndexZuId("30");
  EXPECT_EQ(z, 1000);
  EXPECT_EQ(Notizen(z, notiz::titel), "Neue Notiz");
  EXPECT_EQ(Notizen(z, notiz::inhalt), "Inhalt");
  EXPECT_EQ(Notizen(z, notiz::datum), "202612151030");
  EXPECT_EQ(Notizen(z, notiz::erstellt), "202612151030");
  EXPECT_EQ(MaxNotizId, 30);
  EXPECT_TRUE(NotizenGeaendert);

  // No free row left: the tables grow instead of overwriting a record.
  JournalLeeren(JournalordnerNotizen);
  for (int k = 1; k <= 1000; ++k)
    if (Notizen.frei(k)) Notiz(k, std::to_string(1000 + k), "B", "b");
  Datei(JournalordnerNotizen, "Noch eine.5000", "x\r\n");
  PruefeAbsturzClick();
  EXPECT_EQ(Kapazitaet, 2000);
  z = NotizIndexZuId("5000");
  EXPECT_GT(z, 1000);
  EXPECT_EQ(Notizen(z, notiz::inhalt), "x");
  EXPECT_EQ(Notizen(51, notiz::inhalt), "alter Text");
  EXPECT_EQ(AnzahlDatensaetze("daten"), 1001);
}

TEST_F(JournalTest, CommittedTextSurvivesRepeatedCrashesUnchanged) {
  // Commit, crash, recover, and again: the text does not grow by a line each time.
  Modus = Tabellenart::Literatur;
  Literatur(1, lit::Id) = "3";
  Literatur(1, lit::Titel) = "Quelle";
  Literatur(1, lit::Anmerkung) = "gespeichert";
  AktLiteratur = 1;
  AktLiteraturId = "3";
  DatensatzSichern({"Zeile\n\nEnde\n", true});
  const int zeile = AktLiteratur;
  const std::string committed = Literatur(zeile, lit::Anmerkung);
  ASSERT_EQ(committed, "Zeile\r\n\r\nEnde\r\n");
  for (int absturz = 0; absturz < 3; ++absturz) {
    Literatur(zeile, lit::Anmerkung) = "gespeichert";  // what the database file still holds
    PruefeAbsturzClick();
    EXPECT_EQ(Literatur(zeile, lit::Anmerkung), committed) << absturz;
  }
}

// --- end to end on a data folder -----------------------------------------------------------

// What start-up does with the data folder: fresh tables, both databases, then the journals.
void Starten() {
  TabellenZuruecksetzen();
  LiteraturDateiZuruecksetzen();
  NotizDateiZuruecksetzen();
  TabellenEinrichten(1000);
  JournalordnerAnlegen();
  LiteraturDatei = Datenpfad + "literatur.xml";
  IdeenDatei = Datenpfad + "ideen.xml";
  NotizenLaden();
  LiteraturLaden("literatur", LiteraturDatei);
  PruefeAbsturzClick();
  SuchtexteAufbauen(Kapazitaet);
}

TEST(AbsturzEndeZuEnde, CommittedEditsComeBackAndTheNextSaveKeepsThem) {
  test::Datenordner d;
  JournalordnerSetzen();
  d.p.uhr = {2026, 12, 15, 10, 30, 0, 0};

  // The saved state: two notes and one source.
  Notizen(51, notiz::nummer) = "17";
  Notizen(51, notiz::titel) = "Kapitel 3";
  Notizen(51, notiz::inhalt) = "alter Text";
  Notizen(51, notiz::datum) = "202401011200";
  Notizen(52, notiz::nummer) = "18";
  Notizen(52, notiz::titel) = "Andere";
  Notizen(52, notiz::inhalt) = "bleibt nicht";
  Notizen(52, notiz::datum) = "202401011200";
  Notizen(53, notiz::nummer) = "19";
  Notizen(53, notiz::titel) = "Unberührt";
  Notizen(53, notiz::inhalt) = "unberührt";
  Notizen(53, notiz::datum) = "202401011200";
  MaxNotizId = 19;
  Literatur(1, lit::Id) = "44";
  Literatur(1, lit::Titel) = "Alte Quelle";
  Literatur(1, lit::Autor) = "Rand, Ilse";
  Literatur(1, lit::Anmerkung) = "gespeichert";
  NotizenGeaendert = LiteraturGeaendert = true;
  IdeenSpeichernClick();
  ASSERT_TRUE(LiteraturSpeichern());
  ASSERT_TRUE(DateienImOrdner(d.journalNotizen()).empty());

  // The session: edits are committed, nothing is saved, then the program crashes.
  Modus = Tabellenart::Notizen;
  AktNotiz = 51;
  AktNotizId = "17";
  DatensatzSichern({"neuer Text\nzweite Zeile", true});
  AktNotiz = 52;
  AktNotizId = "18";
  DatensatzSichern({"Zwischenstand", true});
  Notizen(52, notiz::titel) = "Umbenannt 2";  // renamed, then committed again
  DatensatzSichern({"Endstand", true}, true);
  // The rename's journal replaces this run's journal under the old name.
  EXPECT_FALSE(DateiExistiert(d.journalNotizen() + "/Andere.18"));
  // One left by an earlier run under the old name is merged first.
  d.schreiben("tmp/ideen/Andere.18", "Zwischenstand\r\n");
  DateiAenderungszeitSetzen(d.journalNotizen() + "/Andere.18", 1700000000);
  DateiAenderungszeitSetzen(d.journalNotizen() + "/Umbenannt .18", 1700000060);
  Modus = Tabellenart::Literatur;
  NaechsteId("literatur");
  ASSERT_EQ(HoechsteId("literatur"), 45);
  AktLiteratur = PlatzFuerNeuenDatensatz(Tabellenart::Literatur);
  AktLiteraturId = "45";
  Literatur(AktLiteratur, lit::Id) = "45";
  Literatur(AktLiteratur, lit::Titel) = "Neue Quelle";
  DatensatzSichern({"Anmerkung zur neuen Quelle", true});
  d.schreiben("tmp/ideen/Thumbs.db", "fremd");
  d.schreiben("tmp/literatur/.DS_Store", "fremd");
  ASSERT_EQ(DateienImOrdner(d.journalNotizen()).size(), 4u);
  ASSERT_EQ(DateienImOrdner(d.journalLiteratur()).size(), 2u);

  // The next start, a day later.
  d.p.uhr = {2026, 12, 16, 9, 0, 0, 0};
  Starten();
  int z = NotizIndexZuId("17");
  ASSERT_GT(z, 0);
  EXPECT_EQ(Notizen(z, notiz::inhalt), "neuer Text\r\nzweite Zeile");
  EXPECT_EQ(Notizen(z, notiz::titel), "Kapitel 3");
  z = NotizIndexZuId("18");
  ASSERT_GT(z, 0);
  EXPECT_EQ(Notizen(z, notiz::inhalt), "Endstand");
  EXPECT_EQ(Notizen(z, notiz::titel), "Umbenannt");  // the name carries only the letters
  z = NotizIndexZuId("19");
  EXPECT_EQ(Notizen(z, notiz::inhalt), "unberührt ");  // as the note reader gives it, untouched
  EXPECT_EQ(Notizen(z, notiz::titel), "Unberührt");
  EXPECT_EQ(Literatur(LiteraturIndexZuId("44"), lit::Anmerkung), "gespeichert");
  z = LiteraturIndexZuId("45");
  ASSERT_GT(z, 0);
  EXPECT_EQ(Literatur(z, lit::Titel), "Neue Quelle");
  EXPECT_EQ(Literatur(z, lit::Anmerkung), "Anmerkung zur neuen Quelle");
  EXPECT_EQ(Literatur(z, lit::Autor), "o.V.");
  EXPECT_EQ(Literatur(z, lit::Erstautor), "o.V.");
  EXPECT_EQ(Literatur(z, lit::Jahr), "2026");
  EXPECT_EQ(Literatur(z, lit::Bearbeitung), "202612160900");
  EXPECT_TRUE(Enthaelt(Literatur(z, lit::Suchtext), "anmerkung zur neuen quelle"));
  EXPECT_TRUE(NotizenGeaendert);
  EXPECT_TRUE(LiteraturGeaendert);
  // A new source after the recovery gets the next free id.
  EXPECT_EQ(HoechsteId("literatur"), 45);
  // The recovery deleted nothing.
  EXPECT_EQ(DateienImOrdner(d.journalNotizen()).size(), 4u);

  // The save writes the recovered records and removes the journals; other files stay.
  IdeenSpeichernClick();
  ASSERT_TRUE(LiteraturSpeichern());
  EXPECT_EQ(DateienImOrdner(d.journalNotizen()), std::vector<std::string>{"Thumbs.db"});
  EXPECT_EQ(DateienImOrdner(d.journalLiteratur()), std::vector<std::string>{".DS_Store"});

  // A start after that finds the recovered records in the database files.
  Starten();
  EXPECT_FALSE(NotizenGeaendert);
  EXPECT_FALSE(LiteraturGeaendert);
  EXPECT_EQ(Trimmen(Notizen(NotizIndexZuId("17"), notiz::inhalt)), "neuer Text\r\nzweite Zeile");
  EXPECT_EQ(Trimmen(Notizen(NotizIndexZuId("18"), notiz::inhalt)), "Endstand");
  z = LiteraturIndexZuId("45");
  ASSERT_GT(z, 0);
  EXPECT_EQ(Literatur(z, lit::Anmerkung), "Anmerkung zur neuen Quelle");
  EXPECT_EQ(Literatur(z, lit::Autor), "o.V.");
  EXPECT_EQ(AnzahlDatensaetze("literatur"), 2);
  EXPECT_EQ(AnzahlDatensaetze("daten"), 3);
}

}  // namespace
}  // namespace zt
