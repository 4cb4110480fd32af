#include <gtest/gtest.h>

#include "store/Datum.h"
#include "store/Tabellen.h"
#include "support/TestPlattform.h"

namespace zt {
namespace {

struct Fall {
  Zeitpunkt jetzt;
  const char* stempel;
  const char* phrase;
};

// Now 15 December 2026 unless a case says otherwise.
Zeitpunkt Um(int stunde, int minute, int tag = 15, int monat = 12, int jahr = 2026) {
  return {jahr, monat, tag, stunde, minute, 0, 0};
}

TEST(RelativeZeit, PhrasesThroughTheFixedClock) {
  const Fall faelle[] = {
      // same day, hour difference below 2: the minutes alone decide
      {Um(10, 30), "202612151029", "vor ein paar Augenblicken"},
      {Um(10, 30), "202612151025", "vor ein paar Minuten"},
      {Um(10, 30), "202612151015", "vor einer Viertelstunde"},
      {Um(10, 30), "202612151000", "vor einer halben Stunde"},
      {Um(11, 5), "202612151055", "in der letzten Stunde"},
      {Um(11, 55), "202612151005", "in der letzten Stunde"},  // 110 minutes, still "the last hour"
      {Um(11, 5), "202612150950", "vor einer Stunde"},        // two hours count as one
      {Um(13, 0), "202612151000", "vor drei Stunden"},
      // more than three hours: the stamp's hour names the part of the day
      {Um(23, 0), "202612151900", "heute Abend"},
      {Um(20, 0), "202612151500", "heute Nachmittag"},
      {Um(20, 0), "202612151330", "heute Mittag"},
      {Um(20, 0), "202612150800", "heute Morgen"},
      {Um(20, 0), "202612150010", "heute"},
      // days
      {Um(10, 0), "202612141900", "gestern Abend"},
      {Um(10, 0), "202612141500", "gestern Nachmittag"},
      {Um(10, 0), "202612141200", "gestern Mittag"},
      {Um(10, 0), "202612140900", "gestern Morgen"},
      {Um(10, 0), "202612140030", "gestern"},
      {Um(10, 0), "202612131000", "vorgestern"},
      {Um(10, 0, 2, 4), "202603301000", "vor drei Tagen"},  // 2 - 30 + 31 across the month end
      {Um(10, 0), "202612101000", "vor einigen Tagen"},
      {Um(10, 0), "202612051000", "vor einer Woche"},
      {Um(10, 0, 5, 1), "202512201000", "vor zwei Wochen"},  // December of last year: 5 - 20 + 31
      {Um(10, 0, 30), "202612071000", "vor drei Wochen"},
      {Um(10, 0, 14), "202611151000", "vor einem Monat"},  // 14 - 15 + 31 = 30
      // months and years
      {Um(10, 0), "202610151000", "vor zwei Monaten"},
      {Um(10, 0), "202609151000", "vor drei Monaten"},
      {Um(10, 0), "202607151000", "vor einigen Monaten"},
      {Um(10, 0, 15, 11), "202512151000", "vor einem Jahr"},  // 11 + 12 - 12 = 11 months
      {Um(10, 0), "202510151000", "vor gut einem Jahr"},      // 14 months
      {Um(10, 0), "202410151000", "vor 2 Jahren"},            // 12 + 14 = 26 months
      {Um(10, 0), "202110151000", "vor 5 Jahren"},            // 4 x 12 + 14 = 62 months
      {Um(10, 0), "190001010101", "vor mehr als 10 Jahren"},
  };
  test::PlattformRahmen r;
  for (const Fall& f : faelle) {
    r.p.uhr = f.jetzt;
    EXPECT_EQ(RelativeZeit(f.stempel), f.phrase) << f.stempel;
    EXPECT_EQ(RelativeZeitAusStempel(f.stempel), f.phrase) << f.stempel;
  }
}

TEST(RelativeZeit, AgeValuesForTheMainListSort) {
  test::PlattformRahmen r;
  r.p.uhr = Um(20, 0);
  EXPECT_EQ(RelativeZeit("202612151330"), "heute Mittag");
  EXPECT_EQ(AlterStunden, 7);
  EXPECT_EQ(AlterMinutenstufe + AlterTage + AlterMonate + AlterUnbekannt, 0);

  r.p.uhr = Um(10, 0, 2, 4);
  RelativeZeit("202603301000");
  EXPECT_EQ(AlterTage, 3);
  EXPECT_EQ(AlterStunden, 0);  // reset at every call

  r.p.uhr = Um(10, 0, 15, 3);
  EXPECT_EQ(RelativeZeit("202101151000"), "vor 5 Jahren");
  EXPECT_EQ(AlterMonate, 62);
  EXPECT_EQ(AlterTage, 0);

  // An empty stamp stands for 1 January 2000 and is marked unknown.
  r.p.uhr = Um(10, 0);
  const std::string fest = RelativeZeit("200001010101");
  EXPECT_EQ(AlterUnbekannt, 0);
  EXPECT_EQ(RelativeZeit(""), fest);
  EXPECT_EQ(AlterUnbekannt, 1);
  EXPECT_EQ(AlterMonate, 25 * 12 + 23);

  // Across one month the day difference is signed: a stamp of next month counts as well.
  r.p.uhr = Um(10, 0, 15, 11);
  EXPECT_EQ(RelativeZeit("202612201000"), "vor drei Wochen");
  EXPECT_EQ(AlterTage, 15 - 20 + 31);
}

TEST(DatumAusStempel, StampsDatesAndCreationNotes) {
  const std::pair<const char*, const char*> faelle[] = {
      {"202403121530", "12.03.2024"},
      {"190001010101", "01.01.2010"},  // no change time: shows as 1 January 2010
      {"12.03.2024", "12.03.2024"},
      {"vor/am 05.06.2019", "05.06.2019"},
      {"vor/am 202401021530", "02.01.2024"},
      {"3.4.1999", "3.4.2010"},
      {"-", "01.01.2010"},  // never recorded: the starting values
      {"", "01.01.2010"},
  };
  for (const auto& [t, datum] : faelle) EXPECT_EQ(DatumAusStempel(t), datum) << t;
}

class BearbeitungZaehlenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TabellenZuruecksetzen();
    TabellenEinrichten(100);
    Modus = Tabellenart::Notizen;
    AktNotiz = 51;
    Notizen(51, notiz::nummer) = "17";
    Notizen(51, notiz::datum) = "202612150905";
  }
  void TearDown() override { TabellenZuruecksetzen(); }
  test::PlattformRahmen r;
};

TEST_F(BearbeitungZaehlenTest, CountsOncePerClockHour) {
  // An edit at 10:10 and one at 10:50 count once; one at 11:00 counts again. Each edit is
  // committed, which stamps the current minute.
  int erwartet[] = {1, 1, 2};
  Zeitpunkt zeiten[] = {Um(10, 10), Um(10, 50), Um(11, 0)};
  for (int i = 0; i < 3; ++i) {
    r.p.uhr = zeiten[i];
    BearbeitungZaehlen();
    Notizen(51, notiz::datum) = JetztStempel();
    EXPECT_EQ(Notizen(51, notiz::bearbeitungen), std::to_string(erwartet[i])) << i;
  }
  // The year plays no part: the same month, day and hour a year later do not count.
  r.p.uhr = Um(11, 30, 15, 12, 2027);
  BearbeitungZaehlen();
  EXPECT_EQ(Notizen(51, notiz::bearbeitungen), "2");
}

TEST_F(BearbeitungZaehlenTest, SourcesAndOtherModes) {
  Modus = Tabellenart::Literatur;
  AktLiteratur = 3;
  Literatur(3, lit::Id) = "4";
  Literatur(3, lit::Bearbeitung) = "190001010101";
  Literatur(3, lit::bearbeitungen) = "7x";  // read tolerantly
  BearbeitungZaehlen();
  EXPECT_EQ(Literatur(3, lit::bearbeitungen), "8");
  EXPECT_EQ(Notizen(51, notiz::bearbeitungen), "");

  Modus = Tabellenart::Literatur2;  // no shown record of either kind
  BearbeitungZaehlen();
  EXPECT_EQ(Literatur(3, lit::bearbeitungen), "8");
  EXPECT_EQ(Notizen(51, notiz::bearbeitungen), "");
}

TEST(Stempel, FormOfTheChangeStamp) {
  test::PlattformRahmen r;
  r.p.uhr = {2024, 3, 2, 7, 5, 59, 999};
  EXPECT_EQ(JetztStempel(), "202403020705");
  EXPECT_EQ(Stempel({1900, 1, 1, 1, 1, 0, 0}), "190001010101");
}

}  // namespace
}  // namespace zt
