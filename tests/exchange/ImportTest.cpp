/*
 * Checks format detection, the helpers that pull one value out of one line, the BibTeX name
 * conversion, and each reader. Readers are fed through test::Lesen, which writes import.tmp and
 * runs the reader on it, and results are looked up in Literatur2 with test::Staged. In the reader
 * cases row 1 holds Id "1", each record start opens the next row, and the Id equals the row
 * number, so the first record lands in row 2. Text before any record start fills row 1, as the
 * Refer case without "%0" shows.
 */
#include <gtest/gtest.h>

#include "exchange/Einfuegen.h"
#include "exchange/Import.h"
#include "exchange/ImportHilfe.h"
#include "store/LiteraturDatei.h"
#include "store/Tabellen.h"

namespace zt {
namespace {

using test::Lesen;
using test::Staged;

// Each format is covered, along with both BibTeX layouts, MARC and MAB starts, no match, empty
// text, and two marks in one line. Case of marks, lone CR and LF, PubMed without FAU, extra bytes
// before "@", and a line with "@" that starts nothing are covered too.
TEST(ImportformatErkennen, FirstMarkedLineDecides) {
  struct Fall {
    const char* text;
    const char* format;
  } faelle[] = {
      {"TY  - JOUR\r\nAU  - Kestrand, T.\r\n", "ris"},
      {"%0 Journal Article\r\n%A Kestrand, Talvin A.\r\n", "refer"},
      {"<?xml version=\"1.0\"?>\r\n<Quelle>\r\n", "zt"},
      {"PMID- 123\r\nFAU - Kestrand, Talvin A.\r\n", "pubmed"},
      {"@book{k,\r\nauthor    = {X},\r\n", "bibtex"},
      {"@book{k,\r\n  author={X},\r\n", "bibtex"},
      {"100 1  $a Kestrand\r\n", "z3950"},
      {"### 1\r\n", "z3950"},
      {"Kein Format\r\nnirgends\r\n", ""},
      {"", ""},
      {"TY  x={", "bibtex"},                           // the later mark of the same line wins
      {"%A Kestrand\r\nTY  - JOUR\r\n", "refer"},      // the first marked line decides
      {"ty  - JOUR\r\n", ""},                          // marks are case-sensitive
      {"x\ry\n%A K\r\n", "refer"},                     // lone CR and LF end lines too
      {"PMID- 1\r\nAU  - Kestrand TA\r\n", "pubmed"},  // records without "FAU"
      {"\xEF\xBB\xBF@InCollection{k2,\nauthor=\"Brandhuber, J{\\\"o}rg\",\n", "bibtex"},  // as bibutils writes it
      {"@article{k,\n  title =      \"X\",\n", "bibtex"},
      {"kestrand@example.org\r\n@ {\r\n", ""},
  };
  // Each case gets its own data folder, so no import.tmp is left from the one before.
  for (const auto& f : faelle) {
    test::Datenordner d;
    d.schreiben("import.tmp", f.text);
    EXPECT_EQ(ImportformatErkennen(d.pfad("import.tmp")), f.format) << f.text;
  }
}

TEST(Zeilenroutinen, NachStrichReferWertBibtexWert) {
  // NachStrich returns what follows the dash and blank after the tag; dashes inside the value
  // stay, and a line without one gives empty.
  EXPECT_EQ(NachStrich("AU  - Kestrand, Talvin A."), "Kestrand, Talvin A.");
  EXPECT_EQ(NachStrich("PG  - 12-34"), "12-34");
  EXPECT_EQ(NachStrich("DP  - 2001 Jan-Feb"), "2001 Jan-Feb");
  EXPECT_EQ(NachStrich("ohne Strich"), "");
  EXPECT_EQ(ReferWert("%A Kestrand, Talvin A."), "Kestrand, Talvin A.");
  // ReferWert needs "%", the letter and a blank at the very start, so "%N5" and " %A Kestrand"
  // give empty.
  EXPECT_EQ(ReferWert("%N5"), "");
  EXPECT_EQ(ReferWert(" %A Kestrand"), "");
  EXPECT_EQ(ReferWert("%T M\xC3\x83\xC2\xA4rkte"), "M\xC3\xA4rkte");  // double-encoded umlaut repaired
  // BibtexWert takes the aligned and compact layouts, with or without a trailing comma. It also
  // handles a bare number and a quoted value, drops braces inside the value, and gives empty for a
  // line without "=".
  struct Fall {
    const char* zeile;
    const char* wert;
  } faelle[] = {
      {"author    = {Kestrand, Talvin A.},", "Kestrand, Talvin A."},
      {"  author={Kestrand, Talvin A.},", "Kestrand, Talvin A."},
      {"title     = {E={m}c2},", "E=mc2"},  // the protecting braces go
      {"publisher={Elsevier}", "Elsevier"},
      {"  publisher = {Elsevier}", "Elsevier"},
      {"year=2001,", "2001"},
      {"title =      {Ausgerichtet},", "Ausgerichtet"},
      {"  Title = \"Zitiert {\"}\",", "Zitiert \""},
      {"kein Wert", ""},
  };
  for (const auto& f : faelle) EXPECT_EQ(BibtexWert(f.zeile), f.wert) << f.zeile;
}

TEST(Zeilenroutinen, CutsNeverSplitACharacter) {
  // 9999 bytes, then "ä": the 10000-byte cap falls inside the umlaut, which is left out whole.
  const std::string lang(9999, 'x');
  EXPECT_EQ(NachStrich("AB  - " + lang + "\xC3\xA4" + "yz"), lang);
  EXPECT_EQ(ReferWert("%T " + lang + "\xC3\xA4"), lang);
  EXPECT_EQ(BibtexWert("title = {" + lang + "\xC3\xA4},"), lang);
  // The MAB2 field "331" takes 100 bytes from byte 5.
  test::Datenordner d;
  // "331 " is four bytes, so 99 bytes of "t" bring the value to byte 99, and the two-byte
  // character would cross the 100-byte cap; it is dropped whole.
  Lesen(d, MabImportieren, "### 1\r\n331 " + std::string(99, 't') + "\xC3\xA4\r\n");
  EXPECT_EQ(Staged(2, lit::Titel), std::string(99, 't'));
}

// Given-first lists become "Surname, Given" with a blank left after each converted name. A value
// that already has a comma is only rejoined with "; ", and the one-word, two-word and empty cases
// pin the exact output, stray commas included.
TEST(BibtexNamen, ConvertsGivenNamesFirst) {
  struct Fall {
    const char* wert;
    const char* namen;
  } faelle[] = {
      {"Talvin A. Kestrand and Miren Dorsek", "Kestrand, Talvin A.; Dorsek, Miren "},
      {"Talvin A. Kestrand and Miren Dorsek and Ina Holm", "Kestrand, Talvin A.; Dorsek, Miren ; Holm, Ina "},
      {"Kestrand, Talvin A. and Dorsek, Miren", "Kestrand, Talvin A.; Dorsek, Miren"},
      {"Kestrand, Talvin A. and Miren Dorsek", "Kestrand, Talvin A.; Miren Dorsek"},
      {"Kestrand", "Kestrand,"},
      {"Kestrand T.", ", Kestrand T."},
      {"", ","},
  };
  for (const auto& f : faelle) EXPECT_EQ(BibtexNamen(f.wert), f.namen) << f.wert;
}

TEST(ReferImportieren, RecordsTypesAndTags) {
  test::Datenordner d;
  // "%0" lines open rows 2 to 7. "%AKestrand" without a blank and "%X" add nothing, and a RIS "Y1"
  // line inside a Refer record still sets the year.
  Lesen(d, ReferImportieren,
        "%0 Book Section\r\n%A Kestrand, Talvin A.\r\n%A Dorsek, Miren\r\n%T \xC3\x9C"
        "ber M\xC3\xA4rkte\r\n"
        "%E Holm, Ina\r\n%E Berg, Ole\r\n%B Sammelwerk\r\n%D 2001\r\n%I Verlag\r\n%C Ort\r\n%P 5-30\r\n"
        "%N 4\r\n%V 12\r\n%J Zeitschrift\r\n%AKestrand\r\n%X ignoriert\r\n\r\n"
        "%0 Journal Article\r\n%A Zweiter, A.\r\nY1  - 1999\r\n"
        "%0 Web Page\r\n%0 Book\r\n%0 Electronic Source\r\n%0 Image\r\n");
  EXPECT_EQ(Staged(1, lit::Id), "1");
  // Row 1 gets an Id but no type, since no "%0" comes before it.
  EXPECT_EQ(Staged(1, lit::Typ), "");
  EXPECT_EQ(Staged(2, lit::Id), "2");
  // Book Section gives Kapitel, Journal Article Artikel, Web Page Webseite, and Book and
  // Electronic Source give Buch.
  EXPECT_EQ(Staged(2, lit::Typ), "Kapitel");
  EXPECT_EQ(Staged(2, lit::Autor), "Kestrand, Talvin A.; Dorsek, Miren");
  // Erstautor is the surname of the first author.
  EXPECT_EQ(Staged(2, lit::Erstautor), "Kestrand");
  EXPECT_EQ(Staged(2, lit::Titel),
            "\xC3\x9C"
            "ber M\xC3\xA4rkte");
  EXPECT_EQ(Staged(2, lit::Herausgeber), "Berg, Ole");  // the last "%E " wins
  EXPECT_EQ(Staged(2, lit::Sammelband), "Sammelwerk");
  EXPECT_EQ(Staged(2, lit::Jahr), "2001");
  EXPECT_EQ(Staged(2, lit::Verlag), "Verlag");
  EXPECT_EQ(Staged(2, lit::Ort), "Ort");
  EXPECT_EQ(Staged(2, lit::Seiten), "5-30");
  EXPECT_EQ(Staged(2, lit::Nummer), "4");
  EXPECT_EQ(Staged(2, lit::Band), "12");
  EXPECT_EQ(Staged(2, lit::Zeitschrift), "Zeitschrift");
  EXPECT_EQ(Staged(3, lit::Typ), "Artikel");
  EXPECT_EQ(Staged(3, lit::Jahr), "1999");
  EXPECT_EQ(Staged(4, lit::Typ), "Webseite");
  EXPECT_EQ(Staged(5, lit::Typ), "Buch");
  EXPECT_EQ(Staged(6, lit::Typ), "Buch");
  EXPECT_EQ(Staged(7, lit::Typ), "Webseite");  // "Image" holds "age"
  EXPECT_EQ(Staged(7, lit::Id), "7");
}

TEST(ReferImportieren, TextWithoutRecordStartFillsRowOne) {
  test::Datenordner d;
  // With no "%0" the fields fill row 1, and Erstautor is still set.
  Lesen(d, ReferImportieren, "%A Kestrand, T.\r\n%T Titel\r\n");
  EXPECT_EQ(Staged(1, lit::Id), "1");
  EXPECT_EQ(Staged(1, lit::Autor), "Kestrand, T.");
  EXPECT_EQ(Staged(1, lit::Erstautor), "Kestrand");
}

TEST(BibtexImportieren, BothLayoutsAndTheKeyRule) {
  test::Datenordner d;
  // The first entry uses the aligned layout and the second the compact one; four empty entries
  // follow to check how entry names map to types.
  Lesen(d, BibtexImportieren,
        "@article{Kestrand2001-12,\r\n"
        "author    = {Talvin A. Kestrand and Miren Dorsek},\r\n"
        "year      = {2001},\r\n"
        "title     = {\xC3\x9C"
        "ber M\xC3\xA4rkte},\r\n"
        "journal   = {J Econ},\r\n"
        "publisher = {Verlag},\r\n"
        "editor    = {Holm, Ina and Berg, Ole},\r\n"
        "}\r\n"
        "@incollection{x,\r\n"
        "  title={Kapitel},\r\n"
        "  booktitle={Buch},\r\n"
        "  bookauthor={Niemand},\r\n"
        "  shorttitle={Kurz},\r\n"
        "  author={Kestrand, Talvin A. and Dorsek, Miren},\r\n"
        "  year=2001,\r\n"
        "  pages = {5-30},\r\n"
        "  publisher={Elsevier}\r\n"
        "}\r\n"
        "@Article{y,\r\n}\r\n@InCollection{z,\r\n}\r\n@misc{w,\r\n}\r\n@inproceedings{v,\r\n}\r\n");
  EXPECT_EQ(Staged(1, lit::Id), "1");
  EXPECT_EQ(Staged(1, lit::Autor), "");
  EXPECT_EQ(Staged(2, lit::Typ), "Artikel");
  // The given-first list keeps the trailing blank, while the comma lists in row 3 and the editors
  // do not.
  EXPECT_EQ(Staged(2, lit::Autor), "Kestrand, Talvin A.; Dorsek, Miren ");
  EXPECT_EQ(Staged(2, lit::Erstautor), "Kestrand");
  EXPECT_EQ(Staged(2, lit::Jahr), "2001");
  EXPECT_EQ(Staged(2, lit::Titel),
            "\xC3\x9C"
            "ber M\xC3\xA4rkte");
  EXPECT_EQ(Staged(2, lit::Zeitschrift), "J Econ");
  EXPECT_EQ(Staged(2, lit::Verlag), "Verlag");
  EXPECT_EQ(Staged(2, lit::Herausgeber), "Holm, Ina; Berg, Ole");
  EXPECT_EQ(Staged(3, lit::Typ), "Kapitel");
  EXPECT_EQ(Staged(3, lit::Titel), "Kapitel");  // booktitle and shorttitle are other keys
  EXPECT_EQ(Staged(3, lit::Autor), "Kestrand, Talvin A.; Dorsek, Miren");
  EXPECT_EQ(Staged(3, lit::Jahr), "2001");        // a bare number
  EXPECT_EQ(Staged(3, lit::Sammelband), "Buch");  // the book of a chapter
  EXPECT_EQ(Staged(3, lit::Seiten), "5-30");
  EXPECT_EQ(Staged(3, lit::Verlag), "Elsevier");  // the last field of an entry has no ","
  // "@Article" gives Artikel, "@misc" Buch and "@inproceedings" Kapitel.
  EXPECT_EQ(Staged(4, lit::Typ), "Artikel");
  EXPECT_EQ(Staged(5, lit::Typ), "Buch");  // "@in" is searched case-sensitive
  EXPECT_EQ(Staged(6, lit::Typ), "Buch");
  EXPECT_EQ(Staged(7, lit::Typ), "Kapitel");
  EXPECT_EQ(Staged(7, lit::Id), "7");
}

TEST(PubmedImportieren, MedlineRecord) {
  test::Datenordner d;
  // An empty line comes before PMID, TI continues on an indented line, and the AU short forms
  // stand next to the FAU full names.
  Lesen(d, PubmedImportieren,
        "\r\nPMID- 11111111\r\nOWN - NLM\r\nDP  - 2001 Jan 15\r\n"
        "TI  - Markets and institutions in a long title that the display format\r\n"
        "      wraps onto a second line.\r\nPG  - 100-20\r\nFAU - Kestrand, Talvin A.\r\nAU  - Kestrand TA\r\n"
        "FAU - Dorsek, Miren\r\nAU  - Dorsek M\r\nJT  - Journal of economics\r\nTA  - J Econ\r\n"
        "VI  - 12\r\nIP  - 3\r\n\r\nPMID- 22222222\r\nDP  - \r\nFAU - M\xC3\x83\xC2\xA4rz, A.\r\n");
  EXPECT_EQ(Staged(1, lit::Id), "1");
  EXPECT_EQ(Staged(2, lit::Id), "2");
  EXPECT_EQ(Staged(2, lit::Typ), "Artikel");
  // Only the year is taken from "2001 Jan 15".
  EXPECT_EQ(Staged(2, lit::Jahr), "2001");
  EXPECT_EQ(Staged(2, lit::Titel),
            "Markets and institutions in a long title that the display format wraps onto a second line.");
  EXPECT_EQ(Staged(2, lit::Seiten), "100-20");
  // Authors come from FAU; the AU short forms add nothing.
  EXPECT_EQ(Staged(2, lit::Autor), "Kestrand, Talvin A.; Dorsek, Miren");
  EXPECT_EQ(Staged(2, lit::Erstautor), "Kestrand");
  // JT, not TA, fills the journal.
  EXPECT_EQ(Staged(2, lit::Zeitschrift), "Journal of economics");
  EXPECT_EQ(Staged(2, lit::Band), "12");
  EXPECT_EQ(Staged(2, lit::Nummer), "3");
  // An empty DP gives "0".
  EXPECT_EQ(Staged(3, lit::Jahr), "0");
  // ReferWert repairs such a double encoding, but the PubMed reader does not.
  EXPECT_EQ(Staged(3, lit::Autor), "M\xC3\x83\xC2\xA4rz, A.");  // left as it is
}

TEST(RisImportieren, RecordsTagsAndEndMark) {
  test::Datenordner d;
  // Six records start at TY lines in rows 2 to 7; the last has no end mark.
  Lesen(d, RisImportieren,
        "TY  - BOOK\r\nTI  - Ohne Autor\r\nER  - \r\n\r\n"
        "TY  - JOUR\r\nAU  - Kestrand, Talvin A.\r\nA1  - Dorsek, Miren\r\nPY  - 2001///\r\nY1  - 2002\r\n"
        "T1  - Titel\r\nEP  - 99\r\nSP  - 100\r\nEP  - 120\r\nJO  - J Econ\r\nVL  - 12\r\nIS  - 3\r\n"
        "ED  - Holm, Ina\r\nED  - Berg, Ole\r\nT2  - Reihe\r\nPB  - Verlag\r\nCY  - Ort\r\nSN  - 123\r\n"
        "N2  - Erste Zeile\r\nzweite Zeile\r\nER  -\r\n"
        "TY  - \r\nTY  - CHAP\r\nTY  - ELEC\r\nTY  - XYZ\r\nAU  - Ohne, Ende\r\n");
  EXPECT_EQ(Staged(1, lit::Id), "1");
  // "BOOK" is kept as typed, while an empty TY gives Buch, JOUR Artikel, CHAP Kapitel and ELEC
  // Webseite, and an unknown code stays as it is.
  EXPECT_EQ(Staged(2, lit::Typ), "BOOK");
  EXPECT_EQ(Staged(2, lit::Autor), "");
  EXPECT_EQ(Staged(3, lit::Typ), "Artikel");
  // AU and A1 both add authors.
  EXPECT_EQ(Staged(3, lit::Autor), "Kestrand, Talvin A.; Dorsek, Miren");
  EXPECT_EQ(Staged(3, lit::Erstautor), "Kestrand");
  // Y1 after PY wins.
  EXPECT_EQ(Staged(3, lit::Jahr), "2002");
  EXPECT_EQ(Staged(3, lit::Titel), "Titel");
  // The EP before SP leaves no trace: the range is SP, "-" and the last EP.
  EXPECT_EQ(Staged(3, lit::Seiten), "100-120");
  EXPECT_EQ(Staged(3, lit::Zeitschrift), "J Econ");
  EXPECT_EQ(Staged(3, lit::Band), "12");
  EXPECT_EQ(Staged(3, lit::Nummer), "3");
  // The last ED wins; T2 goes to Sammelband and SN to ISBN.
  EXPECT_EQ(Staged(3, lit::Herausgeber), "Berg, Ole");
  EXPECT_EQ(Staged(3, lit::Sammelband), "Reihe");
  EXPECT_EQ(Staged(3, lit::Verlag), "Verlag");
  EXPECT_EQ(Staged(3, lit::Ort), "Ort");
  EXPECT_EQ(Staged(3, lit::ISBN), "123");
  // The continuation line and the end mark without its trailing blank go into the abstract.
  EXPECT_EQ(Staged(3, lit::Anmerkung), "Erste Zeile zweite Zeile ER  -");
  EXPECT_EQ(Staged(4, lit::Typ), "Buch");
  EXPECT_EQ(Staged(5, lit::Typ), "Kapitel");
  EXPECT_EQ(Staged(6, lit::Typ), "Webseite");
  EXPECT_EQ(Staged(7, lit::Typ), "XYZ");
  // No "ER  -": the record ends with the text and keeps its authors.
  EXPECT_EQ(Staged(7, lit::Autor), "Ohne, Ende");
  EXPECT_EQ(Staged(7, lit::Erstautor), "Ohne");
}

TEST(RisImportieren, YearFromPyThenY1) {
  test::Datenordner d;
  // PY alone is taken as written, slashes included.
  Lesen(d, RisImportieren, "TY  - JOUR\r\nPY  - 2001///\r\nER  - \r\n");
  EXPECT_EQ(Staged(2, lit::Jahr), "2001///");
}

TEST(MabImportieren, MarcAndMabFieldLines) {
  test::Datenordner d;
  // "### 1", "## 2", "### 3" and "### 4" start records in rows 2 to 5, which mix subfield lines
  // with plain MAB lines.
  Lesen(d, MabImportieren,
        "### 1\r\n"
        "100 1  $a Kestrand, Talvin A. $d 1950-\r\n"
        "245 10 $a Titel : $b Zusatz\r\n"
        "260    $a M\xC3\xBCnchen : $b \xC2\xAC"
        "Der Verlag, $c 2001.\r\n"
        "250    $a 2. Aufl.\r\n"
        "701  1 $a Dorsek $b Miren\r\n"
        "7000 $a Holm | $b Ina\r\n"
        "433 XII, 250 S.\r\n"
        "540 ISBN 3-12-345678-9\r\n"
        "## 2\r\n331 Hauptsachtitel\r\n451 Reihe\r\n403 2. Aufl.\r\n410 Ort\r\n412 Verlag\r\n425 1999\r\n"
        "104 Kestrand, Talvin\r\n"
        "### 3\r\n335 Zusatz\r\n451 Reihe\r\n403 1. Aufl.\r\n100 $a Kein$Blank\r\n"
        "### 4\r\n200 1 $a Titel $e Zusatz $f Verantwortlich\r\n210 $a Ort $c Verlag $d 2003 $x\r\n"
        "700 Kestrand, T.::Rolle,\r\n920 Dorsek, M.,\r\n");
  EXPECT_EQ(Staged(1, lit::Id), "1");
  EXPECT_EQ(Staged(2, lit::Id), "2");
  EXPECT_EQ(Staged(2, lit::Typ), "Buch");
  // The author list is 100 $a without its $d, then 701 $a and $b as "surname, given"; the 7000
  // line adds nothing.
  EXPECT_EQ(Staged(2, lit::Autor), "Kestrand, Talvin A.; Dorsek, Miren");
  EXPECT_EQ(Staged(2, lit::Erstautor), "Kestrand");
  EXPECT_EQ(Staged(2, lit::Titel), "Titel :");
  // Values keep their blanks and punctuation.
  EXPECT_EQ(Staged(2, lit::Ort), " M\xC3\xBCnchen : ");
  // The two bytes before "Der" are dropped from the publisher.
  EXPECT_EQ(Staged(2, lit::Verlag), " Der Verlag, ");
  EXPECT_EQ(Staged(2, lit::Jahr), " 2001.");
  EXPECT_EQ(Staged(2, lit::Auflage), "");  // bytes 5 and 6 of a MARC line are blanks
  // "XII, 250 S." gives "250", and the ISBN comes without its prefix.
  EXPECT_EQ(Staged(2, lit::Seiten), "250");
  EXPECT_EQ(Staged(2, lit::ISBN), "3-12-345678-9");
  EXPECT_EQ(Staged(3, lit::Titel), "Hauptsachtitel");
  EXPECT_EQ(Staged(3, lit::Untertitel), "Reihe");
  // "2. Aufl." gives "2", while "1. Aufl." in the next record leaves the field empty.
  EXPECT_EQ(Staged(3, lit::Auflage), "2");
  EXPECT_EQ(Staged(3, lit::Ort), "Ort");
  EXPECT_EQ(Staged(3, lit::Verlag), "Verlag");
  EXPECT_EQ(Staged(3, lit::Jahr), "1999");
  EXPECT_EQ(Staged(3, lit::Autor), "Kestrand, Talvin");
  EXPECT_EQ(Staged(4, lit::Untertitel), "Zusatz");  // "451" does not replace an addition
  EXPECT_EQ(Staged(4, lit::Auflage), "");
  EXPECT_EQ(Staged(4, lit::Autor), "");  // "$" without a blank before it: the value is empty
  // 200 $a and $e give title and addition, 210 $a, $c and $d give place, publisher and year, and
  // the trailing "$x" adds nothing.
  EXPECT_EQ(Staged(5, lit::Titel), "Titel");
  EXPECT_EQ(Staged(5, lit::Untertitel), "Zusatz");
  EXPECT_EQ(Staged(5, lit::Ort), "Ort");
  EXPECT_EQ(Staged(5, lit::Verlag), "Verlag");
  EXPECT_EQ(Staged(5, lit::Jahr), "2003");
  // The list is trimmed before each addition, the added value is not.
  EXPECT_EQ(Staged(5, lit::Autor), "Kestrand, T.;  Dorsek, M.");
}

TEST(MabImportieren, EveryControlFieldStartsARecordAndTheTableGrows) {
  test::Datenordner d(10);
  std::string text;
  // Every 001 and 002 line opens a row, so pass i fills rows 2i+2 and 2i+3, with the author in the
  // second; for i = 4999 that is rows 10000 and 10001.
  for (int i = 0; i < 5000; ++i) text += "001 " + std::to_string(i) + "\r\n002 x\r\n100 $a Kestrand, T.\r\n";
  Lesen(d, MabImportieren, text);
  EXPECT_EQ(Staged(10001, lit::Id), "10001");
  EXPECT_EQ(Staged(10001, lit::Autor), "Kestrand, T.");
  EXPECT_EQ(Staged(10000, lit::Autor), "");
  EXPECT_GE(Literatur2.zeilenzahl(), 10003);
}

}  // namespace
}  // namespace zt
