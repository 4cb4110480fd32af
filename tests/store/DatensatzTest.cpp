#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "store/Dateien.h"
#include "store/Datensatz.h"
#include "store/Journal.h"
#include "store/Meldungen.h"
#include "store/Pfade.h"
#include "store/Suchtext.h"
#include "store/Tabellen.h"
#include "store/Zuruecksetzen.h"
#include "support/TempOrdner.h"
#include "support/TestPlattform.h"

namespace zt {
namespace {

class DatensatzTest : public ::testing::Test {
 protected:
  void SetUp() override {
    NotizZeigen("alter Text");
    EditorGeaendert = true;
  }
  // A fresh program showing note 17 (row 51) with `text`.
  void NotizZeigen(const std::string& text) {
    ProgrammZuruecksetzen();
    Programmpfad = ordner.ordner + "/";
    JournalordnerAnlegen();
    TabellenEinrichten(3000);
    Notiz(51, "17", "Kapitel 3", text);
    Modus = Tabellenart::Notizen;
    AktNotiz = 51;
    AktNotizId = "17";
  }
  void TearDown() override { ProgrammZuruecksetzen(); }
  static void Notiz(int r, const std::string& id, const std::string& titel, const std::string& text) {
    Notizen(r, notiz::nummer) = id;
    Notizen(r, notiz::titel) = titel;
    Notizen(r, notiz::inhalt) = text;
    Notizen(r, notiz::erstellt) = "202001010000";
    Notizen(r, notiz::datum) = "202001010000";
    Notizen(r, notiz::bearbeitungen) = "4";
  }
  std::string Journal(const std::string& ordner, const std::string& name) {
    return DateiLesen(ordner + "/" + name).value_or("<fehlt>");
  }
  test::PlattformRahmen r;
  test::TempOrdner ordner;
};

TEST_F(DatensatzTest, CommitStoresTextStampSearchTextAndJournal) {
  r.p.uhr = {2026, 12, 15, 10, 30, 0, 0};
  DatensatzSichern({"Zeile eins\nZeile zwei", true});

  // Row 51 lies more than 1000 rows below the capacity: the note moves to the highest free row.
  ASSERT_EQ(AktNotiz, 2999);
  EXPECT_TRUE(Notizen.frei(51));
  for (int c = 1; c < notiz::Spalten; ++c) EXPECT_EQ(Notizen(51, c), "") << c;
  EXPECT_EQ(Notizen(2999, notiz::nummer), "17");
  EXPECT_EQ(Notizen(2999, notiz::titel), "Kapitel 3");
  EXPECT_EQ(Notizen(2999, notiz::erstellt), "202001010000");
  EXPECT_EQ(Notizen(2999, notiz::bearbeitungen), "4");  // the commit does not count the edit
  EXPECT_EQ(Notizen(2999, notiz::inhalt), "Zeile eins\r\nZeile zwei");
  EXPECT_EQ(Notizen(2999, notiz::datum), "202612151030");
  EXPECT_EQ(Notizen(2999, notiz::Suchtext), SuchtextBilden("Kapitel 3 Zeile eins\r\nZeile zwei "));
  EXPECT_EQ(ErsteGeaenderteNotiz, 2999);
  EXPECT_TRUE(NotizenUnsortiert);
  EXPECT_FALSE(EditorGeaendert);
  EXPECT_FALSE(NotizenGeaendert);  // typing set it, not the commit
  EXPECT_FALSE(LiteraturUnsortiert);

  // The journal: letters and blanks of the title, ".", the id; the text followed by CR LF.
  EXPECT_EQ(DateienImOrdner(JournalordnerNotizen), std::vector<std::string>{"Kapitel .17"});
  EXPECT_EQ(Journal(JournalordnerNotizen, "Kapitel .17"), "Zeile eins\r\nZeile zwei\r\n");
  EXPECT_TRUE(DateienImOrdner(JournalordnerLiteratur).empty());

  // A second commit leaves the note where it is (3000 - 2999 is not above 1000) and
  // replaces its journal.
  r.p.uhr.minute = 45;
  DatensatzSichern({"neu", true});
  EXPECT_EQ(AktNotiz, 2999);
  EXPECT_EQ(Notizen(2999, notiz::inhalt), "neu");
  EXPECT_EQ(Notizen(2999, notiz::datum), "202612151045");
  EXPECT_EQ(Journal(JournalordnerNotizen, "Kapitel .17"), "neu\r\n");
}

TEST_F(DatensatzTest, MovesOnlyUpIntoTheHighestFreeRow) {
  struct Fall {
    int zeile;
    std::vector<int> belegt;  // used rows besides the note
    int erwartet;
  };
  const Fall faelle[] = {
      {51, {}, 2999},     {51, {2999, 2998}, 2997},  // the highest free row below the occupied ones
      {51, {3000}, 2999},                            // row Kapazitaet is never a target
      {2000, {}, 2000},                              // exactly 1000 below the capacity: stays
      {1999, {}, 2999},
  };
  for (const Fall& f : faelle) {
    TabellenEinrichten(3000);
    Notiz(f.zeile, "17", "T", "x");
    for (int b : f.belegt) Notiz(b, std::to_string(1000 + b), "B", "b");
    AktNotiz = f.zeile;
    DatensatzSichern({"y", true});
    EXPECT_EQ(AktNotiz, f.erwartet) << f.zeile;
    EXPECT_EQ(Notizen(f.erwartet, notiz::nummer), "17");
    EXPECT_EQ(Notizen(f.erwartet, notiz::inhalt), "y");
    for (int b : f.belegt) EXPECT_EQ(Notizen(b, notiz::inhalt), "b") << b;  // no record overwritten
  }

  // Every row above the note is used: the note stays in its row although rows below are free.
  TabellenEinrichten(3000);
  for (int z = 101; z <= 3000; ++z) Notiz(z, std::to_string(z), "B", "b");
  Notiz(100, "17", "T", "x");
  AktNotiz = 100;
  DatensatzSichern({"y", true});
  EXPECT_EQ(AktNotiz, 100);
  EXPECT_EQ(Notizen(100, notiz::inhalt), "y");
  EXPECT_TRUE(Notizen.frei(99));
}

TEST_F(DatensatzTest, LowestChangedRowOnlyFalls) {
  Notiz(2500, "25", "A", "a");
  Notiz(2600, "26", "B", "b");
  AktNotiz = 2600;
  AktNotizId = "26";
  DatensatzSichern({"b2", true});
  EXPECT_EQ(ErsteGeaenderteNotiz, 2600);
  AktNotiz = 2500;
  AktNotizId = "25";
  DatensatzSichern({"a2", true});
  EXPECT_EQ(ErsteGeaenderteNotiz, 2500);
  AktNotiz = 2600;
  AktNotizId = "26";
  DatensatzSichern({"b3", true});
  EXPECT_EQ(ErsteGeaenderteNotiz, 2500);
}

TEST_F(DatensatzTest, SourceCommitMovesAllColumns) {
  Modus = Tabellenart::Literatur;
  AktLiteratur = 5;
  AktLiteraturId = "45";
  for (int c = 1; c <= 26; ++c) Literatur(5, c) = "s" + std::to_string(c);
  Literatur(5, lit::Id) = "45";
  Literatur(5, lit::Titel) = "Die Welt, 2. Aufl.";
  DatensatzSichern({"Anmerkung\n", true});

  ASSERT_EQ(AktLiteratur, 2999);
  EXPECT_TRUE(Literatur.frei(5));
  for (int c = 1; c <= 26; ++c) EXPECT_EQ(Literatur(5, c), "") << c;
  EXPECT_EQ(Literatur(2999, lit::Id), "45");
  EXPECT_EQ(Literatur(2999, lit::Autor), "s9");
  EXPECT_EQ(Literatur(2999, lit::Vollzitat), "s26");
  EXPECT_EQ(Literatur(2999, lit::Anmerkung), "Anmerkung\r\n");
  EXPECT_EQ(Literatur(2999, lit::Bearbeitung), "202612151030");
  std::string quelltext;
  for (int c = 1; c <= 26; ++c)
    if (c != lit::Suchtext) quelltext += Literatur(2999, c);
  EXPECT_EQ(Literatur(2999, lit::Suchtext), SuchtextBilden(quelltext));
  EXPECT_EQ(ErsteGeaenderteLit, 2999);
  EXPECT_TRUE(LiteraturUnsortiert);
  EXPECT_FALSE(NotizenUnsortiert);
  EXPECT_FALSE(LiteraturGeaendert);
  EXPECT_EQ(ErsteGeaenderteNotiz, 3000);
  EXPECT_EQ(Notizen(51, notiz::inhalt), "alter Text");
  EXPECT_EQ(DateienImOrdner(JournalordnerLiteratur), std::vector<std::string>{"Die Welt  Aufl.45"});
  EXPECT_EQ(Journal(JournalordnerLiteratur, "Die Welt  Aufl.45"), "Anmerkung\r\n\r\n");
  EXPECT_TRUE(DateienImOrdner(JournalordnerNotizen).empty());
}

TEST_F(DatensatzTest, LineEndsBecomeCrLf) {
  DatensatzSichern({"a\nb\r\nc\rd\n\n", true});
  EXPECT_EQ(Notizen(AktNotiz, notiz::inhalt), "a\r\nb\r\nc\r\nd\r\n\r\n");
}

TEST(MitCrLfTest, StoredFormAndItsComparisonAgree) {
  const std::vector<std::pair<std::string, std::string>> faelle = {
      {"", ""},
      {"abc", "abc"},
      {"a\nb\r\nc\rd\n\n", "a\r\nb\r\nc\r\nd\r\n\r\n"},
      {"\r", "\r\n"},
      {"\r\r\n\n", "\r\n\r\n\r\n"},
      {"\n\r", "\r\n\r\n"},
      {"ä\nö", "ä\r\nö"},
  };
  for (const auto& [roh, gespeichert] : faelle) {
    EXPECT_EQ(MitCrLf(roh), gespeichert) << roh;
    EXPECT_TRUE(GleichMitCrLf(roh, gespeichert)) << roh;
  }
  // Differences anywhere: a byte, a line end, a missing or an extra end.
  const std::vector<std::pair<std::string, std::string>> ungleich = {
      {"abc", "abd"},   {"abc", "ab"},     {"ab", "abc"},     {"a\nb", "a\nb"},
      {"a\nb", "a\rb"}, {"a\nb", "a\r\n"}, {"a\n", "a\r\nb"}, {"a\r\nb", "a\r\n\r\nb"},
      {"", "\r\n"},     {"\n", ""},        {"a\n", "a\r"},
  };
  for (const auto& [roh, anders] : ungleich) {
    EXPECT_NE(MitCrLf(roh), anders) << roh;
    EXPECT_FALSE(GleichMitCrLf(roh, anders)) << roh << " / " << anders;
  }
}

TEST_F(DatensatzTest, ShownRecordLeftAsItWasGetsNoStampAndNoJournal) {
  Notizen(AktNotiz, notiz::inhalt) = "eins\r\nzwei\r\n";
  const std::string stempel = Notizen(AktNotiz, notiz::datum);
  DatensatzGezeigt();
  DatensatzSichern({"eins\nzwei\n", true});
  EXPECT_EQ(Notizen(AktNotiz, notiz::datum), stempel);
  EXPECT_TRUE(DateienImOrdner(JournalordnerNotizen).empty());
  // One line end more is a change.
  DatensatzSichern({"eins\nzwei\n\n", true});
  EXPECT_EQ(Notizen(AktNotiz, notiz::inhalt), "eins\r\nzwei\r\n\r\n");
  EXPECT_EQ(DateienImOrdner(JournalordnerNotizen).size(), 1U);
}

TEST_F(DatensatzTest, ATextChangedInTheTableSinceItWasShownIsAChange) {
  // A marker swapped in the table keeps the size; the editor shows the new or still the old text.
  for (const char* editor : {"a #tag# b", "a #pin# b"}) {
    NotizZeigen("a #pin# b");
    DatensatzGezeigt();
    Notizen(AktNotiz, notiz::inhalt) = "a #tag# b";
    DatensatzSichern({editor, true});
    EXPECT_EQ(Notizen(AktNotiz, notiz::inhalt), editor);
    EXPECT_NE(Notizen(AktNotiz, notiz::datum), "202001010000") << editor;
    EXPECT_EQ(DateienImOrdner(JournalordnerNotizen).size(), 1U) << editor;
    DateienImOrdnerLoeschen(JournalordnerNotizen);
  }
}

TEST_F(DatensatzTest, NothingHappensWithoutText) {
  // Both editors empty: no stamp, no journal, the row keeps its text, the editor stays dirty.
  DatensatzSichern({"", true});
  EXPECT_EQ(AktNotiz, 51);
  EXPECT_EQ(Notizen(51, notiz::inhalt), "alter Text");
  EXPECT_EQ(Notizen(51, notiz::datum), "202001010000");
  EXPECT_TRUE(EditorGeaendert);
  EXPECT_FALSE(NotizenUnsortiert);
  EXPECT_TRUE(DateienImOrdner(JournalordnerNotizen).empty());

  // No record in the shown row (deleted, or none shown): nothing is written there.
  AktNotiz = 60;
  DatensatzSichern({"Text", true});
  EXPECT_TRUE(Notizen.frei(60));
  EXPECT_EQ(Notizen(60, notiz::inhalt), "");
  AktNotiz = 0;
  DatensatzSichern({"Text", true});
  AktNotiz = 5000;
  DatensatzSichern({"Text", true});
  EXPECT_TRUE(DateienImOrdner(JournalordnerNotizen).empty());
  EXPECT_TRUE(EditorGeaendert);
}

TEST_F(DatensatzTest, EditorHookOfTheMainWindow) {
  DatensatzSichern();  // no hook: no editor to read
  EXPECT_EQ(Notizen(51, notiz::inhalt), "alter Text");
  int abfragen = 0;
  EditorAbfragen = [&] {
    ++abfragen;
    return EditorStand{"aus dem Fenster", true};
  };
  DatensatzSichern();
  EXPECT_EQ(abfragen, 1);
  EXPECT_EQ(Notizen(AktNotiz, notiz::inhalt), "aus dem Fenster");
}

TEST_F(DatensatzTest, JournalNamesComeOnlyFromCheckedParts) {
  // Title characters that could leave the folder are dropped with all other non-letters.
  Notizen(51, notiz::titel) = "../../etc/passwd 2";
  DatensatzSichern({"x", true});
  EXPECT_EQ(DateienImOrdner(JournalordnerNotizen), std::vector<std::string>{"etcpasswd .17"});

  // An id that is not made of digits gets no journal; the table is still committed.
  for (const char* id : {"../5", "5/..", "", "12a", "-3"}) {
    JournalLeeren(JournalordnerNotizen);
    AktNotizId = id;
    EditorGeaendert = true;
    DatensatzSichern({std::string("Text ") + id, true});
    EXPECT_EQ(Notizen(AktNotiz, notiz::inhalt), std::string("Text ") + id);
    EXPECT_FALSE(EditorGeaendert);
    EXPECT_TRUE(DateienImOrdner(JournalordnerNotizen).empty()) << id;
    EXPECT_TRUE(DateienImOrdner(ordner.ordner + "/tmp").size() == 0) << id;
  }

  // The letter part is cut to 200 bytes.
  AktNotizId = "17";
  JournalLeeren(JournalordnerNotizen);
  Notizen(AktNotiz, notiz::titel) = std::string(300, 'a');
  DatensatzSichern({"lang", true});
  EXPECT_EQ(DateienImOrdner(JournalordnerNotizen), std::vector<std::string>{std::string(200, 'a') + ".17"});
}

TEST_F(DatensatzTest, FailedJournalWriteKeepsTheTableChange) {
  SchreibFehlerSimulieren = [](const std::string&) { return true; };
  EXPECT_THROW(DatensatzSichern({"gerettet", true}), Fehler);
  EXPECT_EQ(Notizen(AktNotiz, notiz::inhalt), "gerettet");
  EXPECT_EQ(Notizen(AktNotiz, notiz::datum), "202612151030");
  EXPECT_TRUE(NotizenUnsortiert);
  EXPECT_TRUE(EditorGeaendert);            // the last step did not run
  EXPECT_FALSE(r.p.schlafzeiten.empty());  // one retry after the wait
  EXPECT_TRUE(DateienImOrdner(JournalordnerNotizen).empty());

  // A failure that passes: the retry writes the journal.
  int versuche = 0;
  SchreibFehlerSimulieren = [&](const std::string&) { return ++versuche == 1; };
  DatensatzSichern({"zweiter Versuch", true});
  EXPECT_EQ(versuche, 2);
  EXPECT_FALSE(EditorGeaendert);
  EXPECT_EQ(Journal(JournalordnerNotizen, "Kapitel .17"), "zweiter Versuch\r\n");
}

// --- sorting -------------------------------------------------------------------------------

class DatenbankSortierenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TabellenZuruecksetzen();
    TabellenEinrichten(100);
    r.p.titel = "Zettora";
  }
  void TearDown() override { TabellenZuruecksetzen(); }
  static void Notiz(int z, const std::string& id, const std::string& stempel) {
    Notizen(z, notiz::nummer) = id;
    Notizen(z, notiz::titel) = "Titel " + id;
    Notizen(z, notiz::inhalt) = "Text " + id;
    Notizen(z, notiz::datum) = stempel;
    Notizen(z, notiz::Cursorposition) = id;
  }
  test::PlattformRahmen r;
};

TEST_F(DatenbankSortierenTest, ExampleWithAFreeRowAndWholeRows) {
  Notiz(5, "9", "202612151030");  // below the first row: untouched
  Notiz(10, "1", "202401011200");
  Notiz(11, "2", "190001010101");
  Notiz(13, "3", "202312241800");
  DatenbankSortieren("notizen", 10);
  EXPECT_EQ(Notizen(10, notiz::datum), "190001010101");
  EXPECT_EQ(Notizen(11, notiz::datum), "202312241800");
  EXPECT_TRUE(Notizen.frei(12));
  EXPECT_EQ(Notizen(13, notiz::datum), "202401011200");
  // Each record's cells moved together.
  for (int z : {10, 11, 13}) {
    const std::string id = Notizen(z, notiz::nummer);
    EXPECT_EQ(Notizen(z, notiz::titel), "Titel " + id);
    EXPECT_EQ(Notizen(z, notiz::inhalt), "Text " + id);
    EXPECT_EQ(Notizen(z, notiz::Cursorposition), id);
  }
  EXPECT_EQ(Notizen(10, notiz::nummer), "2");
  EXPECT_EQ(Notizen(11, notiz::nummer), "3");
  EXPECT_EQ(Notizen(13, notiz::nummer), "1");
  EXPECT_EQ(Notizen(5, notiz::nummer), "9");
  EXPECT_FALSE(NotizenGeaendert);  // sorting the notes sets no flag
  // The caption reads "sortiere Datenbank..." while sorting and comes back afterwards.
  EXPECT_EQ(r.p.titelVerlauf, (std::vector<std::string>{"sortiere Datenbank...", "Zettora"}));
}

TEST_F(DatenbankSortierenTest, TheShownRecordsRowFollowsIt) {
  // A note is added while another is shown; the sort moves the shown one, and a later commit
  // must still reach it.
  test::TempOrdner programm;
  Programmpfad = programm.ordner + "/";
  JournalordnerAnlegen();
  Notiz(10, "1", "202401011200");
  Notiz(11, "2", "202301011200");
  Notiz(12, "3", "202501011200");
  Modus = Tabellenart::Notizen;
  AktNotiz = 10;
  AktNotizId = "1";
  DatenbankSortieren("notizen", 1);
  EXPECT_EQ(AktNotiz, 11);
  EXPECT_EQ(Notizen(AktNotiz, notiz::nummer), "1");
  DatensatzSichern({"getippt", true});
  EXPECT_EQ(Notizen(NotizIndexZuId("1"), notiz::inhalt), "getippt");
  EXPECT_EQ(Notizen(NotizIndexZuId("2"), notiz::inhalt), "Text 2");

  Literatur(5, lit::Id) = "7";
  Literatur(5, lit::Bearbeitung) = "202401011200";
  Literatur(6, lit::Id) = "8";
  Literatur(6, lit::Bearbeitung) = "202001011200";
  AktLiteratur = 5;
  DatenbankSortieren("literatur", 1);
  EXPECT_EQ(AktLiteratur, 6);
  EXPECT_EQ(AktNotiz, 11);
  // A shown row outside the sorted part stays as it is.
  AktLiteratur = 3;
  DatenbankSortieren("literatur", 1);
  EXPECT_EQ(AktLiteratur, 3);
  JournalZuruecksetzen();
  Programmpfad.clear();
}

// Tables as they come to be sorted: in order but for new notes in free rows below, edited and
// older records, runs of equal stamps and free rows; also tables in no order at all. Each ends as
// a stable sort of its used rows by stamp leaves it, and the shown record's row follows it.
TEST_F(DatenbankSortierenTest, EveryTableEndsAsAStableSortByStampLeavesIt) {
  constexpr int kZeilen = 2000;
  std::mt19937 zufall(11);
  for (int fall = 0; fall < 40; ++fall) {
    TabellenZuruecksetzen();
    TabellenEinrichten(kZeilen + 100);
    const int art = fall % 4;  // 0, 1: nearly in order; 2: random stamps; 3: descending
    std::vector<int> belegt;
    for (int z = 1; z <= kZeilen; ++z) {
      if (zufall() % 10 == 0) continue;  // a free row
      int minute = art == 3 ? kZeilen - z : z / (1 + fall % 3);
      if (art == 2) minute = static_cast<int>(zufall() % 50);
      if (art < 2 && zufall() % (art == 0 ? 300 : 20) == 0) minute = static_cast<int>(zufall() % (kZeilen + 50));
      char stempel[13];
      std::snprintf(stempel, sizeof stempel, "2024%08d", minute);
      Notiz(z, std::to_string(z), stempel);
      belegt.push_back(z);
    }
    // A new note in the lowest free row, with the newest stamp.
    if (art < 2 && Notizen.frei(1)) {
      Notiz(1, "neu", "209912312359");
      belegt.insert(belegt.begin(), 1);
    }
    const int ab = fall % 5 == 0 ? 1 + static_cast<int>(zufall() % 100) : 1;
    std::vector<std::string> davor;
    for (int z = 1; z < ab; ++z) davor.push_back(Notizen(z, notiz::nummer));
    std::vector<int> teil;
    for (int z : belegt)
      if (z >= ab) teil.push_back(z);
    std::vector<std::pair<std::string, std::string>> erwartet;  // stamp, id
    for (int z : teil) erwartet.emplace_back(Notizen(z, notiz::datum), Notizen(z, notiz::nummer));
    std::stable_sort(erwartet.begin(), erwartet.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    Modus = Tabellenart::Notizen;
    AktNotiz = teil[teil.size() / 3];
    const std::string gezeigt = Notizen(AktNotiz, notiz::nummer);

    DatenbankSortieren(Tabellenart::Notizen, ab);
    for (std::size_t k = 0; k < teil.size(); ++k) {
      ASSERT_EQ(Notizen(teil[k], notiz::nummer), erwartet[k].second) << "fall " << fall << ", zeile " << teil[k];
      ASSERT_EQ(Notizen(teil[k], notiz::titel), "Titel " + erwartet[k].second);
    }
    for (int z = 1; z < ab; ++z) ASSERT_EQ(Notizen(z, notiz::nummer), davor[static_cast<std::size_t>(z - 1)]);
    EXPECT_EQ(Notizen(AktNotiz, notiz::nummer), gezeigt) << "fall " << fall;
  }
}

TEST_F(DatenbankSortierenTest, TableNamesAndTheLiteratureFlag) {
  Literatur(1, lit::Id) = "1";
  Literatur(1, lit::Bearbeitung) = "202401011200";
  Literatur(1, lit::Autor) = "Erste";
  Literatur(100, lit::Id) = "2";  // row Kapazitaet takes part
  Literatur(100, lit::Bearbeitung) = "202001011200";
  Literatur(100, lit::Autor) = "Zweite";
  Literatur(101, lit::Id) = "3";  // the row beyond the capacity does not
  Literatur(101, lit::Bearbeitung) = "190001010101";

  for (const char* name : {"Literatur", "LITERATUR", "daten", "Notizen", ""}) {
    DatenbankSortieren(name, 1);
    EXPECT_EQ(Literatur(1, lit::Id), "1") << name;
    EXPECT_FALSE(LiteraturGeaendert) << name;
  }
  DatenbankSortieren(Tabellenart::Literatur2, 1);
  EXPECT_EQ(Literatur(1, lit::Id), "1");
  EXPECT_FALSE(LiteraturGeaendert);
  DatenbankSortieren("notizen", 1);
  EXPECT_EQ(Literatur(1, lit::Id), "1");
  EXPECT_FALSE(LiteraturGeaendert);

  DatenbankSortieren("literatur", 1);
  EXPECT_TRUE(LiteraturGeaendert);
  EXPECT_EQ(Literatur(1, lit::Id), "2");
  EXPECT_EQ(Literatur(1, lit::Autor), "Zweite");
  EXPECT_EQ(Literatur(100, lit::Id), "1");
  EXPECT_EQ(Literatur(100, lit::Autor), "Erste");
  EXPECT_EQ(Literatur(101, lit::Id), "3");

  // Sorting an already sorted table still marks the literature for saving.
  LiteraturGeaendert = false;
  DatenbankSortieren("literatur", 1);
  EXPECT_TRUE(LiteraturGeaendert);
}

TEST_F(DatenbankSortierenTest, EqualStampsKeepTheirOrderAndBytesCompare) {
  Notiz(20, "a", "202401011200");
  Notiz(21, "b", "202301011200");
  Notiz(22, "c", "202401011200");
  Notiz(23, "d", "202301011200");
  Notiz(24, "e", "");            // an empty stamp sorts first
  Notiz(25, "f", "2024010112");  // a shorter stamp before the longer one it begins
  DatenbankSortieren("notizen", 1);
  std::string folge;
  for (int z = 20; z <= 25; ++z) folge += Notizen(z, notiz::nummer);
  EXPECT_EQ(folge, "ebdfac");
}

// Its time is measured in bench/SortierenBench.cpp.
TEST_F(DatenbankSortierenTest, HundredThousandNotesInStampOrder) {
  TabellenEinrichten(101000);
  std::mt19937 zufall(4);
  auto zahl = [&](unsigned n) { return static_cast<unsigned>(zufall() % n); };
  std::vector<int> freie;
  int id = 0;
  for (int z = 1; z <= 101000; ++z) {
    if (zahl(100) < 1 || id == 100000) {
      freie.push_back(z);
      continue;
    }
    ++id;
    char stempel[13];
    unsigned jahr = zahl(30), monat = 1 + zahl(12), tag = 1 + zahl(28), stunde = zahl(24), minute = zahl(60);
    std::snprintf(stempel, sizeof stempel, "20%02u%02u%02u%02u%02u", jahr, monat, tag, stunde, minute);
    Notiz(z, std::to_string(id), stempel);
    Notizen(z, notiz::erstellt) = stempel;  // a second copy of the stamp travels with the row
  }
  ASSERT_EQ(id, 100000);
  DatenbankSortieren("notizen", 1);

  std::string vorher;
  int gezaehlt = 0;
  for (int z = 1; z <= 101000; ++z) {
    if (Notizen.frei(z)) continue;
    ++gezaehlt;
    const std::string& s = Notizen(z, notiz::datum);
    ASSERT_LE(vorher, s) << z;
    ASSERT_EQ(Notizen(z, notiz::erstellt), s) << z;
    ASSERT_EQ(Notizen(z, notiz::titel), "Titel " + Notizen(z, notiz::nummer)) << z;
    vorher = s;
  }
  EXPECT_EQ(gezaehlt, 100000);
  for (int z : freie) EXPECT_TRUE(Notizen.frei(z)) << z;
}

}  // namespace
}  // namespace zt
