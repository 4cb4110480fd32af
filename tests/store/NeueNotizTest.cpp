#include "store/NeueNotiz.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "store/Tabellen.h"
#include "store/Zuruecksetzen.h"
#include "support/TestPlattform.h"

namespace zt {
namespace {

class NeueNotiz : public ::testing::Test {
 protected:
  void SetUp() override {
    ProgrammZuruecksetzen();
    TabellenEinrichten(10);
    Notizen(1, notiz::nummer) = "7";
    Notizen(1, notiz::titel) = "Erste Idee";
    Notizen(1, notiz::inhalt) = "Text";
    Notizen(1, notiz::datum) = "202001010000";
    Literatur(1, lit::Id) = "12";
    Literatur(1, lit::Erstautor) = "Kestrand";
    Literatur(1, lit::Jahr) = "2020";
    Literatur(1, lit::Titel) = "Über Dinge";
    Literatur(1, lit::Anmerkung) = "Anm";
    AnzahlNotizen = 1;
    MaxNotizId = 7;
    ErsteGeaenderteNotiz = Kapazitaet;
  }
  void TearDown() override { ProgrammZuruecksetzen(); }
  test::PlattformRahmen r;
};

TEST_F(NeueNotiz, LinksBackToASourceAndForwardFromIt) {
  Modus = Tabellenart::Literatur;
  AktLiteratur = 1;
  const int z = NeueNotizAnlegen("Neue Sache", true);
  ASSERT_GT(z, 0);
  EXPECT_EQ(Notizen(z, notiz::nummer), "8");
  EXPECT_EQ(Notizen(z, notiz::inhalt), "ref://12_Kestrand_(2020)_Über_Dinge ");
  EXPECT_EQ(Literatur(1, lit::Anmerkung), "Anm note://8_Neue_Sache ");
  EXPECT_EQ(Notizen(z, notiz::datum), Notizen(z, notiz::erstellt));
  EXPECT_EQ(Notizen(z, notiz::bearbeitungen), "");
  EXPECT_TRUE(LiteraturGeaendert);
  EXPECT_TRUE(NotizenGeaendert);
  EXPECT_EQ(AnzahlNotizen, 2);
  EXPECT_FALSE(Notizen(z, notiz::Suchtext).empty());
}

TEST_F(NeueNotiz, LinksBackToANote) {
  Modus = Tabellenart::Notizen;
  AktNotiz = 1;
  const int z = NeueNotizAnlegen("Zweite", true);
  EXPECT_EQ(Notizen(z, notiz::inhalt), "note://7_Erste_Idee ");
  EXPECT_EQ(Notizen(NotizIndexZuId("7"), notiz::inhalt), "Text note://8_Zweite ");
}

TEST_F(NeueNotiz, WithoutTheBoxTheShownRecordIsUntouched) {
  Modus = Tabellenart::Notizen;
  AktNotiz = 1;
  const int z = NeueNotizAnlegen("Dritte", false);
  EXPECT_EQ(Notizen(z, notiz::inhalt), "");
  EXPECT_EQ(Notizen(NotizIndexZuId("7"), notiz::inhalt), "Text");
}

TEST_F(NeueNotiz, TakenOrEmptyTitlesCreateNothing) {
  Notizen(2, notiz::nummer) = "3";
  Notizen(2, notiz::titel) = "ERSTE idee";
  EXPECT_EQ(NeueNotizAnlegen("erste Idee", true), 0);
  EXPECT_EQ(r.p.meldungen, (std::vector<std::string>{"Eine Notiz mit diesem Titel gibt es schon",
                                                     "Eine Notiz mit diesem Titel gibt es schon"}));
  EXPECT_EQ(NeueNotizAnlegen("", true), 0);
  EXPECT_EQ(AnzahlNotizen, 1);
  EXPECT_FALSE(NotizenGeaendert);
}

// A large table: every used row up to the capacity counts, in whatever case its title is written,
// once for each note; a free row and the row beyond the capacity do not.
TEST_F(NeueNotiz, EveryNoteWithTheTitleIsToldInALargeTable) {
  TabellenEinrichten(20000);
  for (int z = 1; z <= Kapazitaet; ++z) {
    Notizen(z, notiz::nummer) = std::to_string(z);
    Notizen(z, notiz::titel) = "Idee " + std::to_string(z);
  }
  for (int z : {3, 5000, 12289, 20000}) Notizen(z, notiz::titel) = z % 2 ? "ÜBER DAS Ganze" : "über das ganze";
  Notizen(9000, notiz::nummer).clear();  // free
  Notizen(9000, notiz::titel) = "Über das Ganze";
  Notizen(20001, notiz::nummer) = "20001";  // beyond the capacity
  Notizen(20001, notiz::titel) = "Über das Ganze";
  AnzahlNotizen = Kapazitaet - 1;
  MaxNotizId = 20001;
  EXPECT_EQ(NeueNotizAnlegen("Über das Ganze", false), 0);
  EXPECT_EQ(r.p.meldungen, std::vector<std::string>(4, "Eine Notiz mit diesem Titel gibt es schon"));
  EXPECT_FALSE(NotizenGeaendert);
  r.p.meldungen.clear();
  const int z = NeueNotizAnlegen("Über das Ganze, neu", false);
  ASSERT_GT(z, 0);
  EXPECT_EQ(Notizen(z, notiz::titel), "Über das Ganze, neu");
  EXPECT_TRUE(r.p.meldungen.empty());
}

// What the event pump runs while the note is made: a second Enter in the dialog, and a handler
// that puts another note into the first free row (as a commit's sort moves one there). Neither
// may cost a note, and the title is still given once.
TEST_F(NeueNotiz, WhatThePumpRunsCostsNoNote) {
  struct Fall {
    const char* name;
    std::function<void()> imPumpen;
  } faelle[] = {
      {"second Enter", [] { NeueNotizAnlegen("Neu", false); }},
      {"row filled meanwhile",
       [] {
         Notizen(2, notiz::nummer) = "5";
         Notizen(2, notiz::titel) = "Gamma";
       }},
  };
  for (const Fall& f : faelle) {
    SetUp();
    Notizen(3, notiz::nummer) = "2";  // row 2 stays free, between two notes
    Notizen(3, notiz::titel) = "Beta";
    Notizen(3, notiz::inhalt) = "Zweite Notiz";
    AnzahlNotizen = 2;
    bool einmal = true;
    r.p.beimPumpen = [&] {
      if (std::exchange(einmal, false)) f.imPumpen();
    };
    const int z = NeueNotizAnlegen("Neu", false);
    r.p.beimPumpen = nullptr;
    EXPECT_EQ(Notizen.zelle(z, notiz::titel), "Neu") << f.name;
    int neue = 0;
    for (int i = 1; i <= Kapazitaet; ++i) neue += Notizen.zelle(i, notiz::titel) == "Neu";
    EXPECT_EQ(neue, 1) << f.name;
    // Every note there was before keeps its title and text under its number.
    const int beta = NotizIndexZuId("2");
    EXPECT_EQ(Notizen.zelle(beta, notiz::titel), "Beta") << f.name;
    EXPECT_EQ(Notizen.zelle(beta, notiz::inhalt), "Zweite Notiz") << f.name;
    if (std::string(f.name) == "row filled meanwhile") {
      EXPECT_EQ(Notizen.zelle(NotizIndexZuId("5"), notiz::titel), "Gamma");
    }
  }
}

TEST_F(NeueNotiz, AFullTableGrows) {
  for (int z = 2; z <= Kapazitaet; ++z) {
    Notizen(z, notiz::nummer) = std::to_string(100 + z);
    Notizen(z, notiz::titel) = "N" + std::to_string(z);
  }
  const int vorher = Kapazitaet;
  const int z = NeueNotizAnlegen("Platz", false);
  EXPECT_GT(Kapazitaet, vorher);
  EXPECT_EQ(Notizen(z, notiz::titel), "Platz");
  for (int i = 2; i <= vorher; ++i) EXPECT_FALSE(Notizen.frei(i)) << i;
}

}  // namespace
}  // namespace zt
