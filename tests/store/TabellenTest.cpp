#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "store/Tabellen.h"
#include "store/Texte.h"
#include "support/TestPlattform.h"

namespace zt {
namespace {

class TabellenTest : public ::testing::Test {
 protected:
  void SetUp() override { TabellenZuruecksetzen(); }
  void TearDown() override { TabellenZuruecksetzen(); }

  // As start-up leaves them: sources from row 1, notes from row 51.
  static void Laden(int quellen, int notizen) {
    TabellenEinrichten(std::max(quellen, notizen) + 1000);
    for (int i = 1; i <= quellen; ++i) Literatur(i, lit::Id) = std::to_string(i);
    for (int i = 0; i < notizen; ++i) {
      Notizen(51 + i, notiz::nummer) = std::to_string(i + 1);
      Notizen(51 + i, notiz::titel) = "Notiz " + std::to_string(i + 1);
    }
  }
};

// Every used row from 1 to the capacity counts, in a table of many pieces as in a small one; the
// rows beyond the capacity do not.
TEST_F(TabellenTest, TheCountTakesEveryUsedRowUpToTheCapacity) {
  TabellenEinrichten(100000);
  int erwartet = 0;
  for (int r = 0; r <= Kapazitaet + 1; ++r) {
    if (r % 7 == 0 || (r > 40000 && r < 60000)) continue;
    Notizen(r, notiz::nummer) = std::to_string(r);
    if (r >= 1 && r <= Kapazitaet) ++erwartet;
  }
  Literatur(Kapazitaet, lit::Id) = "1";
  EXPECT_EQ(AnzahlDatensaetze(Tabellenart::Notizen), erwartet);
  EXPECT_EQ(AnzahlNotizen, erwartet);
  EXPECT_EQ(AnzahlDatensaetze(Tabellenart::Literatur), 1);
  EXPECT_EQ(AnzahlLiteratur, 1);
}

TEST_F(TabellenTest, CapacityAndRowsAfterStartUp) {
  Laden(10, 2000);
  EXPECT_EQ(Kapazitaet, 3000);
  EXPECT_EQ(Notizen.zeilenzahl(), 3002);
  EXPECT_EQ(Literatur.zeilenzahl(), 3002);
  EXPECT_EQ(Literatur.spaltenzahl(), 27);
  EXPECT_EQ(Notizen.spaltenzahl(), 9);
  EXPECT_EQ(Literatur2.zeilenzahl(), 1);
  EXPECT_EQ(ErsteGeaenderteNotiz, 3000);
  EXPECT_EQ(ErsterFreierPlatz("daten"), 1);
  EXPECT_EQ(ErsterFreierPlatz("Literatur"), 11);
  EXPECT_EQ(ErsterFreierPlatz("literatur2"), 1);  // one-cell staging table: every row is free
  EXPECT_EQ(ErsterFreierPlatz("notizen"), -1);
  EXPECT_EQ(AnzahlDatensaetze("daten"), 2000);
  EXPECT_EQ(AnzahlNotizen, 2000);
  EXPECT_EQ(AnzahlDatensaetze("LITERATUR"), 10);
  EXPECT_EQ(AnzahlLiteratur, 10);
  EXPECT_EQ(Notizen.zelle(2050, notiz::nummer), "2000");
  EXPECT_TRUE(Notizen.frei(2051));
  EXPECT_TRUE(Literatur2.frei(500));
  EXPECT_EQ(Literatur2.zelle(500, 25), "");
}

TEST_F(TabellenTest, FirstFreeRowStopsAtCapacity) {
  TabellenEinrichten(5);
  for (int r = 1; r <= 4; ++r) Literatur(r, lit::Id) = std::to_string(r);
  EXPECT_EQ(ErsterFreierPlatz("literatur"), 5);  // row 5 is free and is the capacity
  Literatur(5, lit::Id) = "5";
  EXPECT_EQ(ErsterFreierPlatz("literatur"), 5);  // and so even when it is used
}

TEST_F(TabellenTest, NewRecordGrowsInsteadOfOverwriting) {
  TabellenEinrichten(5);
  for (int r = 1; r <= 5; ++r) Notizen(r, notiz::nummer) = std::to_string(r);
  Literatur(3, lit::Id) = "33";
  int r = PlatzFuerNeuenDatensatz(Tabellenart::Notizen);
  EXPECT_EQ(Kapazitaet, 1005);
  EXPECT_EQ(r, 6);
  EXPECT_EQ(Notizen.zeilenzahl(), 1007);
  EXPECT_EQ(Literatur.zeilenzahl(), 1007);
  EXPECT_EQ(Literatur(3, lit::Id), "33");
  EXPECT_EQ(Notizen(5, notiz::nummer), "5");
  EXPECT_EQ(Literatur2.zeilenzahl(), 1);  // the staging table keeps its size
  // A free row below the capacity is taken without growing.
  EXPECT_EQ(PlatzFuerNeuenDatensatz(Tabellenart::Literatur), 1);
  EXPECT_EQ(Kapazitaet, 1005);
  EXPECT_EQ(PlatzFuerNeuenDatensatz(Tabellenart::Literatur2), -1);  // takes no new records
}

TEST_F(TabellenTest, HighestIdIsCachedAndCounted) {
  TabellenEinrichten(100);
  Literatur(1, lit::Id) = "7";
  Literatur(2, lit::Id) = "3";
  Literatur(3, lit::Id) = "12b";
  EXPECT_EQ(HoechsteId("literatur"), 12);
  Literatur(4, lit::Id) = "50";
  EXPECT_EQ(HoechsteId("literatur"), 12);  // cached
  NaechsteId("literatur");
  EXPECT_EQ(HoechsteId("literatur"), 13);
  HoechsteIdSetzen("literatur", 0);
  EXPECT_EQ(HoechsteId("literatur"), 50);  // recomputed once reset
  HoechsteIdSetzen("daten", 41);
  NaechsteId("Daten");
  EXPECT_EQ(HoechsteId("daten"), 42);
  EXPECT_EQ(HoechsteId("x"), 0);
  HoechsteIdSetzen("x", 5);
  EXPECT_EQ(MaxNotizId, 42);
}

TEST_F(TabellenTest, NoIdBeyondTheTopOfTheRange) {
  test::PlattformRahmen r;
  TabellenEinrichten(100);
  Literatur(1, lit::Id) = "99999999999";  // read as the top of the range
  Notizen(51, notiz::nummer) = "2147483647";
  HoechsteIdSetzen("daten", ZahlAusText(Notizen(51, notiz::nummer)));
  for (const char* tabelle : {"literatur", "daten"}) {
    const int vorher = HoechsteId(tabelle);
    ASSERT_EQ(vorher, std::numeric_limits<int>::max());
    EXPECT_FALSE(NaechsteId(tabelle)) << tabelle;
    EXPECT_EQ(HoechsteId(tabelle), vorher);
  }
  EXPECT_EQ(r.p.meldungen, (std::vector<std::string>{kKeineIdMehr, kKeineIdMehr}));
  // One below the top still has a next id.
  HoechsteIdSetzen("daten", std::numeric_limits<int>::max() - 1);
  EXPECT_TRUE(NaechsteId("daten"));
  EXPECT_EQ(MaxNotizId, std::numeric_limits<int>::max());
}

TEST_F(TabellenTest, LookupsByIdAndTitle) {
  Laden(3, 3);
  Notizen(52, notiz::titel) = "  Kapitel 2 ";
  EXPECT_EQ(LiteraturIndexZuId("2"), 2);
  EXPECT_EQ(LiteraturIndexZuId("9"), 0);
  EXPECT_EQ(NotizIndexZuId("3"), 53);
  EXPECT_EQ(NotizIndexZuTitel("Notiz 1"), 51);
  EXPECT_EQ(NotizIndexZuTitel("notiz 1"), 0);
  EXPECT_EQ(NotizIndexZuTitel("Kapitel 2"), 0);
  std::string nr;
  NotizIdZuTitel("Kapitel 2", nr);
  EXPECT_EQ(nr, "2");
  NotizIdZuTitel(" Notiz 3", nr);
  EXPECT_EQ(nr, "-1");
  std::string titel;
  NotizTitelZuId(3, titel);
  EXPECT_EQ(titel, "Notiz 3");
  NotizTitelZuId(99, titel);
  EXPECT_EQ(titel, "<gelöscht ...>");
  // An empty key finds nothing, not the first free row.
  EXPECT_EQ(LiteraturIndexZuId(""), 0);
  EXPECT_EQ(NotizIndexZuId(""), 0);
  EXPECT_EQ(NotizIndexZuTitel(""), 0);
  NotizIdZuTitel("", nr);
  EXPECT_EQ(nr, "-1");
}

TEST_F(TabellenTest, ModifiedFlags) {
  TabellenEinrichten(10);
  GeaendertSetzen("L");
  EXPECT_TRUE(LiteraturGeaendert);
  EXPECT_FALSE(NotizenGeaendert);
  GeaendertSetzen("x");
  GeaendertSetzen("literatur");
  EXPECT_FALSE(NotizenGeaendert);
  GeaendertSetzen("I");
  EXPECT_TRUE(NotizenGeaendert);
  NotizenGeaendert = LiteraturGeaendert = false;
  GeaendertSetzen(Tabellenart::Literatur2);
  EXPECT_FALSE(NotizenGeaendert || LiteraturGeaendert);
  GeaendertSetzen(Tabellenart::Notizen);
  EXPECT_TRUE(NotizenGeaendert);
  EXPECT_FALSE(LiteraturGeaendert);
}

// The routines by name are the routines by kind: each name reaches its table, the same way.
TEST_F(TabellenTest, NamesReachTheirKinds) {
  Laden(10, 20);
  Literatur2.groesseSetzen(Kapazitaet + kZeilenUeberKapazitaet, lit::Spalten);
  Literatur2(1, lit::Id) = "1";
  HoechsteIdSetzen(Tabellenart::Notizen, 20);
  const struct {
    const char* name;
    Tabellenart art;
  } faelle[] = {
      {"daten", Tabellenart::Notizen}, {"Literatur", Tabellenart::Literatur}, {"literatur2", Tabellenart::Literatur2}};
  for (const auto& f : faelle) {
    EXPECT_EQ(ErsterFreierPlatz(f.name), ErsterFreierPlatz(f.art)) << f.name;
    EXPECT_EQ(AnzahlDatensaetze(f.name), AnzahlDatensaetze(f.art)) << f.name;
    EXPECT_EQ(HoechsteId(f.name), HoechsteId(f.art)) << f.name;
  }
  EXPECT_EQ(ErsterFreierPlatz(Tabellenart::Notizen), 1);
  EXPECT_EQ(ErsterFreierPlatz(Tabellenart::Literatur), 11);
  EXPECT_EQ(ErsterFreierPlatz(Tabellenart::Literatur2), 2);
  EXPECT_EQ(AnzahlDatensaetze(Tabellenart::Notizen), 20);
  EXPECT_EQ(AnzahlDatensaetze(Tabellenart::Literatur2), 0);  // no count is kept for staging
  EXPECT_EQ(HoechsteId(Tabellenart::Literatur), 10);
  EXPECT_EQ(HoechsteId(Tabellenart::Literatur2), 0);
  EXPECT_TRUE(NaechsteId(Tabellenart::Literatur2));
  EXPECT_TRUE(HoechsteIdSetzen(Tabellenart::Literatur2, 5));
  EXPECT_EQ(MaxLiteraturId, 10);
  EXPECT_EQ(MaxNotizId, 20);
  EXPECT_TRUE(NaechsteId(Tabellenart::Notizen));
  EXPECT_EQ(HoechsteId("daten"), 21);
}

// Rows moved along their places: every place gets the row it is given, with that row's cells,
// search text and split mark, and keeps its own cell 0 (a row without cells that comes to a place
// with a cell 0 gets its cells, with the fixed search text when it was built so). Over generated
// tables: a new row moving everything after it by one, one row moving up, a reversal, random
// shuffles, with rows without cells, marked, split and whole, and places that keep their row.
TEST(ZeilenUmordnenTest, JederPlatzBekommtSeineZeileUndBehaeltZelle0) {
  constexpr int kZeilen = 60, kSpalten = 5, kSuchtext = 3;
  std::mt19937 zufall(11);
  for (int fall = 0; fall < 40; ++fall) {
    Tabelle t;
    t.groesseSetzen(kZeilen, kSpalten);
    t.suchtextEinrichten(
        kSuchtext, "leer", [](const Tabelle& tab, int z, std::string& aus) { aus = tab.zelle(z, 1); }, 1u << 1);
    for (int r = 1; r < kZeilen; ++r) {
      switch (zufall() % 4) {
        case 0:  // without cells; every other one marked as built
          if (r % 2 == 0) t.leerenSuchtextMerken(r);
          break;
        case 1:  // split
          t(r, 1) = "S" + std::to_string(r);
          t.suchtextRest(r) = " s" + std::to_string(r);
          break;
        default:  // whole
          t(r, 1) = "Z" + std::to_string(r);
          t(r, kSuchtext) = "ganz" + std::to_string(r);
      }
      if (zufall() % 3 == 0) t(r, 0) = "platz" + std::to_string(r);
    }
    std::vector<int> plaetze;
    for (int r = 1; r < kZeilen; ++r)
      if (zufall() % 5 != 0) plaetze.push_back(r);
    std::vector<int> folge = plaetze;
    const std::size_t n = folge.size();
    if (fall % 4 == 0) {
      std::rotate(folge.begin() + 2, folge.begin() + 3, folge.end());
    } else if (fall % 4 == 1) {
      std::rotate(folge.begin() + 1, folge.end() - 1, folge.end());
    } else if (fall % 4 == 2) {
      std::reverse(folge.begin(), folge.end());
    } else {
      std::shuffle(folge.begin() + static_cast<long>(n / 4), folge.end(), zufall);
    }
    const Tabelle vorher = t;
    t.zeilenUmordnen(plaetze, folge);
    std::vector<bool> bewegt(kZeilen);
    for (std::size_t k = 0; k < n; ++k) {
      const int p = plaetze[k], q = folge[k];
      bewegt[static_cast<std::size_t>(p)] = true;
      std::vector<std::string> soll = vorher.zeilen[static_cast<std::size_t>(q)];
      const std::string zelle0 = vorher.zelle(p, 0);
      if (soll.empty() && !zelle0.empty()) {
        soll.assign(kSpalten, std::string());
        if (q % 2 == 0) soll[kSuchtext] = "leer";
      }
      if (!soll.empty()) soll[0] = zelle0;
      ASSERT_EQ(t.zeilen[static_cast<std::size_t>(p)], soll) << "fall " << fall << ", platz " << p << " von " << q;
      ASSERT_EQ(t.geteilt(p), vorher.geteilt(q)) << "fall " << fall << ", platz " << p;
      std::string gelesen, erwartet;
      t.suchtextLesen(p, gelesen);
      vorher.suchtextLesen(q, erwartet);
      if (soll.empty() || vorher.hatZellen(q) || q % 2 == 0) {
        ASSERT_EQ(gelesen, erwartet) << "fall " << fall << ", platz " << p;
      }
    }
    for (int r = 0; r < kZeilen; ++r) {
      if (!bewegt[static_cast<std::size_t>(r)]) {
        ASSERT_EQ(t.zeilen[static_cast<std::size_t>(r)], vorher.zeilen[static_cast<std::size_t>(r)]) << r;
      }
    }
  }
}

// Backing the heap's memory on all cores leaves what that memory holds as it is: the bytes a block
// held when it went back to the heap are still there when the same room is given out again after
// it was backed. (Where the heap gives other room, as under the address checker, nothing is shown.)
TEST(TabellenspeicherTest, BackingTheHeapLeavesItsBytesAsTheyAre) {
  TabellenspeicherVorbereiten(std::size_t{1} << 20);
  constexpr std::size_t kGroesse = std::size_t{40} << 20;
  auto muster = [](std::size_t i) { return static_cast<unsigned char>(i * 7 + 1); };
  // Through pointers the compiler cannot see through, so that it neither drops the writes to a
  // block about to be freed nor takes the new block's bytes for unwritten ones.
  void* (*volatile holen)(std::size_t) = &std::malloc;
  void (*volatile freigeben)(void*) = &std::free;
  auto* block = static_cast<unsigned char*>(holen(kGroesse));
  ASSERT_NE(block, nullptr);
  for (std::size_t i = 0; i < kGroesse; ++i) block[i] = muster(i);
  const auto frueher = reinterpret_cast<std::uintptr_t>(block);
  freigeben(block);
  TabellenspeicherAnlegen(kGroesse);
  auto* wieder = static_cast<unsigned char*>(holen(kGroesse));
  ASSERT_NE(wieder, nullptr);
  // The threads that backed it may have taken a few small blocks at its start.
  const auto jetzt = reinterpret_cast<std::uintptr_t>(wieder);
  if (jetzt < frueher || jetzt - frueher > (std::size_t{1} << 20)) {
    freigeben(wieder);
    GTEST_SKIP() << "the heap gave other room";
  }
  const std::size_t versatz = jetzt - frueher;
  // Its first bytes may have served small blocks meanwhile (the threads' own), and the heap keeps
  // its marks in free room: what counts is the rest, page by page.
  constexpr std::size_t kAnfang = std::size_t{64} << 10;
  std::size_t anders = 0;
  for (std::size_t i = kAnfang; i + versatz < kGroesse; ++i) anders += wieder[i] != muster(i + versatz);
  freigeben(wieder);
  EXPECT_EQ(anders, 0u);
}

// The work given to run beside the backing runs on this thread, once in every case (the first
// call backs the heap, later ones change nothing), and what it throws reaches the caller once the
// threads that back the heap are done.
TEST(TabellenspeicherTest, WorkBesideTheBackingRunsOnceAndWhatItThrowsReachesTheCaller) {
  const std::size_t bytes = std::size_t{20} << 20;
  EXPECT_THROW(TabellenspeicherVorbereiten(bytes, [] { throw std::runtime_error("kein Speicher"); }),
               std::runtime_error);
  int laeufe = 0;
  const std::thread::id faden = std::this_thread::get_id();
  for (int i = 0; i < 2; ++i)
    TabellenspeicherVorbereiten(bytes, [&] {
      ++laeufe;
      EXPECT_EQ(std::this_thread::get_id(), faden);
    });
  EXPECT_EQ(laeufe, 2);
}

}  // namespace
}  // namespace zt
