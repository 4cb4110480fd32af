// The readers on files that other programs wrote: bibutils converts a BibTeX file to RIS and to
// Refer, yaz writes and prints MARC records.
#include <gtest/gtest.h>

#include <array>

#include "exchange/Import.h"
#include "exchange/ImportHilfe.h"
#include "exchange/Werkzeug.h"
#include "store/Tabellen.h"
#include "store/Texte.h"

namespace zt {
namespace {

using test::Ausfuehren;
using test::Shell;

// Two BibTeX records with LF line ends. The second, an incollection, adds editors, booktitle and
// address but has no journal or volume.
const char* const kBib =
    "@article{k1,\n"
    "  author = {Talvin A. Kestrand and Miren D\xC3\xB6rsek},\n"
    "  title = {\xC3\x9C"
    "ber M\xC3\xA4rkte und Institutionen},\n"
    "  journal = {Zeitschrift f\xC3\xBCr \xC3\x96konomie},\n"
    "  year = {2001},\n"
    "  volume = {12},\n"
    "  pages = {100-120},\n"
    "  publisher = {M\xC3\xBCller Verlag}\n"
    "}\n"
    "\n"
    "@incollection{k2,\n"
    "  author = {J\xC3\xB6rg Brandhuber},\n"
    "  editor = {Anna Sch\xC3\xA4"
    "fer and Lutz Ohm},\n"
    "  title = {Gr\xC3\xBCne St\xC3\xA4"
    "dte},\n"
    "  booktitle = {Stadt und Land},\n"
    "  year = {2010},\n"
    "  pages = {5-30},\n"
    "  publisher = {\xC3\x96lberg},\n"
    "  address = {M\xC3\xBCnchen}\n"
    "}\n";

// The compared fields of the two staged records (rows 2 and 3): authors, title, year, journal,
// volume, pages, publisher.
using Felder = std::array<std::string, 7>;
// Row r = i + 2 because the first record starts at row 2. Authors are trimmed since the BibTeX
// reader leaves a blank after converted names.
std::array<Felder, 2> Gelesen() {
  std::array<Felder, 2> f;
  for (int i = 0; i < 2; ++i) {
    const int r = i + 2;
    f[static_cast<std::size_t>(i)] = {Trimmen(Literatur2.zelle(r, lit::Autor)), Literatur2.zelle(r, lit::Titel),
                                      Literatur2.zelle(r, lit::Jahr),           Literatur2.zelle(r, lit::Zeitschrift),
                                      Literatur2.zelle(r, lit::Band),           Literatur2.zelle(r, lit::Seiten),
                                      Literatur2.zelle(r, lit::Verlag)};
  }
  return f;
}

TEST(FremdeDateien, BibutilsConversionsReadToTheSameFields) {
  test::Datenordner d;
  d.schreiben("quelle.bib", kBib);
  const std::string bib = Shell(d.pfad("quelle.bib")), xml = Shell(d.pfad("quelle.xml"));
  // bib2xml builds an intermediate XML, from which xml2ris and xml2end write the RIS and Refer
  // files. Paths go through Shell, stderr is dropped, and a failing command stops the case.
  ASSERT_TRUE(Ausfuehren("bib2xml " + bib + " > " + xml + " 2>/dev/null"));
  ASSERT_TRUE(Ausfuehren("xml2ris " + xml + " > " + Shell(d.pfad("quelle.ris")) + " 2>/dev/null"));
  ASSERT_TRUE(Ausfuehren("xml2end " + xml + " > " + Shell(d.pfad("quelle.ref")) + " 2>/dev/null"));

  // One expectation serves all three readers, so they must agree field by field on both records,
  // including the empty journal and volume of the second.
  const std::array<Felder, 2> erwartet{{
      {"Kestrand, Talvin A.; D\xC3\xB6rsek, Miren",
       "\xC3\x9C"
       "ber M\xC3\xA4rkte und Institutionen",
       "2001", "Zeitschrift f\xC3\xBCr \xC3\x96konomie", "12", "100-120", "M\xC3\xBCller Verlag"},
      {"Brandhuber, J\xC3\xB6rg",
       "Gr\xC3\xBCne St\xC3\xA4"
       "dte",
       "2010", "", "", "5-30", "\xC3\x96lberg"},
  }};
  // The BibTeX reader runs first, directly on the source file.
  BibtexImportieren(d.pfad("quelle.bib"));
  EXPECT_EQ(Gelesen(), erwartet);
  EXPECT_EQ(Literatur2.zelle(2, lit::Typ), "Artikel");
  EXPECT_EQ(Literatur2.zelle(3, lit::Typ), "Kapitel");

  // Each converted file is read only after the format check names the format its reader expects.
  EXPECT_EQ(ImportformatErkennen(d.pfad("quelle.ris")), "ris");
  RisImportieren(d.pfad("quelle.ris"));
  EXPECT_EQ(Gelesen(), erwartet);
  EXPECT_EQ(Literatur2.zelle(2, lit::Typ), "Artikel");
  EXPECT_EQ(Literatur2.zelle(3, lit::Typ), "Kapitel");
  // The address comes through RIS as CY and lands in Ort.
  EXPECT_EQ(Literatur2.zelle(3, lit::Ort), "M\xC3\xBCnchen");

  EXPECT_EQ(ImportformatErkennen(d.pfad("quelle.ref")), "refer");
  ReferImportieren(d.pfad("quelle.ref"));
  EXPECT_EQ(Gelesen(), erwartet);
  EXPECT_EQ(Literatur2.zelle(2, lit::Typ), "Artikel");
  EXPECT_EQ(Literatur2.zelle(3, lit::Typ), "Kapitel");
  // Through Refer the booktitle lands in Sammelband.
  EXPECT_EQ(Literatur2.zelle(3, lit::Sammelband), "Stadt und Land");
  EXPECT_EQ(Literatur2.zelle(3, lit::Herausgeber), "Ohm, Lutz");  // the last "%E " wins
}

TEST(FremdeDateien, YazMarcRecordsReadThroughTheCatalogueReader) {
  test::Datenordner d;
  // MARC in line form: each record is a leader, control field 001 and data fields, ended by an
  // empty line.
  d.schreiben("titel.txt",
              "00000nam a2200000 a 4500\n001 12345\n100 1  $a Kestrand, Talvin A. $d 1950-\n"
              "245 10 $a \xC3\x9C"
              "ber M\xC3\xA4rkte : $b und Institutionen\n250    $a 2. Aufl.\n"
              "260    $a M\xC3\xBCnchen : $b \xC3\x96lberg, $c 2001.\n700 1  $a D\xC3\xB6rsek, Miren\n\n"
              "00000nam a2200000 a 4500\n001 678\n100 1  $a Brandhuber, J\xC3\xB6rg\n245 00 $a Gr\xC3\xBCne St\xC3\xA4"
              "dte\n\n");
  const std::string mrc = Shell(d.pfad("titel.mrc"));
  // The line form is turned into binary MARC and printed back as text, and the printed text is
  // what gets read.
  ASSERT_TRUE(Ausfuehren("yaz-marcdump -i line -o marc " + Shell(d.pfad("titel.txt")) + " > " + mrc));
  ASSERT_TRUE(Ausfuehren("yaz-marcdump " + mrc + " > " + Shell(d.pfad("ausgabe.txt"))));

  const std::string pfad = d.pfad("ausgabe.txt");
  EXPECT_EQ(ImportformatErkennen(pfad), "z3950");
  MabImportieren(pfad);
  // The leader and the control field "001" each start a record; the fields fill the second.
  EXPECT_EQ(Literatur2.zelle(2, lit::Autor), "");
  // Leader and 001 open rows 2 and 3 for the first record and rows 4 and 5 for the second, so each
  // record's fields land on the odd row. The author comes from 100 without its $d, 700 adds a
  // second after "; ", and Erstautor is the first surname.
  EXPECT_EQ(Literatur2.zelle(3, lit::Autor), "Kestrand, Talvin A.; D\xC3\xB6rsek, Miren");
  EXPECT_EQ(Literatur2.zelle(3, lit::Erstautor), "Kestrand");
  // 245 keeps only $a, trimmed at the end, so the colon stays.
  EXPECT_EQ(Literatur2.zelle(3, lit::Titel),
            "\xC3\x9C"
            "ber M\xC3\xA4rkte :");
  // The 260 subfields keep their surrounding blanks, unlike the title.
  EXPECT_EQ(Literatur2.zelle(3, lit::Ort), " M\xC3\xBCnchen : ");
  EXPECT_EQ(Literatur2.zelle(3, lit::Verlag), " \xC3\x96lberg, ");
  EXPECT_EQ(Literatur2.zelle(3, lit::Jahr), " 2001.");
  EXPECT_EQ(Literatur2.zelle(5, lit::Autor), "Brandhuber, J\xC3\xB6rg");
  EXPECT_EQ(Literatur2.zelle(5, lit::Titel),
            "Gr\xC3\xBCne St\xC3\xA4"
            "dte");
}

}  // namespace
}  // namespace zt
