/*
 * Tests the keyword list: loading and saving key.dat, German sorting, adding and removing
 * keywords, and the matrix cells and row counts. It also covers the keywords found in listed
 * source hits and storing a text after a keyword is inserted. Each test resets program state and
 * points Datenpfad at a fresh temporary folder, so key.dat lives there. It then works on the
 * global Schlagwoerter list directly or through the load and save functions. Result rows refer to
 * table rows through their kind and row columns, which the listing helpers fill along with the
 * record and its search text.
 */
#include "store/Schlagwoerter.h"

#include <gtest/gtest.h>
#include <locale.h>

#include <random>

#include "store/Dateien.h"
#include "store/Ergebnistabelle.h"
#include "store/Pfade.h"
#include "store/Suchtext.h"
#include "store/Tabellen.h"
#include "store/Texte.h"
#include "store/Zuruecksetzen.h"
#include "support/TempOrdner.h"
#include "support/TestPlattform.h"

namespace zt {
namespace {

using Liste = std::vector<std::string>;

class SchlagwoerterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ProgrammZuruecksetzen();
    // key.dat is read from and written to this folder, as keyDat checks.
    Datenpfad = t.ordner + "/";
    TabellenEinrichten(100);
  }
  void TearDown() override { ProgrammZuruecksetzen(); }

  // Gives "<fehlt>" when the file is missing, so a missing file and an empty one differ.
  std::string keyDat() const { return DateiLesen(t.pfad("key.dat")).value_or("<fehlt>"); }

  // A source in table row z among the result rows, listed in result row `reihe`.
  void QuelleListen(int reihe, int z, const std::string& text) {
    Literatur(z, lit::Id) = std::to_string(z);
    Literatur(z, lit::Titel) = text;
    LiteraturSuchtext(z);
    Ergebnistabelle(reihe, erg::Art) = "L";
    Ergebnistabelle(reihe, erg::Zeile) = std::to_string(z);
  }
  void NotizListen(int reihe, int z, const std::string& text) {
    Notizen(z, notiz::nummer) = std::to_string(z);
    Notizen(z, notiz::inhalt) = text;
    NotizSuchtext(z);
    Ergebnistabelle(reihe, erg::Art) = "N";
    Ergebnistabelle(reihe, erg::Zeile) = std::to_string(z);
  }

  test::TempOrdner t;
  // Provides the test platform; the last test sets its clock to fix the stamps written.
  test::PlattformRahmen rahmen;
};

TEST_F(SchlagwoerterTest, LoadingKeepsFirstWordsAndDuplicatesSorted) {
  // Lines end in CR LF, LF or a lone CR alike. Only the first word of each line is kept, and the
  // doubled CR LF yields an empty line.
  DateiSchreiben(t.pfad("key.dat"), "zeit und raum\r\nKant\nkant\rAbend\r\n\r\nbaum");
  SchlagwoerterLaden();
  // The empty line stays an (empty) entry; equal entries keep their order.
  EXPECT_EQ(Schlagwoerter, (Liste{"", "Abend", "baum", "Kant", "kant", "zeit"}));
  SchlagwoerterSpeichern();
  // Saving writes each entry followed by CR LF, the empty one as a bare line end.
  EXPECT_EQ(keyDat(), "\r\nAbend\r\nbaum\r\nKant\r\nkant\r\nzeit\r\n");
}

// German order whatever locale the environment sets: umlauts with their base letters, case aside.
TEST_F(SchlagwoerterTest, GermanCollationIgnoresCaseUnderEveryLocale) {
  // Saves the current locale and restores it at the end, so later tests run under the
  // environment's setting.
  const std::string vorher = setlocale(LC_ALL, nullptr);
  for (const char* gebiet : {"C.UTF-8", "de_DE.UTF-8", "en_US.UTF-8", "C"}) {
    setlocale(LC_ALL, gebiet);
    Liste l{"Zweck", "ökologie", "Affe", "Ärger", "apfel", "Ozean", "Öl", "Kant", "kant", "Zeit"};
    SchlagwoerterSortieren(l);
    // Umlauts sort as their base letter (Ärger after apfel, Öl between ökologie and Ozean), case
    // is ignored, and equal words keep their order (Kant before kant).
    EXPECT_EQ(l, (Liste{"Affe", "apfel", "Ärger", "Kant", "kant", "ökologie", "Öl", "Ozean", "Zeit", "Zweck"}))
        << gebiet;
  }
  setlocale(LC_ALL, vorher.c_str());
}

TEST_F(SchlagwoerterTest, MissingFileGivesDummyAndTheFirstAddWritesIt) {
  // With no key.dat the list holds one placeholder, and loading alone creates no file.
  SchlagwoerterLaden();
  EXPECT_EQ(Schlagwoerter, Liste{"dummy"});
  EXPECT_FALSE(DateiExistiert(t.pfad("key.dat")));
  // The first add writes the file, placeholder included, with the whole added text.
  EXPECT_TRUE(SchlagwortHinzufuegen("Neu Wort"));
  EXPECT_EQ(keyDat(), "dummy\r\nNeu Wort\r\n");
  // Shown by its first word until the next start.
  EXPECT_EQ(SchlagwortmatrixZellen(""), (Liste{"dummy", "Neu"}));
}

TEST_F(SchlagwoerterTest, AddingRefusesDuplicatesInAnyCaseAndShortWords) {
  DateiSchreiben(t.pfad("key.dat"), "Kant\r\nKANT\r\n");
  SchlagwoerterLaden();
  // A duplicate in any letter case, a one-letter word and an empty word are all refused, and the
  // file stays as loaded.
  for (const char* w : {"kAnT", "x", "", "kant"}) EXPECT_FALSE(SchlagwortHinzufuegen(w)) << w;
  EXPECT_EQ(keyDat(), "Kant\r\nKANT\r\n");
  EXPECT_TRUE(SchlagwortHinzufuegen("Hume"));
  EXPECT_EQ(Schlagwoerter, (Liste{"Kant", "KANT", "Hume"}));  // appended, not sorted
}

TEST_F(SchlagwoerterTest, RemovingTakesTheFirstMatchAndAlwaysWrites) {
  DateiSchreiben(t.pfad("key.dat"), "Kant\r\nkant\r\nHume\r\n");
  SchlagwoerterLaden();
  // After loading, the list is sorted Hume, Kant, kant. The first case-insensitive match of KANT
  // is Kant, and the rest is written back.
  EXPECT_TRUE(SchlagwortEntfernen("KANT"));
  EXPECT_EQ(keyDat(), "Hume\r\nkant\r\n");
  DateiLoeschen(t.pfad("key.dat"));
  // Even a failed removal writes the file, recreating it after the deletion.
  EXPECT_FALSE(SchlagwortEntfernen("Locke"));
  EXPECT_EQ(keyDat(), "Hume\r\nkant\r\n");
}

TEST_F(SchlagwoerterTest, MatrixCellsAndRows) {
  for (std::size_t n : {0u, 1u, 5u, 2000u}) {
    Schlagwoerter.clear();
    for (std::size_t i = 0; i < n; ++i) Schlagwoerter.push_back("w" + std::to_string(i));
    auto z = SchlagwortmatrixZellen("");
    EXPECT_EQ(z.size(), n);
    // Rows are cells divided by columns, rounded up, with at least one: 5 cells in 3 columns need
    // 2 rows, and 0 cells still one.
    EXPECT_EQ(MatrixZeilen(z.size(), 3), n == 0 ? 1 : static_cast<int>((n + 2) / 3)) << n;
  }
  EXPECT_EQ(MatrixZeilen(2000, 4), 500);
  EXPECT_EQ(MatrixZeilen(5, 4), 2);
  // Viertel agrees with division by four without remainder: 7 gives 1, 8 gives 2.
  EXPECT_EQ(Viertel(7), 1);
  EXPECT_EQ(Viertel(8), 2);
  // Assigned keywords in upper case, by a plain substring test of the lower-case texts.
  Schlagwoerter = {"Ökologie", "kant", "Hume", ""};
  // ökologie occurs in the lower-cased text, so its keyword turns into ÖKOLOGIE, umlaut included.
  // kant is found inside Kantianer, while Hume is not found and keeps its case.
  EXPECT_EQ(SchlagwortmatrixZellen("Über ÖKOLOGIE und Kantianer"), (Liste{"ÖKOLOGIE", "KANT", "Hume", ""}));
}

TEST_F(SchlagwoerterTest, FirstLetterFilterComparesWholeCharacters) {
  Schlagwoerter = {"Ärger", "ökologie", "ßpiel", "Kant", "kunst", "Abend", "Öl"};
  struct Fall {
    std::string filter;
    Liste zellen;
  };
  // The filter's first character is compared with each keyword's first whole character, case
  // ignored: ä selects Ärger, Ö selects both ökologie and Öl, and k selects Kant and kunst.
  for (const auto& f : std::vector<Fall>{{"k", {"Kant", "kunst"}},
                                         {"K", {"Kant", "kunst"}},
                                         {"ä", {"Ärger"}},
                                         {"Ö", {"ökologie", "Öl"}},
                                         {"ß", {"ßpiel"}},
                                         {"x", {}}})
    EXPECT_EQ(SchlagwortmatrixZellen("", f.filter), f.zellen) << f.filter;
}

TEST_F(SchlagwoerterTest, KeywordsOfTheHits) {
  Schlagwoerter = {"Angst", "Ethik", "Kant", "Klima", "Moral", "nur", "Ökologie", ""};
  QuelleListen(0, 10, "Ethik und Moral bei Kant");
  NotizListen(1, 60, "Klima");  // notes never count
  QuelleListen(2, 11, "Kant und die Ökologie");
  QuelleListen(5, 12, "Angst");  // a row beyond the listed rows
  // Only sources in result rows 0 to 2 count. Found keywords are listed in list order, and nur
  // occurs in no text.
  EXPECT_EQ(SchlagwoerterDerTreffer("", 3), (Liste{"Ethik", "Kant", "Moral", "Ökologie"}));
  // In the query already, also inside a longer word, and in any letter case.
  EXPECT_EQ(SchlagwoerterDerTreffer("kantianer MORAL", 3), (Liste{"Ethik", "Ökologie"}));
  // Six rows reach the source in row 5, which adds Angst; Ökologie is dropped as part of the
  // query.
  EXPECT_EQ(SchlagwoerterDerTreffer("ökologie", 6), (Liste{"Angst", "Ethik", "Kant", "Moral"}));
  // Zero rows yield no keyword at all.
  EXPECT_TRUE(SchlagwoerterDerTreffer("", 0).empty());
}

// The one-pass scan gives what testing each keyword against each text gives.
TEST_F(SchlagwoerterTest, KeywordsOfTheHitsAsTestedOneByOne) {
  // A fixed seed makes the random cases repeat on every run.
  std::mt19937 zufall(7);
  // A small alphabet with repeated letters, two escaped bytes and a blank, so keywords often occur
  // in the texts and in the query.
  const std::string zeichen = "abcab\xC3\xA4 ";
  auto wort = [&](std::size_t max) {
    std::string w;
    std::size_t n = 1 + zufall() % max;
    for (std::size_t i = 0; i < n; ++i) w += zeichen[zufall() % zeichen.size()];
    return w;
  };
  for (int runde = 0; runde < 30; ++runde) {
    ErgebnistabelleZuruecksetzen();
    Schlagwoerter.clear();
    // Keywords may repeat, and each copy is expected separately.
    for (int i = 0; i < 40; ++i) Schlagwoerter.push_back(wort(4));
    std::vector<std::string> texte;
    for (int i = 0; i < 6; ++i) {
      QuelleListen(i, 20 + i, wort(30));
      // The scan reads the search text that LiteraturSuchtext builds, so the reference uses the
      // same column.
      texte.push_back(Literatur(20 + i, lit::Suchtext));
    }
    Liste erwartet;
    // Reference rule: a keyword's lower-cased first word must occur in at least one text and not
    // in the query ab. It is then listed once, in keyword order.
    for (const auto& e : Schlagwoerter) {
      std::string k = Kleinbuchstaben(ErstesWort(e));
      for (const auto& text : texte)
        if (Enthaelt(text, k) && !Enthaelt("ab", k)) {
          erwartet.push_back(ErstesWort(e));
          break;
        }
    }
    EXPECT_EQ(SchlagwoerterDerTreffer("ab", 6), erwartet) << runde;
  }
}

TEST_F(SchlagwoerterTest, StoringTheTextAfterAnInsertion) {
  test::TestPlattform& p = rahmen.p;
  // The clock fields become the editing stamp as year, month, day, hour and minute, as the
  // expected stamps show.
  p.uhr = {2026, 3, 4, 5, 6, 0, 0};
  Notizen(60, notiz::nummer) = "3";
  Notizen(60, notiz::inhalt) = "alt";
  Notizen(60, notiz::datum) = "202001010000";
  Modus = Tabellenart::Notizen;
  AktNotiz = 60;
  // In note mode the text replaces the content of the current note.
  SchlagwortTextSpeichern("Kant \nalt");
  // A line feed is stored as CR LF.
  EXPECT_EQ(Notizen(60, notiz::inhalt), "Kant \r\nalt");
  EXPECT_EQ(Notizen(60, notiz::datum), "202603040506");
  // The search text is rebuilt, so the new keyword is found lower-cased.
  EXPECT_NE(Notizen(60, notiz::Suchtext).find("kant"), std::string::npos);
  EXPECT_TRUE(NotizenGeaendert && NotizenUnsortiert && EditorGeaendert);
  EXPECT_FALSE(LiteraturGeaendert);
  // The first changed note is at this row or before it.
  EXPECT_LE(ErsteGeaenderteNotiz, 60);

  Literatur(8, lit::Id) = "8";
  Modus = Tabellenart::Literatur;
  AktLiteratur = 8;
  SchlagwortTextSpeichern("Hume ");
  // In source mode the text goes into the remark column of the current source.
  EXPECT_EQ(Literatur(8, lit::Anmerkung), "Hume ");
  EXPECT_EQ(Literatur(8, lit::Bearbeitung), "202603040506");
  EXPECT_TRUE(LiteraturGeaendert && LiteraturUnsortiert);

  // No record in the row: nothing is written.
  AktLiteratur = 9;
  SchlagwortTextSpeichern("x");
  // Row 9 has no id; it stays free and receives no text.
  EXPECT_TRUE(Literatur.frei(9));
  EXPECT_EQ(Literatur(9, lit::Anmerkung), "");
  // The message names the keyword as given and the remark text.
  EXPECT_EQ(SchlagwortSchonImTextMeldung("KANT"), "Das Schlagwort \"KANT\" befindet sich schon im Anmerkungstext");
}

}  // namespace
}  // namespace zt
