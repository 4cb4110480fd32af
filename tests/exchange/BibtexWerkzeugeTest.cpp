// BibTeX between this program and the TeX tools: a file that bibutils rewrote in its own layout
// reads as pybtex reads it, and a literatur.bib of difficult names passes biber, bibtex and pybtex.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "exchange/Einfuegen.h"
#include "exchange/Export.h"
#include "exchange/Import.h"
#include "exchange/Werkzeug.h"
#include "store/Tabellen.h"
#include "store/Texte.h"
#include "support/Datenordner.h"

namespace zt {
namespace {

using test::Ausfuehren;
using test::Shell;

// pybtex's reading of a .bib: per entry one line of tab-separated fields, LaTeX rendered as text.
const char* const kPybtex =
    "/usr/bin/python3 -c 'import sys, pybtex.database as b\n"
    "from pybtex.richtext import Text\n"
    "t = lambda s: Text.from_latex(s).render_as(\"text\")\n"
    "def namen(e, rolle):\n"
    "  aus = []\n"
    "  for p in e.persons.get(rolle, []):\n"
    "    nach = t(\" \".join(p.prelast_names + p.last_names))\n"
    "    vor = t(\" \".join(p.first_names + p.middle_names))\n"
    "    aus.append(nach + (\", \" + vor if vor else \"\"))\n"
    "  return \"; \".join(aus)\n"
    "for e in b.parse_file(sys.argv[1]).entries.values():\n"
    "  f = [namen(e, \"author\")] + [t(e.fields.get(k, \"\")) for k in (\"title\", \"year\", \"journal\",\n"
    "       \"volume\", \"pages\", \"publisher\")] + [namen(e, \"editor\"), t(e.fields.get(\"booktitle\", \"\"))]\n"
    "  print(\"\\t\".join(f))' ";

// The script writes its output to pybtex.txt in the same folder, and each returned element is one
// entry's tab-joined line. A failed command is recorded, but the test goes on and reads the file.
std::vector<std::string> Pybtex(const test::Datenordner& d, const std::string& datei) {
  EXPECT_TRUE(Ausfuehren(kPybtex + Shell(d.pfad(datei)) + " > " + Shell(d.pfad("pybtex.txt"))));
  return ZeilenTeilen(d.lesen("pybtex.txt"));
}

// An article with escaped umlauts, a wrapped author list and quoted values, an edited volume and a
// chapter in it.
const char* const kQuelle =
    "@article{a1,\n"
    "  author = \"Talvin A. Kestrand and\n"
    "            Miren D{\\\"o}rsek and {\\\"O}lberg, J{\\\"o}rg\",\n"
    "  title = \"{\\\"U}ber M{\\\"a}rkte und\n"
    "           Institutionen\",\n"
    "  journal = \"Zeitschrift f{\\\"u}r {\\\"O}konomie\",\n"
    "  year = 2001,\n"
    "  volume = 12,\n"
    "  pages = \"100--120\"\n"
    "}\n"
    "@book{b1,\n"
    "  editor = {Anna Sch{\\\"a}fer and Lutz Ohm},\n"
    "  title = {Stadt und Land},\n"
    "  publisher = {M{\\\"u}ller \\& S{\\\"o}hne},\n"
    "  year = {2010}\n"
    "}\n"
    "@incollection{c1,\n"
    "  author = {Luis {V\\'azques de Parga} and Ay Aks{\\i}n},\n"
    "  editor = {Anna Sch{\\\"a}fer and Lutz Ohm},\n"
    "  title = {Gr{\\\"u}ne St{\\\"a}dte},\n"
    "  booktitle = {Stadt und Land},\n"
    "  year = {2010},\n"
    "  pages = {5--30},\n"
    "  publisher = {M{\\\"u}ller \\& S{\\\"o}hne}\n"
    "}\n";

// bib2xml piped into xml2bib rewrites kQuelle in the bibutils layout. That rewritten file is both
// imported here and given to pybtex as the expected result.
TEST(BibtexWerkzeuge, BibutilsLayoutReadsAsPybtexReadsIt) {
  test::Datenordner d;
  d.schreiben("quelle.bib", kQuelle);
  ASSERT_TRUE(Ausfuehren("bib2xml " + Shell(d.pfad("quelle.bib")) + " 2>/dev/null | xml2bib > " +
                         Shell(d.pfad("bibutils.bib")) + " 2>/dev/null"));
  const std::string bibutils = d.lesen("bibutils.bib");
  // bibutils' own layout: quoted values, the author list wrapped before each "and".
  ASSERT_NE(bibutils.find("author=\""), std::string::npos) << bibutils;
  ASSERT_NE(bibutils.find("\nand "), std::string::npos) << bibutils;

  // The expected lines come from pybtex itself, one per entry of the rewritten file, and kQuelle
  // has three entries.
  const std::vector<std::string> erwartet = Pybtex(d, "bibutils.bib");
  ASSERT_EQ(erwartet.size(), 3u);
  // The import fills Literatur2, and the first entry goes to row 2.
  BibtexImportieren(d.pfad("bibutils.bib"));
  // The column order matches the field order of the script: authors, title, year, journal, volume,
  // pages, publisher, editors, booktitle.
  constexpr std::array<int, 9> kSpalten{lit::Autor,  lit::Titel,  lit::Jahr,        lit::Zeitschrift, lit::Band,
                                        lit::Seiten, lit::Verlag, lit::Herausgeber, lit::Sammelband};
  // Each imported row is rebuilt as a tab-joined line of trimmed cells, so it can be compared with
  // the line pybtex wrote for the same entry.
  for (std::size_t i = 0; i < erwartet.size(); ++i) {
    std::string gelesen;
    for (std::size_t k = 0; k < kSpalten.size(); ++k)
      gelesen += (k ? "\t" : "") + Trimmen(Literatur2.zelle(static_cast<int>(i) + 2, kSpalten[k]));
    EXPECT_EQ(gelesen, erwartet[i]) << i;
  }
  EXPECT_EQ(Literatur2.zelle(2, lit::Autor), "Kestrand, Talvin A.; D\xC3\xB6rsek, Miren; \xC3\x96lberg, J\xC3\xB6rg");
  // Row 4 is the @incollection, whose booktitle goes to lit::Sammelband.
  EXPECT_EQ(Literatur2.zelle(4, lit::Sammelband), "Stadt und Land");

  // Pasted into the source dialog, the same text is found to be BibTeX and fills the fields.
  const Einfuegung e = TextEinfuegen(bibutils);
  EXPECT_EQ(e.format, "bibtex");
  // felder[0] holds the authors and felder[1] the title, both decoded the same way as in the file
  // import.
  EXPECT_EQ(e.felder[0], "Kestrand, Talvin A.; D\xC3\xB6rsek, Miren; \xC3\x96lberg, J\xC3\xB6rg");
  EXPECT_EQ(e.felder[1],
            "\xC3\x9C"
            "ber M\xC3\xA4rkte und Institutionen");
}

// An author list ending in "others" is put through bibutils to check how the import reads that
// list afterwards.
TEST(BibtexWerkzeuge, AnOpenListThatBibutilsWroteStaysOpen) {
  test::Datenordner d;
  d.schreiben("quelle.bib", "@article{k1, author={Talvin A. Kestrand and Miren Dorsek and others}, title={Markt}}\n");
  ASSERT_TRUE(Ausfuehren("bib2xml " + Shell(d.pfad("quelle.bib")) + " 2>/dev/null | xml2bib > " +
                         Shell(d.pfad("bibutils.bib")) + " 2>/dev/null"));
  const std::string bibutils = d.lesen("bibutils.bib");
  // bibutils writes the open-list marker braced, so the import has to treat "{others}" like a bare
  // "others".
  ASSERT_NE(bibutils.find("and {others}"), std::string::npos) << bibutils;
  BibtexImportieren(d.pfad("bibutils.bib"));
  EXPECT_EQ(Literatur2.zelle(2, lit::Autor), "Kestrand, Talvin A.; Dorsek, Miren; ...");
  EXPECT_EQ(Literatur2.zelle(2, lit::Titel), "Markt");
}

// Sources whose names BibTeX tools have trouble with, and the persons pybtex must read from them.
struct Quelle {
  // Text stored in lit::Autor, written the way a user may enter it, with LaTeX escapes or UTF-8.
  const char* autor;
  // Text stored in lit::Erstautor. BibtexSchluessel builds the entry's key from it, so it holds
  // characters that are hard to use in a key.
  const char* erstautor;
  // The author field as the pybtex script should print it from the exported file.
  const char* personen;
};
// Pybtex prints entries in file order, and the test matches them by index, so the export is
// expected to keep this order.
const Quelle kQuellen[] = {
    {"Aks{\\i}n, Ay; Dorsek, Miren; Holm, Ina", "Aks{\\i}n et al.", "Aks\xC4\xB1n, Ay; Dorsek, Miren; Holm, Ina"},
    {"{\\\"O}lberg, J\xC3\xB6rg", "{\\\"O}lberg", "\xC3\x96lberg, J\xC3\xB6rg"},
    {"V\xC3\xA1zques de Parga, Luis", "V\xC3\xA1zques de Parga", "V\xC3\xA1zques de Parga, Luis"},
    {"World Bank", "World Bank", "World Bank"},
    {"WHO; World Bank", "WHO; World Bank", "WHO; World Bank"},
    {"O'Brien, Sean (Hg.)", "O'Brien (Hg.)", "O'Brien, Sean (Hg.)"},
    {"Kestrand, Talvin A.", "Kestrand, 100% #1 ~x=y", "Kestrand, Talvin A."},
};

TEST(BibtexWerkzeuge, BiberBibtexAndPybtexAcceptTheExport) {
  test::Datenordner d;
  std::string zitate;
  // Row counter that starts at 1 and also serves as the lit::Id of each row.
  int r = 0;
  for (const Quelle& q : kQuellen) {
    ++r;
    Literatur(r, lit::Id) = std::to_string(r);
    // Odd rows become books and even rows become chapters, so both entry types are written, each
    // with a booktitle.
    Literatur(r, lit::Typ) = r % 2 ? "Buch" : "Kapitel";
    Literatur(r, lit::Autor) = q.autor;
    Literatur(r, lit::Erstautor) = q.erstautor;
    // Only row 1 has no year ("o.J."), which tests a key and a year field that are not numbers.
    Literatur(r, lit::Jahr) = r == 1 ? "o.J." : "2001";
    Literatur(r, lit::Titel) = "Titel " + std::to_string(r);
    Literatur(r, lit::Verlag) = "Verlag";
    Literatur(r, lit::Sammelband) = "Sammelwerk";
    // The keys are built here with the same function, from the same three cells, and joined by
    // commas to be used in \cite.
    const std::string schluessel =
        BibtexSchluessel(Literatur(r, lit::Erstautor), Literatur(r, lit::Jahr), Literatur(r, lit::Id));
    zitate += (zitate.empty() ? "" : ",") + schluessel;
  }
  BibtexExportieren("alle");
  const std::string bib = d.lesen("literatur.bib");
  // Row 1 traced: "Aks{\i}n et al." has its escape decoded and its spaces dropped, then "o.J." and
  // "-1" are added, all before the comma that ends the key.
  EXPECT_NE(bib.find("@book{Aks\xC4\xB1netal.o.J.-1,"), std::string::npos) << bib;
  // Chapter rows have to carry a non-empty booktitle, which the bibtex log is also checked for
  // below.
  EXPECT_NE(bib.find("booktitle = {Sammelwerk},"), std::string::npos) << bib;

  // bibtex reads what LaTeX writes for a document that cites every key.
  d.schreiben("artikel.tex", "\\documentclass{article}\n\\begin{document}\n\\cite{" + zitate +
                                 "}\n\\bibliographystyle{plain}\n\\bibliography{literatur}\n\\end{document}\n");
  // The .aux is written directly with the citations, style and data file, so bibtex can run
  // without running LaTeX first.
  std::string aux = "\\relax\n\\citation{" + zitate + "}\n\\bibstyle{plain}\n\\bibdata{literatur}\n";
  d.schreiben("artikel.aux", aux);
  // Exit status 0 or 1 is accepted, because bibtex uses 1 for warnings. Real errors are caught by
  // the log checks that follow.
  const bool bibtex = Ausfuehren("cd " + Shell(d.pfad("")) + " && bibtex artikel > bibtex.txt 2>&1; test $? -le 1");
  const std::string blg = d.lesen("artikel.blg");
  EXPECT_TRUE(bibtex) << blg;
  EXPECT_EQ(blg.find("error message"), std::string::npos) << blg;
  EXPECT_EQ(blg.find("empty booktitle"), std::string::npos) << blg;
  const std::string bbl = d.lesen("artikel.bbl");
  // Each search starts one character after the previous hit, so it finds one distinct \bibitem per
  // source.
  for (std::size_t p = 0, n = 0; n < std::size(kQuellen); ++n, ++p) {
    p = bbl.find("\\bibitem", p);
    ASSERT_NE(p, std::string::npos) << n << bbl;
  }

  // biber's tool mode parses every entry and writes each again.
  const bool biber = Ausfuehren("cd " + Shell(d.pfad("")) +
                                " && biber --tool --output-file=geprueft.bib literatur.bib > biber.txt 2>&1");
  const std::string protokoll = d.lesen("biber.txt");
  EXPECT_TRUE(biber) << protokoll;
  EXPECT_EQ(protokoll.find("ERROR"), std::string::npos) << protokoll;
  const std::string geprueft = d.lesen("geprueft.bib");
  // The cite list is split at its commas. Each key must appear in biber's output followed by a
  // comma, as the opening of an entry.
  for (std::size_t von = 0; von < zitate.size();) {
    std::size_t bis = zitate.find(',', von);
    if (bis == std::string::npos) bis = zitate.size();
    EXPECT_NE(geprueft.find(zitate.substr(von, bis - von) + ","), std::string::npos) << zitate.substr(von, bis - von);
    von = bis + 1;
  }

  // pybtex reads the persons as they were entered.
  const std::vector<std::string> personen = Pybtex(d, "literatur.bib");
  // One output line per exported row shows that pybtex parsed all seven entries.
  ASSERT_EQ(personen.size(), std::size(kQuellen));
  for (std::size_t i = 0; i < personen.size(); ++i)
    EXPECT_EQ(personen[i].substr(0, personen[i].find('\t')), kQuellen[i].personen) << i;
}

// A key is built from the first-author text, then the year, then "-" and the id.
TEST(BibtexWerkzeuge, KeysThatWereValidStayTheSame) {
  EXPECT_EQ(BibtexSchluessel("Kestrand et al.", "2001", "12"), "Kestrandetal.2001-12");
  // A slash and the periods of "o.J." are kept in the key as they stand.
  EXPECT_EQ(BibtexSchluessel("Kestrand/Dorsek", "o.J.", "7"), "Kestrand/Dorseko.J.-7");
  EXPECT_EQ(BibtexSchluessel("M\xC3\xBCller", "1970", "3"), "M\xC3\xBCller1970-3");
  EXPECT_EQ(BibtexSchluessel("O'Brien", "1970", "3"), "OBrien1970-3");  // biber refuses the quote
  // LaTeX escapes are decoded first, so the key holds UTF-8 rather than backslashes and braces.
  EXPECT_EQ(BibtexSchluessel("Aks{\\i}n et al.", "o.J.", "3"), "Aks\xC4\xB1netal.o.J.-3");
  EXPECT_EQ(BibtexSchluessel("{\\\"O}lberg", "2001", "4"), "\xC3\x96lberg2001-4");
  // Spaces, parentheses, commas, quotes, #, %, ~ and = are all dropped, while letters, digits and
  // periods stay. That turns the text into "HolmHg.x1234", followed by "2001-5".
  EXPECT_EQ(BibtexSchluessel("Holm (Hg.), \"x\" #1 %2 ~3 =4", "2001", "5"), "HolmHg.x12342001-5");
}

}  // namespace
}  // namespace zt
