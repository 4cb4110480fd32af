#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "store/Datenbankdatei.h"
#include "store/LiteraturDatei.h"
#include "store/Meldungen.h"
#include "store/NotizDatei.h"
#include "store/Tabellen.h"
#include "store/Texte.h"
#include "store/Wiederholen.h"
#include "support/Datenordner.h"

namespace zt {
namespace {

std::string Kopf(int zahl, const char* wurzel) {
  std::string k;
  DateikopfAnhaengen(k, zahl, wurzel);
  return k;
}

std::string Karte(int n) { return "<karte>\r\n<nummer>" + std::to_string(n) + "</nummer>\r\n</karte>\r\n"; }
std::string Quelle(int n) { return "\r\n<Quelle>\r\n<Id>" + std::to_string(n) + "</Id>\r\n</Quelle>\r\n"; }

TEST(Datenbankdatei, HeaderCarriesTheFormatVersion) {
  EXPECT_EQ(Kopf(3, "daten"),
            "<?xml version=\"1.0\"?>\r\n<version>6</version>\r\n<datensatzzahl>3</datensatzzahl>\r\n<daten>\r\n");
}

// Damage read as data: a record that starts inside a record, or fewer records than the stored
// count, is damage; more records than the count, or no count at all, is not.
TEST(Datenbankdatei, NoteFileDamage) {
  struct Fall {
    std::string datei;
    bool beschaedigt;
  } faelle[] = {
      {Kopf(2, "daten") + Karte(1) + Karte(2) + "</daten>\r\n", false},
      {Kopf(1, "daten") + Karte(1) + Karte(2) + "</daten>\r\n", false},
      {"<daten>\r\n" + Karte(1) + "</daten>\r\n", false},
      // "</karte>" of the first card is missing: the second card starts inside it.
      {Kopf(2, "daten") + "<karte>\r\n<nummer>1</nummer>\r\n" + Karte(2) + "</daten>\r\n", true},
      // cut between two cards: the stored count says more
      {Kopf(3, "daten") + Karte(1) + Karte(2), true},
      // cut inside a "<karte>" line
      {Kopf(2, "daten") + Karte(1) + "<kar", true},
      // cut inside a card
      {Kopf(2, "daten") + Karte(1) + "<karte>\r\n<nummer>2</num", true},
  };
  for (const Fall& f : faelle) {
    test::Datenordner d;
    d.schreiben("ideen.xml", f.datei);
    const Dateibefund b = NotizenLaden();
    EXPECT_EQ(b.beschaedigt, f.beschaedigt) << f.datei;
    EXPECT_FALSE(b.neuereVersion);
    EXPECT_TRUE(d.p.meldungen.empty());  // the reader itself tells nothing
  }
}

TEST(Datenbankdatei, LiteratureFileDamage) {
  struct Fall {
    std::string datei;
    bool beschaedigt;
  } faelle[] = {
      {Kopf(2, "Daten") + Quelle(1) + Quelle(2) + "</Daten>\r\n", false},
      {Kopf(1, "Daten") + Quelle(1) + Quelle(2) + "</Daten>\r\n", false},
      {"<Daten>\r\n" + Quelle(1) + "</Daten>\r\n", false},
      // "</Quelle>" of the first source is missing: the second starts inside it.
      {Kopf(2, "Daten") + "\r\n<Quelle>\r\n<Id>1</Id>\r\n" + Quelle(2) + "</Daten>\r\n", true},
      // fewer sources than the stored count, though the file ends as usual
      {Kopf(3, "Daten") + Quelle(1) + Quelle(2) + "</Daten>\r\n", true},
      // no "</Daten>"
      {Kopf(2, "Daten") + Quelle(1) + Quelle(2), true},
  };
  for (const Fall& f : faelle) {
    test::Datenordner d;
    d.schreiben("literatur.xml", f.datei);
    EXPECT_EQ(LiteraturLaden("literatur", LiteraturDatei).beschaedigt, f.beschaedigt) << f.datei;
    // The staging read of a pasted text takes what it finds.
    EXPECT_FALSE(LiteraturLaden("literatur2", LiteraturDatei).beschaedigt) << f.datei;
    EXPECT_TRUE(d.p.meldungen.empty());
  }
}

TEST(Wiederholen, TriesAsOftenAsToldAndWaitsBetween) {
  for (int gelingtBei : {1, 2, 3, 4}) {
    int versuche = 0;
    std::vector<int> gewartet;
    const bool ok = Wiederholen(
        3, [&](int n) { gewartet.push_back(n); }, [&] { return ++versuche == gelingtBei; });
    EXPECT_EQ(ok, gelingtBei <= 3);
    EXPECT_EQ(versuche, std::min(gelingtBei, 3));
    EXPECT_EQ(gewartet.size(), static_cast<std::size_t>(std::min(gelingtBei, 3) - 1));
  }
  int versuche = 0;
  EXPECT_THROW(WiederholenOderWerfen(2, OhneWarten,
                                     [&] {
                                       ++versuche;
                                       throw Fehler("voll");
                                     }),
               Fehler);
  EXPECT_EQ(versuche, 2);
  versuche = 0;
  WiederholenOderWerfen(2, OhneWarten, [&] {
    if (++versuche == 1) throw Fehler("einmal");
  });
  EXPECT_EQ(versuche, 2);
}

}  // namespace
}  // namespace zt

namespace zt {
namespace {

// The count as the lines give it: the lines that begin with the marker, unless the first line
// that begins with "<datensatzzahl>" stores a count (then the smaller of the two).
int ZaehlenNachZeilen(std::string_view inhalt, std::string_view marker) {
  int markiert = 0, anzahl = 0;
  bool gespeichert = false;
  ZeilenDurchlaufen(inhalt, [&](std::string_view z) {
    if (BeginntMit(z, marker)) ++markiert;
    if (!gespeichert && BeginntMit(z, "<datensatzzahl>")) {
      gespeichert = true;
      anzahl = ZahlAusText(z);
    }
  });
  return gespeichert ? std::min(anzahl, markiert) : markiert;
}

// The count found by searching the marker gives the count of the lines, with every line end.
TEST(Datenbankdatei, CountSearchedAsTheLinesGiveIt) {
  const char* stuecke[] = {"<Id>", "<Id", "<nummer>",         "\r", "\n",      "\r\n", "x", " ", "<datensatzzahl>",
                           "7",    "12",  "</datensatzzahl>", "-3", "\xC3\xA4"};
  std::mt19937 zufall(3);
  for (int fall = 0; fall < 4000; ++fall) {
    std::string t;
    for (int i = static_cast<int>(zufall() % 24); i > 0; --i) t += stuecke[zufall() % std::size(stuecke)];
    for (const char* marker : {"<Id>", "<nummer>", ""})
      ASSERT_EQ(DatensaetzeZaehlenIn(t, marker), ZaehlenNachZeilen(t, marker)) << marker << " in " << t;
  }
}

// The highest id of a file that another instance saved: only lines that begin with the element count.
TEST(Datenbankdatei, HighestNumberOfTheLinesThatBeginWithTheElement) {
  const struct {
    const char* inhalt;
    int hoechste;
  } faelle[] = {
      {"", 0},
      {"<nummer>3</nummer>\r\n<nummer>12</nummer>\r\n<nummer>7</nummer>\r\n", 12},
      {"<titel>x<nummer>99</nummer></titel>\r\n<nummer>5</nummer>", 5},
      {"<inhalt>Text\r\n&lt;nummer>77</nummer> </inhalt>\r\n<nummer>4</nummer>\r\n", 4},
      {"a\r<nummer>0042</nummer>\nb\n<nummer>41</nummer>", 42},
      {"<nummer>8", 8},
      {"<nummer></nummer>\r\n<nummer>x</nummer>\r\n", 0},
  };
  for (const auto& fall : faelle)
    EXPECT_EQ(HoechsteZahlDerZeilen(fall.inhalt, "<nummer>"), fall.hoechste) << fall.inhalt;
}

}  // namespace
}  // namespace zt
