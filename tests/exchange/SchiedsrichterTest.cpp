// The exported files read by other programs: bibutils parses the BibTeX, RIS and Refer files,
// pybtex the BibTeX file, xmllint the word processor's file.
#include <gtest/gtest.h>

#include <vector>

#include "exchange/Export.h"
#include "exchange/Werkzeug.h"
#include "store/Dateien.h"
#include "store/LiteraturDatei.h"
#include "store/Tabellen.h"
#include "store/Texte.h"
#include "support/Datenordner.h"

namespace zt {
namespace {

using test::Ausfuehren;
using test::Shell;

constexpr int kQuellen = 300;
// Picked by i % 6, so every source with i % 6 == 5 has an empty type and must still survive each
// export.
const char* const kTypen[] = {"Artikel", "Buch", "Kapitel", "Sammelband", "Webseite", ""};
// Each author of a source takes a last name from here by (i + j) % 5 with j appended, so no two
// authors of one source are alike.
const char* const kNachnamen[] = {"M\xC3\xBCller", "\xC3\x96lberg",
                                  "Stra\xC3\x9F"
                                  "e",
                                  "Kestrand", "Dorsek"};
const char* const kVornamen[] = {"\xC3\x84nne", "J\xC3\xB6rg", "Talvin A.", "Miren"};

// One record as bibutils writes it in RIS.
struct RisSatz {
  std::vector<std::string> autoren;
  std::string titel, jahr, zeitschrift;
  bool operator==(const RisSatz&) const = default;
};

void PrintTo(const RisSatz& s, std::ostream* os) {
  *os << "{";
  for (const std::string& a : s.autoren) *os << a << "; ";
  *os << "| " << s.titel << " | " << s.jahr << " | " << s.zeitschrift << "}";
}

// Collects one record per TY line; lines before the first TY, or shorter than a six-character tag,
// are skipped, and the value is whatever follows the tag.
std::vector<RisSatz> RisLesen(const std::string& text) {
  std::vector<RisSatz> saetze;
  ZeilenDurchlaufen(text, [&](std::string_view z) {
    // A three-byte marker at a line start is dropped, so a first TY line that carries it still
    // opens a record.
    if (BeginntMit(z, "\xEF\xBB\xBF")) z.remove_prefix(3);
    if (BeginntMit(z, "TY  - ")) saetze.emplace_back();
    if (saetze.empty() || z.size() < 6) return;
    const std::string wert(z.substr(6));
    if (BeginntMit(z, "AU  - ")) saetze.back().autoren.push_back(wert);
    if (BeginntMit(z, "TI  - ")) saetze.back().titel = wert;
    // The title of an "@inbook" entry is the book's title to BibTeX, and bibutils writes it so.
    if (BeginntMit(z, "BT  - ") && saetze.back().titel.empty()) saetze.back().titel = wert;
    if (BeginntMit(z, "PY  - ")) saetze.back().jahr = wert;
    if (BeginntMit(z, "JO  - ")) saetze.back().zeitschrift = wert;
  });
  return saetze;
}

// SetUp fills the literature table, saves it and exports BibTeX, Refer and RIS. Each test then
// reads an export with an outside tool and compares it with erwartet index for index, so the
// exports must keep the source order.
class Schiedsrichter : public ::testing::Test {
 protected:
  test::Datenordner d{kQuellen + 100};
  std::vector<RisSatz> erwartet;

  void SetUp() override {
    int zeile = 0;
    for (int i = 1; i <= kQuellen; ++i) {
      // Sources 1 to 49 go to rows 1 to 49; source 50 goes to row 51, leaving row 50 free, and
      // source 300 ends at row 306.
      if (i % 50 == 0) ++zeile;  // a free row between sources
      ++zeile;
      RisSatz s;
      const std::string typ = kTypen[i % 6];
      std::string autor;
      // Between 1 and 12 authors: i = 11 gets 12 and i = 12 gets one.
      const int namen = 1 + i % 12;
      for (int j = 0; j < namen; ++j) {
        const std::string nach = std::string(kNachnamen[(i + j) % 5]) + std::to_string(j);
        const std::string vor = kVornamen[(i * j) % 4];
        // The table holds all authors in one "; "-joined field, while the expected record lists
        // them one by one, as RIS writes one AU line per person.
        autor += (j ? "; " : "") + nach + ", " + vor;
        s.autoren.push_back(nach + ", " + vor);
      }
      // The ampersand and angle brackets check that every format escapes the title and that the
      // readers restore it.
      s.titel =
          "\xC3\x9C"
          "ber M\xC3\xA4rkte & Institutionen <" +
          std::to_string(i) + ">";
      s.jahr = std::to_string(1900 + i % 100);
      // Only articles carry a journal; for the other types the JO field read back must stay empty.
      if (typ == "Artikel") s.zeitschrift = "J & Econ " + std::to_string(i);
      Literatur(zeile, lit::Id) = std::to_string(i);
      Literatur(zeile, lit::Typ) = typ;
      Literatur(zeile, lit::Autor) = autor;
      // Matches the first author's last name, whose index is (i + 0) % 5 and whose suffix is 0.
      Literatur(zeile, lit::Erstautor) = std::string(kNachnamen[i % 5]) + "0";
      Literatur(zeile, lit::Titel) = s.titel;
      Literatur(zeile, lit::Jahr) = s.jahr;
      Literatur(zeile, lit::Zeitschrift) = s.zeitschrift;
      Literatur(zeile, lit::Verlag) = "Verlag & S\xC3\xB6hne";
      erwartet.push_back(s);
    }
    ASSERT_TRUE(LiteraturSpeichern());
    BibtexExportieren("alle");
    ReferExportieren("alle");
    RisExportieren();
  }

  // The file as bibutils reads it, written back out as RIS by bibutils.
  std::vector<RisSatz> Bibutils(const std::string& nachXml, const std::string& datei) {
    // The converter's XML goes straight into xml2ris. EXPECT rather than ASSERT lets the function
    // still return what was read, so a failed run shows up in the size check.
    const std::string ris = d.pfad(datei + ".bibutils.ris");
    EXPECT_TRUE(
        Ausfuehren(nachXml + " " + Shell(d.pfad(datei)) + " 2>/dev/null | xml2ris > " + Shell(ris) + " 2>/dev/null"));
    return RisLesen(d.lesen(datei + ".bibutils.ris"));
  }
};

TEST_F(Schiedsrichter, BibutilsParsesEveryExportedRecord) {
  for (const char* quelle : {"bib", "ris", "end"}) {
    // The Refer file is named literatur.ref, but its bibutils converter is end2xml.
    const std::string datei = std::string("literatur.") + (quelle == std::string("end") ? "ref" : quelle);
    const std::vector<RisSatz> gelesen = Bibutils(std::string(quelle) + "2xml", datei);
    ASSERT_EQ(gelesen.size(), erwartet.size()) << datei;
    for (std::size_t i = 0; i < erwartet.size(); ++i) ASSERT_EQ(gelesen[i], erwartet[i]) << datei << " " << i;
  }
}

// pybtex prints one line per entry, with the persons joined by "; ". The lines must match the
// expected author lists in the order of the BibTeX file.
TEST_F(Schiedsrichter, PybtexParsesTheBibtexFileWithTheSamePersons) {
  const std::string aus = d.pfad("personen.txt");
  ASSERT_TRUE(
      Ausfuehren("/usr/bin/python3 -c 'import sys, pybtex.database as b\n"
                 "for e in b.parse_file(sys.argv[1]).entries.values():\n"
                 "  print(\"; \".join(str(p) for p in e.persons[\"author\"]))' " +
                 Shell(d.pfad("literatur.bib")) + " > " + Shell(aus)));
  std::vector<std::string> gelesen = ZeilenTeilen(d.lesen("personen.txt"));
  ASSERT_EQ(gelesen.size(), erwartet.size());
  for (std::size_t i = 0; i < erwartet.size(); ++i) {
    std::string liste;
    for (const std::string& n : erwartet[i].autoren) liste += (liste.empty() ? "" : "; ") + n;
    EXPECT_EQ(gelesen[i], liste) << i;
  }
}

TEST_F(Schiedsrichter, XmllintReadsTheWordProcessorFile) {
  WordXmlExportieren();
  ASSERT_TRUE(DateiExistiert(d.pfad("zt_db.xml")));
  EXPECT_TRUE(Ausfuehren("xmllint --noout " + Shell(d.pfad("zt_db.xml"))));
  const std::string titel = d.pfad("titel.txt");
  // XPath counts from 1, so Source[7] is erwartet[6]; local-name() matches the element whatever
  // namespace the file uses.
  ASSERT_TRUE(Ausfuehren("xmllint --xpath 'string(//*[local-name()=\"Source\"][7]/*[local-name()=\"Title\"])' " +
                         Shell(d.pfad("zt_db.xml")) + " > " + Shell(titel)));
  // Trimmen drops the whitespace around xmllint's output; the title must come back with its
  // escaped characters restored.
  EXPECT_EQ(Trimmen(d.lesen("titel.txt")), erwartet[6].titel);
}

}  // namespace
}  // namespace zt
