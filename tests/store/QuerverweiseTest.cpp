/*
 * Tests the cross-reference candidate list: which notes and sources enter it after a time stamp,
 * how a source's display text is built and cut, and how the list is filtered, sorted and capped.
 * It also checks the text a chosen candidate inserts. Each test fills note and source rows through
 * the fixture helpers, which also rebuild each row's search text. It then calls
 * NeuesteKandidatenEintragen to fill QListeTabelle before filtering or sorting it. SetUp and
 * TearDown reset all program state, so tables and list start empty every time.
 */
#include "store/Querverweise.h"

#include <gtest/gtest.h>

#include "store/Suchtext.h"
#include "store/Tabellen.h"
#include "store/Zuruecksetzen.h"

namespace zt {
namespace {

class QuerverweiseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ProgrammZuruecksetzen();
    // A hundred rows suffice for every test except the cap test, which enlarges the tables itself.
    TabellenEinrichten(100);
  }
  void TearDown() override { ProgrammZuruecksetzen(); }

  // Fills one note row. The stamp goes into the date column that the cut-off is compared with.
  // NotizSuchtext runs last because it builds the search text, which the filter searches, from the
  // columns just set.
  void Notiz(int z, const std::string& nummer, const std::string& titel, const std::string& stempel,
             const std::string& text = "") {
    Notizen(z, notiz::nummer) = nummer;
    Notizen(z, notiz::titel) = titel;
    Notizen(z, notiz::inhalt) = text;
    Notizen(z, notiz::datum) = stempel;
    NotizSuchtext(z);
  }
  // Same for a source row: author, year and title make up its display text, and the editing stamp
  // is compared with the cut-off.
  void Quelle(int z, const std::string& id, const std::string& autor, const std::string& jahr, const std::string& titel,
              const std::string& stempel) {
    Literatur(z, lit::Id) = id;
    Literatur(z, lit::Erstautor) = autor;
    Literatur(z, lit::Jahr) = jahr;
    Literatur(z, lit::Titel) = titel;
    Literatur(z, lit::Bearbeitung) = stempel;
    LiteraturSuchtext(z);
  }
  // The display texts of the candidates, in table order.
  static std::vector<std::string> Anzeigen() {
    std::vector<std::string> v;
    for (const Querverweiskandidat& k : QListeTabelle) v.push_back(k.anzeige);
    return v;
  }
};

TEST_F(QuerverweiseTest, SourceDisplayTextIsCutAtAWordEnd) {
  Quelle(1, "7", "Meier", "2001", "Kurz", "202401010000");
  // The display is author, year in brackets, then title.
  EXPECT_EQ(QuerverweisQuellenAnzeige(1), "Meier (2001) Kurz");
  // 60 bytes are kept and then cut back to the last word end.
  Quelle(2, "8", "Meier", "2001", "Eine lange Abhandlung über das Verweisen zwischen Zetteln und Quellen",
         "202401010000");
  // The prefix is 13 bytes, and with the two-byte umlaut the text reaches byte 54 at the end of
  // "Verweisen". Byte 60 falls inside "zwischen", so the cut goes back to byte 54.
  EXPECT_EQ(QuerverweisQuellenAnzeige(2), "Meier (2001) Eine lange Abhandlung über das Verweisen");
  // Exactly 59 bytes stay whole.
  const std::string titel59(59 - std::string("Meier (2001) ").size(), 'x');
  Quelle(3, "9", "Meier", "2001", titel59, "202401010000");
  EXPECT_EQ(QuerverweisQuellenAnzeige(3).size(), 59u);
}

TEST_F(QuerverweiseTest, RecentRecordsFromTheTopRowDownNoteBeforeSource) {
  // Notes and sources are separate tables, so row 60 holds one of each; both count as row 60 when
  // ordering.
  Notiz(60, "1", "Neue Notiz", "202401020000");
  Quelle(60, "5", "Meier", "2001", "Buch", "202401030000");
  Notiz(70, "2", "Alte Notiz", "202301010000");  // not after the cut-off
  Notiz(80, "3", "Grenzfall", "202312310000");   // equal to the cut-off: not after it
  Quelle(90, "6", "Huber", "2002", "Artikel", "202401050000");
  // Rows 95 and 96 carry stamps past the cut-off but no number or id, so they are free rows and
  // must not be entered.
  Notizen(95, notiz::datum) = "202412310000";  // a free row with a stale stamp
  Literatur(96, lit::Bearbeitung) = "202412310000";
  // Three records pass: the note and source in row 60 and the source in row 90. The test is
  // strictly after, so a stamp equal to the cut-off stays out.
  EXPECT_EQ(NeuesteKandidatenEintragen("202312310000"), 3);
  // Candidates come from the highest row down, and within row 60 the note precedes the source.
  EXPECT_EQ(QListeTabelle, (std::vector<Querverweiskandidat>{
                               {"Huber (2002) Artikel", "L", "6", "202401050000"},
                               {"Neue Notiz", "N", "1", "202401020000"},
                               {"Meier (2001) Buch", "L", "5", "202401030000"},
                           }));
  // Sorting by display text orders the three by their first bytes H, M, N.
  KandidatenSortieren(3, false);
  EXPECT_EQ(Anzeigen(), (std::vector<std::string>{"Huber (2002) Artikel", "Meier (2001) Buch", "Neue Notiz"}));
}

TEST_F(QuerverweiseTest, FilterNeedsTwoBytesAndBothTerms) {
  Notiz(51, "1", "Erste", "202401010000", "Anker und Kette am Boot");
  Notiz(52, "2", "Zweite", "202401010000", "Kette ohne Anker");
  Notiz(53, "3", "Dritte", "202401010000", "Boot am Steg, Anker und Kette");
  Quelle(54, "9", "Anker", "1999", "Häfen", "202401010000");
  // A cut-off of "0" lets every record in, so the list holds the source in row 54, then the notes
  // in rows 53, 52 and 51.
  NeuesteKandidatenEintragen("0");
  const auto vorher = QListeTabelle;
  // A single letter, a blank, nothing: the list stays as it was.
  for (const char* eingabe : {"a", "", " ", "a "}) {
    EXPECT_FALSE(KandidatenFiltern(eingabe)) << eingabe;
    EXPECT_EQ(QListeTabelle, vorher) << eingabe;
  }
  // Matches may come from a source's author as well as from note text, case is ignored, and hits
  // keep the row order of the full list. In "kette anker" the second note has both words in
  // reverse order and still matches. "anker und" must appear as a phrase, which the second note
  // lacks.
  struct Fall {
    const char* eingabe;
    std::vector<std::string> anzeigen;
  } faelle[] = {
      {"an", {"Anker (1999) Häfen", "Dritte", "Zweite", "Erste"}},
      {"ANKER", {"Anker (1999) Häfen", "Dritte", "Zweite", "Erste"}},
      {"häf", {"Anker (1999) Häfen"}},
      // Two words anywhere in the text; three words: the first two as one phrase.
      {"kette anker", {"Dritte", "Zweite", "Erste"}},
      {"anker und boot", {"Dritte", "Erste"}},
      {"kette und boot", {}},
      // An empty last term (a query ending in ".") matches nothing.
      {"anker .", {}},
  };
  for (const Fall& fall : faelle) {
    // Each call works from all records, not from the list the previous call left: after "häf"
    // leaves one entry, the next case finds three notes again.
    EXPECT_TRUE(KandidatenFiltern(fall.eingabe)) << fall.eingabe;
    EXPECT_EQ(Anzeigen(), fall.anzeigen) << fall.eingabe;
  }
}

TEST_F(QuerverweiseTest, AlphabeticalSortIsByteOrderAndStable) {
  Notiz(51, "1", "apfel", "202401010001");
  Notiz(52, "2", "Zebra", "202401010002");
  Notiz(53, "3", "Birne", "202401010003");
  Notiz(54, "4", "", "202401010004");
  Notiz(55, "5", "Birne", "202401010005");
  // All five are entered, including the note with an empty title.
  EXPECT_EQ(NeuesteKandidatenEintragen("0"), 5);
  // With true, the empty text comes first and upper case precedes lower case, so "Zebra" is before
  // "apfel". The two "Birne" keep their entered order, row 55 before row 53.
  KandidatenSortieren(5, true);
  EXPECT_EQ(Anzeigen(), (std::vector<std::string>{"", "Birne", "Birne", "Zebra", "apfel"}));
  EXPECT_EQ(QListeTabelle[1].id, "5");  // equal texts keep their order (the higher row first)
  // Counts the empty display texts at the head of the first five entries.
  EXPECT_EQ(LeereAnzeigenAmAnfang(5), 1);
  // Sorted again with false from the order just made, the expected list puts a "Birne" ahead of
  // the empty text, so no empty text leads.
  KandidatenSortieren(5, false);
  EXPECT_EQ(Anzeigen(), (std::vector<std::string>{"Birne", "", "Birne", "Zebra", "apfel"}));
  EXPECT_EQ(LeereAnzeigenAmAnfang(5), 0);
}

TEST_F(QuerverweiseTest, AtMostAThousandCandidates) {
  // Enlarges the tables past SetUp's hundred rows so that 1100 notes fit.
  TabellenEinrichten(1200);
  for (int z = 1; z <= 1100; ++z) Notiz(z, std::to_string(z), "N" + std::to_string(z), "202401010000", "gemeinsam");
  // Entry stops at 1000 candidates: from the top row down, rows 1100 to 101 are taken and rows 100
  // to 1 are left out.
  EXPECT_EQ(NeuesteKandidatenEintragen("0"), 1000);
  EXPECT_EQ(QListeTabelle.front().id, "1100");
  EXPECT_EQ(QListeTabelle.back().id, "101");
  // Every note contains the term, and the filtered list is capped at 1000 as well.
  EXPECT_TRUE(KandidatenFiltern("gemeinsam"));
  EXPECT_EQ(QListeTabelle.size(), 1000u);
}

TEST_F(QuerverweiseTest, InsertedTexts) {
  // The inserted text is a prefix chosen by the kind N or L, then the id, an underscore and the
  // display text with blanks turned into underscores, all framed by blanks. The stamp field is
  // left empty.
  EXPECT_EQ(QuerverweisText({"Mein Titel", "N", "12", ""}), " note://12_Mein_Titel ");
  EXPECT_EQ(QuerverweisText({"Meier (2001) Ein Buch", "L", "7", ""}), " ref://7_Meier_(2001)_Ein_Buch ");
  // Non-ASCII letters pass unchanged.
  EXPECT_EQ(QuerverweisText({"Über Ähnlichkeit", "N", "3", ""}), " note://3_Über_Ähnlichkeit ");
}

}  // namespace
}  // namespace zt
