#include <gtest/gtest.h>

#include <random>

#include "store/Datensatz.h"
#include "store/LiteraturDatei.h"
#include "store/NotizDatei.h"
#include "store/Querverweise.h"
#include "store/SuchenErsetzen.h"
#include "store/Suchtext.h"
#include "store/Tabellen.h"
#include "store/Texte.h"
#include "store/Volltextsuche.h"
#include "store/Zuruecksetzen.h"
#include "support/TestPlattform.h"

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

// Random texts of umlauts, capital I with dot, invalid UTF-8 and every marker the clean-up and the
// search know.
std::string Zufallstext(std::mt19937& zufall, int n) {
  static const char* const stuecke[] = {"\xC3\x84rger",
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
  std::string t;
  for (int i = 0; i < n; ++i) t += stuecke[zufall() % std::size(stuecke)];
  return t;
}

// Every third row or so holds a note, every second of those also a source.
void ZufallsTabellen(std::mt19937& zufall) {
  auto text = [&](int n) { return Zufallstext(zufall, n); };
  for (int r = 1; r <= Kapazitaet; r += 1 + static_cast<int>(zufall() % 3)) {
    Notizen(r, notiz::nummer) = std::to_string(r);
    Notizen(r, notiz::titel) = text(3);
    Notizen(r, notiz::inhalt) = text(20);
    if (r % 2) continue;
    for (int c = 1; c <= lit::LetzteSpalte; ++c)
      if (c != lit::Suchtext) Literatur(r, c) = text(2);
  }
}

// The text part of a row's search text, from its cells.
std::string Textteil(const Tabelle& t, int r) {
  if (&t == &Notizen) return t.zelle(r, notiz::titel) + " " + t.zelle(r, notiz::inhalt) + " ";
  std::string s;
  for (int c = 1; c <= lit::LetzteSpalte; ++c)
    if (c != lit::Suchtext) s += t.zelle(r, c);
  return s;
}

// The search texts built on many threads are those of one thread, byte for byte.
TEST_F(SuchtextTest, ParallelBuildGivesTheBytesOfOneThread) {
  TabellenEinrichten(9000);
  std::mt19937 zufall(5);
  ZufallsTabellen(zufall);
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
  const char* stuecke[] = {
      "\xC3\x84", "\xC3\x96l", "\xC4\xB0", "\xCE\xA3", "\xC2\xA4", "\xC2", "\xA4", "\xE2\x82\xAC", "\xFF", "-", "\n",
      "\r", "\f", "AbC", "\xC3\x9F", "x", "\xC3\x80", "\xC3\x97", "\xC3\x9E", "\xC3\xBF", "\xC3", "\xC3\xC3",
      // ASCII runs long enough for whole blocks, with every byte the copy maps
      "Ab-C\nD\fEFGHIJKLMNOPQRSTUVWXYZ[@`{", "abcdefghi", "\x01\x1F\x7F", "Wissenschaft und Methode"};
  std::mt19937 zufall(9);
  for (int fall = 0; fall < 4000; ++fall) {
    std::string t;
    for (int i = static_cast<int>(zufall() % 40); i > 0; --i) t += stuecke[zufall() % std::size(stuecke)];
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
  EXPECT_EQ(SuchtextVon(Notizen, 60), "     ");
  EXPECT_EQ(SuchtextVon(Literatur, 60), " ");
  EXPECT_EQ(Notizen.zelle(60, notiz::titel), "");
  Notizen(60, notiz::nummer) = "2";
  EXPECT_TRUE(Notizen.hatZellen(60));
  EXPECT_EQ(SuchtextVon(Notizen, 60), "     ");
  // Rows the build did not reach have no search text.
  SuchtextZuruecksetzen();
  TabellenEinrichten(100);
  SuchtextFortschritt = 10;
  SuchtexteAufbauen(5);
  EXPECT_EQ(SuchtextVon(Notizen, 9), "");
  EXPECT_EQ(SuchtextVon(Notizen, 10), "     ");
  EXPECT_EQ(SuchtextVon(Notizen, 16), "");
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

// The tables keep a built search text without its text part and read that from the cells: it reads
// as the whole text, and a search in it (the text part, the lower-case part, across the blank
// between them, in capitals) answers as a search in the whole text does, also where a needle that
// the lower-case part keeps is looked for there alone.
TEST_F(SuchtextTest, ASplitSearchTextAnswersAsTheWholeText) {
  TabellenEinrichten(3000);
  std::mt19937 zufall(17);
  ZufallsTabellen(zufall);
  SuchtexteBauen(0, Kapazitaet, 4);
  for (Tabelle* t : {&Notizen, &Literatur}) {
    Suchtextsicht sicht(*t);
    for (int r = 1; r <= Kapazitaet; ++r) {
      const std::string ganz = SuchtextVon(*t, r);
      ASSERT_EQ(ganz, t->frei(r) ? SuchtextBilden(t == &Notizen ? "  " : "") : SuchtextBilden(Textteil(*t, r)));
      if (t->frei(r)) continue;
      EXPECT_TRUE(t->geteilt(r));
      // Pieces of this row's text and of another's, and words in both letter cases.
      const std::string anderer = SuchtextVon(*t, 1 + static_cast<int>(zufall() % Kapazitaet));
      std::vector<std::string> nadeln = {"Wort", "wort", "WORT", "- ", " \xC3\xA4", "\r\n", ""};
      for (const std::string* quelle : {&ganz, &anderer})
        for (int i = 0; i < 4 && !quelle->empty(); ++i)
          nadeln.push_back(quelle->substr(zufall() % quelle->size(), 1 + zufall() % 12));
      // Across the blank between the text part and the rest.
      const std::size_t grenze = Textteil(*t, r).size();
      nadeln.push_back(ganz.substr(grenze >= 3 ? grenze - 3 : 0, 7));
      sicht.zeile(r);
      for (const std::string& n : nadeln) {
        const Suchmuster m(n);
        ASSERT_EQ(sicht.enthaelt(m), m.in(ganz)) << r << " '" << n << "'";
        // A needle the lower-case copy keeps is looked for in the copy and across the blank only.
        if (ImKleinenErhalten(n)) {
          ASSERT_EQ(sicht.enthaelt(m, true), m.in(ganz)) << r << " '" << n << "' im Kleinen";
        }
      }
    }
  }
}

// Which needles the lower-case copy keeps as they are: ASCII at both ends, and nothing the copy
// changes (capitals, "-", a line feed, a dropped "¤", a capital umlaut).
TEST(ImKleinenErhalten, OnlyNeedlesTheCopyLeavesAsTheyAre) {
  const std::pair<const char*, bool> faelle[] = {{"wort", true},
                                                 {"theorie methode", true},
                                                 {"ged\xC3\xA4"
                                                  "chtnis",
                                                  true},
                                                 {"#pin#", true},
                                                 {"", false},
                                                 {"Wort", false},
                                                 {"a-b", false},
                                                 {"a\nb", false},
                                                 {"zet\xC2\xA4tel", false},
                                                 {"\xC3\xA4rger", false},
                                                 {"a\xC3\x84"
                                                  "b",
                                                  false},
                                                 {"stra\xC3\x9f"
                                                  "e",
                                                  true}};
  for (const auto& [nadel, erwartet] : faelle) EXPECT_EQ(ImKleinenErhalten(nadel), erwartet) << nadel;
}

// A row written to after the build keeps the search text it was built with until its own is built
// again, as when the whole text was stored.
TEST_F(SuchtextTest, AWrittenRowKeepsTheSearchTextItWasBuiltWith) {
  Notizen(51, notiz::nummer) = "1";
  Notizen(51, notiz::titel) = "Alt";
  Literatur(7, lit::Id) = "7";
  Literatur(7, lit::Autor) = "Kant";
  SuchtexteAufbauen(Kapazitaet);
  Notizen(51, notiz::titel) = "Neu";
  Literatur(7, lit::Autor) = "Hume";
  EXPECT_EQ(SuchtextVon(Notizen, 51), "Alt   alt  ");
  EXPECT_EQ(SuchtextVon(Literatur, 7), "7Kant 7kant");
  Suchtextsicht sicht(Notizen);
  sicht.zeile(51);
  EXPECT_TRUE(sicht.enthaelt(Suchmuster("Alt")));
  EXPECT_FALSE(sicht.enthaelt(Suchmuster("Neu")));
  NotizSuchtext(51);
  LiteraturSuchtext(7);
  EXPECT_EQ(SuchtextVon(Notizen, 51), "Neu   neu  ");
  EXPECT_EQ(SuchtextVon(Literatur, 7), "7Hume 7hume");
}

// What reads every record (saving, searching, replacing where nothing matches, the cross-reference
// filter, sorting) leaves every search text split; sorted rows take theirs along.
TEST_F(SuchtextTest, SavingSearchingAndSortingKeepTheSearchTextsSplit) {
  test::PlattformRahmen rahmen;
  TabellenEinrichten(3000);
  std::mt19937 zufall(23);
  ZufallsTabellen(zufall);
  for (int r = 1; r <= Kapazitaet; ++r) {
    if (!Notizen.frei(r)) Notizen(r, notiz::datum) = "2024" + std::to_string(10000000 + zufall() % 9000000);
    if (!Literatur.frei(r)) Literatur(r, lit::Bearbeitung) = "2023" + std::to_string(10000000 + zufall() % 9000000);
  }
  SuchtexteAufbauen(Kapazitaet);
  IdeenDateiInhalt();
  LiteraturDateiInhalt();
  VolltextSuchen("wort \xC3\xA4rger -stra\xC3\x9F", false, false);
  InNotizenErsetzen("kommt nirgends vor", "x");
  InQuellenErsetzen("kommt nirgends vor", "x", "alle");
  KandidatenFiltern("wort");
  DatenbankSortieren("notizen", 1);
  DatenbankSortieren("literatur", 1);
  EXPECT_EQ(Notizen.zusammengefuehrteZeilen(), 0);
  EXPECT_EQ(Literatur.zusammengefuehrteZeilen(), 0);
  for (Tabelle* t : {&Notizen, &Literatur})
    for (int r = 1; r <= Kapazitaet; ++r) {
      if (t->frei(r)) continue;
      ASSERT_EQ(SuchtextVon(*t, r), SuchtextBilden(Textteil(*t, r))) << r;
    }
}

}  // namespace
}  // namespace zt
