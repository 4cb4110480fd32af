#include <gtest/gtest.h>

#include <filesystem>

#include "citations/Verweise.h"
#include "exchange/Export.h"
#include "exchange/Vault.h"
#include "exchange/Werkzeug.h"
#include "store/Dateien.h"
#include "store/Pfade.h"
#include "store/Tabellen.h"
#include "support/Datenordner.h"

namespace zt {
namespace {

namespace fs = std::filesystem;

// Two-byte UTF-8 sequences, used where a name is cut by byte count.
const std::string kUe = "\xC3\x9C", kAe = "\xC3\xA4";

// Fills one note row; the stamp has twelve digits, the length the import is checked to give
// notiz::erstellt.
void Notiz(int zeile, const std::string& nummer, const std::string& titel, const std::string& inhalt) {
  Notizen(zeile, notiz::nummer) = nummer;
  Notizen(zeile, notiz::titel) = titel;
  Notizen(zeile, notiz::inhalt) = inhalt;
  Notizen(zeile, notiz::datum) = "202401011200";
}

TEST(Vault, LinksBecomeEmbedsAndTheRestIsKept) {
  const std::string lang(50000, 'x');
  struct Fall {
    std::string von, nach;
  } faelle[] = {
      {"ohne Link", "ohne Link"},
      {"Bild: file://plan.jpg danach", "Bild: ![[plan.jpg]] danach"},
      {"am Ende file://plan.jpg", "am Ende ![[plan.jpg]] "},
      {"file://plan.jpg\r\nZweite Zeile", "![[plan.jpg]] \r\nZweite Zeile"},
      {"file://a.pdf file://b.pdf", "![[a.pdf]] ![[b.pdf]] "},
      {"file://plan.jpg " + lang, "![[plan.jpg]] " + lang},
  };
  for (const Fall& f : faelle) EXPECT_EQ(VaultLinksUmwandeln(f.von), f.nach) << f.von;
}

// Rows 1, 3, 60 and 61 give four notes, literature row 2 gives one source note and files/ gives
// two attachments: seven written. Row 62's 300-character name fails and is only reported, not
// counted.
TEST(Vault, ExportWritesNotesSourcesAndFiles) {
  test::Datenordner d;
  // The slash in the title becomes a blank in the file name.
  Notiz(1, "1", "a/b", "Bild: file://plan.jpg danach");
  Notiz(3, "3", "nach Leerzeile", "Text");  // row 2 is free
  Notiz(60, "60", "Doppelt", "eins");
  // A second note with a name already in use gets its nummer appended in parentheses.
  Notiz(61, "61", "Doppelt", "zwei");
  Notiz(62, "62", std::string(300, 'y'), "zu lang");  // a name the file system refuses
  Literatur(2, lit::Id) = "7";
  Literatur(2, lit::Erstautor) = "Kestrand";
  Literatur(2, lit::Jahr) = "2020";
  // A source's file name is the last name, the year in parentheses and the title cut at a word.
  // "Kestrand (2020) " plus the title up to "und" is 33 bytes, and the next word would pass 40.
  Literatur(2, lit::Titel) = kUe + "ber M" + kAe + "rkte und Institutionen im Wandel";
  Literatur(2, lit::Anmerkung) = "siehe file://scan.pdf";
  ASSERT_TRUE(OrdnerAnlegen(d.pfad("files")));
  d.schreiben("files/scan.pdf", "PDF");
  d.schreiben("files/ohnepunkt", "X");

  VaultExport e = VaultExportieren(Datenpfad + "obsidian");
  ASSERT_EQ(e.fehlgeschlagen.size(), 1u);
  EXPECT_EQ(e.fehlgeschlagen[0], std::string(300, 'y') + ".md");
  EXPECT_EQ(e.geschrieben, 7);
  EXPECT_EQ(d.lesen("obsidian/a b.md"), "Bild: ![[plan.jpg]] danach\r\n");
  EXPECT_EQ(d.lesen("obsidian/nach Leerzeile.md"), "Text\r\n");
  EXPECT_EQ(d.lesen("obsidian/Doppelt.md"), "eins\r\n");
  EXPECT_EQ(d.lesen("obsidian/Doppelt (61).md"), "zwei\r\n");
  const std::string quelle = "Kestrand (2020) " + kUe + "ber M" + kAe + "rkte und.md";
  // A source note holds its BibTeX entry, a line break and the annotation, with its links turned
  // into embeds.
  EXPECT_EQ(d.lesen("obsidian/" + quelle), BibtexEintrag(2) + "\r\nsiehe ![[scan.pdf]] \r\n");
  EXPECT_EQ(d.lesen("obsidian/scan.pdf"), "PDF");
  EXPECT_EQ(d.lesen("obsidian/ohnepunkt"), "X");
}

TEST(Vault, AnAttachmentKeepsItsNameBesideANoteOfTheSameName) {
  test::Datenordner d;
  Notiz(1, "4", "Plan", "Notiz");
  ASSERT_TRUE(OrdnerAnlegen(d.pfad("files")));
  d.schreiben("files/Plan.md", "Anhang");
  EXPECT_TRUE(VaultExportieren(Datenpfad + "obsidian").fehlgeschlagen.empty());
  EXPECT_EQ(d.lesen("obsidian/Plan.md"), "Anhang");
  // The attachment keeps the plain name. The note gets " (4)" from its nummer, not from its row,
  // which is 1.
  EXPECT_EQ(d.lesen("obsidian/Plan (4).md"), "Notiz\r\n");
}

TEST(Vault, SourceNamesAreCutOnCharacterBoundaries) {
  test::Datenordner d;
  Literatur(1, lit::Id) = "1";
  Literatur(1, lit::Erstautor) = "A";
  Literatur(1, lit::Jahr) = "1";
  // "A (1) " and 33 bytes: the umlaut would be cut in half at byte 40.
  Literatur(1, lit::Titel) = "ab " + std::string(30, 'x') + kAe + "z";
  // The word cut by byte 40 is dropped whole, leaving the title's words before it.
  EXPECT_EQ(VaultQuellenName(1), "A (1) ab");
  Literatur(1, lit::Titel) = std::string(33, 'x') + kAe + " z";
  // With no blank before the cut, no title word is kept, and the blank after "(1)" goes too.
  EXPECT_EQ(VaultQuellenName(1), "A (1)");
}

TEST(Vault, EmbedsOnImport) {
  const std::vector<std::pair<std::string, std::string>> keine;
  struct Fall {
    std::string von, nach;
  } faelle[] = {
      {"Text ![[bild.png]] mehr", "Text file://bild.png  mehr"},
      {"[[Andere Notiz]]", "[[Andere Notiz]]"},
      {"[[Link|Alias]] und [[Wiki Link]]", "[[Link|Alias]] und [[Wiki Link]]"},
      {"![[bild mit blank.png]].", "file://bild_mit_blank.png ."},
      {"![[offen", "file://offen"},
      {"![[../../x]]", "![[../../x]]"},
      {"![[/etc/passwd]] ![[\\x]] ![[C:x]]", "![[/etc/passwd]] ![[\\x]] ![[C:x]]"},
  };
  for (const Fall& f : faelle) EXPECT_EQ(VaultEmbedsEinlesen(f.von, keine), f.nach) << f.von;
  // The second argument maps a vault file name to the name it was copied under.
  EXPECT_EQ(VaultEmbedsEinlesen("![[scan.pdf]]", {{"scan.pdf", "scan_2.pdf"}}), "file://scan_2.pdf ");
}

struct Vaultordner {
  test::TempOrdner t;
  void schreiben(const std::string& name, const std::string& inhalt) const { DateiSchreiben(t.pfad(name), inhalt); }
};

// Only the two top-level .md files become notes: the note in the subfolder and the symbolic link
// into the data folder are left out, and tief.pdf is not copied. scan.pdf clashes with the older
// files/scan.pdf, so it is copied as scan_2.pdf and its link follows.
TEST(Vault, ImportMakesNotesAndCopiesFiles) {
  test::Datenordner d;
  Notiz(1, "5", "alt", "alt");
  AnzahlNotizen = 1;
  // New note numbers must come after the highest id set here, 5.
  HoechsteIdSetzen("Daten", 5);
  Vaultordner v;
  v.schreiben("Notiz.md", "Text ![[bild.png]] mehr\n[[Andere Notiz]]\n");
  v.schreiben("Zweite.md", "![[scan.pdf]]");
  v.schreiben("scan.pdf", "neu");
  v.schreiben("bild.jpg", "JPG");
  v.schreiben("liesmich.txt", "nein");
  ASSERT_TRUE(OrdnerAnlegen(v.t.pfad("unter")));
  v.schreiben("unter/Tief.md", "nein");
  v.schreiben("unter/tief.pdf", "nein");
  fs::create_symlink(d.pfad("alt.md"), v.t.pfad("Link.md"));
  d.schreiben("alt.md", "geheim");
  ASSERT_TRUE(OrdnerAnlegen(d.pfad("files")));
  d.schreiben("files/scan.pdf", "alt");

  VaultImport erg = VaultImportieren(v.t.ordner);
  EXPECT_FALSE(erg.gesperrt);
  EXPECT_EQ(erg.notizen, 2);
  EXPECT_EQ(AnzahlNotizen, 3);
  EXPECT_TRUE(NotizenGeaendert);
  int notiz = NotizIndexZuTitel("Notiz"), zweite = NotizIndexZuTitel("Zweite");
  ASSERT_GT(notiz, 0);
  ASSERT_GT(zweite, 0);
  // Line ends become CRLF; the two blanks are the one added after the link and the one already in
  // the text.
  EXPECT_EQ(Notizen(notiz, notiz::inhalt), "Text file://bild.png  mehr\r\n[[Andere Notiz]]\r\n");
  EXPECT_EQ(Notizen(zweite, notiz::inhalt), "file://scan_2.pdf \r\n");
  EXPECT_NE(Notizen(notiz, notiz::nummer), Notizen(zweite, notiz::nummer));
  EXPECT_GT(std::stoi(Notizen(notiz, notiz::nummer)), 5);
  EXPECT_EQ(Notizen(notiz, notiz::erstellt).size(), 12u);
  EXPECT_EQ(NotizIndexZuTitel("Tief"), 0);
  EXPECT_EQ(NotizIndexZuTitel("Link"), 0);
  EXPECT_EQ(d.lesen("files/scan.pdf"), "alt");
  EXPECT_EQ(d.lesen("files/scan_2.pdf"), "neu");
  EXPECT_EQ(d.lesen("files/bild.jpg"), "JPG");
  EXPECT_FALSE(DateiExistiert(d.pfad("files/tief.pdf")));
  ASSERT_EQ(erg.umbenannt.size(), 1u);
  EXPECT_EQ(erg.umbenannt[0].second, "scan_2.pdf");
  EXPECT_EQ(Notizen(1, notiz::titel), "alt");  // the row taken before stays as it was
  EXPECT_EQ(Notizen(1, notiz::nummer), "5");
}

// Every "file://" word of a text names a file that the file link opens.
void LinksOeffnen(const std::string& text, const std::vector<std::pair<std::string, std::string>>& inhalte) {
  std::vector<std::pair<std::string, std::string>> gefunden;
  for (std::size_t p = text.find("file://"); p != std::string::npos; p = text.find("file://", p + 1)) {
    const std::string wort = text.substr(p, text.find_first_of(" \r\n", p) - p);
    const std::optional<std::string> ziel = DateiverweisZiel(wort);
    ASSERT_TRUE(ziel) << wort;
    gefunden.emplace_back(wort, *DateiLesen(*ziel));
  }
  EXPECT_EQ(gefunden, inhalte);
}

// The imported "scan diskurs.pdf" becomes scan_diskurs.pdf, a name an older file already has, so
// it lands as scan_diskurs_2.pdf. Both older files stay as they were, and umbenannt lists the
// blank-only rename as well.
TEST(Vault, WikiLinksStayAndEveryFileLinkOpens) {
  test::Datenordner d;
  ASSERT_TRUE(OrdnerAnlegen(d.pfad("files")));
  d.schreiben("files/scan diskurs.pdf", "alt mit Blank");
  d.schreiben("files/scan_diskurs.pdf", "alt");
  Vaultordner v;
  const std::string text =
      "Siehe [[Wiki Link]] und [[Link|Alias]], ![[bild mit blank.png]] und ![[scan diskurs.pdf]]\n"
      "und [[Andere Notiz]].\n";
  v.schreiben("Notiz.md", text);
  v.schreiben("bild mit blank.png", "PNG");
  v.schreiben("scan diskurs.pdf", "neu");

  VaultImport erg = VaultImportieren(v.t.ordner);
  const int notiz = NotizIndexZuTitel("Notiz");
  ASSERT_GT(notiz, 0);
  const std::string& inhalt = Notizen(notiz, notiz::inhalt);
  EXPECT_EQ(inhalt,
            "Siehe [[Wiki Link]] und [[Link|Alias]], file://bild_mit_blank.png  und file://scan_diskurs_2.pdf \r\n"
            "und [[Andere Notiz]].\r\n");
  LinksOeffnen(inhalt, {{"file://bild_mit_blank.png", "PNG"}, {"file://scan_diskurs_2.pdf", "neu"}});
  EXPECT_EQ(d.lesen("files/scan_diskurs.pdf"), "alt");
  EXPECT_EQ(d.lesen("files/scan diskurs.pdf"), "alt mit Blank");
  const std::vector<std::pair<std::string, std::string>> umbenannt{{"bild mit blank.png", "bild_mit_blank.png"},
                                                                   {"scan diskurs.pdf", "scan_diskurs_2.pdf"}};
  EXPECT_EQ(erg.umbenannt, umbenannt);
}

// A file already in files/ under the underscored name and with the same content is not copied
// again; it is reported as skipped and the link points to it.
TEST(Vault, AFileThereAlreadyUnderItsNameWithoutBlanksIsLinked) {
  test::Datenordner d;
  ASSERT_TRUE(OrdnerAnlegen(d.pfad("files")));
  d.schreiben("files/bild_mit_blank.png", "PNG");
  Vaultordner v;
  v.schreiben("Notiz.md", "![[bild mit blank.png]]");
  v.schreiben("bild mit blank.png", "PNG");
  VaultImport erg = VaultImportieren(v.t.ordner);
  EXPECT_EQ(erg.uebersprungen, std::vector<std::string>{"bild mit blank.png"});
  EXPECT_TRUE(erg.umbenannt.empty());
  LinksOeffnen(Notizen(NotizIndexZuTitel("Notiz"), notiz::inhalt), {{"file://bild_mit_blank.png", "PNG"}});
}

TEST(Vault, AnAttachmentThatCannotBeCopiedIsReported) {
  test::Datenordner d;
  Vaultordner v;
  v.schreiben("bild.jpg", "JPG");
  v.schreiben("plan.pdf", "PDF");
  v.schreiben("Notiz.md", "![[bild.jpg]]");
  // Writes to any path containing "bild" fail; the hook is reset right after the import so later
  // tests write normally.
  SchreibFehlerSimulieren = [](const std::string& p) { return p.find("bild") != std::string::npos; };
  VaultImport erg = VaultImportieren(v.t.ordner);
  SchreibFehlerSimulieren = nullptr;
  EXPECT_EQ(erg.nichtKopiert, std::vector<std::string>{"bild.jpg"});
  EXPECT_EQ(erg.notizen, 1);
  // The failed copy leaves nothing behind, and the note is still imported.
  EXPECT_FALSE(DateiExistiert(d.pfad("files/bild.jpg")));
  EXPECT_EQ(d.lesen("files/plan.pdf"), "PDF");
  EXPECT_EQ(DateienImOrdner(d.pfad("files")), std::vector<std::string>{"plan.pdf"});
}

TEST(Vault, ImportMakesTheFilesFolderAndSkipsIdenticalFiles) {
  test::Datenordner d;
  Vaultordner v;
  v.schreiben("scan.pdf", "gleich");
  // The first import creates files/ itself. The second import finds the same content there and
  // skips the file rather than copying it as scan_2.pdf.
  VaultImportieren(v.t.ordner);
  EXPECT_EQ(d.lesen("files/scan.pdf"), "gleich");
  VaultImport erg = VaultImportieren(v.t.ordner);
  EXPECT_EQ(erg.uebersprungen, std::vector<std::string>{"scan.pdf"});
  EXPECT_TRUE(erg.umbenannt.empty());
}

TEST(Vault, RefusedLockChangesNothing) {
  test::Datenordner d;
  d.schreiben("sessionid.lock", "4711\r\n");
  d.schreiben("ideen.xml", "i");
  d.schreiben("literatur.xml", "l");
  for (const char* n : {"sessionid.lock", "ideen.xml", "literatur.xml"}) d.vorMinuten(n, 1);
  // With the lock refused, the import must change neither the tables nor the disk.
  d.p.antworten = {Ergebnis::Ja};  // the button "Nein"
  Vaultordner v;
  v.schreiben("Notiz.md", "Text");
  v.schreiben("scan.pdf", "PDF");
  VaultImport erg = VaultImportieren(v.t.ordner);
  EXPECT_TRUE(erg.gesperrt);
  EXPECT_EQ(AnzahlNotizen, 0);
  EXPECT_FALSE(NotizenGeaendert);
  EXPECT_FALSE(OrdnerExistiert(d.pfad("files")));
}

TEST(Vault, ImportRaisesTheCapacity) {
  test::Datenordner d(150);
  Vaultordner v;
  for (int i = 0; i < 60; ++i) v.schreiben("N" + std::to_string(i) + ".md", "t");
  VaultImportieren(v.t.ordner);
  EXPECT_EQ(AnzahlNotizen, 60);
  EXPECT_EQ(Kapazitaet, 1150);
  EXPECT_EQ(Notizen.zeilenzahl(), 1152);
}

// Exports from one data folder and imports into a fresh one, made after the first has gone out of
// scope.
TEST(Vault, RoundTripKeepsTitlesAndTexts) {
  Vaultordner v;
  std::vector<std::pair<std::string, std::string>> erwartet;
  {
    test::Datenordner d;
    Notiz(1, "1", "Erste", "Zeile eins\r\nZeile zwei file://plan.jpg");
    Notiz(2, "2", "Zweite " + kUe, "kurz");
    Literatur(1, lit::Id) = "1";
    Literatur(1, lit::Typ) = "Buch";
    Literatur(1, lit::Autor) = "Kestrand, Talvin";
    Literatur(1, lit::Erstautor) = "Kestrand";
    Literatur(1, lit::Jahr) = "2020";
    Literatur(1, lit::Titel) = "M" + kAe + "rkte";
    Literatur(1, lit::Anmerkung) = "Anmerkung";
    VaultExportieren(v.t.ordner);
    // A source comes back as a note holding its file: the BibTeX entry and the annotation.
    const std::string quelle = "Kestrand (2020)";  // the name less its last word
    erwartet = {{"Erste", "Zeile eins\r\nZeile zwei file://plan.jpg  \r\n"},
                {"Zweite " + kUe, "kurz\r\n"},
                {quelle, DateiLesen(v.t.pfad(quelle + ".md")).value_or("<fehlt>")}};
    EXPECT_NE(erwartet[2].second.find("@book{"), std::string::npos);
  }
  test::Datenordner d;
  VaultImportieren(v.t.ordner);
  ASSERT_EQ(AnzahlNotizen, 3);
  for (const auto& [titel, text] : erwartet) {
    int z = NotizIndexZuTitel(titel);
    ASSERT_GT(z, 0) << titel;
    EXPECT_EQ(Notizen(z, notiz::inhalt), text) << titel;
  }
}

// The embed is not Markdown syntax, so the tool must pass it through as text beside the bold part;
// -e utf-8 sets the input encoding.
TEST(Vault, AMarkdownToolReadsTheExportedNote) {
  test::Datenordner d;
  Notiz(1, "1", "Plan", "# Kopf\r\n\r\n**fett** und M" + kAe + "rz file://plan.jpg");
  VaultExportieren(Datenpfad + "obsidian");
  const std::string html = d.pfad("plan.html");
  ASSERT_TRUE(test::Ausfuehren("/usr/bin/python3 -m markdown -e utf-8 " + test::Shell(d.pfad("obsidian/Plan.md")) +
                               " > " + test::Shell(html)));
  const std::string h = d.lesen("plan.html");
  EXPECT_NE(h.find("<h1>Kopf</h1>"), std::string::npos) << h;
  EXPECT_NE(h.find("<strong>fett</strong> und M" + kAe + "rz ![[plan.jpg]]"), std::string::npos) << h;
}

}  // namespace
}  // namespace zt
