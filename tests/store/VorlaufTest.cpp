/*
 * Tests the head start, which reads the data files of a folder ahead of time. VorlaufStarten
 * begins it for a folder. VorgelesenNehmen(pfad, marker) hands out a pre-read file once, with its
 * content, its stored count and its counted records, but only when the marker matches and the file
 * is unchanged since it was read. VorlaufAbschliessen gives up whatever was not taken. Each test
 * resets the global program state before and after, so no head start carries over between tests.
 */
#include "store/Vorlauf.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "store/Dateien.h"
#include "store/Datenbankdatei.h"
#include "store/LiteraturDatei.h"
#include "store/NotizDatei.h"
#include "store/Zuruecksetzen.h"
#include "support/TempOrdner.h"

namespace zt {
namespace {

// The stored datensatzzahl is 2 but there are three karte blocks. This lets the test tell the
// stored count (anzahl, 2) from the counted cards (datensaetze, 3).
const std::string kIdeen =
    "<?xml version=\"1.0\" "
    "encoding=\"UTF-8\"?>\r\n<daten>\r\n<version>6</version>\r\n<datensatzzahl>2</datensatzzahl>\r\n"
    "<karte>\r\n<nummer>1</nummer>\r\n<titel>Eins</titel>\r\n</karte>\r\n"
    "<karte>\r\n<nummer>2</nummer>\r\n<titel>Zwei</titel>\r\n</karte>\r\n"
    "<karte>\r\n<nummer>3</nummer>\r\n</karte>\r\n</daten>\r\n";
// One Quelle and no stored count element, so the expected anzahl is 1.
const std::string kLiteratur =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Daten>\r\n<version>6</version>\r\n"
    "<Quelle>\r\n<Id>1</Id>\r\n<Titel>Buch</Titel>\r\n</Quelle>\r\n</Daten>\r\n";

class Vorlauf : public ::testing::Test {
 protected:
  // The reset comes before the files are written, so that each test starts its own head start on
  // fresh files.
  void SetUp() override {
    ProgrammZuruecksetzen();
    DateiSchreiben(t.pfad("ideen.xml"), kIdeen);
    DateiSchreiben(t.pfad("literatur.xml"), kLiteratur);
  }
  void TearDown() override { ProgrammZuruecksetzen(); }
  std::string ordner() const { return t.ordner + "/"; }
  test::TempOrdner t;
};

TEST_F(Vorlauf, GivesEachFileOnceWithItsCounts) {
  VorlaufStarten(ordner());
  // Asked for with another marker, the file is not given (and stays for the right one).
  EXPECT_FALSE(VorgelesenNehmen(t.pfad("ideen.xml"), "<Id>"));
  const auto ideen = VorgelesenNehmen(t.pfad("ideen.xml"), "<nummer>");
  ASSERT_TRUE(ideen);
  EXPECT_EQ(ideen->inhalt, kIdeen);
  EXPECT_EQ(ideen->anzahl, DatensaetzeZaehlenIn(kIdeen, "<nummer>"));
  EXPECT_EQ(ideen->anzahl, 2);  // the stored count
  EXPECT_EQ(ideen->datensaetze, NotizkartenZaehlen(kIdeen));
  EXPECT_EQ(ideen->datensaetze, 3);
  const auto literatur = VorgelesenNehmen(t.pfad("literatur.xml"), "<Id>");
  ASSERT_TRUE(literatur);
  EXPECT_EQ(literatur->inhalt, kLiteratur);
  EXPECT_EQ(literatur->anzahl, 1);
  EXPECT_EQ(literatur->datensaetze, QuellenZaehlen(kLiteratur));
  // A file already taken is not given a second time, and a file the head start never read is not
  // given at all.
  EXPECT_FALSE(VorgelesenNehmen(t.pfad("ideen.xml"), "<nummer>"));
  EXPECT_FALSE(VorgelesenNehmen(t.pfad("andere.xml"), "<nummer>"));
}

TEST_F(Vorlauf, AFileChangedSinceIsNotGiven) {
  VorlaufStarten(ordner());
  ASSERT_FALSE(VorgelesenNehmen(t.pfad("nichts.xml"), "<nummer>"));  // waits for the head start
  // Written anew (another file under the name), and grown in place.
  DateiSchreiben(t.pfad("ideen.xml"), kIdeen);
  // Appending changes the size in place, so the state recorded at read time no longer matches.
  std::ofstream(t.pfad("literatur.xml"), std::ios::app) << "\r\n";
  EXPECT_FALSE(VorgelesenNehmen(t.pfad("ideen.xml"), "<nummer>"));
  EXPECT_FALSE(VorgelesenNehmen(t.pfad("literatur.xml"), "<Id>"));
}

TEST_F(Vorlauf, NothingWithoutAHeadStartOrAFile) {
  // Before VorlaufStarten there is nothing to give.
  EXPECT_FALSE(VorgelesenNehmen(t.pfad("ideen.xml"), "<nummer>"));
  // The file is deleted before the start, so the head start has nothing for it.
  DateiLoeschen(t.pfad("literatur.xml"));
  VorlaufStarten(ordner());
  EXPECT_TRUE(VorgelesenNehmen(t.pfad("ideen.xml"), "<nummer>"));
  // A file that appears after the head start looked is read by the start-up itself.
  DateiSchreiben(t.pfad("literatur.xml"), kLiteratur);
  EXPECT_FALSE(VorgelesenNehmen(t.pfad("literatur.xml"), "<Id>"));
}

TEST_F(Vorlauf, WhatTheStartUpDidNotTakeIsGivenUp) {
  VorlaufStarten(ordner());
  ASSERT_TRUE(VorgelesenNehmen(t.pfad("ideen.xml"), "<nummer>"));
  // After this call, files not yet taken are dropped.
  VorlaufAbschliessen();
  EXPECT_FALSE(VorgelesenNehmen(t.pfad("literatur.xml"), "<Id>"));
  // The head start runs once per process: it does not start again.
  VorlaufStarten(ordner());
  EXPECT_FALSE(VorgelesenNehmen(t.pfad("literatur.xml"), "<Id>"));
}

TEST(Dateistand, TellsAFileReadFromOneChangedSince) {
  ProgrammZuruecksetzen();
  test::TempOrdner t;
  const std::string pfad = t.pfad("a.txt");
  DateiSchreiben(pfad, "abc");
  Dateistand stand;
  ASSERT_EQ(DateiLesenMitStand(pfad, stand), "abc");
  EXPECT_EQ(stand.groesse, 3);
  EXPECT_EQ(DateistandLesen(pfad), stand);
  // The content and size stay the same, yet the state differs, so the comparison rests on more
  // than the size.
  DateiSchreiben(pfad, "abc");
  EXPECT_NE(DateistandLesen(pfad), stand);
  // A folder yields neither a state nor content, and a missing file yields no state.
  EXPECT_FALSE(DateistandLesen(t.ordner));
  EXPECT_FALSE(DateiLesenMitStand(t.ordner, stand));
  EXPECT_FALSE(DateistandLesen(t.pfad("fehlt.txt")));
}

}  // namespace
}  // namespace zt
