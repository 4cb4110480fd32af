#include <gtest/gtest.h>

#include "store/Suchtext.h"
#include "store/Tabellen.h"

namespace zt {
namespace {

class SuchtextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TabellenZuruecksetzen();
    SuchtextFortschritt = 0;
    TabellenEinrichten(100);
  }
  void TearDown() override {
    TabellenZuruecksetzen();
    SuchtextFortschritt = 0;
  }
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

}  // namespace
}  // namespace zt
