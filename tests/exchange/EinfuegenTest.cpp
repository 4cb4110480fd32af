/*
 * Exercises TextEinfuegen on pasted text. It writes the text to import.tmp with CRLF line ends,
 * reads the first record that has an author through the staging table Literatur2, and returns an
 * Einfuegung with the outcome (art), the detected format and eleven field texts. Each case builds
 * its own test::Datenordner first, so files and tables start fresh. The hook beimPumpen runs while
 * a paste is in progress, and two cases use it to look at import.tmp mid-paste or to start a
 * second paste.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "exchange/Einfuegen.h"
#include "store/Dateien.h"
#include "store/Tabellen.h"
#include "support/Datenordner.h"

namespace zt {
namespace {

TEST(TextEinfuegen, KeepsTheTextInImportTmpWithCrLfWhileThePasteRuns) {
  test::Datenordner d;
  // The marker tells "hook never ran" apart from an empty file, and the guard keeps only the first
  // reading.
  std::string waehrend = "<nicht gelesen>";
  d.p.beimPumpen = [&] {
    if (waehrend == "<nicht gelesen>") waehrend = d.lesen("import.tmp");
  };
  // Lone CR, lone LF and CRLF each become CRLF, and the unended last line gets one: "a\rb\nc\r\n"
  // plus two bytes becomes "a\r\nb\r\nc\r\n", the two bytes, then "\r\n".
  TextEinfuegen("a\rb\nc\r\n\xC3\xA4");
  EXPECT_EQ(waehrend, "a\r\nb\r\nc\r\n\xC3\xA4\r\n");
  // Afterwards the clipboard's text is in no file.
  EXPECT_FALSE(DateiExistiert(d.pfad("import.tmp")));
  waehrend = "<nicht gelesen>";
  // An empty paste still runs the hook and leaves an empty file with no CRLF added.
  TextEinfuegen("");
  EXPECT_EQ(waehrend, "");
  EXPECT_FALSE(DateiExistiert(d.pfad("import.tmp")));
}

TEST(TextEinfuegen, ASymlinkAsImportTmpIsNeverFollowed) {
  test::Datenordner d;
  d.schreiben("draussen.txt", "nicht anfassen");
  // import.tmp exists beforehand as a link to a file outside it. The paste must replace the link
  // rather than write through it, so draussen.txt keeps its text.
  std::filesystem::create_symlink(d.pfad("draussen.txt"), d.pfad("import.tmp"));
  const Einfuegung e = TextEinfuegen("%0 Book\r\n%A Erster, E.\r\n");
  EXPECT_EQ(e.felder[0], "Erster, E.");
  EXPECT_EQ(d.lesen("draussen.txt"), "nicht anfassen");
  EXPECT_FALSE(std::filesystem::is_symlink(d.pfad("import.tmp")));
  EXPECT_FALSE(DateiExistiert(d.pfad("import.tmp")));
}

TEST(TextEinfuegen, FirstRecordWithAnAuthorFillsTheFields) {
  test::Datenordner d;
  // The first RIS record has no AU line and is passed over; the second fills the fields, and the
  // third is never used.
  const Einfuegung e = TextEinfuegen(
      "TY  - JOUR\r\nTI  - Ohne Autor\r\nER  - \r\n"
      "TY  - JOUR\r\nAU  - Kestrand, Talvin A.\r\nAU  - Dorsek, Miren\r\nTI  - \xC3\x9C"
      "ber M\xC3\xA4rkte\r\n"
      "PY  - 2001\r\nSP  - 100\r\nEP  - 120\r\nJO  - J Econ\r\nVL  - 12\r\nIS  - 3\r\nPB  - Verlag\r\n"
      "CY  - Ort\r\nER  - \r\n"
      "TY  - BOOK\r\nAU  - Dritter, A.\r\nER  - \r\n");
  EXPECT_EQ(e.art, Einfuegung::Uebernommen);
  EXPECT_EQ(e.format, "ris");
  // The slots as this record fills them: authors joined by "; ", title, an empty slot, PY, an
  // empty slot, SP and EP joined by "-", JO, VL, IS, PB, CY.
  const std::array<std::string, 11> erwartet{"Kestrand, Talvin A.; Dorsek, Miren",
                                             "\xC3\x9C"
                                             "ber M\xC3\xA4rkte",
                                             "",
                                             "2001",
                                             "",
                                             "100-120",
                                             "J Econ",
                                             "12",
                                             "3",
                                             "Verlag",
                                             "Ort"};
  EXPECT_EQ(e.felder, erwartet);
  // The staging table is one cell again.
  EXPECT_EQ(Literatur2.zeilenzahl(), 1);
  EXPECT_EQ(Literatur2.spaltenzahl(), 1);
}

TEST(TextEinfuegen, AuthorTrimmedAndNoAuthorEmptiesTheFields) {
  test::Datenordner d;
  // Given-first BibTeX names come out surname first, joined by "; ", with no trailing blank.
  Einfuegung e = TextEinfuegen("@book{k,\r\n  author={Talvin A. Kestrand and Miren Dorsek},\r\n  title={T},\r\n}\r\n");
  EXPECT_EQ(e.felder[0], "Kestrand, Talvin A.; Dorsek, Miren");
  EXPECT_EQ(e.felder[1], "T");
  // A record without an author still counts as taken, but every slot stays empty.
  e = TextEinfuegen("@book{k,\r\n  title={Nur ein Titel},\r\n}\r\n");
  EXPECT_EQ(e.art, Einfuegung::Uebernommen);
  EXPECT_EQ(e.felder, (std::array<std::string, 11>{}));
}

TEST(TextEinfuegen, UnknownTextChangesNothing) {
  test::Datenordner d;
  const Einfuegung e = TextEinfuegen("nur ein Satz\r\n");
  EXPECT_EQ(e.art, Einfuegung::KeinFormat);
  EXPECT_EQ(Literatur2.zeilenzahl(), 1);
}

TEST(TextEinfuegen, DatabaseRecord) {
  test::Datenordner d;
  // In the "zt" format the entity in the title is turned back into its character, and the journal
  // and place land in slots 6 and 10, as RIS JO and CY do.
  const Einfuegung e = TextEinfuegen(
      "<Quelle>\r\n<Id>5</Id>\r\n<Typ>Artikel</Typ>\r\n<Autor>Kestrand, T.</Autor>\r\n<Titel>A &lt; B</Titel>\r\n"
      "<Ort>Ort</Ort>\r\n<Zeitschrift>J Econ</Zeitschrift>\r\n</Quelle>\r\n");
  EXPECT_EQ(e.format, "zt");
  EXPECT_EQ(e.felder[0], "Kestrand, T.");
  EXPECT_EQ(e.felder[1], "A < B");
  EXPECT_EQ(e.felder[6], "J Econ");
  EXPECT_EQ(e.felder[10], "Ort");
}

TEST(TextEinfuegen, RecordOfANewerVersionIsRefusedAndTheProgramGoesOn) {
  test::Datenordner d;
  const Einfuegung e = TextEinfuegen(
      "<?xml version=\"1.0\"?>\r\n<version>7</version>\r\n<Daten>\r\n<Quelle>\r\n<Id>1</Id>\r\n"
      "<Autor>Kestrand, T.</Autor>\r\n</Quelle>\r\n</Daten>\r\n");
  // A newer version is refused with exactly one message, the program goes on, and nothing is
  // staged.
  EXPECT_EQ(e.art, Einfuegung::Abgelehnt);
  EXPECT_EQ(d.p.meldungen, std::vector<std::string>{kEinfuegenVersionMeldung});
  EXPECT_FALSE(d.p.ende);
  EXPECT_EQ(Literatur2.zeilenzahl(), 1);
}

TEST(TextEinfuegen, SecondPasteDuringTheFirstDoesNothing) {
  test::Datenordner d;
  Einfuegung innen;
  bool einmal = false;
  // The guard lets the hook start the inner paste only once; without it every further pump of the
  // outer paste would start another one.
  d.p.beimPumpen = [&] {
    if (einmal) return;
    einmal = true;
    innen = TextEinfuegen("%A Zweiter, Z.\r\n");
    // The second paste leaves the file of the first as it was.
    EXPECT_EQ(d.lesen("import.tmp"), "%0 Book\r\n%A Erster, E.\r\n");
  };
  const Einfuegung e = TextEinfuegen("%0 Book\r\n%A Erster, E.\r\n");
  // The inner call comes back as Laeuft, while the outer paste finishes with its own record.
  EXPECT_EQ(innen.art, Einfuegung::Laeuft);
  EXPECT_EQ(e.felder[0], "Erster, E.");
}

}  // namespace
}  // namespace zt
