/*
 * Tests LiteraturangabeFormatieren, which turns the record in AktDaten into a reference following
 * Stil. Each type has positions of format, prefix, field name and suffix, and the record's type
 * word picks which type's row applies. TypSetzen fills positions 1 to 10 of a type, and the
 * Formatierer fixture gives each type a distinct leading letter, so every case shows which type
 * was chosen. The tests cover type words, empty and unknown fields, edited volumes, clean-up
 * passes over the joined text, RTF groups and escaping, and the sample record and row buffer.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "citations/Literaturangabe.h"
#include "citations/Stil.h"
#include "store/Dateien.h"
#include "store/Tabellen.h"
#include "store/Texte.h"
#include "store/Zuruecksetzen.h"
#include "support/TempOrdner.h"

namespace zt {
namespace {

// One style position: the format word, the texts before and after, and the field whose value goes
// between them.
struct Position {
  std::string format, praefix, feld, suffix;
};

// Writes positions 1 to 10 of type t. Positions past the vector's end get an empty Position, so
// nothing from an earlier style survives there; with three entries, positions 4 to 10 are cleared.
void TypSetzen(int t, const std::vector<Position>& positionen) {
  for (int k = 1; k <= 10; ++k) {
    const Position p = k <= static_cast<int>(positionen.size()) ? positionen[k - 1] : Position{};
    Stil[t][stil::Format][k] = p.format;
    Stil[t][stil::Praefix][k] = p.praefix;
    Stil[t][stil::Feldname][k] = p.feld;
    Stil[t][stil::Suffix][k] = p.suffix;
  }
}

// A small style in which each type shows which type was chosen.
class Formatierer : public ::testing::Test {
 protected:
  // Authors use the stored-name pattern and editors the initials-first one, joined by ", " and " &
  // ". Unless StilAlleAutoren is "true", only the first name shows, followed by " et al.".
  void SetUp() override {
    ProgrammZuruecksetzen();
    StilAutorFormat() = "Kestrand, Talvin A.";
    StilHgFormat() = "T. A. Kestrand";
    StilTrenner() = ", ";
    StilLetzterTrenner() = " & ";
    StilUmkehren() = "false";
    StilEtAl() = " et al.";
    StilAlleAutoren() = "false";
    TypSetzen(stil::Buch, {{"", "B: ", "Autor", ". "}, {"kursiv", "", "Titel", ". "}, {"", "(", "Band", ")"}});
    TypSetzen(stil::Artikel, {{"", "A: ", "Autor", ". "}, {"", "", "Titel", ""}});
    TypSetzen(stil::Kapitel, {{"", "K: ", "Autor", ". "}, {"", "In ", "Herausgeber", ""}});
    TypSetzen(stil::Webseite, {{"", "W: ", "Autor", ". "}, {"", "", "Datum", ""}});
  }
  void TearDown() override { ProgrammZuruecksetzen(); }
};

// With every position cleared, both the plain and the RTF reference are empty even though the
// record has data.
TEST_F(Formatierer, EmptyStyleGivesEmptyReference) {
  StilZuruecksetzen();
  AktDaten[lit::Autor] = "Kestrand, T.";
  AktDaten[lit::Titel] = "Lemons";
  EXPECT_EQ(LiteraturangabeFormatieren(false), "");
  EXPECT_EQ(LiteraturangabeFormatieren(true), "");
}

// Type words match exactly, in German or English, so "Article" with a capital does not. An empty
// or unknown word falls back to the Buch layout, and Sammelband uses the book layout but marks the
// authors with (Hg.). Kapitel prints the editor through StilHgFormat, initials first.
TEST_F(Formatierer, TypeWordsChooseTheType) {
  AktDaten[lit::Autor] = "Kestrand, T.";
  AktDaten[lit::Herausgeber] = "Kestrand, T.";
  AktDaten[lit::Datum] = "2001";
  AktDaten[lit::Titel] = "X";
  const std::vector<std::pair<std::string, std::string>> faelle = {
      {"Artikel", "A: Kestrand, T. X"},
      {"article", "A: Kestrand, T. X"},
      {"Kapitel", "K: Kestrand, T. In T. Kestrand"},
      {"chapter", "K: Kestrand, T. In T. Kestrand"},
      {"Webseite", "W: Kestrand, T. 2001"},
      {"web page", "W: Kestrand, T. 2001"},
      {"Buch", "B: Kestrand, T. X. "},
      {"", "B: Kestrand, T. X. "},
      {"Article", "B: Kestrand, T. X. "},
      {"Sammelband", "B: Kestrand, T. (Hg.). X. "},
  };
  for (const auto& f : faelle) {
    AktDaten[lit::Typ] = f.first;
    EXPECT_EQ(LiteraturangabeFormatieren(false), f.second) << f.first;
  }
}

TEST_F(Formatierer, EmptyFieldsUnknownNamesAndEditedVolumes) {
  AktDaten[lit::Typ] = "Buch";
  AktDaten[lit::Titel] = "Lemons";
  // No author and no volume: neither their prefixes nor their suffixes are written.
  EXPECT_EQ(LiteraturangabeFormatieren(false), "Lemons. ");
  AktDaten[lit::Band] = "84";
  EXPECT_EQ(LiteraturangabeFormatieren(false), "Lemons. (84)");

  // Unknown field names (any case but the exact one) are skipped with their texts.
  Stil[1][stil::Feldname][2] = "titel";
  Stil[1][stil::Feldname][4] = "ISBN";
  Stil[1][stil::Praefix][4] = "ISBN ";
  AktDaten[lit::ISBN] = "123";
  // Only the volume is left: the author is empty, and both renamed positions are skipped even
  // though AktDaten holds an ISBN.
  EXPECT_EQ(LiteraturangabeFormatieren(false), "(84)");
  // Restores the title position for the cases below.
  Stil[1][stil::Feldname][2] = "Titel";

  // An edited volume marks a non-empty author list as editors, once.
  AktDaten[lit::Typ] = "Sammelband";
  EXPECT_EQ(LiteraturangabeFormatieren(false), "Lemons. (84)");  // no author: no lone " (Hg.)"
  AktDaten[lit::Herausgeber] = "Vell, O. (Hg.)";                 // only the author list counts
  AktDaten[lit::Autor] = "Kestrand, T.";
  EXPECT_EQ(LiteraturangabeFormatieren(false), "B: Kestrand, T. (Hg.). Lemons. (84)");
  AktDaten[lit::Autor] = "Kestrand, T. (Hg.)";
  EXPECT_EQ(LiteraturangabeFormatieren(false), "B: Kestrand, T. (Hg.). Lemons. (84)");
  AktDaten[lit::Autor] = "World Bank (Hg.)";
  EXPECT_EQ(LiteraturangabeFormatieren(false), "B: World Bank (Hg.). Lemons. (84)");

  // The names are formatted, cut and "_" turned into blanks, but AktDaten keeps them as they were.
  AktDaten[lit::Typ] = "Buch";
  AktDaten[lit::Autor] = "Kestrand, Talvin A.; Dorsek, Miren; van_Vell, Oskar";
  // A copy taken to show that formatting leaves the record untouched.
  const Datensatz vorher = AktDaten;
  EXPECT_EQ(LiteraturangabeFormatieren(false), "B: Kestrand, Talvin A. et al. Lemons. (84)");
  StilAlleAutoren() = "true";
  const std::string einmal = LiteraturangabeFormatieren(false);
  EXPECT_EQ(einmal, "B: Kestrand, Talvin A., Dorsek, Miren & van Vell, Oskar. Lemons. (84)");
  // A second call gives the same text, so nothing from the first call carries over.
  EXPECT_EQ(LiteraturangabeFormatieren(false), einmal);
  EXPECT_EQ(AktDaten, vorher);
}

TEST_F(Formatierer, CleanUpPasses) {
  AktDaten[lit::Typ] = "Artikel";
  // Besides the cases noted, " ," after a point loses its blank, a comma before a quote is
  // dropped, and one pass over double blanks turns three blanks into two.
  const std::vector<std::pair<std::string, std::string>> faelle = {
      // A field ending in "." meets a suffix beginning with ".": one point stays.
      {"", "A: Kestrand, T. A. "},
      // Each replacement makes one pass: three points become two.
      {"Lemons...", "A: Kestrand, T. A. Lemons.."},
      {"Lemons. , more", "A: Kestrand, T. A. Lemons., more"},
      {"say,\"yes\"", "A: Kestrand, T. A. say\"yes\""},
      {"two  blanks   three", "A: Kestrand, T. A. two blanks  three"},
      {"a . . b", "A: Kestrand, T. A. a . b"},
  };
  AktDaten[lit::Autor] = "Kestrand, T. A.";
  for (const auto& f : faelle) {
    AktDaten[lit::Titel] = f.first;
    EXPECT_EQ(LiteraturangabeFormatieren(false), f.second) << f.first;
  }
}

TEST_F(Formatierer, RtfGroupsTypeFacesAndEscapes) {
  AktDaten[lit::Typ] = "Buch";
  AktDaten[lit::Autor] = "M\xC3\xBCller, Hans";
  AktDaten[lit::Titel] =
      "Stra\xC3\x9F"
      "e";
  AktDaten[lit::Band] = "3";
  // Format has no effect without RTF.
  EXPECT_EQ(LiteraturangabeFormatieren(false),
            "B: M\xC3\xBCller, Hans. Stra\xC3\x9F"
            "e. (3)");
  EXPECT_EQ(LiteraturangabeFormatieren(true), "B: {M\\'fcller, Hans}. {\\i Stra\\'dfe}. ({3})");
  Stil[1][stil::Format][1] = "fett";
  Stil[1][stil::Format][3] = "unterstrichen";
  Stil[1][stil::Format][2] = "Kursiv";  // unknown: a plain group
  EXPECT_EQ(LiteraturangabeFormatieren(true), "B: {\\b M\\'fcller, Hans}. {Stra\\'dfe}. ({\\ul 3})");

  // Record text and the style's own texts are literal: braces, backslashes and other
  // characters beyond ASCII are escaped.
  Stil[1][stil::Format][1] = "";
  Stil[1][stil::Praefix][1] = "{\\b \xE2\x86\x92} ";
  AktDaten[lit::Autor] = "Kestrand, T.";
  AktDaten[lit::Titel] = "{\\field{\\*\\fldinst x}} \xE2\x82\xAC \xF0\x9F\x98\x80";
  EXPECT_EQ(LiteraturangabeFormatieren(true),
            "\\{\\\\b \\u8594?\\} {Kestrand, T.}. "
            "{\\{\\\\field\\{\\\\*\\\\fldinst x\\}\\} \\u8364? \\u-10179?\\u-8704?}. ({\\ul 3})");
}

// A document built from a fragment shows the record's control words as plain text.
TEST_F(Formatierer, RtfFragmentReadsAsPlainText) {
  // Wraps the fragment in a minimal RTF document and has unrtf read it back, so the title's
  // control words must come out as literal text and not be read as a field.
  AktDaten[lit::Typ] = "Artikel";
  AktDaten[lit::Autor] = "Kestrand, Talvin";
  AktDaten[lit::Titel] = "{\\field{\\*\\fldinst x}}";
  const std::string fragment = LiteraturangabeFormatieren(true);
  test::TempOrdner t;
  const std::string pfad = t.pfad("output.rtf");
  DateiSchreiben(pfad, "{\\rtf1\\ansi \r\n\\par " + fragment + "\r\n\\par }\r\n");
  const std::string befehl = "unrtf --text '" + pfad + "' 2>/dev/null";
  FILE* f = popen(befehl.c_str(), "r");
  ASSERT_NE(f, nullptr);
  std::string text;
  char puffer[512];
  std::size_t n;
  while ((n = fread(puffer, 1, sizeof puffer, f)) > 0) text.append(puffer, n);
  // A non-zero exit status stops the test here rather than checking empty output.
  ASSERT_EQ(pclose(f), 0) << "unrtf";
  EXPECT_TRUE(Enthaelt(text, "A: Kestrand, Talvin. {\\field{\\*\\fldinst x}}")) << text;
}

// BeispielzitatFormatieren refills AktDaten with a fixed article, clearing fields it does not set
// such as Ort, and returns its plain reference. AktDatenFuellen(2) copies columns 1 to
// lit::Spalten - 1 of row 2 into AktDaten and leaves column 0 empty.
TEST_F(Formatierer, SampleAndBufferFromRow) {
  AktDaten[lit::Ort] = "Boston";
  EXPECT_EQ(BeispielzitatFormatieren(), "A: Kestrand, Talvin A. The Market for Lemons");
  EXPECT_EQ(AktDaten[lit::Ort], "");
  EXPECT_EQ(AktDaten[lit::Typ], "Artikel");
  EXPECT_EQ(AktDaten[lit::Zeitschrift], "Quarterly Journal of Eoconomics");
  EXPECT_EQ(AktDaten[lit::Jahr], "1970");
  EXPECT_EQ(AktDaten[lit::Seiten], "488-500");
  EXPECT_EQ(AktDaten[lit::Band], "84");
  EXPECT_EQ(AktDaten[lit::Nummer], "3");

  TabellenEinrichten(5);
  for (int s = 1; s < lit::Spalten; ++s) Literatur(2, s) = "s" + std::to_string(s);
  AktDatenFuellen(2);
  for (int s = 1; s < lit::Spalten; ++s) EXPECT_EQ(AktDaten[s], "s" + std::to_string(s));
  EXPECT_EQ(AktDaten[0], "");
  TabellenZuruecksetzen();
}

}  // namespace
}  // namespace zt
