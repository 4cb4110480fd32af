/*
 * Checks the writers that turn the Literatur table into Refer, BibTeX, RIS and Word bibliography
 * XML, and the BibTeX name-list conversion. Most cases fill rows with Literatur(row, field) and
 * save with LiteraturSpeichern. Then either files are exported and read from the data folder, or
 * ReferText, BibtexText and BibtexEintrag hand back the text directly. kRef12, kBib12 and kRis12
 * are the exact bytes expected for test::Quelle12. Other cases read the written files back through
 * the importers, check the Word XML limit and GUIDs, and check that the BibTeX file follows each
 * save when switched on.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "exchange/Export.h"
#include "exchange/ExportHilfe.h"
#include "exchange/Import.h"
#include "store/Dateien.h"
#include "store/LiteraturDatei.h"
#include "store/Meldungen.h"
#include "store/Tabellen.h"
#include "support/Datenordner.h"

namespace zt {
namespace {

// Refer writes one "%A" line per author and ends the record with an empty line; Quelle12's date,
// subtitle, note and short citation do not appear.
const std::string kRef12 =
    "%0 Journal Article\r\n%A Kestrand, Talvin A.\r\n%A Dorsek, Miren\r\n%D 2001\r\n%T \xC3\x9C"
    "ber M\xC3\xA4rkte\r\n"
    "%J J Econ\r\n%V 12\r\n%N 3\r\n%P 100-120\r\n%I Verlag\r\n%C Ort\r\n\r\n";
// The key is Erstautor, year, "-" and Id ("Kestrand/Dorsek" + "2001" + "-12"). Names turn
// given-first joined by "and", the date becomes the month, and the entry starts with CRLF.
const std::string kBib12 =
    "\r\n@article{Kestrand/Dorsek2001-12,\r\n"
    "author    = {Talvin A. Kestrand and Miren Dorsek},\r\n"
    "year      = {2001},\r\n"
    "month     = {Jan},\r\n"
    "title     = {\xC3\x9C"
    "ber M\xC3\xA4rkte},\r\n"
    "journal   = {J Econ},\r\n"
    "volume    = {12},\r\n"
    "number    = {3},\r\n"
    "pages     = {100-120},\r\n"
    "publisher = {Verlag},\r\n"
    "address   = {Ort},\r\n"
    "}\r\n";
// RIS puts the date under Y1 and the whole page range under SP, and indents the note's further
// lines by six blanks.
const std::string kRis12 =
    "TY  - JOUR\r\nAU  - Kestrand, Talvin A.\r\nAU  - Dorsek, Miren\r\nPY  - 2001\r\nY1  - Jan\r\n"
    "TI  - \xC3\x9C"
    "ber M\xC3\xA4rkte\r\nJO  - J Econ\r\nVL  - 12\r\nIS  - 3\r\nSP  - 100-120\r\nPB  - Verlag\r\n"
    "CY  - Ort\r\nN2  - Zeile 1\r\n      Zeile 2\r\n      Zeile 3\r\nER  - \r\n\r\n";

// The texts of the file's <b:Guid> elements.
std::vector<std::string> Guids(const std::string& x) {
  std::vector<std::string> g;
  // Each hit moves p past the 8-byte opening tag, and the text runs up to the next closing tag.
  for (std::size_t p = 0; (p = x.find("<b:Guid>", p)) != std::string::npos; p += 8)
    g.push_back(x.substr(p + 8, x.find("</b:Guid>", p) - p - 8));
  return g;
}

// "{" 8-4-4-4-12 upper-case hexadecimal digits "}".
bool GuidForm(const std::string& g) {
  // Each X takes one digit 0-9 or A-F; every other position must match exactly, so lower-case hex
  // fails.
  const std::string muster = "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}";
  if (g.size() != muster.size()) return false;
  for (std::size_t i = 0; i < g.size(); ++i) {
    const bool hex = (g[i] >= '0' && g[i] <= '9') || (g[i] >= 'A' && g[i] <= 'F');
    if (muster[i] == 'X' ? !hex : g[i] != muster[i]) return false;
  }
  return true;
}

void AllesExportieren() {
  // A failed ASSERT leaves only this helper; the calling case goes on and compares whatever files
  // exist.
  ASSERT_TRUE(LiteraturSpeichern());
  ReferExportieren("alle");
  BibtexExportieren("alle");
  RisExportieren();
}

TEST(Export, Source12ByteForByte) {
  test::Datenordner d;
  test::Quelle12(3);  // rows 1 and 2 are free: nothing before the source stops the export
  AllesExportieren();
  EXPECT_EQ(d.lesen("literatur.ref"), kRef12);
  EXPECT_EQ(d.lesen("literatur.bib"), kBib12);
  EXPECT_EQ(d.lesen("literatur.ris"), kRis12);
  EXPECT_EQ(d.p.sanduhrTiefe, 0);
}

// With no rows the three files exist but are empty, without header or separator.
TEST(Export, EmptyTableGivesEmptyFiles) {
  test::Datenordner d;
  AllesExportieren();
  EXPECT_EQ(d.lesen("literatur.ref"), "");
  EXPECT_EQ(d.lesen("literatur.bib"), "");
  EXPECT_EQ(d.lesen("literatur.ris"), "");
}

TEST(Export, TypesNamesAndEmptyFields) {
  test::Datenordner d;
  // Each case gives a Typ and the start each writer must produce. "Sammelband" passes through to
  // RIS as typed, and "Webseite" passes through to BibTeX as typed.
  struct Fall {
    const char* typ;
    const char* refer;
    const char* bibtex;
    const char* ris;
  } faelle[] = {
      {"Sammelband", "%0 Book", "@inbook{", "TY  - Sammelband"},
      {"Webseite", "%0 Web Page", "@Webseite{", "TY  - ELEC"},
      {"", "%0 Book", "@book{", "TY  - BOOK"},
      {"Kapitel", "%0 Book Section", "@incollection{", "TY  - CHAP"},
      {"Buch", "%0 Book", "@book{", "TY  - BOOK"},
  };
  // Row 1 is reused for every case, so only Typ changes between passes and Autor stays empty.
  for (const auto& f : faelle) {
    Literatur(1, lit::Id) = "5";
    Literatur(1, lit::Typ) = f.typ;
    Literatur(1, lit::Autor).clear();
    Literatur(1, lit::Erstautor) = "o.V.";
    ASSERT_TRUE(LiteraturSpeichern());
    RisExportieren();
    // With no author, Refer still writes an empty "%A " line and BibTeX an empty author field,
    // while RIS writes no AU line. The key "o.V.-5" has no year before the "-".
    EXPECT_EQ(ReferText(), std::string(f.refer) + "\r\n%A \r\n\r\n") << f.typ;
    EXPECT_EQ(BibtexText(), "\r\n" + std::string(f.bibtex) + "o.V.-5,\r\nauthor    = {},\r\n}\r\n") << f.typ;
    // An empty type is saved as "Buch".
    EXPECT_EQ(d.lesen("literatur.ris"), std::string(f.ris) + "\r\nER  - \r\n\r\n") << f.typ;
  }
}

TEST(Export, NameLists) {
  test::Datenordner d;
  Literatur(1, lit::Id) = "1";
  Literatur(1, lit::Autor) = "World Bank";
  Literatur(1, lit::Herausgeber) = "Holm, Ina;Berg, Ole; Lind, Eva";
  Literatur(1, lit::Erstautor) = "Kestrand et al.";
  Literatur(1, lit::Jahr) = "2001";
  // Id is set twice; the later "12" is the one that shows in the key.
  Literatur(1, lit::Id) = "12";
  const std::string bib = BibtexEintrag(1);
  // The blank of "Kestrand et al." is gone from the key, "World Bank" without a comma is braced,
  // and editors split at ";" with or without a following blank.
  EXPECT_NE(bib.find("@book{Kestrandetal.2001-12,\r\n"), std::string::npos);
  EXPECT_NE(bib.find("author    = {{World Bank}},\r\n"), std::string::npos);
  EXPECT_NE(bib.find("editor    = {Ina Holm and Ole Berg and Eva Lind},\r\n"), std::string::npos);
  // Refer writes one "%E" line per editor in the order given, after the year.
  EXPECT_NE(ReferText().find("%A World Bank\r\n%D 2001\r\n%E Holm, Ina\r\n%E Berg, Ole\r\n%E Lind, Eva\r\n"),
            std::string::npos);

  // A trailing "..." or "et al." becomes "others", and a name without a comma is braced only if it
  // holds a blank. A surname with blanks or underscores is braced, with underscores turned into
  // blanks.
  struct Fall {
    const char* liste;
    const char* bibtex;
  } faelle[] = {
      {"Kestrand, Talvin A.; Dorsek, Miren; Holm, Ina", "Talvin A. Kestrand and Miren Dorsek and Ina Holm"},
      {"Kestrand, Talvin A.; Dorsek, Miren; ...", "Talvin A. Kestrand and Miren Dorsek and others"},
      {"Kestrand, Talvin A. ...", "Talvin A. Kestrand and others"},
      {"Kestrand, Talvin A.; et al.", "Talvin A. Kestrand and others"},
      {"World Bank", "{World Bank}"},
      {"Kestrand", "Kestrand"},
      {"WHO; World Bank", "WHO and {World Bank}"},
      {"V\xC3\xA1zques de Parga, Luis; Dorsek, Miren", "Luis {V\xC3\xA1zques de Parga} and Miren Dorsek"},
      {"V\xC3\xA1zques_de_Parga, Luis", "Luis {V\xC3\xA1zques de Parga}"},
      {"Kestrand, Talvin A.; WHO", "Talvin A. Kestrand and WHO"},
      {"", ""},
  };
  for (const auto& f : faelle) EXPECT_EQ(BibtexNamensliste(f.liste), f.bibtex) << f.liste;
}

TEST(Export, LongAuthorListsAreSplitWhole) {
  test::Datenordner d;
  std::string liste;
  // 300 authors joined by "; ". The checks look only at the last one, number 299, so a list cut
  // anywhere shows up as a missing or broken last name.
  for (int i = 0; i < 300; ++i) liste += (i ? "; " : "") + std::string("M\xC3\xBCller") + std::to_string(i) + ", A.";
  Literatur(1, lit::Id) = "1";
  Literatur(1, lit::Autor) = liste;
  ASSERT_TRUE(LiteraturSpeichern());
  RisExportieren();
  const std::string ref = ReferText(), ris = d.lesen("literatur.ris");
  EXPECT_NE(ref.find("%A M\xC3\xBCller299, A.\r\n"), std::string::npos);
  EXPECT_NE(ris.find("AU  - M\xC3\xBCller299, A.\r\n"), std::string::npos);
  EXPECT_NE(BibtexText().find(" and A. M\xC3\xBCller299},"), std::string::npos);
}

TEST(Export, RisContinuationLinesAndEscapedValues) {
  test::Datenordner d;
  Literatur(1, lit::Id) = "1";
  // The title and note hold characters that the saved XML has to escape, and that must come back
  // as typed.
  Literatur(1, lit::Titel) = "A & B </Titel> <x";
  Literatur(1, lit::Anmerkung) = "eins\r\n\r\n<zwei";
  ASSERT_TRUE(LiteraturSpeichern());
  RisExportieren();
  // The empty line of the note is left out; the escaped "<" comes out as typed.
  EXPECT_EQ(d.lesen("literatur.ris"),
            "TY  - BOOK\r\nTI  - A & B </Titel> <x\r\nN2  - eins\r\n      <zwei\r\nER  - \r\n\r\n");
}

TEST(Export, OwnFilesReadBack) {
  test::Datenordner d;
  test::Quelle12(1);
  // Editors and ISBN are added so the BibTeX file carries them back; row 2 is the first record
  // read.
  Literatur(1, lit::Herausgeber) = "Holm, Ina; Berg, Ole";
  Literatur(1, lit::ISBN) = "123";
  AllesExportieren();
  BibtexImportieren(d.pfad("literatur.bib"));
  EXPECT_EQ(Literatur2.zelle(2, lit::Typ), "Artikel");
  // BibTeX reading leaves a blank after the last converted name; Refer reading below does not.
  EXPECT_EQ(Literatur2.zelle(2, lit::Autor), "Kestrand, Talvin A.; Dorsek, Miren ");
  EXPECT_EQ(Literatur2.zelle(2, lit::Verlag), "Verlag");  // 'publisher = {' reads
  EXPECT_EQ(Literatur2.zelle(2, lit::Titel),
            "\xC3\x9C"
            "ber M\xC3\xA4rkte");
  EXPECT_EQ(Literatur2.zelle(2, lit::Datum), "Jan");
  EXPECT_EQ(Literatur2.zelle(2, lit::Herausgeber), "Holm, Ina; Berg, Ole ");
  EXPECT_EQ(Literatur2.zelle(2, lit::ISBN), "123");
  RisImportieren(d.pfad("literatur.ris"));
  EXPECT_EQ(Literatur2.zelle(2, lit::Autor), "Kestrand, Talvin A.; Dorsek, Miren");
  EXPECT_EQ(Literatur2.zelle(2, lit::Jahr), "Jan");  // the date is written as "Y1", which the reader takes as the year
  EXPECT_EQ(Literatur2.zelle(2, lit::Herausgeber), "Berg, Ole");  // one "ED" per editor, the last one wins
  // The note's lines are joined by one blank and keep the six-blank indent, giving seven blanks
  // between them.
  EXPECT_EQ(Literatur2.zelle(2, lit::Anmerkung), "Zeile 1       Zeile 2       Zeile 3");
  ReferImportieren(d.pfad("literatur.ref"));
  EXPECT_EQ(Literatur2.zelle(2, lit::Autor), "Kestrand, Talvin A.; Dorsek, Miren");
  EXPECT_EQ(Literatur2.zelle(2, lit::Nummer), "3");
  EXPECT_EQ(Literatur2.zelle(2, lit::Verlag), "Verlag");
}

TEST(Export, WordXmlElementsGuidsAndTheLimit) {
  test::Datenordner d;
  d.p.appDaten = d.pfad("appdaten");
  // Rows 1 to 250 get Id equal to the row. Quelle12 then replaces row 1, and row 2 becomes a
  // Sammelband.
  for (int i = 1; i <= 250; ++i) {
    Literatur(i, lit::Id) = std::to_string(i);
    Literatur(i, lit::Titel) = "T" + std::to_string(i);
  }
  test::Quelle12(1);
  Literatur(1, lit::Autor) = "Kestrand, Talvin A.; World Bank";
  Literatur(2, lit::Typ) = "Sammelband";
  ASSERT_TRUE(LiteraturSpeichern());
  // Without the word processor's folder the file goes to the data folder.
  EXPECT_EQ(WordXmlZiel(), d.pfad("zt_db.xml"));
  // The result is the count of sources left out: 250 rows, 200 written, 50 left. Tags are "Zt"
  // plus Id, so Zt200 is the last one written.
  EXPECT_EQ(WordXmlExportieren(), 50);
  const std::string x = d.lesen("zt_db.xml");
  EXPECT_EQ(
      x.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\r\n<b:Sources SelectedStyle=\"\" ", 0), 0u);
  EXPECT_NE(x.find("<b:Source>\r\n<b:Tag>Zt1</b:Tag>\r\n<b:Guid>{"), std::string::npos);
  EXPECT_NE(x.find("<b:Tag>Zt200</b:Tag>"), std::string::npos);
  EXPECT_EQ(x.find("<b:Tag>Zt201</b:Tag>"), std::string::npos);
  EXPECT_NE(x.find("<b:Title>T200</b:Title>\r\n</b:Source>\r\n</b:Sources>\r\n"), std::string::npos);
  // A name without a comma goes whole into Last with First empty. This block has no element for
  // issue, date, subtitle or note.
  EXPECT_NE(x.find("<b:SourceType>JournalArticle</b:SourceType>\r\n<b:Author><b:Author>\r\n<b:NameList>\r\n"
                   "<b:Person>\r\n<b:Last>Kestrand</b:Last>\r\n<b:First>Talvin A.</b:First>\r\n</b:Person>\r\n"
                   "<b:Person>\r\n<b:Last>World Bank</b:Last>\r\n<b:First></b:First>\r\n</b:Person>\r\n"
                   "</b:NameList>\r\n</b:Author></b:Author>\r\n<b:Year>2001</b:Year>\r\n"
                   "<b:Title>\xC3\x9C"
                   "ber M\xC3\xA4rkte</b:Title>\r\n<b:JournalName>J Econ</b:JournalName>\r\n"
                   "<b:Volume>12</b:Volume>\r\n<b:Pages>100-120</b:Pages>\r\n<b:Publisher>Verlag</b:Publisher>\r\n"
                   "<b:City>Ort</b:City>\r\n</b:Source>\r\n"),
            std::string::npos);
  // A Sammelband is written as Book.
  EXPECT_NE(x.find("<b:SourceType>Book</b:SourceType>\r\n<b:Title>T2</b:Title>"), std::string::npos);
  // A GUID of its braced form per source, new on every export.
  const std::vector<std::string> erste = Guids(x);
  ASSERT_EQ(erste.size(), 200u);
  for (const std::string& g : erste) EXPECT_TRUE(GuidForm(g)) << g;
  // A second export must not reuse any GUID of the first.
  WordXmlExportieren();
  const std::vector<std::string> zweite = Guids(d.lesen("zt_db.xml"));
  ASSERT_EQ(zweite.size(), 200u);
  const std::set<std::string> alt(erste.begin(), erste.end());
  for (const std::string& g : zweite) EXPECT_EQ(alt.count(g), 0u) << g;
  // With the folder the file goes there.
  ASSERT_TRUE(OrdnerAnlegen(d.p.appDaten) && OrdnerAnlegen(d.p.appDaten + "/Microsoft") &&
              OrdnerAnlegen(d.p.appDaten + "/Microsoft/Bibliography"));
  EXPECT_EQ(WordXmlZiel(), d.p.appDaten + "/Microsoft/Bibliography/zt_db.xml");
}

TEST(Export, WordXmlOfThreeSources) {
  test::Datenordner d;
  // Ids 1 to 3 sit in rows 2, 4 and 6.
  for (int i = 1; i <= 3; ++i) Literatur(i * 2, lit::Id) = std::to_string(i);
  ASSERT_TRUE(LiteraturSpeichern());
  // Tags follow the Id, not the row, so Zt4 is absent although row 6 is in use.
  const WordXml w = WordXmlText(d.lesen("literatur.xml"));
  EXPECT_EQ(w.ausgelassen, 0);
  EXPECT_NE(w.text.find("<b:Tag>Zt3</b:Tag>"), std::string::npos);
  EXPECT_EQ(w.text.find("<b:Tag>Zt4</b:Tag>"), std::string::npos);
}

TEST(Export, BibtexKeptCurrentAndAFailureNeverStopsTheSave) {
  test::Datenordner d;
  bool an = false;
  // The predicate is asked on each save; while it returns false, no .bib file is written.
  BibtexMitschreibenEinrichten([&] { return an; });
  test::Quelle12(1);
  ASSERT_TRUE(LiteraturSpeichern());
  EXPECT_FALSE(DateiExistiert(d.pfad("literatur.bib")));
  an = true;
  ASSERT_TRUE(LiteraturSpeichern());
  EXPECT_EQ(d.lesen("literatur.bib"), kBib12);

  Literatur(1, lit::Titel) = "Neu";
  // The hook makes writing fail for the .bib path only.
  SchreibFehlerSimulieren = [&](const std::string& pfad) { return pfad == d.pfad("literatur.bib"); };
  // The save still reports success and writes literatur.xml, with exactly one message for the
  // failed BibTeX file.
  EXPECT_TRUE(LiteraturSpeichern());
  EXPECT_NE(d.lesen("literatur.xml").find("<Titel>Neu</Titel>"), std::string::npos);
  EXPECT_EQ(d.lesen("literatur.bib"), kBib12);  // the old file stays
  EXPECT_EQ(d.p.meldungen, std::vector<std::string>{kBibtexNichtGeschrieben});
}

}  // namespace
}  // namespace zt
