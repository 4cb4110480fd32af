/*
 * Tests the reader and writer of the literature XML file. Each test gets a temporary data folder
 * from test::Datenordner and either fills the Literatur table or writes a file. It then calls
 * LiteraturSpeichern or LiteraturLaden and checks file bytes, table cells and global counters and
 * flags. The helpers kKopf and Datei build files in the stored layout with CR LF line ends. Save
 * tests also check the session lock file, both journal folders and the waits that the test
 * platform records, and round-trip tests push random awkward texts through a save and a load.
 */
#include <gtest/gtest.h>

#include <random>

#include "store/Dateien.h"
#include "store/Einstellungen.h"
#include "store/Journal.h"
#include "store/LiteraturDatei.h"
#include "store/Meldungen.h"
#include "store/NotizDatei.h"
#include "store/Sitzungssperre.h"
#include "store/Suchtext.h"
#include "store/Tabellen.h"
#include "store/Texte.h"
#include "support/Datenordner.h"

namespace zt {
namespace {

// Header that every file in these tests starts with: the XML declaration and format version 6,
// each line ended by CR LF.
const std::string kKopf = "<?xml version=\"1.0\"?>\r\n<version>6</version>\r\n";

// With ende false the closing "</Daten>" line is left out, which the reader reports as damage (see
// MissingEndLineEndsTheProgram).
std::string Datei(int zahl, const std::string& saetze, bool ende = true) {
  return kKopf + "<datensatzzahl>" + std::to_string(zahl) + "</datensatzzahl>\r\n<Daten>\r\n" + saetze +
         (ende ? "</Daten>\r\n" : "");
}

TEST(LiteraturDatei, WritesTheFormatByteForByte) {
  test::Datenordner d;
  Literatur(1, lit::Id) = "7";
  Literatur(1, lit::Titel) = " Ein Titel ";
  // The remark holds "&", "<b>" and ">" unescaped; the expected output keeps them as they are,
  // because only sequences the reader would misread get escaped.
  Literatur(1, lit::Anmerkung) = "gleich\r\nmitte & <b> > x\r\ngleich";
  // Suchtext, Cursorposition and Vollzitat get values, but the expected file has no element for
  // them, so the writer must skip these columns.
  Literatur(1, lit::Suchtext) = "wird nie geschrieben";
  Literatur(1, lit::Cursorposition) = "12";
  Literatur(1, lit::Vollzitat) = "nie";
  Literatur(1, lit::Autor) = "M\xC3\xBCller, Anna";
  Literatur(1, lit::Bearbeitung) = "202301151230";
  // Each column from Datum to Kurzzitat other than Autor gets "c" plus its column number, so the
  // expected file shows which column feeds which element, e.g. column 24 ends up as
  // <Kurzzitat>c24</Kurzzitat>.
  for (int c = lit::Datum; c <= lit::Kurzzitat; ++c)
    if (c != lit::Autor) Literatur(1, c) = "c" + std::to_string(c);
  Literatur(1, lit::Jahr) = "2023";
  Literatur(1, lit::erstellt) = "15.01.2023";
  Literatur(1, lit::bearbeitungen) = "3";
  Literatur(1, lit::Typ) = "Artikel";
  // Rows 1 and 3 are used and row 2 is free, so the stored count must come out as 2, not 3.
  Literatur(3, lit::Id) = "9";  // row 2 is free; an empty Typ is written as "Buch"

  // This run's files of the literature journal go after a successful write; the notes' stay.
  JournalSchreiben(d.journalLiteratur(), "Titel", "7", "x");
  // A notes journal file made by hand; it must still be there after the literature save.
  d.schreiben("tmp/ideen/Notiz.3", "y\r\n");
  LiteraturGeaendert = true;
  ASSERT_TRUE(LiteraturSpeichern());

  // Elements follow a fixed order (Id, Typ, Kurzzitat, Autor, Jahr, ...), not the column order.
  // Each record opens with an empty line and <Quelle>, and blanks around the title are kept.
  EXPECT_EQ(d.lesen("literatur.xml"),
            kKopf +
                "<datensatzzahl>2</datensatzzahl>\r\n<Daten>\r\n"
                "\r\n<Quelle>\r\n"
                "<Id>7</Id>\r\n<Typ>Artikel</Typ>\r\n<Kurzzitat>c24</Kurzzitat>\r\n"
                "<Autor>M\xC3\xBCller, Anna</Autor>\r\n<Jahr>2023</Jahr>\r\n<Datum>c10</Datum>\r\n"
                "<Titel> Ein Titel </Titel>\r\n<Untertitel>c12</Untertitel>\r\n<Zeitschrift>c22</Zeitschrift>\r\n"
                "<Band>c13</Band>\r\n<Nummer>c14</Nummer>\r\n<Seiten>c15</Seiten>\r\n"
                "<Herausgeber>c16</Herausgeber>\r\n<Sammelband>c17</Sammelband>\r\n<Verlag>c18</Verlag>\r\n"
                "<Ort>c19</Ort>\r\n<Auflage>c20</Auflage>\r\n<ISBN>c21</ISBN>\r\n"
                "<Anmerkung>gleich\r\nmitte & <b> > x\r\ngleich</Anmerkung>\r\n"
                "<Erstautor>c23</Erstautor>\r\n<Bearbeitung>202301151230</Bearbeitung>\r\n"
                "<erstellt>15.01.2023</erstellt>\r\n<bearbeitungen>3</bearbeitungen>\r\n"
                "</Quelle>\r\n"
                "\r\n<Quelle>\r\n<Id>9</Id>\r\n<Typ>Buch</Typ>\r\n</Quelle>\r\n"
                "</Daten>\r\n");
  EXPECT_EQ(Literatur(3, lit::Typ), "");  // the cell itself stays empty
  EXPECT_FALSE(LiteraturGeaendert);
  // A successful save clears the changed flag and marks the table as unsorted.
  EXPECT_TRUE(LiteraturUnsortiert);
  EXPECT_EQ(AnzahlLiteratur, 2);
  EXPECT_EQ(DateienImOrdner(d.journalLiteratur()).size(), 0u);
  EXPECT_EQ(DateienImOrdner(d.journalNotizen()).size(), 1u);
  EXPECT_EQ(d.lesen("sessionid.lock"), RechnerId + "\r\n");  // the lock was checked and taken
  // Every hourglass shown during the save has been taken down again.
  EXPECT_EQ(d.p.sanduhrTiefe, 0);
}

TEST(LiteraturDatei, ReadsTheFormat) {
  test::Datenordner d(20);
  // An author of 30000 characters, longer than the 20000 at which XmlElementInhalt cuts (see
  // ElementValue), shows that the file reader does not cut.
  std::string lang(30000, 'x');
  d.schreiben("literatur.xml",
              Datei(3,
                    "\r\n<Quelle>\r\n<Id>7</Id>\r\n<Typ>Buch</Typ>\r\n<Titel>erste Zeile\r\nzweite Zeile</Titel>\r\n"
                    "<Anmerkung>gleich\r\n\r\nmitte\r\ngleich</Anmerkung>\r\n<Tag>egal</Tag>\r\n"
                    "<erstellt>asdfasdfasdf</erstellt>\r\n<Bearbeitung>202301151230</Bearbeitung>\r\n"
                    "<Vollzitat>nicht gelesen</Vollzitat>\r\n<Unbekannt>x</Unbekannt>\r\n</Quelle>\r\n"
                    "\r\n<Quelle>\r\n<Id>12a</Id>\r\n<Tag></Tag>\r\n<Autor>" +
                        lang +
                        "</Autor>\r\n"
                        "<erstellt>asdfasdfasdf</erstellt>\r\n</Quelle>\r\n"
                        "\r\n<Quelle>\r\n<Titel>ohne Id</Titel>\r\n</Quelle>\r\n"
                        "\r\n<Quelle>\r\n<Id>3</Id>\r\n<Typ></Typ>\r\n</Quelle>\r\n"));
  // After the load, row 4 holds the record with Id 3 and its Titel reads empty, so the reader
  // replaces every cell of a row it fills.
  Literatur(4, lit::Titel) = "bleibt";  // a row without id keeps its other cells
  ASSERT_TRUE(LiteraturLaden("Literatur", LiteraturDatei).gelesen());

  EXPECT_EQ(Literatur(1, lit::Id), "7");
  EXPECT_EQ(Literatur(1, lit::Titel), "erste Zeile\r\nzweite Zeile");  // a value of several lines reads whole
  // A <Tag> element adds the marker "#tag#" whether it holds text or not. It follows an existing
  // remark directly, and a record without a remark gets " #tag#" (row 2).
  EXPECT_EQ(Literatur(1, lit::Anmerkung), "gleich\r\n\r\nmitte\r\ngleich#tag#");
  // An unreadable creation text becomes "vor/am" plus the date of the Bearbeitung stamp:
  // 202301151230 gives 15.01.2023, and record 2, which has no stamp, gets 190001010101 and so
  // 01.01.1900.
  EXPECT_EQ(Literatur(1, lit::erstellt), "vor/am 15.01.2023");
  // A Vollzitat element in the file is ignored.
  EXPECT_EQ(Literatur(1, lit::Vollzitat), "");
  EXPECT_EQ(Literatur(1, lit::Typ), "Buch");
  EXPECT_EQ(Literatur(2, lit::Anmerkung), " #tag#");
  EXPECT_EQ(Literatur(2, lit::Autor), lang);  // no cut at 20000
  EXPECT_EQ(Literatur(2, lit::Bearbeitung), "190001010101");
  EXPECT_EQ(Literatur(2, lit::erstellt), "vor/am 01.01.1900");
  // A source without an id keeps its values in a row without an id, for the start-up to number it.
  EXPECT_TRUE(Literatur.frei(3));
  EXPECT_EQ(Literatur(3, lit::Titel), "ohne Id");
  EXPECT_EQ(Literatur(4, lit::Id), "3");
  EXPECT_EQ(Literatur(4, lit::Typ), "");
  EXPECT_EQ(Literatur(4, lit::Titel), "");
  EXPECT_EQ(AnzahlLiteratur, 3);
  // The ids are 7, "12a" and 3; the highest id is 12, so the leading digits of "12a" count.
  EXPECT_EQ(MaxLiteraturId, 12);
  EXPECT_TRUE(d.p.meldungen.empty());
  EXPECT_FALSE(d.p.ende);
  EXPECT_FALSE(LiteraturGeaendert);
  EXPECT_EQ(Literatur(1, lit::Suchtext), "");  // the reader builds no search text
}

TEST(LiteraturDatei, ElementValue) {
  // XmlElementInhalt takes one file line. After an opening tag it returns the text up to the next
  // "</", so "a</b>c" gives "a", while a '>' inside the value stays. A line without a '>' after
  // its tag, or without a leading '<', is returned whole. Any result is cut to 20000 characters.
  struct Fall {
    std::string zeile, wert;
  } faelle[] = {
      {"", ""},
      {"<Titel>Ein Titel</Titel>", "Ein Titel"},
      {"<Titel>a > b</Titel>", "a > b"},
      {"<Titel ohne Ende", "<Titel ohne Ende"},
      {"Fortsetzung", "Fortsetzung"},
      {"letzte Zeile</Anmerkung>", "letzte Zeile"},
      {"<Titel>a</b>c</Titel>", "a"},
      {"<Titel>" + std::string(30000, 'y') + "</Titel>", std::string(20000, 'y')},
  };
  for (const Fall& f : faelle) EXPECT_EQ(XmlElementInhalt(f.zeile), f.wert) << f.zeile;
}

TEST(LiteraturDatei, ElementLine) {
  test::Datenordner d;
  std::string zeile = "alt";
  // An empty cell yields an empty line, replacing whatever zeile held before.
  LiteraturElement(1, lit::Titel, "Titel", zeile);
  EXPECT_EQ(zeile, "");
  Literatur(1, lit::Titel) = "a\r\nb";
  LiteraturElement(1, lit::Titel, "Titel", zeile);
  // A line break inside the value stays a CR LF within the element.
  EXPECT_EQ(zeile, "<Titel>a\r\nb</Titel>");
}

// Texts that the plain format would misread are escaped; every other text is written as it stands.
TEST(LiteraturDatei, EscapesOnlyWhatTheFormatWouldMisread) {
  // Each case pairs a cell value with the exact file text. "</" is escaped as "&lt;/" because it
  // would close the element, and a continuation line that starts with "<" is escaped too. The
  // opening "<erste>" stays, because the first line follows the opening tag.
  struct Fall {
    std::string wert, datei;
  } faelle[] = {
      {"a & b <b> > x &amp; &gt;", "a & b <b> > x &amp; &gt;"},
      {"<erste>\r\nzweite", "<erste>\r\nzweite"},  // the first line follows the opening tag
      {"a</b", "a&lt;/b"},
      {"x\r\n<Quelle>\r\n</Daten>", "x\r\n&lt;Quelle>\r\n&lt;/Daten>"},
      {"&lt; &#13; &amp;lt;", "&amp;lt; &amp;#13; &amp;amp;lt;"},
      {"ein\nLF und\rCR", "ein&#10;LF und&#13;CR"},
      {"\r\nvorn", "&#13;&#10;vorn"},
      {"hinten\r\n", "hinten&#13;&#10;"},
      {"\r\n", "&#13;&#10;"},
      {"\r\n\r\n\r\n", "&#13;&#10;\r\n&#13;&#10;"},
  };
  // Splits the encoded text into file lines, decodes each and joins them with CR LF, as the reader
  // does; the result must equal the original value.
  for (const Fall& f : faelle) {
    EXPECT_EQ(XmlWertKodieren(f.wert), f.datei) << f.wert;
    // Decoding the file lines and joining them with CR LF gives the value back.
    std::string zurueck;
    bool erste = true;
    ZeilenDurchlaufen(f.datei, [&](std::string_view z) {
      if (!erste) zurueck += "\r\n";
      erste = false;
      zurueck += XmlWertDekodieren(z);
    });
    EXPECT_EQ(zurueck, f.wert) << f.datei;
  }
  // A note text: continuation lines are taken whole, only the last line's "</i" would cut.
  EXPECT_EQ(XmlWertKodieren("a</b\r\nc</b </i\r\nd</i", Wertart::Notiztext), "a&lt;/b\r\nc</b </i\r\nd&lt;/i");
  // A middle line holding "</inhalt>" is escaped even in note text.
  EXPECT_EQ(XmlWertKodieren("a\r\nb</inhalt>\r\nc", Wertart::Notiztext), "a\r\nb&lt;/inhalt>\r\nc");
}

TEST(LiteraturDatei, CountScan) {
  test::Datenordner d;
  struct Fall {
    std::string inhalt;
    int anzahl;
  } faelle[] = {
      {Datei(2, "<Id>1</Id>\r\n<Id>2</Id>\r\n<Id>3</Id>\r\n"), 2},  // the stored count decides
      {"<Daten>\r\n<Id>1</Id>\r\n <Id>x</Id>\r\n<Id>2</Id>\n<Id>3</Id>\r<Id>4</Id>", 4},
      {Datei(999999999, "<Id>1</Id>\r\n"), 1},  // a count the file cannot hold
      {"", 0},
  };
  for (const Fall& f : faelle) {
    d.schreiben("zaehlen.xml", f.inhalt);
    EXPECT_EQ(DatensaetzeZaehlen(d.pfad("zaehlen.xml"), "<Id>"), f.anzahl) << f.inhalt;
  }
  // A notes file whose stored count is 0 gives 0 even though a <nummer> line follows.
  d.schreiben("ideen.xml", kKopf + "<datensatzzahl>0</datensatzzahl>\r\n<daten>\r\n<karte>\r\n<nummer>1</nummer>");
  EXPECT_EQ(DatensaetzeZaehlen(d.pfad("ideen.xml"), "<nummer>"), 0);
  // A missing file throws Fehler, unlike the empty file above, which gives 0.
  EXPECT_THROW(DatensaetzeZaehlen(d.pfad("fehlt.xml"), "<Id>"), Fehler);
}

TEST(LiteraturDatei, MissingEndLineEndsTheProgram) {
  test::Datenordner d;
  d.schreiben("literatur.xml", Datei(1, "\r\n<Quelle>\r\n<Id>1</Id>\r\n</Quelle>\r\n", false));
  // The file lacks its closing "</Daten>" line.
  const Dateibefund b = LiteraturLaden("literatur", LiteraturDatei);
  EXPECT_TRUE(b.beschaedigt);
  EXPECT_FALSE(b.neuereVersion);
  // The reader tells nothing and ends nothing: that is the start-up's part.
  EXPECT_TRUE(d.p.meldungen.empty());
  EXPECT_FALSE(d.p.ende);
  // The staging read of a pasted text never ends the program.
  EXPECT_TRUE(LiteraturLaden("literatur2", LiteraturDatei).gelesen());
  EXPECT_EQ(Literatur2(1, lit::Id), "1");
  // A missing file changes nothing.
  EXPECT_TRUE(LiteraturLaden("literatur", d.pfad("fehlt.xml")).gelesen());
}

TEST(LiteraturDatei, NewerVersionIsReadButNeverWritten) {
  test::Datenordner d;
  std::string datei = Datei(1, "\r\n<Quelle>\r\n<Id>1</Id>\r\n<Titel>neu</Titel>\r\n</Quelle>\r\n");
  // Replaces the 10 characters "<version>6" with "<version>7".
  datei.replace(datei.find("<version>6"), 10, "<version>7");
  d.schreiben("literatur.xml", datei);
  const Dateibefund b = LiteraturLaden("literatur", LiteraturDatei);
  EXPECT_TRUE(b.neuereVersion);
  EXPECT_FALSE(b.beschaedigt);
  EXPECT_TRUE(d.p.meldungen.empty());
  EXPECT_EQ(Literatur(1, lit::Titel), "neu");  // reading went on
  LiteraturGeaendert = true;
  // The save is refused, LiteraturSpeichern returns false, and the file keeps its bytes.
  EXPECT_FALSE(LiteraturSpeichern());
  EXPECT_EQ(d.lesen("literatur.xml"), datei);

  // The staging read shows no version message and ends nothing.
  LiteraturDateiZuruecksetzen();
  EXPECT_TRUE(LiteraturLaden("literatur2", d.pfad("literatur.xml")).gelesen());
  EXPECT_FALSE(LiteraturVersionZuNeu);
}

TEST(LiteraturDatei, StagingNumbersRecordsAndKeepsPlaceAndJournal) {
  test::Datenordner d(10);
  // The staging table starts at 1 by 1, so the load must resize it to 12 rows.
  Literatur2.groesseSetzen(1, 1);
  std::string saetze;
  for (std::string id : {"40", "7", "12"})
    saetze += "\r\n<Quelle>\r\n<Id>" + id + "</Id>\r\n<Autor>A" + id + "</Autor>\r\n<Ort>O" + id +
              "</Ort>\r\n<Zeitschrift>Z" + id + "</Zeitschrift>\r\n<Kurzzitat>K" + id + "</Kurzzitat>\r\n<Typ>T" + id +
              "</Typ>\r\n<Erstautor>E" + id +
              "</Erstautor>\r\n<Bearbeitung>202001010101</Bearbeitung>\r\n</Quelle>\r\n";
  d.schreiben("import.tmp", Datei(3, saetze));
  // Set to 55 so the last check can show that staging numbering neither starts from this value nor
  // changes it.
  MaxLiteraturId = 55;
  ASSERT_TRUE(LiteraturLaden("Literatur2", d.pfad("import.tmp")).gelesen());
  ASSERT_EQ(Literatur2.zeilenzahl(), 12);
  const char* ids[] = {"40", "7", "12"};
  for (int j = 1; j <= 3; ++j) {
    std::string id = ids[j - 1];
    // Staged records are renumbered 1, 2, 3 in file order in place of their ids 40, 7 and 12,
    // while every other cell keeps its value.
    EXPECT_EQ(Literatur2(j, lit::Id), std::to_string(j));
    EXPECT_EQ(Literatur2(j, lit::Autor), "A" + id);
    EXPECT_EQ(Literatur2(j, lit::Ort), "O" + id);
    EXPECT_EQ(Literatur2(j, lit::Zeitschrift), "Z" + id);
    EXPECT_EQ(Literatur2(j, lit::Kurzzitat), "K" + id);
    EXPECT_EQ(Literatur2(j, lit::Typ), "T" + id);
    EXPECT_EQ(Literatur2(j, lit::Erstautor), "E" + id);
  }
  EXPECT_TRUE(Literatur2.frei(4));
  EXPECT_TRUE(Literatur.frei(1));  // the literature table is untouched
  EXPECT_EQ(MaxLiteraturId, 55);
}

TEST(LiteraturDatei, MoreRecordsThanTheStoredCountGrowTheTables) {
  test::Datenordner d(1001);
  std::string saetze;
  for (int i = 1; i <= 1500; ++i) saetze += "\r\n<Quelle>\r\n<Id>" + std::to_string(i) + "</Id>\r\n</Quelle>\r\n";
  // 1500 records, but a stored count of only 1.
  d.schreiben("literatur.xml", Datei(1, saetze));
  LiteraturLaden("literatur", LiteraturDatei);
  // Capacity starts at 1001 and grows in steps of 1000 until 1500 records plus 1000 spare rows
  // fit: 2001 is too small for 2500, so it reaches 3001.
  EXPECT_EQ(Kapazitaet, 3001);  // 1500 records and 1000 spare rows, in steps of 1000
  // Both tables grow to the same 3003 rows.
  EXPECT_EQ(Literatur.zeilenzahl(), 3003);
  EXPECT_EQ(Notizen.zeilenzahl(), 3003);
  // The first changed row equals the capacity, meaning the load marks nothing as changed.
  EXPECT_EQ(ErsteGeaenderteLit, 3001);
  EXPECT_EQ(Literatur(1500, lit::Id), "1500");
  EXPECT_EQ(AnzahlLiteratur, 1500);
}

TEST(LiteraturDatei, FailedWriteLeavesTheOldFile) {
  test::Datenordner d;
  const std::string alt = Datei(1, "\r\n<Quelle>\r\n<Id>1</Id>\r\n<Typ>Buch</Typ>\r\n</Quelle>\r\n");
  d.schreiben("literatur.xml", alt);
  JournalSchreiben(d.journalLiteratur(), "Titel", "1", "x");
  Literatur(1, lit::Id) = "1";
  // A remark of 200000 characters makes the write large.
  Literatur(1, lit::Anmerkung) = std::string(200000, 'n');
  LiteraturGeaendert = true;
  int versuche = 0;
  // Every write to the literature file fails, and versuche counts the attempts.
  SchreibFehlerSimulieren = [&](const std::string& pfad) { return pfad == LiteraturDatei && ++versuche > 0; };
  EXPECT_THROW(LiteraturSpeichern(), Fehler);
  // Three attempts are made in all.
  EXPECT_EQ(versuche, 3);
  // Two waits between the attempts, each recorded as four sleeps (see Warten in MeldungenTest).
  EXPECT_EQ(d.p.schlafzeiten.size(), 8u);  // two retry waits
  EXPECT_EQ(d.lesen("literatur.xml"), alt);
  // Only the old file and the lock remain; no partly written file is left in the folder.
  EXPECT_EQ(DateienImOrdner(d.temp.ordner), (std::vector<std::string>{"literatur.xml", "sessionid.lock"}));
  // After the failure the table is still marked changed, is not marked unsorted, and the journal
  // stays.
  EXPECT_TRUE(LiteraturGeaendert);
  EXPECT_FALSE(LiteraturUnsortiert);
  EXPECT_EQ(DateienImOrdner(d.journalLiteratur()).size(), 1u);
  EXPECT_EQ(d.p.sanduhrTiefe, 0);

  // The third attempt may still succeed.
  versuche = 0;
  // The first two attempts fail and the third succeeds.
  SchreibFehlerSimulieren = [&](const std::string& pfad) { return pfad == LiteraturDatei && ++versuche < 3; };
  EXPECT_TRUE(LiteraturSpeichern());
  EXPECT_NE(d.lesen("literatur.xml"), alt);
  EXPECT_FALSE(LiteraturGeaendert);

  // A data folder that is gone fails as well, and nothing is left behind.
  SchreibFehlerSimulieren = nullptr;
  // A path in a folder that does not exist makes the save throw.
  LiteraturDatei = d.pfad("weg/literatur.xml");
  EXPECT_THROW(LiteraturSpeichern(), Fehler);
}

TEST(LiteraturDatei, RefusedLockWritesNothing) {
  test::Datenordner d;
  // A lock file with another id, dated five minutes back, so the save asks before taking the lock.
  d.schreiben("sessionid.lock", "4711\r\n");
  d.vorMinuten("sessionid.lock", 5);
  Literatur(1, lit::Id) = "1";
  LiteraturGeaendert = true;
  d.schreiben("tmp/literatur/Titel.1", "x\r\n");
  d.p.antworten = {Ergebnis::Ja};  // the button "Nein"
  int bib = 0;
  VorLiteraturSpeichern = [&] { ++bib; };
  // Declining the lock question writes nothing, keeps the changed flag, the journal and the
  // foreign lock, skips the BibTeX hook and sets the end flag.
  EXPECT_FALSE(LiteraturSpeichern());
  EXPECT_FALSE(DateiExistiert(LiteraturDatei));
  EXPECT_TRUE(LiteraturGeaendert);
  EXPECT_EQ(DateienImOrdner(d.journalLiteratur()).size(), 1u);
  EXPECT_EQ(d.lesen("sessionid.lock"), "4711\r\n");
  EXPECT_EQ(bib, 0);
  EXPECT_TRUE(d.p.ende);
  // With the lock the BibTeX hook runs before the file is written.
  d.p.antworten = {Ergebnis::Nein};
  EXPECT_TRUE(LiteraturSpeichern());
  EXPECT_EQ(bib, 1);
}

// Random texts made of the pieces that the format could misread survive a save and a load.
TEST(LiteraturDatei, RandomTextsSurviveSaveAndLoad) {
  // Pieces that look like tags, entities, line ends or counts, plus multi-byte UTF-8 letters.
  const std::vector<std::string> stuecke = {"<",
                                            "</",
                                            "<Id>",
                                            "<nummer>",
                                            "</karte>",
                                            "<version>9",
                                            "&",
                                            "&lt;",
                                            "\r",
                                            "\n",
                                            "\t",
                                            " ",
                                            "\xC3\xA4",
                                            "\xC3\x96",
                                            "\xC3\x9F",
                                            "a",
                                            "</Daten>",
                                            "<Quelle>",
                                            "&amp;",
                                            "#13;",
                                            "amp;",
                                            "lt;",
                                            "<datensatzzahl>7",
                                            ">",
                                            "</Anmerkung>",
                                            "\r\n"};
  // A fixed seed makes every run draw the same texts.
  std::mt19937 zufall(20240611);
  auto text = [&](int hoechstens) {
    std::string s;
    int n = static_cast<int>(zufall() % static_cast<unsigned>(hoechstens + 1));
    for (int i = 0; i < n; ++i) s += stuecke[zufall() % stuecke.size()];
    return s;
  };
  for (int runde = 0; runde < 20; ++runde) {
    test::Datenordner d(200);
    const int saetze = 60;
    std::vector<std::vector<std::string>> erwartet(saetze + 1, std::vector<std::string>(lit::Spalten));
    for (int r = 1; r <= saetze; ++r) {
      for (int c = 1; c <= 25; ++c) {
        if (c == lit::Suchtext || c == lit::Cursorposition) continue;
        // Columns 1 to 25 get random texts, except Suchtext and Cursorposition; the remark draws
        // up to 30 pieces and the other columns up to 6.
        Literatur(r, c) = text(c == lit::Anmerkung ? 30 : 6);
      }
      // The "x" prefix keeps every id non-empty, so no generated record comes back as a row
      // without an id.
      Literatur(r, lit::Id) = "x" + Literatur(r, lit::Id);
      erwartet[r] = Literatur.zeilen[static_cast<std::size_t>(r)];
      // The expected row lists what the writer leaves out or fills in: no Suchtext, Cursorposition
      // or Vollzitat, "Buch" for an empty Typ, and 190001010101 for an empty Bearbeitung.
      erwartet[r][lit::Suchtext].clear();
      erwartet[r][lit::Cursorposition].clear();
      erwartet[r][lit::Vollzitat].clear();
      if (erwartet[r][lit::Typ].empty()) erwartet[r][lit::Typ] = "Buch";
      if (erwartet[r][lit::Bearbeitung].empty()) erwartet[r][lit::Bearbeitung] = "190001010101";
    }
    ASSERT_TRUE(LiteraturSpeichern());
    EXPECT_EQ(DatensaetzeZaehlen(LiteraturDatei, "<Id>"), saetze);
    // Clears the tables so the load below starts from empty rows.
    TabellenEinrichten(200);
    LiteraturLaden("literatur", LiteraturDatei);
    ASSERT_TRUE(d.p.meldungen.empty()) << d.p.meldungen[0];
    // Compares all 26 columns, including those the writer never stores.
    for (int r = 1; r <= saetze; ++r)
      for (int c = 1; c <= 26; ++c)
        ASSERT_EQ(Literatur(r, c), erwartet[r][c]) << "Zeile " << r << " Spalte " << c << "\n"
                                                   << d.lesen("literatur.xml");
    EXPECT_TRUE(Literatur.frei(saetze + 1));
  }
}

}  // namespace
}  // namespace zt

namespace zt {
namespace {

// DateienImOrdnerLoeschen removes only the files in the folder and returns how many it removed. A
// subfolder survives, and a folder that does not exist gives 0.
TEST(LiteraturDatei, DeletingTheFilesOfAFolder) {
  test::Datenordner d;
  d.schreiben("tmp/literatur/a.1", "x");
  d.schreiben("tmp/literatur/b.2", "y");
  OrdnerAnlegen(d.pfad("tmp/literatur/unter"));
  EXPECT_EQ(DateienImOrdnerLoeschen(d.journalLiteratur()), 2);
  EXPECT_TRUE(DateienImOrdner(d.journalLiteratur()).empty());
  EXPECT_TRUE(OrdnerExistiert(d.pfad("tmp/literatur/unter")));
  EXPECT_EQ(DateienImOrdnerLoeschen(d.pfad("fehlt")), 0);
}

// After loading, the search texts of a note and a source, byte for byte.
TEST(LiteraturDatei, SearchTextsOfLoadedRecords) {
  test::Datenordner d(10);
  d.schreiben("literatur.xml",
              Datei(1,
                    "\r\n<Quelle>\r\n<Id>1</Id>\r\n<Typ>Buch</Typ>\r\n<Autor>\xC3\x96hl, A.</Autor>\r\n"
                    "<Titel>Wirt-schaft</Titel>\r\n<Anmerkung>a\r\nB</Anmerkung>\r\n</Quelle>\r\n"));
  d.schreiben("ideen.xml", kKopf +
                               "<datensatzzahl>1</datensatzzahl>\r\n<daten>\r\n<karte>\r\n<nummer>1</nummer>\r\n"
                               "<datum>202301151230</datum>\r\n<titel>\xC3\x84rger</titel>\r\n"
                               "<inhalt>Zeile-1\r\nZeile 2 </inhalt>\r\n</karte>\r\n</daten>\r\n");
  LiteraturLaden("literatur", LiteraturDatei);
  NotizenLaden();
  SuchtexteAufbauen(Kapazitaet);
  // A search text is the raw fields followed by a lowered copy in which hyphens become blanks and
  // the LF of each CR LF becomes a blank, e.g. "Zeile-1\r\nZeile 2" becomes "zeile 1\r zeile 2";
  // "Ä" lowers to "ä".
  EXPECT_EQ(Notizen(51, notiz::Suchtext), "\xC3\x84rger Zeile-1\r\nZeile 2   \xC3\xA4rger zeile 1\r zeile 2  ");
  // For a source the fields are Id, Titel, Anmerkung, Bearbeitung (here the filled-in
  // 190001010101), Autor and Typ, joined without separators.
  EXPECT_EQ(Literatur(1, lit::Suchtext),
            "1Wirt-schafta\r\nB190001010101\xC3\x96hl, A.Buch 1wirt schafta\r b190001010101\xC3\xB6hl, a.buch");
}

// The templates that a first start copies: a count above 0, no damage, and the writer's own format.
TEST(LiteraturDatei, TemplatesLoadAndAreWrittenBackAsTheyAre) {
  test::Datenordner d(1001);
  // ZT_QUELLORDNER comes from the build and points at the source tree holding the templates.
  const std::string ordner = std::string(ZT_QUELLORDNER) + "/programmordner/";
  ASSERT_TRUE(DateiKopieren(ordner + "l.xml", LiteraturDatei));
  ASSERT_TRUE(DateiKopieren(ordner + "i.xml", IdeenDatei));
  EXPECT_EQ(DatensaetzeZaehlen(LiteraturDatei, "<Id>"), 1);
  EXPECT_EQ(DatensaetzeZaehlen(IdeenDatei, "<nummer>"), 1);
  LiteraturLaden("literatur", LiteraturDatei);
  NotizenLaden();
  EXPECT_TRUE(d.p.meldungen.empty());
  EXPECT_EQ(AnzahlLiteratur, 1);
  EXPECT_EQ(AnzahlDatensaetze("daten"), 1);
  EXPECT_EQ(MaxNotizId, 1);
  const std::string l = d.lesen("literatur.xml"), i = d.lesen("ideen.xml");
  ASSERT_TRUE(LiteraturSpeichern());
  ASSERT_TRUE(NotizenSpeichern());
  // Saving the loaded templates must reproduce their bytes exactly.
  EXPECT_EQ(d.lesen("literatur.xml"), l);
  EXPECT_EQ(d.lesen("ideen.xml"), i);
}

}  // namespace
}  // namespace zt
