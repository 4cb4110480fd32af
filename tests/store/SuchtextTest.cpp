#include <gtest/gtest.h>

#include <random>

#include "store/Suchtext.h"
#include "store/Tabellen.h"
#include "store/Texte.h"
#include "store/Zuruecksetzen.h"

namespace zt {
namespace {

class SuchtextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ProgrammZuruecksetzen();
    TabellenEinrichten(100);
  }
  void TearDown() override { ProgrammZuruecksetzen(); }
};

TEST_F(SuchtextTest, NoteAndSourceByteForByte) {
  EXPECT_EQ(SuchtextBilden("Wirt-schaft \xC3\x84RGER\r\nx\xC2\xA4y\f"),
            "Wirt-schaft \xC3\x84RGER\r\nx\xC2\xA4y\f wirt schaft \xC3\xA4rger\r xy ");
  Notizen(51, notiz::nummer) = "1";
  Notizen(51, notiz::titel) = "Titel";
  Notizen(51, notiz::inhalt) = "Text-Teil";
  EXPECT_EQ(NotizSuchtext(51), "Titel Text-Teil ");
  EXPECT_EQ(Notizen(51, notiz::Suchtext), "Titel Text-Teil  titel text teil ");
  EXPECT_EQ(NotizSuchtext(52), "  ");
  EXPECT_EQ(Notizen(52, notiz::Suchtext), "     ");  // empty note: five blanks

  for (int c = 1; c <= 26; ++c) Literatur(3, c) = std::string(1, static_cast<char>('A' + c - 1));
  LiteraturSuchtext(3);
  EXPECT_EQ(Literatur(3, lit::Suchtext), "ABCEFGHIJKLMNOPQRSTUVWXYZ abcefghijklmnopqrstuvwxyz");
  // The old search text never feeds the new one.
  std::string vorher = Literatur(3, lit::Suchtext);
  LiteraturSuchtext(3);
  EXPECT_EQ(Literatur(3, lit::Suchtext), vorher);
}

TEST_F(SuchtextTest, IncrementalBuilderAdvances) {
  SuchtextFortschritt = 100;
  Notizen(100, notiz::titel) = "x";
  SuchtexteAufbauen(1000);
  EXPECT_EQ(Notizen(100, notiz::Suchtext), "");  // cursor at the capacity: nothing
  SuchtextFortschritt = 90;
  SuchtexteAufbauen(1000);
  EXPECT_EQ(SuchtextFortschritt, 100);
  EXPECT_EQ(Notizen(100, notiz::Suchtext), "x   x  ");
  EXPECT_EQ(Notizen(90, notiz::Suchtext), "     ");
  EXPECT_EQ(Notizen(89, notiz::Suchtext), "");
  EXPECT_EQ(Notizen(101, notiz::Suchtext), "");
  SuchtextFortschritt = 0;
  SuchtexteAufbauen(5);
  EXPECT_EQ(SuchtextFortschritt, 5);
  EXPECT_EQ(Notizen(0, notiz::Suchtext), "     ");
  EXPECT_EQ(Notizen(5, notiz::Suchtext), "     ");
  EXPECT_EQ(Notizen(6, notiz::Suchtext), "");
}

// The search texts built on many threads are those of one thread, byte for byte, on a table with
// umlauts, capital I with dot, invalid UTF-8 and every marker the clean-up and the search know.
TEST_F(SuchtextTest, ParallelBuildGivesTheBytesOfOneThread) {
  TabellenEinrichten(9000);
  const char* stuecke[] = {"\xC3\x84rger",
                           "\xC3\xBC",
                           "Stra\xC3\x9F"
                           "e",
                           "\xC4\xB0stanbul",
                           "#tag#",
                           "#pin#",
                           "-",
                           "\r\n",
                           "\n",
                           "\r",
                           "\f",
                           "\xC2\xA4",
                           "\xFF",
                           "<b>",
                           "&amp;",
                           " ",
                           "Wort",
                           "\xCE\xA3"};
  std::mt19937 zufall(5);
  auto text = [&](int n) {
    std::string t;
    for (int i = 0; i < n; ++i) t += stuecke[zufall() % std::size(stuecke)];
    return t;
  };
  for (int r = 1; r <= Kapazitaet; r += 1 + static_cast<int>(zufall() % 3)) {
    Notizen(r, notiz::nummer) = std::to_string(r);
    Notizen(r, notiz::titel) = text(3);
    Notizen(r, notiz::inhalt) = text(20);
    if (r % 2) continue;
    for (int c = 1; c <= lit::LetzteSpalte; ++c)
      if (c != lit::Suchtext) Literatur(r, c) = text(2);
  }
  SuchtexteBauen(0, Kapazitaet, 1);
  std::vector<std::string> einFaden;
  for (int r = 0; r <= Kapazitaet; ++r) {
    einFaden.push_back(Notizen(r, notiz::Suchtext));
    einFaden.push_back(Literatur(r, lit::Suchtext));
    Notizen(r, notiz::Suchtext).clear();
    Literatur(r, lit::Suchtext).clear();
  }
  for (unsigned faeden : {3u, 8u}) {
    SuchtexteBauen(0, Kapazitaet, faeden);
    for (int r = 0; r <= Kapazitaet; ++r) {
      ASSERT_EQ(Notizen(r, notiz::Suchtext), einFaden[2 * static_cast<std::size_t>(r)]) << r << " " << faeden;
      ASSERT_EQ(Literatur(r, lit::Suchtext), einFaden[2 * static_cast<std::size_t>(r) + 1]) << r << " " << faeden;
    }
  }
}

// The one-pass clean-up and lower case give the bytes of the routines they stand for: the text, a
// blank, and the lower case of the text with "-", LF and form feed as blanks and "¤" dropped.
TEST_F(SuchtextTest, BuiltAsTextBlankAndLowerCaseOfTheCleanedText) {
  const char* stuecke[] = {"\xC3\x84", "\xC3\x96l",    "\xC4\xB0", "\xCE\xA3", "\xC2\xA4", "\xC2",
                           "\xA4",     "\xE2\x82\xAC", "\xFF",     "-",        "\n",       "\r",
                           "\f",       "AbC",          "\xC3\x9F", "x"};
  std::mt19937 zufall(9);
  for (int fall = 0; fall < 2000; ++fall) {
    std::string t;
    for (int i = static_cast<int>(zufall() % 12); i > 0; --i) t += stuecke[zufall() % std::size(stuecke)];
    ASSERT_EQ(SuchtextBilden(t), t + " " + Kleinbuchstaben(ImportZeichenBereinigen(t))) << t;
  }
}

// A row without cells stays without them when its search text is built; it reads the search text
// of an empty record, and gets it in its cells once one of them is written.
TEST_F(SuchtextTest, EmptyRowsGetNoCellsFromTheBuild) {
  Notizen(51, notiz::nummer) = "1";
  SuchtexteAufbauen(Kapazitaet);
  EXPECT_FALSE(Notizen.hatZellen(60));
  EXPECT_FALSE(Literatur.hatZellen(60));
  EXPECT_EQ(Notizen.zelle(60, notiz::Suchtext), "     ");
  EXPECT_EQ(Literatur.zelle(60, lit::Suchtext), " ");
  EXPECT_EQ(Notizen.zelle(60, notiz::titel), "");
  Notizen(60, notiz::nummer) = "2";
  EXPECT_TRUE(Notizen.hatZellen(60));
  EXPECT_EQ(Notizen.zelle(60, notiz::Suchtext), "     ");
  // Rows the build did not reach have no search text.
  SuchtextZuruecksetzen();
  TabellenEinrichten(100);
  SuchtextFortschritt = 10;
  SuchtexteAufbauen(5);
  EXPECT_EQ(Notizen.zelle(9, notiz::Suchtext), "");
  EXPECT_EQ(Notizen.zelle(10, notiz::Suchtext), "     ");
  EXPECT_EQ(Notizen.zelle(16, notiz::Suchtext), "");
}

// The start-up builds every search text from row 0 and sets the builder back to row 1; the first
// search builds nothing a second time. A build from row 0 builds everything anew.
TEST_F(SuchtextTest, ABuildFromRowZeroIsNotRepeatedByTheNextOne) {
  Notizen(51, notiz::nummer) = "1";
  Notizen(51, notiz::titel) = "Alt";
  SuchtexteAufbauen(Kapazitaet);
  EXPECT_EQ(Notizen(51, notiz::Suchtext), "Alt   alt  ");
  Notizen(51, notiz::titel) = "Neu";  // not committed: its text is not rebuilt
  SuchtextFortschritt = 1;
  SuchtexteAufbauen(Kapazitaet);
  EXPECT_EQ(SuchtextFortschritt, Kapazitaet);
  EXPECT_EQ(Notizen(51, notiz::Suchtext), "Alt   alt  ");
  SuchtextFortschritt = 0;
  SuchtexteAufbauen(Kapazitaet);
  EXPECT_EQ(Notizen(51, notiz::Suchtext), "Neu   neu  ");
}

}  // namespace
}  // namespace zt
