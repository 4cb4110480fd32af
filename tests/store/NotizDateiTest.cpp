/*
 * Tests the reader and writer of the notes file ideen.xml, which stores notes as <karte> elements
 * inside <daten>; the tests place and expect notes in the Notizen table from row 51 on.
 * NotizenSpeichern only writes the file. IdeenSpeichernClick is the full save step: it runs the
 * hook, checks the lock, writes only when something changed, then empties this run's journal and
 * updates the flags. NotizenLaden reads the file, grows the tables when needed and reports damage
 * or a newer version instead of showing a message.
 */
#include <gtest/gtest.h>

#include <random>

#include "store/Dateien.h"
#include "store/Einstellungen.h"
#include "store/Journal.h"
#include "store/LiteraturDatei.h"
#include "store/Meldungen.h"
#include "store/NotizDatei.h"
#include "store/Tabellen.h"
#include "store/Texte.h"
#include "support/Datenordner.h"

namespace zt {
namespace {

const std::string kKopf = "<?xml version=\"1.0\"?>\r\n<version>6</version>\r\n";

// An empty version yields "<version></version>", which OlderVersionsGetCreationTexts cuts out.
std::string Datei(int zahl, const std::string& karten, const std::string& version = "6") {
  return "<?xml version=\"1.0\"?>\r\n<version>" + version + "</version>\r\n<datensatzzahl>" + std::to_string(zahl) +
         "</datensatzzahl>\r\n<daten>\r\n" + karten + "</daten>\r\n";
}

TEST(NotizDatei, WritesTheFormatByteForByte) {
  test::Datenordner d;
  // Notes in rows 2 and 51 are both written, so the stored count is 2.
  Notizen(2, notiz::nummer) = "5";
  Notizen(2, notiz::titel) = "  Titel mit R\xC3\xA4ndern \r\n";
  Notizen(2, notiz::inhalt) = "\r\n erste Zeile\r\nzweite Zeile  \r\n";
  Notizen(2, notiz::Suchtext) = "nie";
  Notizen(2, notiz::Cursorposition) = "3";
  Notizen(2, notiz::datum) = "2023";
  Notizen(2, notiz::bearbeitungen) = "4";
  Notizen(2, notiz::erstellt) = "15.01.2023";
  Notizen(51, notiz::nummer) = "6";
  Notizen(51, notiz::datum) = "202301151230";
  NotizenGeaendert = true;
  ASSERT_TRUE(NotizenSpeichern());
  // In the file the title is trimmed, and the text is trimmed and ends in exactly one blank; an
  // empty text becomes " ". Empty bearbeitungen and erstellt cells get no element, and Suchtext
  // and Cursorposition are never written.
  EXPECT_EQ(d.lesen("ideen.xml"), kKopf +
                                      "<datensatzzahl>2</datensatzzahl>\r\n<daten>\r\n"
                                      "<karte>\r\n<nummer>5</nummer>\r\n<datum>190001010101</datum>\r\n"
                                      "<titel>Titel mit R\xC3\xA4ndern</titel>\r\n"
                                      "<inhalt>erste Zeile\r\nzweite Zeile </inhalt>\r\n"
                                      "<bearbeitungen>4</bearbeitungen>\r\n<erstellt>15.01.2023</erstellt>\r\n"
                                      "</karte>\r\n"
                                      "<karte>\r\n<nummer>6</nummer>\r\n<datum>202301151230</datum>\r\n"
                                      "<titel></titel>\r\n<inhalt> </inhalt>\r\n</karte>\r\n"
                                      "</daten>\r\n");
  // The table keeps the untrimmed cells; only the short stamp is replaced.
  EXPECT_EQ(Notizen(2, notiz::titel), "  Titel mit R\xC3\xA4ndern \r\n");
  // The stamp "2023" is shorter than a full stamp, so it is replaced by 190001010101 both in the
  // file and in the table.
  EXPECT_EQ(Notizen(2, notiz::datum), "190001010101");
  EXPECT_EQ(AnzahlNotizen, 2);
  // The writer alone changes no flag.
  EXPECT_TRUE(NotizenGeaendert);
  EXPECT_FALSE(NotizenUnsortiert);
}

TEST(NotizDatei, ReadsTheFormat) {
  test::Datenordner d;
  std::string lang(30000, 'z');
  d.schreiben("ideen.xml",
              Datei(3,
                    "<karte>\r\n<nummer>17</nummer>\r\n<datum>202301151230</datum>\r\n<titel>Erste</titel>\r\n"
                    "<inhalt>erste Zeile\r\nzweite Zeile </inhalt>\r\n<bearbeitungen>2</bearbeitungen>\r\n"
                    "<erstellt>01.01.2020</erstellt>\r\n</karte>\r\n"
                    "<karte>\r\n<nummer>4</nummer>\r\n<datum>kurz</datum>\r\n<titel>zwei\r\nZeilen</titel>\r\n"
                    "<inhalt>a</inhalt>\r\n<inhalt>b</inhalt>\r\n<tag></tag>\r\n<verweise>v</verweise>\r\n"
                    "<datei>f</datei>\r\n<unbekannt>u</unbekannt>\r\n</karte>\r\n"
                    "<karte>\r\n<nummer>9</nummer>\r\n<titel>" +
                        lang + "</titel>\r\n<inhalt>" + lang + " </inhalt>\r\n</karte>\r\n"));
  NotizenLaden();
  // The first card goes to row 51, while rows 50 and 54 stay free.
  EXPECT_EQ(Notizen(51, notiz::nummer), "17");
  EXPECT_EQ(Notizen(51, notiz::inhalt), "erste Zeile\r\nzweite Zeile ");
  EXPECT_EQ(Notizen(51, notiz::bearbeitungen), "2");
  EXPECT_EQ(Notizen(51, notiz::erstellt), "01.01.2020");
  // The stamp "kurz" is replaced by 190001010101, but a card without a datum element keeps an
  // empty datum (row 53).
  EXPECT_EQ(Notizen(52, notiz::datum), "190001010101");
  EXPECT_EQ(Notizen(52, notiz::titel), "zwei\r\nZeilen");
  // Two inhalt elements are joined as "ab". The tag element adds " #tag#", and the verweise and
  // datei texts are appended between blanks. The unknown element is ignored.
  EXPECT_EQ(Notizen(52, notiz::inhalt), "ab #tag# v  f ");
  EXPECT_EQ(Notizen(52, notiz::erstellt), "");  // version 6: no creation text
  EXPECT_EQ(Notizen(53, notiz::titel), lang);
  EXPECT_EQ(Notizen(53, notiz::inhalt), lang + " ");
  EXPECT_EQ(Notizen(53, notiz::datum), "");  // no datum element
  EXPECT_TRUE(Notizen.frei(50));
  EXPECT_TRUE(Notizen.frei(54));
  // The highest card number read is 17.
  EXPECT_EQ(MaxNotizId, 17);
  EXPECT_TRUE(d.p.meldungen.empty());
  EXPECT_FALSE(NotizenGeaendert);
}

TEST(NotizDatei, OlderVersionsGetCreationTexts) {
  for (std::string version : {"5", ""}) {
    test::Datenordner d;
    std::string karten =
        "<karte>\r\n<nummer>1</nummer>\r\n<datum>202301151230</datum>\r\n<inhalt> </inhalt>\r\n</karte>\r\n"
        "<karte>\r\n<nummer>2</nummer>\r\n<inhalt> </inhalt>\r\n</karte>\r\n"
        "<karte>\r\n<nummer>3</nummer>\r\n<erstellt>gestern</erstellt>\r\n</karte>\r\n";
    std::string datei = Datei(3, karten, version);
    // Erases the 21 characters of "<version></version>\r\n".
    if (version.empty()) datei.erase(datei.find("<version>"), 21);  // no version line at all
    d.schreiben("ideen.xml", datei);
    NotizenLaden();
    // Files older than version 6 get a creation text: "vor/am" plus the date of the stamp, "-"
    // without a stamp, and an existing erstellt element is kept.
    EXPECT_EQ(Notizen(51, notiz::erstellt), "vor/am 15.01.2023") << version;
    EXPECT_EQ(Notizen(52, notiz::erstellt), "-");
    EXPECT_EQ(Notizen(53, notiz::erstellt), "gestern");
  }
}

TEST(NotizDatei, LongCardsAreFineAFileEndingInsideACardIsDamaged) {
  test::Datenordner d;
  std::string text;
  // A text of 12000 lines; with the closing "Ende " line the read value splits into 12001 pieces.
  for (int i = 0; i < 12000; ++i) text += "Zeile\r\n";
  d.schreiben("ideen.xml",
              Datei(1, "<karte>\r\n<nummer>1</nummer>\r\n<inhalt>" + text + "Ende </inhalt>\r\n</karte>\r\n"));
  NotizenLaden();
  EXPECT_EQ(ZeilenTeilen(Notizen(51, notiz::inhalt)).size(), 12001u);
  EXPECT_TRUE(d.p.meldungen.empty());

  // The last card has no end: "</daten>" does not close it.
  d.schreiben("ideen.xml", Datei(2, "<karte>\r\n<nummer>1</nummer>\r\n</karte>\r\n<karte>\r\n<nummer>2</nummer>\r\n"));
  const Dateibefund b = NotizenLaden();
  EXPECT_TRUE(b.beschaedigt);
  EXPECT_FALSE(b.neuereVersion);
  // The reader tells nothing and ends nothing: that is the start-up's part.
  EXPECT_TRUE(d.p.meldungen.empty());
  EXPECT_FALSE(d.p.ende);
}

TEST(NotizDatei, UnreadableFileIsRetriedOnceThenAnError) {
  test::Datenordner d;
  EXPECT_THROW(NotizenLaden(), Fehler);
  // Without an ideen.xml the read waits once (four sleeps) and retries, then throws Fehler.
  EXPECT_EQ(d.p.schlafzeiten.size(), 4u);  // one retry wait
}

TEST(NotizDatei, NewerVersionIsReadButNeverWritten) {
  test::Datenordner d;
  const std::string datei =
      Datei(1, "<karte>\r\n<nummer>1</nummer>\r\n<titel>neu</titel>\r\n<inhalt> </inhalt>\r\n</karte>\r\n", "9");
  d.schreiben("ideen.xml", datei);
  d.schreiben("tmp/ideen/neu.1", "x\r\n");
  const Dateibefund b = NotizenLaden();
  EXPECT_TRUE(b.neuereVersion);
  EXPECT_FALSE(b.beschaedigt);
  EXPECT_TRUE(d.p.meldungen.empty());
  EXPECT_EQ(Notizen(51, notiz::titel), "neu");
  NotizenGeaendert = true;
  // With version 9 in the file the save step writes nothing, keeps the journal and leaves the note
  // marked changed.
  IdeenSpeichernClick();
  EXPECT_EQ(d.lesen("ideen.xml"), datei);
  EXPECT_EQ(DateienImOrdner(d.journalNotizen()).size(), 1u);
  EXPECT_TRUE(NotizenGeaendert);
}

TEST(NotizDatei, SaveStepWritesOnlyChangedNotesAndThenEmptiesTheJournal) {
  test::Datenordner d;
  int vorher = 0;
  // The hook runs on every save step, even when nothing is written.
  VorIdeenSpeichern = [&] { ++vorher; };
  Notizen(51, notiz::nummer) = "1";
  JournalSchreiben(d.journalNotizen(), "Titel", "1", "x");
  d.schreiben("tmp/literatur/Quelle.1", "x\r\n");
  // Another instance's journal: this save did not write it into its file.
  d.schreiben("tmp/ideen/Fremd.2", "y\r\n");

  // Nothing changed: no file, and the journal stays.
  IdeenSpeichernClick();
  EXPECT_EQ(vorher, 1);
  EXPECT_FALSE(DateiExistiert(IdeenDatei));
  EXPECT_EQ(DateienImOrdner(d.journalNotizen()).size(), 2u);
  EXPECT_FALSE(NotizenUnsortiert);

  NotizenGeaendert = true;
  IdeenSpeichernClick();
  EXPECT_TRUE(DateiExistiert(IdeenDatei));
  // Only the journal file written through JournalSchreiben in this run is removed; "Fremd.2" and
  // the literature journal remain.
  EXPECT_EQ(DateienImOrdner(d.journalNotizen()), std::vector<std::string>{"Fremd.2"});
  EXPECT_EQ(DateienImOrdner(d.journalLiteratur()).size(), 1u);
  EXPECT_FALSE(NotizenGeaendert);
  EXPECT_TRUE(NotizenUnsortiert);
  // The save step took the lock with this computer's id.
  EXPECT_EQ(d.lesen("sessionid.lock"), RechnerId + "\r\n");
}

TEST(NotizDatei, FailedWriteIsRetriedAtOnceAndLeavesTheOldFile) {
  test::Datenordner d;
  const std::string alt = Datei(0, "");
  d.schreiben("ideen.xml", alt);
  JournalSchreiben(d.journalNotizen(), "Titel", "1", "x");
  Notizen(51, notiz::nummer) = "1";
  // A text of 100000 characters makes the write large.
  Notizen(51, notiz::inhalt) = std::string(100000, 'n');
  NotizenGeaendert = true;
  int versuche = 0;
  SchreibFehlerSimulieren = [&](const std::string& pfad) { return pfad == IdeenDatei && ++versuche > 0; };
  EXPECT_THROW(IdeenSpeichernClick(), Fehler);
  // A failed notes write is tried twice in all, with no wait in between, unlike the three attempts
  // with waits in the literature writer.
  EXPECT_EQ(versuche, 2);
  EXPECT_TRUE(d.p.schlafzeiten.empty());  // no wait before the retry
  EXPECT_EQ(d.lesen("ideen.xml"), alt);
  // Only the old file and the lock remain in the folder; no partly written file is left.
  EXPECT_EQ(DateienImOrdner(d.temp.ordner), (std::vector<std::string>{"ideen.xml", "sessionid.lock"}));
  EXPECT_EQ(DateienImOrdner(d.journalNotizen()).size(), 1u);
  EXPECT_TRUE(NotizenGeaendert);
  EXPECT_FALSE(NotizenUnsortiert);

  versuche = 0;
  // The first attempt fails and the second succeeds, so nothing is thrown.
  SchreibFehlerSimulieren = [&](const std::string& pfad) { return pfad == IdeenDatei && ++versuche == 1; };
  IdeenSpeichernClick();
  EXPECT_EQ(versuche, 2);
  EXPECT_NE(d.lesen("ideen.xml"), alt);
  EXPECT_TRUE(DateienImOrdner(d.journalNotizen()).empty());
}

TEST(NotizDatei, RefusedLockWritesNothing) {
  test::Datenordner d;
  d.schreiben("sessionid.lock", "4711\r\n");
  // A lock file with another id, dated one minute back; the queued answer declines taking it.
  d.vorMinuten("sessionid.lock", 1);
  d.schreiben("tmp/ideen/Titel.1", "x\r\n");
  Notizen(51, notiz::nummer) = "1";
  NotizenGeaendert = true;
  d.p.antworten = {Ergebnis::Ja};  // the button "Nein"
  IdeenSpeichernClick();
  EXPECT_FALSE(DateiExistiert(IdeenDatei));
  EXPECT_TRUE(NotizenGeaendert);
  EXPECT_EQ(DateienImOrdner(d.journalNotizen()).size(), 1u);
  EXPECT_EQ(d.lesen("sessionid.lock"), "4711\r\n");
  // Declining ends the program and leaves the file unwritten, the journal kept and the foreign
  // lock as it was.
  EXPECT_TRUE(d.p.ende);
}

TEST(NotizDatei, MoreCardsThanTheStoredCountGrowTheTables) {
  test::Datenordner d(1002);
  std::string karten;
  for (int i = 1; i <= 1200; ++i) karten += "<karte>\r\n<nummer>" + std::to_string(i) + "</nummer>\r\n</karte>\r\n";
  d.schreiben("ideen.xml", Datei(2, karten));
  NotizenLaden();
  // Capacity starts at 1002 and grows in steps of 1000 to 3002.
  EXPECT_EQ(Kapazitaet, 3002);  // 1200 cards and 1000 spare rows, in steps of 1000
  EXPECT_EQ(Notizen.zeilenzahl(), 3004);
  EXPECT_EQ(Literatur.zeilenzahl(), 3004);  // both tables grow together
  EXPECT_EQ(ErsteGeaenderteNotiz, 3002);    // nothing changed by reading
  // Cards start at row 51, so card 1200 lands in row 1250.
  EXPECT_EQ(Notizen(1250, notiz::nummer), "1200");
  EXPECT_EQ(MaxNotizId, 1200);
  EXPECT_EQ(AnzahlDatensaetze("daten"), 1200);
}

// An old file that holds a text line beginning with a card tag reads as it always did.
TEST(NotizDatei, UnescapedOldFilesReadAsBefore) {
  test::Datenordner d;
  d.schreiben("ideen.xml", Datei(1,
                                 "<karte>\r\n<nummer>1</nummer>\r\n<titel>T</titel>\r\n<inhalt>a</b\r\n"
                                 "<titel>neu\r\nmitte</b>\r\n<b>weg\r\nende</i </inhalt>\r\n</karte>\r\n"));
  NotizenLaden();
  // A continuation line starting with a card tag is read as that element: "<titel>neu" sets the
  // title, and "<b>weg" is dropped.
  EXPECT_EQ(Notizen(51, notiz::titel), "neu");
  // "a</b" and "ende</i </inhalt>" are cut at their first "</", while the middle line "mitte</b>"
  // is kept whole.
  EXPECT_EQ(Notizen(51, notiz::inhalt), "a\r\nmitte</b>\r\nende");
}

TEST(NotizDatei, RandomTextsSurviveSaveAndLoad) {
  const std::vector<std::string> stuecke = {
      "<",     "</",   "<Id>", "<nummer>", "</karte>", "<karte>", "<version>9", "&",         "&lt;",     "\r",
      "\n",    "\t",   " ",    "\xC3\xA4", "\xC3\x9C", "a",       "</i",        "</inhalt>", "<inhalt>", "<titel>",
      "&amp;", "#10;", "amp;", "lt;",      "</daten>", "\r\n",    "<tag>",      ">"};
  std::mt19937 zufall(4711);
  auto text = [&](int hoechstens) {
    std::string s;
    int n = static_cast<int>(zufall() % static_cast<unsigned>(hoechstens + 1));
    for (int i = 0; i < n; ++i) s += stuecke[zufall() % stuecke.size()];
    return s;
  };
  for (int runde = 0; runde < 20; ++runde) {
    test::Datenordner d(200);
    const int karten = 60;
    std::vector<std::vector<std::string>> erwartet(karten + 51, std::vector<std::string>(notiz::Spalten));
    for (int r = 51; r < 51 + karten; ++r) {
      for (int c : {notiz::nummer, notiz::titel, notiz::inhalt, notiz::erstellt, notiz::datum, notiz::bearbeitungen})
        Notizen(r, c) = text(c == notiz::inhalt ? 40 : 6);
      // The "1" prefix keeps every card number non-empty.
      Notizen(r, notiz::nummer) = "1" + Notizen(r, notiz::nummer);
      auto& e = erwartet[static_cast<std::size_t>(r)];
      e = Notizen.zeilen[static_cast<std::size_t>(r)];
      // The expected row mirrors the writer: the title is trimmed, the text is trimmed and given
      // one closing blank, and a datum shorter than 10 characters becomes 190001010101.
      e[notiz::titel] = Trimmen(e[notiz::titel]);
      e[notiz::inhalt] = Trimmen(e[notiz::inhalt]) + " ";
      if (e[notiz::datum].size() < 10) e[notiz::datum] = "190001010101";
    }
    NotizenGeaendert = true;
    IdeenSpeichernClick();
    ASSERT_TRUE(DateiExistiert(IdeenDatei));
    EXPECT_EQ(DatensaetzeZaehlen(IdeenDatei, "<nummer>"), karten);
    // Clears the tables so the load below starts from empty rows.
    TabellenEinrichten(200);
    NotizenLaden();
    ASSERT_TRUE(d.p.meldungen.empty()) << d.p.meldungen[0];
    for (int r = 51; r < 51 + karten; ++r)
      for (int c = 1; c < notiz::Spalten; ++c)
        ASSERT_EQ(Notizen(r, c), erwartet[static_cast<std::size_t>(r)][c]) << "Zeile " << r << " Spalte " << c << "\n"
                                                                           << d.lesen("ideen.xml");
    EXPECT_TRUE(Notizen.frei(51 + karten));
    // A second save writes the same file: the text's closing blank does not grow.
    std::string erste = d.lesen("ideen.xml");
    NotizenGeaendert = true;
    IdeenSpeichernClick();
    EXPECT_EQ(d.lesen("ideen.xml"), erste);
  }
}

}  // namespace
}  // namespace zt
