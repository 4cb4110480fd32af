/*
 * Tests reading the source id and the page from citation marks, both in plain text and in the text
 * of RTF groups as word processors split them, and building the mark for a source row. The RTF
 * readers report problems through the test platform, and the fixture checks the messages it
 * collects.
 */
#include <gtest/gtest.h>

#include <string>

#include "citations/Zitatmarke.h"
#include "store/Tabellen.h"
#include "store/Zuruecksetzen.h"
#include "support/TestPlattform.h"

namespace zt {
namespace {

struct Fall {
  std::string eingabe, erwartet;
};

// The id is the run of digits after "[=", ended by the first non-digit; text after the mark is
// ignored.
TEST(IdAusZitatmarke, ReadsTheIdOfEveryFormOfMark) {
  const Fall faelle[] = {
      {"[=1234#12-Kestrand (1970)=]", "1234"},
      {"[=1234-Kestrand (1970)=]", "1234"},
      {"[=1234=]", "1234"},
      {"[=1234 =]", "1234"},
      {"[=77#12-Mueller (2001)=] und weiter", "77"},
      {"[=12345678-Lang (2020)=]", "12345678"},
      {"[=Kestrand=]", "0"},  // no digit: an id that no source has
      {"", "0"},
  };
  for (const Fall& f : faelle) EXPECT_EQ(IdAusZitatmarke(f.eingabe), f.erwartet) << f.eingabe;
}

class RtfGruppe : public ::testing::Test {
 protected:
  void SetUp() override { ProgrammZuruecksetzen(); }
  test::PlattformRahmen rahmen;
};

TEST_F(RtfGruppe, IdOfMarksAsWordProcessorsWriteThem) {
  // The group text may begin at "=" without the bracket, and control words, groups and "}" between
  // "=" and the digits are skipped. The "=" must start within the first 50 characters: with 49
  // filler characters it sits at index 49 and the id is read, with 50 it sits at index 50 and it
  // is not.
  const Fall faelle[] = {
      {"=1234#12-Kestrand (1970)=]", "1234"},
      {"=1234-Kestrand (1970)=]", "1234"},
      {"[=1234-Kestrand (1970)=]", "1234"},
      {"=1234\\endash Kestrand (1970)=]", "1234"},
      {"=\\hich\\af0\\dbch\\af31505\\loch\\f0 1234-Kestrand (1970)=]", "1234"},
      {"{\\*\\xmlopen\\xmlns2{\\factoidname date}}=1234-Kestrand (1970)=]", "1234"},
      {"=}1234-Kestrand (1970)=]", "1234"},
      {"=123456789-Lang (2020)=]", "12345678"},  // ids of up to 8 digits
      {"=1234=]", ""},                           // the short mark is not read in manuscripts
      {"=1234 =]", ""},
      {"=0123-Kestrand (1970)=]", ""},  // never a leading zero
      {"1]", ""},
      {"vgl.]", ""},
      {"\\'e4=1234-Kestrand (1970)=]", ""},
      {std::string(50, 'x') + "=1234-Kestrand (1970)=]", ""},  // the first "=" after position 50
      {std::string(49, 'x') + "=1234-Kestrand (1970)=]", "1234"},
  };
  for (const Fall& f : faelle) EXPECT_EQ(IdAusRtfZitat(f.eingabe), f.erwartet) << f.eingabe;
  // None of these marks raises a message.
  EXPECT_TRUE(rahmen.p.meldungen.empty());
}

TEST_F(RtfGruppe, RevisionTimeInAMarkIsReportedOncePerGroup) {
  // A revision-time group in the mark gives no id and exactly one message.
  EXPECT_EQ(IdAusRtfZitat("{\\creatim\\yr2001\\mo3}=1234-Kestrand (1970)=]"), "");
  ASSERT_EQ(rahmen.p.meldungen.size(), 1u);
  EXPECT_EQ(rahmen.p.meldungen[0], "Fehlermeldung: exotisches Word-Problem. Bitte Handbuch lesen.");
}

TEST_F(RtfGruppe, PageOfAMark) {
  const Fall faelle[] = {
      {"=1234#12-Kestrand (1970)=]", "12"},
      {"=1234#12-14-Kestrand (1970)=]", "12"},  // a range keeps its first page
      {"=1234#0-Kestrand (1970)=]", ""},
      {"=1234-Kestrand (1970)=]", ""},
      {"=1234#xii}-Kestrand=]", "xii"},
      {"1]", ""},
      {"vgl. #3]", ""},
      {std::string(50, 'x') + "=1234#12-K=]", ""},
  };
  for (const Fall& f : faelle) EXPECT_EQ(IdAusRtfRaute(f.eingabe), f.erwartet) << f.eingabe;
}

// A mark is "[=", the id, "-", the first author, " (", the year and ")=]". An umlaut in the author
// is spelled with e, while a slash and spaces, even inside the year, are kept.
// TabellenZuruecksetzen at the end frees the tables for later tests.
TEST(Zitatmarke, MarkOfASource) {
  ProgrammZuruecksetzen();
  TabellenEinrichten(100);
  Literatur(3, lit::Id) = "1234";
  Literatur(3, lit::Erstautor) = "Kestrand";
  Literatur(3, lit::Jahr) = "1970";
  Literatur(4, lit::Id) = "88";
  Literatur(4, lit::Erstautor) = "Müller/Dorsek";
  Literatur(4, lit::Jahr) = "2001";
  Literatur(5, lit::Id) = "9";
  Literatur(5, lit::Erstautor) = "van der Berg";
  Literatur(5, lit::Jahr) = "19 99";
  EXPECT_EQ(ZitatmarkeBilden(3), "[=1234-Kestrand (1970)=]");
  EXPECT_EQ(ZitatmarkeBilden(4), "[=88-Mueller/Dorsek (2001)=]");
  EXPECT_EQ(ZitatmarkeBilden(5), "[=9-van der Berg (19 99)=]");
  TabellenZuruecksetzen();
}

}  // namespace
}  // namespace zt
