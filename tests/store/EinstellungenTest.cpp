/*
 * Tests for the per-computer settings file. They cover its name, built from the drive number, and
 * the exact bytes a save writes after the setters run. They also cover how loading puts file lines
 * into numbered slots, how number and boolean getters read damaged text, the 500-key and 500-line
 * limits, and the save rules: one retry after a failure, and no rewrite when the file already
 * holds the same bytes. Each test works in a fresh test::Datenordner, whose platform fields (drive
 * number, recorded sleeps) the tests set and read.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "store/Dateien.h"
#include "store/Einstellungen.h"
#include "store/Meldungen.h"
#include "store/Texte.h"
#include "support/Datenordner.h"

namespace zt {
namespace {

TEST(Einstellungen, FileNameAndComputerId) {
  test::Datenordner d;
  d.p.laufwerk = 1234567890123ULL;
  // The drive number set on d.p.laufwerk comes back as its decimal digits, and that id names the
  // file "zt_<id>.ini" in the data folder.
  RechnerId = RechnerIdErmitteln();
  EXPECT_EQ(RechnerId, "1234567890123");
  EXPECT_EQ(EinstellungenDatei(), d.pfad("zt_1234567890123.ini"));
}

TEST(Einstellungen, FileByteForByteAfterSetters) {
  test::Datenordner d;
  EinstellungSetzenBool("optionmenu", true);
  // A trailing '=' on the key is dropped, so the file line reads fontsize="14"; the setter returns
  // the number it stored.
  EXPECT_EQ(EinstellungSetzenZahl("fontsize=", 14), 14);
  EinstellungSetzen("feldinhaltfont", "Arial");
  // Quotes inside a value are written as they are, without escaping, as the expected file shows.
  EinstellungSetzen("Manuskriptdatei", "/home/a/Text \"neu\".rtf");
  // In the file each CR and each LF becomes one blank, so "\r\n" turns into two blanks; memory
  // keeps the original bytes.
  EinstellungSetzen("zeilen", "eins\r\nzwei\rdrei\nvier");
  EinstellungSetzenBool("optionmenu", false);  // frees slot 1 and takes the first free slot: 1 again
  EinstellungSetzen("feldinhaltfont", "");     // slot 3 freed, then taken again
  EinstellungenSpeichernWdh();
  // The file starts with a "[Files]" header, ends every line with CRLF and lists the keys in slot
  // order.
  EXPECT_EQ(d.lesen("zt_" + RechnerId + ".ini"),
            "[Files]\r\n"
            "optionmenu=\"false\"\r\n"
            "fontsize=\"14\"\r\n"
            "feldinhaltfont=\"\"\r\n"
            "Manuskriptdatei=\"/home/a/Text \"neu\".rtf\"\r\n"
            "zeilen=\"eins  zwei drei vier\"\r\n");
  EXPECT_EQ(EinstellungLesen("zeilen", ""), "eins\r\nzwei\rdrei\nvier");  // memory keeps the value
  // A save that succeeds at the first try records no waits.
  EXPECT_TRUE(d.p.schlafzeiten.empty());

  // Freeing a slot before others moves the next new key into it.
  EinstellungSetzen("fontsize", "");
  Einstellungen[2].schluessel.clear();
  // Slot 2 was freed by clearing its key, so the new key goes there rather than after the last
  // used slot.
  EinstellungSetzen("neu", "x");
  EXPECT_EQ(Einstellungen[2].schluessel, "neu");
}

TEST(Einstellungen, ReadingTheFile) {
  test::Datenordner d;
  EinstellungSetzen("alt", "vorher");
  const std::string lang(150, 'w');
  // Lines end with CRLF, LF alone or CR alone, and all three are split the same way.
  d.schreiben("zt_" + RechnerId + ".ini",
              "optionmenu=\"false\"\r\n"  // the first line is the header, never a setting
              "fontsize=\"16\"\n"
              "lang=\"" +
                  lang +
                  "\"\r"
                  "kaputt ohne Anfuehrung\r\n"
                  "doppelt=\"erste\"\r\n"
                  "anf=\"mit \"Zitat\" innen\"\r\n"
                  "Bool=\"True\"\r\n"
                  "offen=\"abc\r\n"
                  "doppelt=\"zweite\"\r\n"
                  "fontsize=x=\"y\" z\r\n");
  EinstellungenLadenWdh();
  // Loading first empties memory, so a key set before the load is gone afterwards.
  EXPECT_EQ(EinstellungLesen("alt", "weg"), "weg");  // loading clears every key first
  EXPECT_EQ(EinstellungLesen("optionmenu", "true"), "true");
  EXPECT_TRUE(EinstellungLesenBool("optionmenu", true));
  // The getter also drops a trailing '=' from the key, so both spellings find the same entry.
  EXPECT_EQ(EinstellungLesenZahl("fontsize", 12), 16);
  EXPECT_EQ(EinstellungLesenZahl("fontsize=", 12), 16);
  EXPECT_EQ(EinstellungLesen("lang", ""), lang);  // read whole, not cut to 99 bytes
  EXPECT_EQ(EinstellungLesen("doppelt", ""), "erste");
  // Quotes inside the value are removed on reading, and those in a default are removed too.
  EXPECT_EQ(EinstellungLesen("anf", ""), "mit Zitat innen");
  EXPECT_EQ(EinstellungLesen("fehlt", "mit \"Vorgabe\""), "mit Vorgabe");
  // Neither "True" here nor "1" in a later test counts as true.
  EXPECT_FALSE(EinstellungLesenBool("Bool", true));
  EXPECT_EQ(EinstellungLesen("bool", "klein"), "klein");  // keys match case-sensitively
  EXPECT_EQ(EinstellungLesen("offen", ""), "ab");         // no closing quote: the last byte is dropped
  EXPECT_EQ(EinstellungLesen("fontsize=x", ""), "");      // the name loses its last character: "fontsize="
  EXPECT_EQ(EinstellungLesenZahl("kaputt", 7), 7);
  // A line sits in the slot of its line number; a damaged line leaves its slot free.
  EXPECT_EQ(Einstellungen[1].schluessel, "fontsize");
  // The slot index is the file line number minus one, because the header takes no slot; the
  // damaged fourth line leaves slot 3 free.
  EXPECT_EQ(Einstellungen[3].schluessel, "");
  EXPECT_EQ(Einstellungen[4].schluessel, "doppelt");
  EXPECT_EQ(Einstellungen[9].schluessel, "fontsize=x");

  // A setter frees only the earlier of two equal keys; the later one is written again.
  EinstellungSetzen("doppelt", "dritte");
  // The value goes into slot 3, the lowest free slot, which the damaged line left empty; slot 4,
  // freed by the setter, stays empty.
  EXPECT_EQ(Einstellungen[3].wert, "dritte");
  EXPECT_EQ(EinstellungLesen("doppelt", ""), "dritte");
  EinstellungenSpeichern();
  // Slot 8 still holds the second "doppelt", so the saved file contains it next to the new value.
  EXPECT_TRUE(Enthaelt(d.lesen("zt_" + RechnerId + ".ini"), "doppelt=\"zweite\""));
}

TEST(Einstellungen, DamagedNumbersAndBooleansAndAMissingFile) {
  test::Datenordner d;
  EinstellungenLaden();  // no file: every getter gives its default
  EXPECT_EQ(EinstellungLesen("ztstyle", "AER.ztstyle"), "AER.ztstyle");
  EXPECT_TRUE(EinstellungLesenBool("optionmenu", true));
  EXPECT_EQ(EinstellungLesenZahl("prozentlinks", 10), 10);
  EinstellungSetzen("zahl", "1a2");
  EinstellungSetzen("wort", "abc");
  EinstellungSetzen("an", "1");
  // Digits are read and any other characters skipped, so "1a2" gives 12. Text with no digits gives
  // 0, not the default.
  EXPECT_EQ(EinstellungLesenZahl("zahl", 5), 12);
  EXPECT_EQ(EinstellungLesenZahl("wort", 5), 0);
  EXPECT_FALSE(EinstellungLesenBool("an", true));
}

TEST(Einstellungen, NumbersAreBroughtIntoTheirRange) {
  test::Datenordner d;
  d.schreiben("zt_" + RechnerIdErmitteln() + ".ini",
              "[Files]\r\nprozentlinks=\"99999999\"\r\nprozentoben=\"-5\"\r\nfontsize=\"99999999999\"\r\n");
  // The file is written before RechnerId is set, so its name is taken straight from
  // RechnerIdErmitteln.
  RechnerId = RechnerIdErmitteln();
  ASSERT_TRUE(EinstellungenLaden());
  EXPECT_EQ(EinstellungLesenZahl("prozentlinks", 10, 0, 100), 100);
  EXPECT_EQ(EinstellungLesenZahl("prozentoben", 10, 0, 100), 0);
  // A number above the int range comes back as the largest int; a given range then caps it at 18.
  EXPECT_EQ(EinstellungLesenZahl("fontsize", 12), 2147483647);  // the top of the range, as decided
  EXPECT_EQ(EinstellungLesenZahl("fontsize", 12, 8, 18), 18);
  EXPECT_EQ(EinstellungLesenZahl("fehlt", 60, 0, 100), 60);
}

TEST(Einstellungen, ASettingsPathThatIsNoFileIsNamed) {
  test::Datenordner d;
  RechnerId = RechnerIdErmitteln();
  // A directory at the settings path makes loading throw Fehler, and the message names that path.
  std::filesystem::create_directory(EinstellungenDatei());
  try {
    EinstellungenLaden();
    FAIL() << "no error";
  } catch (const Fehler& f) {
    EXPECT_NE(std::string(f.what()).find(EinstellungenDatei()), std::string::npos) << f.what();
  }
}

TEST(Einstellungen, OnlyFiveHundredKeysAndOnlyFiveHundredLines) {
  test::Datenordner d;
  for (int i = 1; i <= 500; ++i) EinstellungSetzen("k" + std::to_string(i), "v");
  // The 501st key finds no free slot and is dropped without an error.
  EinstellungSetzen("zuviel", "x");
  EXPECT_EQ(EinstellungLesen("zuviel", "fehlt"), "fehlt");
  EinstellungSetzen("k7", "neu");  // an existing key still changes
  EXPECT_EQ(EinstellungLesen("k7", ""), "neu");

  std::string datei = "[Files]\r\n";
  for (int i = 1; i <= 501; ++i) datei += "z" + std::to_string(i) + "=\"" + std::to_string(i) + "\"\r\n";
  d.schreiben("zt_" + RechnerId + ".ini", datei);
  EinstellungenLaden();
  EXPECT_EQ(EinstellungLesen("z500", ""), "500");
  EXPECT_EQ(EinstellungLesen("z501", "fehlt"), "fehlt");
}

TEST(Einstellungen, FailedSaveIsRetriedOnceAfterTheWait) {
  test::Datenordner d;
  EinstellungSetzen("a", "1");
  d.schreiben("zt_" + RechnerId + ".ini", "[Files]\r\nalt=\"1\"\r\n");
  int versuche = 0;
  // Every write fails, so both attempts fail, four waits are recorded and the old file stays as it
  // was.
  SchreibFehlerSimulieren = [&](const std::string&) { return ++versuche > 0; };
  EXPECT_THROW(EinstellungenSpeichernWdh(), Fehler);
  EXPECT_EQ(versuche, 2);
  EXPECT_EQ(d.p.schlafzeiten.size(), 4u);
  EXPECT_EQ(d.lesen("zt_" + RechnerId + ".ini"), "[Files]\r\nalt=\"1\"\r\n");
  versuche = 0;
  // Only the first attempt fails, so the retry writes the file.
  SchreibFehlerSimulieren = [&](const std::string&) { return ++versuche == 1; };
  EXPECT_TRUE(EinstellungenSpeichernWdh());
  EXPECT_EQ(d.lesen("zt_" + RechnerId + ".ini"), "[Files]\r\na=\"1\"\r\n");
}

TEST(Einstellungen, AFileThatHoldsTheSameBytesIsNotWrittenAgain) {
  test::Datenordner d;
  const std::string datei = d.pfad("zt_" + RechnerId + ".ini");
  EinstellungSetzen("a", "1");
  EXPECT_TRUE(EinstellungenSpeichern());
  const auto kennung = test::DateiKennung(datei);
  EinstellungSetzen("a", "1");
  EXPECT_TRUE(EinstellungenSpeichern());
  // An unchanged file id shows that the second save left a file with identical bytes alone.
  EXPECT_EQ(test::DateiKennung(datei), kennung);
  EXPECT_EQ(d.lesen("zt_" + RechnerId + ".ini"), "[Files]\r\na=\"1\"\r\n");
  // A changed value, and a file changed behind the program's back, are written.
  EinstellungSetzen("a", "2");
  EXPECT_TRUE(EinstellungenSpeichern());
  EXPECT_NE(test::DateiKennung(datei), kennung);
  EXPECT_EQ(d.lesen("zt_" + RechnerId + ".ini"), "[Files]\r\na=\"2\"\r\n");
  // The comparison is made against the file on disk, so an outside change is overwritten with the
  // value in memory.
  d.schreiben("zt_" + RechnerId + ".ini", "[Files]\r\na=\"3\"\r\n");
  EXPECT_TRUE(EinstellungenSpeichern());
  EXPECT_EQ(d.lesen("zt_" + RechnerId + ".ini"), "[Files]\r\na=\"2\"\r\n");
}

}  // namespace
}  // namespace zt
