/*
 * Tests loading and saving the 200-line style file against the global Stil table, whose cells map
 * to file lines in a fixed order. Loading fills cells line by line and empties every cell past the
 * file's end. Saving writes all 200 cells as CR LF lines. A missing file or a failed write throws
 * Fehler, and the table or the old file stays as it was. The shipped default style is then loaded
 * and run through the citation formatter with several record types.
 */
#include <gtest/gtest.h>

#include <string>

#include "citations/Literaturangabe.h"
#include "citations/Stil.h"
#include "store/Dateien.h"
#include "store/Meldungen.h"
#include "store/Pfade.h"
#include "store/Texte.h"
#include "support/TempOrdner.h"

namespace zt {
namespace {

// Lines "z1" to "z<n>", each ending with `ende`.
std::string Zeilen(int n, const std::string& ende = "\r\n") {
  // For example, Zeilen(2) gives "z1\r\nz2\r\nz3"-style text, here "z1\r\nz2\r\n"; each line's
  // text is its own number, so a cell's value shows which line filled it.
  std::string s;
  for (int i = 1; i <= n; ++i) s += "z" + std::to_string(i) + ende;
  return s;
}

// The cell that line i (counting from 1) of a style file holds.
std::string& ZelleDerZeile(int i) {
  int n = i - 1;
  return Stil[n / 40 + 1][n / 10 % 4 + 1][n % 10 + 1];
}

class StilDatei : public ::testing::Test {
 protected:
  // Stil is global, so both SetUp and TearDown empty it: each test starts empty and leaves nothing
  // behind for the next.
  void SetUp() override { StilZuruecksetzen(); }
  void TearDown() override {
    StilZuruecksetzen();
    // Clearing the hook keeps a simulated write failure from reaching later tests.
    SchreibFehlerSimulieren = nullptr;
  }
  test::TempOrdner t;
};

TEST_F(StilDatei, LoadsTwoHundredLinesInFileOrder) {
  // The file has three lines beyond the 200 cells; only the first 200 are checked, and they must
  // land in order.
  DateiSchreiben(t.pfad("a.ztstyle"), Zeilen(203));
  StilLaden(t.pfad("a.ztstyle"));
  for (int i = 1; i <= 200; ++i) EXPECT_EQ(ZelleDerZeile(i), "z" + std::to_string(i)) << i;
  EXPECT_EQ(Stil[1][stil::Format][1], "z1");
  EXPECT_EQ(Stil[1][stil::Praefix][1], "z11");
  EXPECT_EQ(Stil[1][stil::Feldname][1], "z21");
  EXPECT_EQ(Stil[1][stil::Suffix][10], "z40");
  EXPECT_EQ(Stil[2][1][1], "z41");
  EXPECT_EQ(Stil[4][4][10], "z160");
  EXPECT_EQ(StilQuellenHinweisTyp(), "z161");
  EXPECT_EQ(StilAutorFormat(), "z162");
  EXPECT_EQ(StilTrenner(), "z163");
  EXPECT_EQ(StilLetzterTrenner(), "z164");
  EXPECT_EQ(StilUmkehren(), "z165");
  EXPECT_EQ(StilEtAl(), "z166");
  EXPECT_EQ(StilHgFormat(), "z167");
  EXPECT_EQ(StilAlleAutoren(), "z168");
  EXPECT_EQ(Stil[5][4][10], "z200");
}

TEST_F(StilDatei, ShortFilesLeaveTheRestEmpty) {
  // 168 lines, with LF line ends and no end after the last: the options load completely.
  std::string s = Zeilen(168, "\n");
  // Dropping the final "\n" leaves the last line without a terminator; it must still be read.
  s.pop_back();
  DateiSchreiben(t.pfad("b.ztstyle"), s);
  // Filling every cell with "alt" first shows that loading also empties the cells the file does
  // not reach.
  for (int i = 1; i <= 200; ++i) ZelleDerZeile(i) = "alt";
  StilLaden(t.pfad("b.ztstyle"));
  EXPECT_EQ(StilAlleAutoren(), "z168");
  for (int i = 1; i <= 200; ++i) EXPECT_EQ(ZelleDerZeile(i), i <= 168 ? "z" + std::to_string(i) : "") << i;

  // 100 lines with CR ends: types 3 (from line 101) to 5 are empty.
  DateiSchreiben(t.pfad("c.ztstyle"), Zeilen(100, "\r"));
  StilLaden(t.pfad("c.ztstyle"));
  EXPECT_EQ(Stil[3][2][10], "z100");
  EXPECT_EQ(Stil[3][3][1], "");
  for (int i = 1; i <= 200; ++i) EXPECT_EQ(ZelleDerZeile(i), i <= 100 ? "z" + std::to_string(i) : "") << i;

  // Empty lines are empty cells, not skipped.
  DateiSchreiben(t.pfad("d.ztstyle"), "kursiv\r\n\r\nfett\r\n");
  StilLaden(t.pfad("d.ztstyle"));
  EXPECT_EQ(Stil[1][1][1], "kursiv");
  EXPECT_EQ(Stil[1][1][2], "");
  EXPECT_EQ(Stil[1][1][3], "fett");

  DateiSchreiben(t.pfad("leer.ztstyle"), "");
  // An empty file leaves all 200 cells empty.
  StilLaden(t.pfad("leer.ztstyle"));
  for (int i = 1; i <= 200; ++i) EXPECT_EQ(ZelleDerZeile(i), "");
}

TEST_F(StilDatei, MissingFileThrowsAndKeepsStyle) {
  StilAutorFormat() = "Kestrand";
  // Loading throws before it touches any cell, so the value set above survives.
  EXPECT_THROW(StilLaden(t.pfad("fehlt.ztstyle")), Fehler);
  EXPECT_EQ(StilAutorFormat(), "Kestrand");
}

TEST_F(StilDatei, WritesTwoHundredCrLfLinesAndReadsBack) {
  // Every third cell is empty, so the file also holds empty lines; the other cells carry non-ASCII
  // bytes that must be written unchanged.
  for (int i = 1; i <= 200; ++i) ZelleDerZeile(i) = i % 3 == 0 ? "" : "Zelle \xC3\xA4 " + std::to_string(i);
  StilSpeichern(t.pfad("s.ztstyle"));
  std::string inhalt = DateiLesen(t.pfad("s.ztstyle")).value();
  std::string erwartet;
  for (int i = 1; i <= 200; ++i) erwartet += (i % 3 == 0 ? "" : "Zelle \xC3\xA4 " + std::to_string(i)) + "\r\n";
  // An empty cell still ends with CR LF, so the file always has 200 lines.
  EXPECT_EQ(inhalt, erwartet);

  // Saving and then loading must give back the same table.
  StilTabelle vorher = Stil;
  StilZuruecksetzen();
  StilLaden(t.pfad("s.ztstyle"));
  EXPECT_EQ(Stil, vorher);

  // An empty style is 200 empty lines.
  StilZuruecksetzen();
  StilSpeichern(t.pfad("leer.ztstyle"));
  std::string leer;
  for (int i = 0; i < 200; ++i) leer += "\r\n";
  EXPECT_EQ(DateiLesen(t.pfad("leer.ztstyle")).value(), leer);
}

TEST_F(StilDatei, FailedWriteLeavesOldFile) {
  DateiSchreiben(t.pfad("s.ztstyle"), "alt\r\n");
  Stil[1][1][1] = "neu";
  // Because the hook returns true for any path, every write fails.
  SchreibFehlerSimulieren = [](const std::string&) { return true; };
  EXPECT_THROW(StilSpeichern(t.pfad("s.ztstyle")), Fehler);
  SchreibFehlerSimulieren = nullptr;
  EXPECT_EQ(DateiLesen(t.pfad("s.ztstyle")).value(), "alt\r\n");
  // Only the old file is in the folder, so the failed save left no other file behind.
  EXPECT_EQ(DateienImOrdner(t.ordner), std::vector<std::string>{"s.ztstyle"});
  // The style folder is not created.
  EXPECT_THROW(StilSpeichern(t.pfad("ztstyles/s.ztstyle")), Fehler);
  EXPECT_FALSE(OrdnerExistiert(t.pfad("ztstyles")));
}

TEST_F(StilDatei, PathInTheProgramFolder) {
  std::string alt = Programmpfad;
  Programmpfad = "/opt/zettora/";
  // The path is built from the program path, the folder ztstyles and the file name.
  EXPECT_EQ(StilDateiPfad("AER.ztstyle"), "/opt/zettora/ztstyles/AER.ztstyle");
  Programmpfad = alt;
}

// The style that ships with the program.
TEST_F(StilDatei, DefaultStyleFile) {
  // ZT_QUELLORDNER points at the source tree, so the test reads the file exactly as it ships.
  const std::string pfad = std::string(ZT_QUELLORDNER) + "/programmordner/ztstyles/AER.ztstyle";
  std::string inhalt = DateiLesen(pfad).value();
  std::vector<std::string> zeilen = ZeilenTeilen(inhalt);
  ASSERT_EQ(zeilen.size(), 200u);
  // Each CR LF pair is removed; if no CR or LF is left, no line ends with a lone CR or LF.
  EXPECT_EQ(Ersetzen(inhalt, "\r\n", "").find_first_of("\r\n"), std::string::npos);  // CR LF only
  EXPECT_TRUE(EndetMit(inhalt, "\r\n"));

  StilLaden(pfad);
  EXPECT_EQ(StilQuellenHinweisTyp(), "Kestrand (1970)");
  EXPECT_EQ(BeispielzitatFormatieren(),
            "Kestrand, Talvin A. 1970. \"The Market for Lemons.\" Quarterly Journal of Eoconomics 84 (3): 488-500.");
  // Formatting with true puts every field in braces and the journal under \i.
  EXPECT_EQ(LiteraturangabeFormatieren(true),
            "{Kestrand, Talvin A.}. {1970}. \"{The Market for Lemons}.\" {\\i Quarterly Journal of Eoconomics} {84} "
            "({3}): {488-500}.");

  // Each record starts from reset data, so no field of the previous record leaks into it.
  AktDatenZuruecksetzen();
  AktDaten[lit::Typ] = "Buch";
  AktDaten[lit::Autor] = "Kestrand, Talvin A.; Dorsek, Miren; Vell, Oskar";
  AktDaten[lit::Jahr] = "1984";
  AktDaten[lit::Titel] = "Markets and Lemons";
  AktDaten[lit::Untertitel] = "A Study";
  AktDaten[lit::Auflage] = "2nd";
  AktDaten[lit::Ort] = "Boston";
  AktDaten[lit::Verlag] = "Harbour Press";
  // With three authors, only the last is turned to given name first, and it is joined with "and".
  EXPECT_EQ(LiteraturangabeFormatieren(false),
            "Kestrand, Talvin A., Dorsek, Miren, and Oskar Vell. 1984. Markets and Lemons: A Study. 2nd ed. "
            "Boston: Harbour Press.");

  AktDatenZuruecksetzen();
  AktDaten[lit::Typ] = "Kapitel";
  AktDaten[lit::Autor] = "Dorsek, Miren";
  AktDaten[lit::Jahr] = "1991";
  AktDaten[lit::Titel] = "Used Cars";
  AktDaten[lit::Sammelband] = "Handbook of Trade";
  AktDaten[lit::Herausgeber] = "Vell, Oskar; Kestrand, Talvin A.";
  AktDaten[lit::Seiten] = "11-40";
  AktDaten[lit::Ort] = "Amsterdam";
  AktDaten[lit::Verlag] = "North";
  // Editors follow "edited by", and the last is again joined with "and".
  EXPECT_EQ(LiteraturangabeFormatieren(false),
            "Dorsek, Miren. 1991. \"Used Cars.\" In Handbook of Trade, edited by Vell, Oskar, and Talvin A. "
            "Kestrand, 11-40. Amsterdam: North.");

  AktDatenZuruecksetzen();
  AktDaten[lit::Typ] = "Webseite";
  AktDaten[lit::Autor] = "World_Bank";
  AktDaten[lit::Jahr] = "2020";
  AktDaten[lit::Titel] = "Open Data";
  AktDaten[lit::Zeitschrift] = "data.example.org";
  AktDaten[lit::Datum] = "3 May 2021";
  // The underscore in the author becomes a space.
  EXPECT_EQ(LiteraturangabeFormatieren(false), "World Bank. 2020. \"Open Data.\" data.example.org. 3 May 2021.");
}

}  // namespace
}  // namespace zt
