// The search on several threads lists exactly the hits of the search on one thread, in the same
// order: the former one-thread scan is kept here as the reference, each term looked for in the
// whole search text of the row, and both run over generated tables with many queries of every
// kind.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "store/Ergebnistabelle.h"
#include "store/Suchtext.h"
#include "store/Tabellen.h"
#include "store/Texte.h"
#include "store/Volltextsuche.h"
#include "store/Zuruecksetzen.h"
#include "support/TestPlattform.h"

namespace zt {
namespace {

// --- the reference: the scan as it ran on one thread, row after row ---------------------------

// The whole search text of a row, put together from its cells.
class Refsicht {
 public:
  // Holds only a reference, so the table must outlive the view; each call to zeile rebuilds the
  // row's search text with SuchtextVon.
  explicit Refsicht(const Tabelle& t) : t_(t) {}
  void zeile(int z) { text_ = SuchtextVon(t_, z); }
  // Valid only after zeile has been called for the row being tested; before that, text_ is empty.
  bool enthaelt(const std::string& w) const { return Enthaelt(text_, w); }

 private:
  const Tabelle& t_;
  std::string text_;
};

// Copies the terms that SuchanfrageZerlegen left in Suchworte, so the query must be parsed before
// the scan.
std::vector<std::string> RefPruefWorte() { return {Suchworte.begin(), Suchworte.end()}; }

// An empty term list gives true, so a query without terms lets every row through.
bool RefAlleWorte(const std::vector<std::string>& worte, const Refsicht& text) {
  for (const std::string& w : worte)
    if (!text.enthaelt(w)) return false;
  return true;
}

// Exclusion words shorter than mindestlaenge bytes are dropped; notes use 3 and sources use 2, so
// a two-byte exclusion such as "-ko" leaves notes unfiltered.
std::vector<std::string> RefAusschluesse(std::size_t mindestlaenge) {
  std::vector<std::string> v;
  for (const std::string& a : Ausschlussworte)
    if (a.size() >= mindestlaenge) v.push_back(a);
  return v;
}

// A single exclusion word found in the text is enough to drop the row.
bool RefAusgeschlossen(const std::vector<std::string>& aus, const Refsicht& text) {
  for (const std::string& a : aus)
    if (text.enthaelt(a)) return true;
  return false;
}

// Returns the next free result row, so the hit count is the return value minus 1. Notes fill the
// result table first, then sources, both from the highest row down.
int RefTrefferEintragen(bool nurMarkierte) {
  const Suchmuster pin("#pin#");
  const std::vector<std::string> worte = RefPruefWorte();
  const std::vector<std::string> ausNotiz = RefAusschluesse(3), ausQuelle = RefAusschluesse(2);
  Refsicht notizSicht(Notizen), quellSicht(Literatur);
  int r = 1;
  // Notes are scanned only when JahrAb and JahrBis together hold fewer than two bytes, so a year
  // bound such as ">1990" leaves them out.
  if (JahrBis.size() + JahrAb.size() < 2) {
    for (int z = Kapazitaet; z >= 1; --z) {
      if (Notizen.frei(z)) continue;
      const std::string& text = Notizen.zelle(z, notiz::inhalt);
      // Once 250 result rows are used, notes are no longer tested, but a pinned note is still
      // listed because of the check on the next lines.
      bool treffer = r < 250;
      if (treffer) {
        notizSicht.zeile(z);
        treffer = RefAlleWorte(worte, notizSicht) && !RefAusgeschlossen(ausNotiz, notizSicht) &&
                  (!nurMarkierte || Enthaelt(text, "#tag#"));
      }
      if (!treffer && !pin.in(text)) continue;
      ErgebniszeileBereitstellen(r);
      auto& zeile = Ergebnistabelle.zeilen[static_cast<std::size_t>(r)];
      zeile[erg::Stern] = Enthaelt(text, "#tag#") ? "*" : "";
      zeile[erg::Art] = "N";
      zeile[erg::Nummer] = Notizen.zelle(z, notiz::nummer);
      zeile[erg::Zeile] = ZahlAlsText(z);
      zeile[erg::Anzeige] = Notizen.zelle(z, notiz::titel);
      zeile[erg::Vorschau] = ZeichengenauKuerzen(text, 10000);
      // Pinned rows get the sort key "999" in place of their date.
      zeile[erg::Zeitsort] = Enthaelt(text, "#pin#") ? "999" : Notizen.zelle(z, notiz::datum);
      ++r;
    }
  }
  for (int z = Kapazitaet; z >= 1; --z) {
    if (Literatur.frei(z)) continue;
    const std::string& anmerkung = Literatur.zelle(z, lit::Anmerkung);
    // The 500 limit counts the note rows already in r, so many note hits leave less room for
    // sources.
    bool treffer = r < 500;
    if (treffer) {
      quellSicht.zeile(z);
      treffer = RefAlleWorte(worte, quellSicht) && !RefAusgeschlossen(ausQuelle, quellSicht) &&
                (!nurMarkierte || Enthaelt(anmerkung, "#tag#"));
    }
    if (!treffer && !pin.in(anmerkung)) continue;
    const std::string& jahr = Literatur.zelle(z, lit::Jahr);
    // The year bounds are exclusive string comparisons and apply only at four bytes; with JahrAb
    // "1990", the year "1990" is dropped and "1991" kept. Pinned sources pass through this filter
    // too.
    if (JahrAb.size() == 4 && !(jahr > JahrAb)) continue;
    if (JahrBis.size() == 4 && !(jahr < JahrBis)) continue;
    ErgebniszeileBereitstellen(r);
    auto& zeile = Ergebnistabelle.zeilen[static_cast<std::size_t>(r)];
    zeile[erg::Stern] = Enthaelt(anmerkung, "#tag#") ? "*" : "";
    zeile[erg::Art] = "L";
    zeile[erg::Nummer] = Literatur.zelle(z, lit::Id);
    zeile[erg::Zeile] = ZahlAlsText(z);
    zeile[erg::Anzeige] = QuellenAnzeige(z);
    zeile[erg::Vorschau] = ZeichengenauKuerzen(anmerkung, 1000);
    zeile[erg::Zeitsort] = Enthaelt(anmerkung, "#pin#") ? "999" : Literatur.zelle(z, lit::Bearbeitung);
    ++r;
  }
  return r;
}

// --- the data and the queries ---------------------------------------------------------------

// Words the lower-case copy changes or keeps in odd ways among them: a "¤" it drops, a Kelvin sign
// it turns into ASCII, a lone lead byte and a lone continuation byte.
const char* const kWoerter[] = {"Wissenschaft",
                                "Zettel",
                                "Gedächtnis",
                                "Theorie",
                                "Methode",
                                "Übersicht",
                                "Kapitel",
                                "Straße",
                                "Öko",
                                "a-b",
                                "x",
                                "Lehre",
                                "ÄRGER",
                                "selten",
                                "#tag#",
                                "#pin#",
                                "Fuß note",
                                "<b>",
                                "&amp;",
                                "méthode",
                                "zet¤tel",
                                "\xE2\x84\xAA"
                                "apitel",
                                "k\xC3x",
                                "\xA4ko"};

// Random text of the given number of words, one separator in nine being "\r\n". A count of 0 gives
// an empty string.
std::string Satz(std::mt19937& z, int woerter) {
  std::string s;
  for (int i = 0; i < woerter; ++i) {
    if (i) s += z() % 9 == 0 ? "\r\n" : " ";
    const char* w = kWoerter[z() % std::size(kWoerter)];
    // The pin and tag marks and the rare word only now and then.
    if ((std::string_view(w).starts_with("#") || std::string_view(w) == "selten") && z() % 6 != 0) w = "und";
    s += w;
  }
  return s;
}

class TrefferGleichheitTest : public ::testing::Test {
 protected:
  // The fixed seed 7 gives the same tables on every run, so a failure can be repeated.
  void SetUp() override {
    ProgrammZuruecksetzen();
    constexpr int kZeilen = 9000;  // more rows than one thread's piece, more hits than the limits
    // Capacity 10000 leaves rows 9001 to 10000 free above the data.
    TabellenEinrichten(kZeilen + 1000);
    std::mt19937 z(7);
    for (int r = 1; r <= kZeilen; ++r) {
      // About one row in 13 is left wholly free, and a source is written only in rows that also
      // hold a note.
      if (z() % 13 == 0) continue;  // free rows between the records
      Notizen(r, notiz::nummer) = std::to_string(r);
      Notizen(r, notiz::titel) = Satz(z, 1 + static_cast<int>(z() % 4));
      Notizen(r, notiz::inhalt) = Satz(z, static_cast<int>(z() % 30));
      // Adding 100000000 and dropping the first digit pads the random number to eight digits; 42
      // gives "100000042", then "00000042", so the date is "202300000042".
      Notizen(r, notiz::datum) = "2023" + std::to_string(100000000 + static_cast<int>(z() % 99999999)).substr(1, 8);
      // About one note row in 11 gets no source.
      if (z() % 11 == 0) continue;
      Literatur(r, lit::Id) = std::to_string(r);
      Literatur(r, lit::Titel) = Satz(z, 3);
      Literatur(r, lit::Anmerkung) = Satz(z, static_cast<int>(z() % 20));
      Literatur(r, lit::Autor) = z() % 2 ? "Müller, Anna" : "Schmidt";
      Literatur(r, lit::Jahr) = std::to_string(1950 + static_cast<int>(z() % 70));
      Literatur(r, lit::Bearbeitung) =
          "2022" + std::to_string(100000000 + static_cast<int>(z() % 99999999)).substr(1, 8);
    }
    // Builds the stored search texts only after every cell is written.
    SuchtexteAufbauen(Kapazitaet);
  }
  void TearDown() override { ProgrammZuruecksetzen(); }

  // The result table's cells after the scan, with its count.
  static std::vector<std::string> Ergebnis(int r) {
    // The count comes first, so a differing number of hits fails even where the listed rows agree;
    // rows 1 to r-1 follow cell by cell.
    std::vector<std::string> zellen{std::to_string(r)};
    for (int k = 1; k < r; ++k)
      for (const std::string& zelle : Ergebnistabelle.zeilen[static_cast<std::size_t>(k)]) zellen.push_back(zelle);
    return zellen;
  }
};

TEST_F(TrefferGleichheitTest, EveryQueryListsTheHitsOfTheOneThreadScanInItsOrder) {
  // Covers single terms, exclusions, year bounds, a quoted phrase, "_" and "__" joins, an empty
  // query, a query with no hits, stray UTF-8 bytes and upper-case terms.
  const std::vector<std::string> feste = {"wissenschaft",
                                          "selten",
                                          "gedächtnis -methode",
                                          "straße_theorie",
                                          "\"fuß note\"",
                                          "öko -ärger -lehre",
                                          ">1990 <2000",
                                          "kapitel >1980",
                                          "<1960",
                                          "",
                                          "x",
                                          "und",
                                          "a b",
                                          "#tag#",
                                          "methode zettel -x",
                                          "nichtsda",
                                          "méthode <1970",
                                          "<b> -&amp;",
                                          "-und wissenschaft",
                                          "zettel",
                                          "kapitel",
                                          "-kapitel x",
                                          "und__wissenschaft",
                                          "x__zettel",
                                          "methode__",
                                          "e__t",
                                          "__",
                                          "\xA4ko",
                                          "k\xC3x",
                                          "ko",
                                          "\xC3x",
                                          "Wissenschaft",
                                          "a-b",
                                          "ÄRGER -Theorie",
                                          "zet¤tel",
                                          "\xE2\x84\xAA"
                                          "apitel"};
  std::vector<std::string> anfragen = feste;
  // Seed 3 makes the 30 generated queries the same on every run.
  std::mt19937 z(3);
  const char* const teile[] = {"wissenschaft", "theorie", "-methode", "-x",         "selten", "übersicht",
                               "kapitel_und",  ">1975",   "<2001",    "ärger",      "lehre",  "-öko",
                               "zettel",       "-#pin#",  "und__x",   "x__theorie", "-e__s",  "fuß_note"};
  for (int i = 0; i < 30; ++i) {
    std::string a;
    // Each query joins 1 to 4 random parts, each followed by a space, so trailing spaces are
    // tested as well.
    for (int n = 1 + static_cast<int>(z() % 4); n > 0; --n) a += std::string(teile[z() % std::size(teile)]) + " ";
    anfragen.push_back(a);
  }
  int mitTreffern = 0, meisteZeilen = 0;
  for (const std::string& anfrage : anfragen)
    for (bool nurMarkierte : {false, true}) {
      // The query is parsed once, and the reference scan and every threaded run then read the same
      // parsed state; the result table is reset before each run so that no rows carry over.
      SuchanfrageZerlegen(anfrage);
      ErgebnistabelleZuruecksetzen();
      const std::vector<std::string> erwartet = Ergebnis(RefTrefferEintragen(nurMarkierte));
      if (erwartet.size() > 1) ++mitTreffern;
      meisteZeilen = std::max(meisteZeilen, std::stoi(erwartet[0]));
      // The thread counts 1, 3 and 0 must each give cells equal to the reference, in its order.
      for (unsigned faeden : {1u, 3u, 0u}) {
        ErgebnistabelleZuruecksetzen();
        EXPECT_EQ(Ergebnis(TrefferEintragen(nurMarkierte, faeden)), erwartet)
            << "'" << anfrage << "' nur markierte " << nurMarkierte << ", " << faeden << " Faeden";
      }
    }
  // The queries reach hits, the limits and pinned rows beyond them.
  EXPECT_GT(mitTreffern, 40);
  // At least one query must pass 500 result rows, which only pinned rows beyond the limits can do.
  EXPECT_GT(meisteZeilen, 500);
}

}  // namespace
}  // namespace zt
