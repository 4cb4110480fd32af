#include "citations/Druck.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "citations/Literaturangabe.h"
#include "citations/Stil.h"
#include "store/Dateien.h"
#include "store/Meldungen.h"
#include "store/Tabellen.h"
#include "store/Texte.h"
#include "store/Zuruecksetzen.h"
#include "support/Datenordner.h"

namespace zt {
namespace {

// Record texts that RTF readers trip over: braces, backslashes, umlauts and characters beyond
// Latin-1.
const std::string kAutor =
    "\xC5\x81\xC3\xB3"
    "d\xC5\xBA, \xC3\x84nnchen";  // Łódź, Ännchen
const std::string kAutorRtf = "\\u321?\\u243?d\\u378?, \\'c4nnchen";
const std::string kTitel = "\xCE\xA3-Algebren \xE2\x80\x94 {Teil} 1\\2";  // Σ-Algebren — {Teil} 1\2
// Expected RTF form of kTitel: each brace gains a leading backslash, so {Teil} becomes \{Teil\},
// and the lone backslash becomes two.
const std::string kTitelRtf = "\\u931?-Algebren \\u8212? \\{Teil\\} 1\\\\2";

// Fixture for every test here: a fresh data folder and a style in which authors print in stored
// form, unreversed and not all of them.
class Druck : public ::testing::Test {
 protected:
  void SetUp() override {
    // Reset before anything else, so that style rows and table contents left by an earlier test
    // cannot leak into this one.
    ProgrammZuruecksetzen();
    d_ = std::make_unique<test::Datenordner>(100);
    StilAutorFormat() = "Kestrand, Talvin A.";
    StilUmkehren() = StilAlleAutoren() = "false";
    // Books: author, then the title in italics.
    Stil[stil::Buch][stil::Feldname][1] = "Autor";
    Stil[stil::Buch][stil::Suffix][1] = ". ";
    Stil[stil::Buch][stil::Format][2] = "kursiv";
    Stil[stil::Buch][stil::Feldname][2] = "Titel";
    Stil[stil::Buch][stil::Suffix][2] = ".";
    Stil[stil::Artikel][stil::Feldname][1] = "Titel";
  }
  // Drops the data folder first and resets afterwards, the reverse of SetUp's order.
  void TearDown() override {
    d_.reset();
    ProgrammZuruecksetzen();
  }
  // Writes one source into row zeile of Literatur. typ defaults to Buch, so most calls get the
  // author-then-italic-title layout, and an empty anmerkung prints no annotation paragraph.
  void Quelle(int zeile, const std::string& id, const std::string& autor, const std::string& titel,
              const std::string& typ = "Buch", const std::string& anmerkung = "") {
    Literatur(zeile, lit::Id) = id;
    Literatur(zeile, lit::Autor) = autor;
    Literatur(zeile, lit::Titel) = titel;
    Literatur(zeile, lit::Typ) = typ;
    Literatur(zeile, lit::Anmerkung) = anmerkung;
  }
  // Writes a note into row zeile of Notizen; the outline finds it by nummer, not by its row or its
  // title.
  void Notiz(int zeile, const std::string& nummer, const std::string& titel, const std::string& inhalt) {
    Notizen(zeile, notiz::nummer) = nummer;
    Notizen(zeile, notiz::titel) = titel;
    Notizen(zeile, notiz::inhalt) = inhalt;
  }
  std::unique_ptr<test::Datenordner> d_;
};

// The title goes in a bold group followed by one empty paragraph. Each \r\n in the content starts
// a new \par, so the blank line before the last "}" stays an empty paragraph, and two empty
// paragraphs close the note.
TEST_F(Druck, NoteAsTypedWithEscapes) {
  RtfAusgabe aus;
  aus.notiz("M\xC3\xBCller {x}", "Zeile 1\r\nC:\\files\\x\r\n\r\n}");
  EXPECT_EQ(aus.schliessen(),
            "{\\rtf1\\ansi \r\n"
            "\\par {\\b M\\'fcller \\{x\\}}\r\n"
            "\\par \r\n"
            "\\par Zeile 1\r\n"
            "\\par C:\\\\files\\\\x\r\n"
            "\\par \r\n"
            "\\par \\}\r\n"
            "\\par \r\n"
            "\\par \r\n"
            "\\par }}\r\n");
}

// VollzitateBilden fills row 3's Vollzitat, with each field in its own group and the title's group
// carrying \i. quelle(3, true) adds the annotation's lines after the reference, quelle(3, false)
// prints the reference alone, and each is followed by one empty paragraph.
TEST_F(Druck, SourceWithReferenceAndAnnotation) {
  Quelle(3, "7", kAutor, kTitel, "Buch", "Erste {Zeile}\r\nzweite");
  VollzitateBilden(Kapazitaet);
  const std::string zitat = "{" + kAutorRtf + "}. {\\i " + kTitelRtf + "}.";
  EXPECT_EQ(Literatur(3, lit::Vollzitat), zitat);
  RtfAusgabe aus;
  aus.quelle(3, true);
  aus.quelle(3, false);
  EXPECT_EQ(aus.schliessen(), "{\\rtf1\\ansi \r\n\\par " + zitat +
                                  "\r\n\\par Erste \\{Zeile\\}\r\n\\par zweite\r\n\\par \r\n"
                                  "\\par " +
                                  zitat + "\r\n\\par \r\n\\par }}\r\n");
}

// An annotation prints only when it holds more than one character: empty, "x" and a lone
// umlaut are left out, two characters print.
TEST_F(Druck, ShortAnnotationsAreLeftOut) {
  // Each case pairs an annotation with the paragraphs expected between the reference and its
  // closing blank one. The umlaut is two bytes in UTF-8 yet is still left out, while "\r\n" counts
  // as two characters and prints as an empty paragraph.
  const struct {
    std::string anmerkung;
    std::string zeilen;
  } faelle[] = {{"", ""}, {"x", ""}, {"\xC3\xA4", ""}, {"ab", "\\par ab\r\n"}, {"\r\n", "\\par \r\n"}};
  for (const auto& f : faelle) {
    // Row 1 is overwritten each round and VollzitateBilden(1) rebuilds its reference, so no case
    // sees the one before; as an Artikel, the reference is just {T}.
    Quelle(1, "1", "Kestrand, T.", "T", "Artikel", f.anmerkung);
    VollzitateBilden(1);
    RtfAusgabe aus;
    aus.quelle(1, true);
    EXPECT_EQ(aus.schliessen(), "{\\rtf1\\ansi \r\n\\par {T}\r\n" + f.zeilen + "\\par \r\n\\par }}\r\n") << f.anmerkung;
  }
}

// Each node is a level and a heading. A note is found by its (#N suffix and a source by its
// [=Id...=] mark, and each prints at \outlinelevel equal to the node's level, with \fs36 for level
// 0, \fs28 for level 1 and \fs24 deeper. Headings with neither form, like the two plain ones,
// print nothing, while an unknown number or Id prints an empty bold heading; body paragraphs carry
// \outlinelevel9.
TEST_F(Druck, OutlineOfNotesSourcesAndCitations) {
  Notiz(51, "10", "Einleitung", "Ers{te}\r\nZweite");
  Notiz(52, "11", "Neuer Titel", "Umbenannt");
  Quelle(4, "1234", kAutor, kTitel, "Buch", "Anm\\erkung");
  Quelle(5, "99", "Kestrand, T.", "Anderes", "Artikel", "");
  // Note headings in the outline are the title, this run of blanks, then (#N.
  const std::string blanks(108, ' ');
  const std::vector<GliederungsKnoten> knoten = {
      {0, "Einleitung" + blanks + "(#10"},
      {1, "[=1234-Kestrand (1970)=]"},
      {2, "Kapitel ohne Datensatz"},
      {2, "Quelle (LI12"},
      // The note was renamed after it entered the outline: its number still finds it.
      {2, "Alter Titel" + blanks + "(#11"},
      {3, "Verschwunden" + blanks + "(#77"},
      {1, "[=99=]"},
      // An Id that no source has: an empty heading, not the reference of the source before.
      {0, "[=4711-Niemand=]"}};
  RtfAusgabe aus;
  EXPECT_EQ(GliederungDrucken(aus, knoten), 5);
  EXPECT_EQ(aus.schliessen(),
            "{\\rtf1\\ansi \r\n"
            "\\par \\fs36 \\outlinelevel0 {\\b Einleitung}\r\n"
            "\\par \\outlinelevel9\r\n"
            "\\par \\fs24 \\outlinelevel9 Ers\\{te\\}\r\n"
            "\\par \\fs24 \\outlinelevel9 Zweite\r\n"
            "\\par \\outlinelevel9\r\n"
            "\\par \\outlinelevel9\r\n"
            "\\par \\fs28 \\outlinelevel1 {\\b {" +
                kAutorRtf + "}. {\\i " + kTitelRtf +
                "}.}\r\n"
                "\\par \\outlinelevel9\r\n"
                "\\par \\fs24 \\outlinelevel9 Anm\\\\erkung\r\n"
                "\\par \\outlinelevel9\r\n"
                "\\par \\outlinelevel9\r\n"
                "\\par \\fs24 \\outlinelevel2 {\\b Neuer Titel}\r\n"
                "\\par \\outlinelevel9\r\n"
                "\\par \\fs24 \\outlinelevel9 Umbenannt\r\n"
                "\\par \\outlinelevel9\r\n"
                "\\par \\outlinelevel9\r\n"
                "\\par \\fs24 \\outlinelevel3 {\\b }\r\n"
                "\\par \\outlinelevel9\r\n"
                "\\par \\outlinelevel9\r\n"
                "\\par \\outlinelevel9\r\n"
                "\\par \\fs28 \\outlinelevel1 {\\b {Anderes}}\r\n"
                "\\par \\outlinelevel9\r\n"
                "\\par \\outlinelevel9\r\n"
                "\\par \\outlinelevel9\r\n"
                "\\par \\fs36 \\outlinelevel0 {\\b }\r\n"
                "\\par \\outlinelevel9\r\n"
                "\\par \\outlinelevel9\r\n"
                "\\par \\outlinelevel9\r\n"
                "\\par }}\r\n");
}

// AnzahlLiteratur bounds the rows read, and only rows whose typ equals the asked word exactly are
// printed, from the highest row down, 51 at most.
TEST_F(Druck, TestPrintOfOneTypeFromTheTopAtMost51) {
  // 60 books in rows 1 to 60 and other types between them; rows above the count are not read.
  AnzahlLiteratur = 64;
  for (int i = 1; i <= 60; ++i) Quelle(i, std::to_string(i), "", "B" + std::to_string(i));
  Quelle(61, "61", "", "Sammel", "Sammelband");
  Quelle(62, "62", "", "Englisch", "article");
  Quelle(63, "63", "", "Artikel", "Artikel");
  Quelle(64, "64", "", "Buch64");
  Quelle(65, "65", "", "Darueber");
  // The preview's sample in the buffer does not reach any source.
  BeispielzitatFormatieren();
  std::string erwartet = "{\\rtf1\\ansi \r\n\\par {\\i Buch64}.\r\n";
  // Buch64 is the highest Buch row within the count, so it leads; it and the 50 rows B60 down to
  // B11 make 51, and B10 to B1 are cut.
  for (int i = 60; i >= 11; --i) erwartet += "\\par {\\i B" + std::to_string(i) + "}.\r\n";
  erwartet += "\\par }}\r\n";
  EXPECT_EQ(ProbedruckText("Buch"), erwartet);
  // Only row 63's typ equals "Artikel"; row 62's "article" is not taken here. A type with no rows
  // gives just the header and the closing paragraph.
  EXPECT_EQ(ProbedruckText("Artikel"), "{\\rtf1\\ansi \r\n\\par {Artikel}\r\n\\par }}\r\n");
  EXPECT_EQ(ProbedruckText("Webseite"), "{\\rtf1\\ansi \r\n\\par }}\r\n");
}

// ProbedruckSchreiben writes appendix.rtf. A failed write is retried once after a wait recorded in
// schlafzeiten; when every attempt fails it throws Fehler, and the file from the first call keeps
// its content.
TEST_F(Druck, TestPrintRetriesOnceAfterTheWait) {
  AnzahlLiteratur = 1;
  Quelle(1, "1", "", "Eins", "Artikel");
  int versuche = 0;
  // The && only counts writes to appendix.rtf: the counter reaches 1 on the first attempt, which
  // fails, and 2 on the retry, which goes through.
  SchreibFehlerSimulieren = [&versuche](const std::string& pfad) {
    return EndetMit(pfad, "appendix.rtf") && ++versuche == 1;
  };
  ProbedruckSchreiben("Artikel");
  EXPECT_EQ(versuche, 2);
  EXPECT_FALSE(d_->p.schlafzeiten.empty());
  EXPECT_EQ(d_->lesen("appendix.rtf"), "{\\rtf1\\ansi \r\n\\par {Eins}\r\n\\par }}\r\n");

  SchreibFehlerSimulieren = [](const std::string&) { return true; };
  EXPECT_THROW(ProbedruckSchreiben("Artikel"), Fehler);
  EXPECT_EQ(d_->lesen("appendix.rtf"), "{\\rtf1\\ansi \r\n\\par {Eins}\r\n\\par }}\r\n");
}

// Runs a shell command with stderr discarded and returns its stdout. A failed popen yields
// "<popen>" and a non-zero exit status appends "<Fehler>", so a failed check prints why the reader
// gave nothing.
std::string Ausgabe(const std::string& befehl) {
  FILE* f = popen((befehl + " 2>/dev/null").c_str(), "r");
  if (!f) return "<popen>";
  std::string text;
  char puffer[4096];
  std::size_t n;
  while ((n = fread(puffer, 1, sizeof puffer, f)) > 0) text.append(puffer, n);
  if (pclose(f) != 0) text += "<Fehler>";
  return text;
}

// Predicts unrtf's view of a UTF-8 text: it walks the UTF-16 units, keeps ASCII and the listed
// umlauts as one byte each (each of their codes fits in one byte) and turns every other unit into
// ?. A character beyond the BMP is two units and so two ?.
std::string WieUnrtf(const std::string& text) {
  std::string aus;
  const std::u16string umlaute = u"\u00e4\u00f6\u00fc\u00c4\u00d6\u00dc\u00df";
  for (char16_t c : NachUtf16(text))
    aus += c < 0x80 || umlaute.find(c) != std::u16string::npos ? static_cast<char>(c) : '?';
  return aus;
}

// Two real RTF readers show the print's texts as the records hold them.
TEST_F(Druck, RealReadersShowTheRecordTexts) {
  // One note and one source go into AusgabeDatei, and the test print of books into AnhangDatei;
  // both files are then read by unrtf and by soffice.
  AnzahlLiteratur = 1;
  Quelle(1, "1", kAutor, kTitel, "Buch", "C:\\files\\x }");
  Notiz(51, "1",
        "Gr\xC3\xBC\xC3\x9F"
        "e {aus} \xC5\x81\xC3\xB3"
        "d\xC5\xBA",
        "\xCE\xA3 \xE2\x80\x94 C:\\files\\x\r\n}");
  VollzitateBilden(Kapazitaet);
  RtfAusgabe aus;
  aus.notiz(Notizen(51, notiz::titel), Notizen(51, notiz::inhalt));
  aus.quelle(1, true);
  DateiSchreiben(AusgabeDatei(), aus.schliessen());
  ProbedruckSchreiben("Buch");

  // The texts that should appear: the note title, its content's two lines split at \r\n, the full
  // reference as author, ". ", title, "." and the annotation.
  const std::vector<std::string> texte = {
      "Gr\xC3\xBC\xC3\x9F"
      "e {aus} \xC5\x81\xC3\xB3"
      "d\xC5\xBA",
      "\xCE\xA3 \xE2\x80\x94 C:\\files\\x", "}", kAutor + ". " + kTitel + ".", "C:\\files\\x }"};
  // unrtf writes its text in Latin-1 and shows each character written as "\\uN?" by its
  // fallback "?"; the umlauts, braces and backslashes it shows as they are.
  const std::string unrtf = Ausgabe("unrtf --text '" + AusgabeDatei() + "'");
  for (const auto& t : texte) EXPECT_TRUE(Enthaelt(unrtf, WieUnrtf(t))) << t << "\n" << unrtf;
  EXPECT_TRUE(Enthaelt(Ausgabe("unrtf --text '" + AnhangDatei() + "'"), WieUnrtf(kAutor + ". " + kTitel + ".")));

  // A profile inside the data folder keeps soffice away from the user's own settings; its text
  // exports keep the input names with .txt.
  const std::string profil = "-env:UserInstallation=file://" + d_->pfad("lo-profil");
  Ausgabe("soffice " + profil + " --headless --convert-to txt:Text --outdir '" + d_->pfad("txt") + "' '" +
          AusgabeDatei() + "' '" + AnhangDatei() + "'");
  const std::string ausgabe = d_->lesen("txt/output.txt"), anhang = d_->lesen("txt/appendix.txt");
  for (const auto& t : texte) EXPECT_TRUE(Enthaelt(ausgabe, t)) << t << "\n" << ausgabe;
  EXPECT_TRUE(Enthaelt(anhang, kAutor + ". " + kTitel + ".")) << anhang;
}

}  // namespace
}  // namespace zt
