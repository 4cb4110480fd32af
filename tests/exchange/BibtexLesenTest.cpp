// BibTeX as other programs write it: every common layout of a field, LaTeX escapes, name lists;
// and the MEDLINE and RIS records that other services write.
#include <gtest/gtest.h>

#include "exchange/Import.h"
#include "exchange/ImportHilfe.h"
#include "exchange/Latex.h"
#include "store/Tabellen.h"

namespace zt {
namespace {

using test::Lesen;
using test::Staged;

// Each case wraps its field lines in an @article entry that already carries an author, so the
// checked column has to be picked out of an entry with more than one field.
TEST(BibtexLayouts, EveryLayoutGivesTheSameValue) {
  // One layout of a field that other programs write, with the column it should fill and the text
  // expected there.
  struct Fall {
    const char* name;
    // The entry's opening line and its author line are added in front of these lines, and a
    // closing brace after them.
    const char* felder;  // the field lines of an @article entry
    // Column of the staged row that the field should fill, such as lit::Titel or lit::Jahr.
    int spalte;
    // Text expected in that column after quotes, braces, joins, line wraps and LaTeX escapes are
    // resolved.
    const char* wert;
  } faelle[] = {
      {"padded", "title     = {Markt},\n", lit::Titel, "Markt"},
      {"compact", "  title={Markt},\n", lit::Titel, "Markt"},
      {"aligned", "  title =      {Markt},\n", lit::Titel, "Markt"},
      {"blank before =", "  title  ={Markt},\n", lit::Titel, "Markt"},
      {"capitalised", "  Title = {Markt},\n", lit::Titel, "Markt"},
      {"upper case", "  TITLE = {Markt},\n", lit::Titel, "Markt"},
      {"quoted", "  title = \"Markt\",\n", lit::Titel, "Markt"},
      {"quote in braces", "  title = \"Der {\"}Markt{\"}\",\n", lit::Titel, "Der \"Markt\""},
      {"bare number", "  year = 2006,\n", lit::Jahr, "2006"},
      {"bare volume", "  volume = 691,\n", lit::Band, "691"},
      {"macro", "  month = dec,\n", lit::Datum, "dec"},
      {"joined", "  title = \"Markt\" # \" und Staat\",\n", lit::Titel, "Markt und Staat"},
      {"last field without comma", "  title = {Markt}\n", lit::Titel, "Markt"},
      {"wrapped braced", "  title = {Markt und\n    Staat im Wandel},\n", lit::Titel, "Markt und Staat im Wandel"},
      {"wrapped quoted", "  title = \"Markt und\n    Staat\",\n", lit::Titel, "Markt und Staat"},
      {"wrapped authors", "author=\"Kestrand, Talvin A.\nand D{\\\"o}rsek, Miren\",\n", lit::Autor,
       "Kestrand, Talvin A.; D\xC3\xB6rsek, Miren"},
      {"protected word", "  title = {The {DNA} of {Markets}},\n", lit::Titel, "The DNA of Markets"},
      {"protected value", "  title = {{Markt und Staat}},\n", lit::Titel, "Markt und Staat"},
      {"braces in value", "  title = {E={m}c2},\n", lit::Titel, "E=mc2"},
      {"two fields on one line", "  volume = {7}, number = {2},\n", lit::Nummer, "2"},
      {"booktitle is no title", "  booktitle = {Buch},\n  title = {Markt},\n", lit::Titel, "Markt"},
      {"en dash", "  pages = {5--30},\n", lit::Seiten,
       "5\xE2\x80\x93"
       "30"},
      {"em dash", "  title = {Markt---Staat},\n", lit::Titel, "Markt\xE2\x80\x94Staat"},
      {"ampersand", "  journal = {Markets \\& Institutions},\n", lit::Zeitschrift, "Markets & Institutions"},
      {"math kept", "  title = {Die $\\alpha$-Zahl \\emph{neu}},\n", lit::Titel, "Die $\\alpha$-Zahl \\emph{neu}"},
      // A comment ends at its line, braces and all; a backslash does not keep a brace from counting.
      {"comment line", "%  note = {alt}\n  title = {Markt},\n", lit::Titel, "Markt"},
      {"comment after a field", "  year = {2001}, % berichtigt\n  title = {Markt},\n", lit::Titel, "Markt"},
      {"backslash before the brace", "  note = {C:\\Daten\\},\n  title = {Markt},\n", lit::Titel, "Markt"},
      {"escaped quote", "  title = \"M\\\"uller\",\n", lit::Titel, "M\xC3\xBCller"},
  };
  // A new Datenordner is made for each case, so the row staged by one case cannot be read by the
  // next.
  for (const Fall& f : faelle) {
    test::Datenordner d;
    // The single entry is expected to be staged as row 2, which the two checks below read.
    Lesen(d, BibtexImportieren, std::string("@article{k,\n  author = {Kestrand, T.},\n") + f.felder + "}\n");
    // The case name is printed with a failure, so the failing layout can be found in the table.
    EXPECT_EQ(Staged(2, f.spalte), f.wert) << f.name;
    // The type comes from the @article header, and no field layout may change it.
    EXPECT_EQ(Staged(2, lit::Typ), "Artikel") << f.name;
  }
}

// Covers accents written in braced and unbraced forms, letters written as commands, dashes and \&;
// math, \emph and broken input pass through unchanged.
TEST(LatexDekodieren, AccentsLettersAndBraces) {
  struct Fall {
    const char* latex;
    const char* text;
  } faelle[] = {
      {"{\\\"O}ffentlichkeit",
       "\xC3\x96"
       "ffentlichkeit"},
      {"\\\"{o}", "\xC3\xB6"},
      {"\\\"o", "\xC3\xB6"},
      {"{\\'e}", "\xC3\xA9"},
      {"\\'{e}", "\xC3\xA9"},
      {"\\`a", "\xC3\xA0"},
      {"\\^{o}", "\xC3\xB4"},
      {"\\~n", "\xC3\xB1"},
      {"\\=a", "\xC4\x81"},
      {"\\.z", "\xC5\xBC"},
      {"\\c{c}", "\xC3\xA7"},
      {"\\c c", "\xC3\xA7"},
      {"\\v{s}", "\xC5\xA1"},
      {"\\H{o}", "\xC5\x91"},
      {"\\u{g}", "\xC4\x9F"},
      {"\\r{a}", "\xC3\xA5"},
      {"\\k{a}", "\xC4\x85"},
      {"\\'{\\i}", "\xC3\xAD"},
      {"Aks{\\i}n", "Aks\xC4\xB1n"},
      {"Stra\\ss e",
       "Stra\xC3\x9F"
       "e"},
      {"{\\ss}", "\xC3\x9F"},
      {"{\\o}", "\xC3\xB8"},
      {"{\\O}", "\xC3\x98"},
      {"{\\aa}", "\xC3\xA5"},
      {"{\\AA}", "\xC3\x85"},
      {"{\\ae}", "\xC3\xA6"},
      {"{\\AE}", "\xC3\x86"},
      {"{\\l}", "\xC5\x82"},
      {"{\\L}", "\xC5\x81"},
      {"\\\"{y}", "\xC3\xBF"},
      {"\\\"{w}", "w\xCC\x88"},  // no precomposed letter: the combining mark
      {"A \\& B", "A & B"},
      {"1--2",
       "1\xE2\x80\x93"
       "2"},
      {"a---b",
       "a\xE2\x80\x94"
       "b"},
      {"\\emph{x}", "\\emph{x}"},
      {"{\\em x}", "{\\em x}"},
      {"$x_{1}$", "$x_{1}$"},
      {"\\'", "\\'"},
      {"{offen", "{offen"},
  };
  // The LaTeX source is printed with a failure, because the expected values are raw UTF-8 bytes.
  for (const Fall& f : faelle) EXPECT_EQ(LatexDekodieren(f.latex), f.text) << f.latex;
  // With false as the second argument, "--" is kept as two hyphens and not turned into a dash.
  EXPECT_EQ(LatexDekodieren("a--b", false), "a--b");
  // Braces nested beyond any real use are kept as they stand.
  const std::string tief = std::string(100, '{') + "x" + std::string(100, '}');
  // A brace nesting 100 deep is returned unchanged rather than read as markup.
  EXPECT_EQ(LatexDekodieren(tief), tief);
}

// Names come back as "Last, First" joined by "; ". A braced group stays one name, and a trailing
// "others" turns into "...".
TEST(BibtexNamen, EscapesBracesAndOpenLists) {
  struct Fall {
    const char* wert;
    const char* namen;
  } faelle[] = {
      {"Talvin A. Kestrand and others", "Kestrand, Talvin A.; ..."},
      {"Kestrand, Talvin A. and Dorsek, Miren and others", "Kestrand, Talvin A.; Dorsek, Miren; ..."},
      {"{\\\"O}lberg, J{\\\"o}rg", "\xC3\x96lberg, J\xC3\xB6rg"},
      {"J{\\\"o}rg {\\\"O}lberg", "\xC3\x96lberg, J\xC3\xB6rg"},
      {"Aks{\\i}n, Ay", "Aks\xC4\xB1n, Ay"},
      {"{World Bank}", "World Bank"},
      {"Luis {V\\'azques de Parga}", "V\xC3\xA1zques de Parga, Luis"},
      {"{Barnes and Noble} and Ina Holm", "Barnes and Noble; Holm, Ina "},
      {"others", "others,"},
      {"Talvin A. Kestrand and {others}", "Kestrand, Talvin A.; ..."},
  };
  // Example: "Luis {V\'azques de Parga}" keeps the braced group as the last name, so it comes out
  // as that group decoded, then ", Luis".
  for (const Fall& f : faelle) EXPECT_EQ(BibtexNamen(f.wert), f.namen) << f.wert;
}

// Each of the three entries fills lit::Sammelband in its own row, starting at row 2.
TEST(BibtexImportieren, SeriesAndBooktitle) {
  test::Datenordner d;
  Lesen(d, BibtexImportieren,
        "@InCollection{a,\nauthor=\"Kestrand, T.\",\nseries=\"Reihe\",\nbooktitle=\"Sammelwerk\"\n}\n"
        "@book{b,\nauthor={Kestrand, T.},\nbooktitle={Nein},\nseries={Reihe}\n}\n"
        "@incollection{c,\nauthor={Kestrand, T.},\nseries={Reihe}\n}\n");
  // In an @InCollection, booktitle is used ahead of series.
  EXPECT_EQ(Staged(2, lit::Sammelband), "Sammelwerk");
  // In an @book, booktitle is ignored and the series fills the column.
  EXPECT_EQ(Staged(3, lit::Sammelband), "Reihe");
  EXPECT_EQ(Staged(4, lit::Sammelband), "Reihe");  // no book named: the series
}

// The input stops in the middle of a braced title, with no closing brace for the field or the
// entry.
TEST(BibtexImportieren, AnEntryCutOffKeepsWhatItHas) {
  test::Datenordner d;
  Lesen(d, BibtexImportieren, "@book{a,\n  author = {Kestrand, T.},\n  title = {Markt und\n");
  // The fields read before the cut are still staged as one row.
  EXPECT_EQ(Staged(2, lit::Autor), "Kestrand, T.");
  // The unfinished value keeps the text up to the end of the input.
  EXPECT_EQ(Staged(2, lit::Titel), "Markt und");
}

// MEDLINE lines end in CRLF, and a line that starts with six spaces continues the field before it.
TEST(PubmedImportieren, WrappedValuesAndShortAuthors) {
  test::Datenordner d;
  Lesen(d, PubmedImportieren,
        "PMID- 1\r\nTI  - Ein langer Titel,\r\n      der weitergeht\r\n      und endet.\r\n"
        "AB  - Zusammenfassung\r\n      noch mehr\r\nAU  - Kestrand TA\r\nAU  - van der Berg J\r\n"
        "AU  - WHO Study Group\r\nJT  - Journal\r\n      of Things\r\n"
        "PMID- 2\r\nFAU - Dorsek, Miren\r\nAU  - Dorsek M\r\n");
  // The three title lines are joined with single spaces, and the CR and the indent are dropped.
  EXPECT_EQ(Staged(2, lit::Titel), "Ein langer Titel, der weitergeht und endet.");
  EXPECT_EQ(Staged(2, lit::Zeitschrift), "Journal of Things");
  // Initials after a surname are split and given periods, so "TA" becomes "T. A.". A name such as
  // "WHO Study Group" is kept as it stands.
  EXPECT_EQ(Staged(2, lit::Autor), "Kestrand, T. A.; van der Berg, J.; WHO Study Group");
  // The first author's surname alone goes to lit::Erstautor.
  EXPECT_EQ(Staged(2, lit::Erstautor), "Kestrand");
  // When a record has both FAU and AU lines, only the FAU form is stored.
  EXPECT_EQ(Staged(3, lit::Autor), "Dorsek, Miren");  // the full names win
}

// The first record has no ER line, so the second TY line has to close it and begin a new row.
TEST(RisImportieren, ARecordWithoutEndMarkEndsAtTheNext) {
  test::Datenordner d;
  Lesen(d, RisImportieren,
        "TY  - JOUR\r\nAU  - Kestrand, Talvin A.\r\nTI  - Erster\r\n"
        "TY  - BOOK\r\nAU  - Dorsek, Miren\r\nTI  - Zweiter\r\nER  - \r\n");
  EXPECT_EQ(Staged(2, lit::Autor), "Kestrand, Talvin A.");
  EXPECT_EQ(Staged(2, lit::Erstautor), "Kestrand");
  EXPECT_EQ(Staged(2, lit::Titel), "Erster");
  EXPECT_EQ(Staged(3, lit::Autor), "Dorsek, Miren");
  EXPECT_EQ(Staged(3, lit::Titel), "Zweiter");
}

}  // namespace
}  // namespace zt
