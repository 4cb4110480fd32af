#include <gtest/gtest.h>

#include "store/Dateien.h"
#include "store/Einstellungen.h"
#include "store/Meldungen.h"
#include "store/Sitzungssperre.h"
#include "support/Datenordner.h"

namespace zt {
namespace {

const std::string kAndere = "4711";

// Another computer's lock file and both databases, modified the given minutes before the clock.
void FremdeSperre(test::Datenordner& d, long long sperre, long long ideen, long long literatur,
                  const std::string& inhalt = kAndere + "\r\n") {
  d.schreiben("sessionid.lock", inhalt);
  d.schreiben("ideen.xml", "i");
  d.schreiben("literatur.xml", "l");
  d.vorMinuten("sessionid.lock", sperre);
  d.vorMinuten("ideen.xml", ideen);
  d.vorMinuten("literatur.xml", literatur);
}

TEST(Sitzungssperre, FreeOrOwnLockIsTakenWithoutAQuestion) {
  test::Datenordner d;
  EXPECT_EQ(SitzungssperreDatei(), d.pfad("sessionid.lock"));
  EXPECT_TRUE(SitzungssperrePruefen());  // no lock file
  EXPECT_EQ(d.lesen("sessionid.lock"), RechnerId + "\r\n");
  FremdeSperre(d, 1, 1, 1, "0\r\n");
  EXPECT_TRUE(SitzungssperrePruefen());
  EXPECT_EQ(d.lesen("sessionid.lock"), RechnerId + "\r\n");
  FremdeSperre(d, 1, 1, 1, RechnerId + "\r\nweitere Zeile\r\n");
  EXPECT_TRUE(SitzungssperrePruefen());
  EXPECT_EQ(d.lesen("sessionid.lock"), RechnerId + "\r\n");
  EXPECT_TRUE(d.p.fragen.empty());
  EXPECT_FALSE(d.p.ende);
}

TEST(Sitzungssperre, AnotherComputersFreshLockAsksAndNoEndsTheProgram) {
  test::Datenordner d;
  FremdeSperre(d, 300, 300, 99);   // one database changed 99 minutes ago
  d.p.antworten = {Ergebnis::Ja};  // the button "Nein"
  EXPECT_FALSE(SitzungssperrePruefen());
  ASSERT_EQ(d.p.fragen.size(), 1u);
  EXPECT_EQ(d.p.fragen[0].titel, "Achtung");
  EXPECT_EQ(d.p.fragen[0].text,
            "Ein anderer Rechner hat noch Schreibzugriff auf die Datenbank.\n\r"
            "Wenn Sie \"Ja\" klicken, \xC3\xBC"
            "bernehmen Sie das Schreibrecht.\n\r"
            "Bei \"Nein\" wird dieses Programm jetzt beendet\r\r");
  EXPECT_TRUE(d.p.ende);
  EXPECT_EQ(d.lesen("sessionid.lock"), kAndere + "\r\n");
}

TEST(Sitzungssperre, YesOrClosingTakesTheLockOver) {
  for (Ergebnis antwort : {Ergebnis::Nein /* the button "Ja" */, Ergebnis::Abbrechen /* closed */}) {
    test::Datenordner d;
    FremdeSperre(d, 300, 10, 300);
    d.p.antworten = {antwort};
    EXPECT_TRUE(SitzungssperrePruefen());
    EXPECT_EQ(d.p.fragen.size(), 1u);
    EXPECT_FALSE(d.p.ende);
    EXPECT_EQ(d.lesen("sessionid.lock"), RechnerId + "\r\n");
  }
}

// A question that could not be shown (the program is ending) is no answer: the lock stays the
// other computer's.
TEST(Sitzungssperre, AQuestionThatWasNotShownTakesNothingOver) {
  test::Datenordner d;
  FremdeSperre(d, 300, 10, 300);
  d.p.antworten = {Ergebnis::Unbeantwortet};
  EXPECT_FALSE(SitzungssperrePruefen());
  EXPECT_TRUE(d.p.ende);
  EXPECT_EQ(d.lesen("sessionid.lock"), kAndere + "\r\n");
}

TEST(Sitzungssperre, StaleAfterMoreThanHundredMinutesOfRealTime) {
  struct Fall {
    long long sperre, ideen, literatur;
    bool frage;
  } faelle[] = {
      {101, 101, 101, false},
      {100, 101, 101, true},  // exactly 100 minutes is not more
      {101, 100, 101, true},
      {101, 101, 100, true},
      {5, 500, 500, true},                 // the holder rewrote its lock file lately
      {24 * 60, 24 * 60, 24 * 60, false},  // the same time of day, a day ago
      {-30, 500, 500, true},               // a lock file from the future is not stale
  };
  for (const Fall& f : faelle) {
    test::Datenordner d;
    FremdeSperre(d, f.sperre, f.ideen, f.literatur);
    if (f.frage) d.p.antworten = {Ergebnis::Nein};
    EXPECT_TRUE(SitzungssperrePruefen());
    EXPECT_EQ(d.p.fragen.size(), f.frage ? 1u : 0u) << f.sperre << " " << f.ideen << " " << f.literatur;
    EXPECT_EQ(d.lesen("sessionid.lock"), RechnerId + "\r\n");
  }
}

TEST(Sitzungssperre, FiftyMinutesAcrossMidnightAreFresh) {
  test::Datenordner d;
  d.p.uhr = {2026, 1, 2, 0, 20, 0, 0};
  for (std::string name : {"sessionid.lock", "ideen.xml", "literatur.xml"}) {
    d.schreiben(name, name == "sessionid.lock" ? kAndere + "\r\n" : "x");
    ASSERT_TRUE(DateiAenderungszeitSetzen(d.pfad(name), OrtszeitInSekunden({2026, 1, 1, 23, 30, 0, 0})));
  }
  d.p.antworten = {Ergebnis::Ja};
  EXPECT_FALSE(SitzungssperrePruefen());
  EXPECT_EQ(d.p.fragen.size(), 1u);
}

TEST(Sitzungssperre, EmptyLockFileIsAnotherHolder) {
  test::Datenordner d;
  FremdeSperre(d, 1, 500, 500, "");
  d.p.antworten = {Ergebnis::Nein};
  EXPECT_TRUE(SitzungssperrePruefen());
  EXPECT_EQ(d.p.fragen.size(), 1u);
  test::Datenordner alt;
  FremdeSperre(alt, 500, 500, 500, "");
  EXPECT_TRUE(SitzungssperrePruefen());  // stale: no question
  EXPECT_TRUE(alt.p.fragen.empty());
}

TEST(Sitzungssperre, ReleaseWritesZeroAndRetriesOnce) {
  test::Datenordner d;
  SitzungssperreSchreiben("0");
  EXPECT_EQ(d.lesen("sessionid.lock"), "0\r\n");
  EXPECT_TRUE(d.p.schlafzeiten.empty());
  d.schreiben("sessionid.lock", kAndere + "\r\n");
  int versuche = 0;
  SchreibFehlerSimulieren = [&](const std::string&) { return ++versuche == 1; };
  SitzungssperreSchreiben("0");
  EXPECT_EQ(versuche, 2);
  EXPECT_EQ(d.p.schlafzeiten.size(), 4u);
  EXPECT_EQ(d.lesen("sessionid.lock"), "0\r\n");
  SchreibFehlerSimulieren = [&](const std::string&) { return true; };
  EXPECT_THROW(SitzungssperreSchreiben("0"), Fehler);
  EXPECT_EQ(d.lesen("sessionid.lock"), "0\r\n");
  // A lock file that cannot be written during the check passes its error on.
  EXPECT_THROW(SitzungssperrePruefen(), Fehler);
}

TEST(Sitzungssperre, TheShutDownCheckDoesNotRewriteTheOwnLock) {
  // "#" stands for this computer's id, which each data folder sets.
  struct Fall {
    std::string vorher;
    bool auffrischen, neuGeschrieben;
  } faelle[] = {
      {"#\r\n", false, false},  // the release follows at once
      {"#\r\n", true, true},    // a check during the run keeps the lock fresh
      {"#\r\nweitere Zeile\r\n", false, true},
      {"0\r\n", false, true},
  };
  for (const Fall& f : faelle) {
    test::Datenordner d;
    std::string vorher = f.vorher;
    if (vorher.starts_with('#')) vorher.replace(0, 1, RechnerId);
    d.schreiben("sessionid.lock", vorher);
    const auto kennung = test::DateiKennung(d.pfad("sessionid.lock"));
    EXPECT_TRUE(SitzungssperrePruefen(f.auffrischen));
    EXPECT_EQ(d.lesen("sessionid.lock"), RechnerId + "\r\n");
    EXPECT_EQ(test::DateiKennung(d.pfad("sessionid.lock")) != kennung, f.neuGeschrieben) << f.vorher;
  }
}

TEST(Sitzungssperre, TheReleaseOnceMoreWritesOnlyWhatIsNotReleased) {
  test::Datenordner d;
  d.schreiben("sessionid.lock", "0\r\n");
  const auto kennung = test::DateiKennung(d.pfad("sessionid.lock"));
  EXPECT_TRUE(SitzungssperreNochmalsFreigeben());
  EXPECT_EQ(test::DateiKennung(d.pfad("sessionid.lock")), kennung);
  for (const std::string& vorher : {RechnerId + "\r\n", std::string("0"), std::string()}) {
    d.schreiben("sessionid.lock", vorher);
    EXPECT_TRUE(SitzungssperreNochmalsFreigeben());
    EXPECT_EQ(d.lesen("sessionid.lock"), "0\r\n");
  }
  DateiLoeschen(d.pfad("sessionid.lock"));
  EXPECT_TRUE(SitzungssperreNochmalsFreigeben());
  EXPECT_EQ(d.lesen("sessionid.lock"), "0\r\n");
  // A release that is needed and cannot be written passes its error on, after one retry.
  d.schreiben("sessionid.lock", RechnerId + "\r\n");
  SchreibFehlerSimulieren = [](const std::string&) { return true; };
  EXPECT_THROW(SitzungssperreNochmalsFreigeben(), Fehler);
}

}  // namespace
}  // namespace zt
