/*
 * Tests the database-wide search and replace. SetUp fills one source row (row 3) and one note row
 * (row 5). Each test runs DatenbankErsetzen with a queued answer to its confirmation question and
 * compares the rows before and after. The fixture's test platform hands out queued answers in
 * order and records questions, messages and the hourglass depth. TearDown resets the program so
 * that no table state reaches the next test.
 */
#include "store/SuchenErsetzen.h"

#include <gtest/gtest.h>

#include "store/Ergebnistabelle.h"
#include "store/Suchtext.h"
#include "store/Tabellen.h"
#include "store/Texte.h"
#include "store/Volltextsuche.h"
#include "store/Zuruecksetzen.h"
#include "support/TestPlattform.h"

namespace zt {
namespace {

// The confirmation question is compared byte for byte, with "\r\r" appended as the dialog receives
// it, so this text must stay exactly as the code under test writes it.
const std::string kFrage =
    "Diesen Befehl können Sie nicht rückgängig machen. Sie sollten die Daten vorher gesichtert haben. Weitermachen?";
const std::string kPruefen = "Bitte prüfen Sie Ihre Eingaben und probieren Sie es noch einmal";

class SuchenErsetzenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ProgrammZuruecksetzen();
    TabellenEinrichten(50);
    // Every source column holds "Kant" after its own name, so that each change can be seen.
    for (int c = 1; c < lit::Spalten; ++c) Literatur(3, c) = "c" + std::to_string(c) + " Kant";
    // These assignments come after the loop and overwrite its values. The Erstautor value
    // "Kant/Hume" lets the Autor choice be seen to change a second column.
    Literatur(3, lit::Id) = "7";
    Literatur(3, lit::Autor) = "Kant, Immanuel; Hume, David";
    Literatur(3, lit::Erstautor) = "Kant/Hume";
    Literatur(3, lit::Bearbeitung) = "202301011200";
    Notizen(5, notiz::nummer) = "12";
    Notizen(5, notiz::titel) = "Kant 2023";
    Notizen(5, notiz::inhalt) = "Bei Kant im Jahr 2023\r\nKantisch";
    Notizen(5, notiz::erstellt) = "am 01.01.2023";
    Notizen(5, notiz::datum) = "202301011200";
    Notizen(5, notiz::bearbeitungen) = "2023";
    Notizen(5, notiz::Cursorposition) = "2023";
    // Builds the search texts for the rows filled above; the full-text checks after a replace
    // compare against them.
    SuchtexteAufbauen(Kapazitaet);
  }
  void TearDown() override { ProgrammZuruecksetzen(); }

  // Queues a "Ja" before the call, so the single confirmation question is accepted and the replace
  // goes ahead.
  Ersetzbericht Start(const std::string& s, const std::string& r, bool notizen, bool literatur,
                      const std::string& feld = "alle") {
    p.antworten.push_back(Ergebnis::Ja);
    return DatenbankErsetzen({s, r, notizen, literatur, feld});
  }

  test::PlattformRahmen rahmen;
  test::TestPlattform& p = rahmen.p;
};

TEST_F(SuchenErsetzenTest, FieldChoiceDecidesTheColumns) {
  struct Fall {
    std::string feld;
    std::vector<int> geaendert;
  };
  // Enumeration order matters here: "alle" expects Titel, Anmerkung and every column from Autor
  // through Kurzzitat, e.g. lit::Id and lit::Bearbeitung stay outside that range.
  std::vector<int> alle{lit::Titel, lit::Anmerkung};
  for (int c = lit::Autor; c <= lit::Kurzzitat; ++c) alle.push_back(c);
  const std::vector<Fall> faelle{
      {"alle", alle},      {"Autor", {lit::Autor, lit::Erstautor}}, {"Verlag", {lit::Verlag}},
      {"Ort", {lit::Ort}}, {"Zeitschrift", {lit::Zeitschrift}},     {"sonstwas", {}}};
  for (const auto& f : faelle) {
    // Each case needs fresh rows, because the previous case has already replaced "Kant" in them.
    SetUp();
    const Tabelle vorher = Literatur;
    Ersetzbericht b = Start("Kant", "Hegel", false, true, f.feld);
    EXPECT_EQ(b.ausgang, Ersetzausgang::Ersetzt);
    EXPECT_EQ(b.quellen, f.geaendert.empty() ? 0 : 1) << f.feld;
    EXPECT_TRUE(LiteraturGeaendert);
    for (int c = 1; c < lit::Spalten; ++c) {
      // The search text is rebuilt from the row rather than replaced, so it is checked separately
      // below.
      if (c == lit::Suchtext) continue;
      const bool soll = std::find(f.geaendert.begin(), f.geaendert.end(), c) != f.geaendert.end();
      if (!soll) {
        EXPECT_EQ(Literatur(3, c), vorher.zelle(3, c)) << f.feld << " column " << c;
      } else if (c == lit::Erstautor && f.feld == "Autor") {
        EXPECT_EQ(Literatur(3, c), "Hegel/Hume");
      } else {
        EXPECT_EQ(Literatur(3, c), Ersetzen(vorher.zelle(3, c), "Kant", "Hegel")) << f.feld << " column " << c;
      }
    }
    // The search text follows the row.
    std::string suchtext = Literatur(3, lit::Suchtext);
    // Recomputing row 3's search text and finding it unchanged shows that the replace already left
    // it matching the new row.
    LiteraturSuchtext(3);
    EXPECT_EQ(suchtext, Literatur(3, lit::Suchtext)) << f.feld;
  }
}

TEST_F(SuchenErsetzenTest, FaultyInputIsRefusedWithTheMessage) {
  // The cases are an empty search text, an empty replacement, a search text that appears in no
  // row, and a search equal to its replacement.
  for (auto [s, r] : std::vector<std::pair<std::string, std::string>>{
           {"", "x"}, {"Kant", ""}, {"Meier", "Meier-Schulz"}, {"Kant", "Kant"}}) {
    const Tabelle quellen = Literatur, notizen = Notizen;
    // Clearing first means each case's message list holds only the message of that case.
    p.meldungen.clear();
    EXPECT_EQ(Start(s, r, true, true).ausgang, Ersetzausgang::Ungueltig);
    EXPECT_EQ(p.meldungen, std::vector<std::string>{kPruefen});
    EXPECT_EQ(Literatur.zeilen, quellen.zeilen);
    EXPECT_EQ(Notizen.zeilen, notizen.zeilen);
    EXPECT_FALSE(LiteraturGeaendert || NotizenGeaendert);
  }
}

TEST_F(SuchenErsetzenTest, DeclinedQuestionChangesNothing) {
  // Pushed directly instead of through Start, so the question is answered "Nein".
  p.antworten.push_back(Ergebnis::Nein);
  const Tabelle quellen = Literatur, notizen = Notizen;
  EXPECT_EQ(DatenbankErsetzen({"Kant", "Hegel", true, true, "alle"}).ausgang, Ersetzausgang::Abgelehnt);
  ASSERT_EQ(p.fragen.size(), 1u);
  EXPECT_EQ(p.fragen[0].text, kFrage + "\r\r");
  EXPECT_EQ(p.fragen[0].titel, "Achtung");
  EXPECT_TRUE(p.meldungen.empty());
  EXPECT_EQ(Literatur.zeilen, quellen.zeilen);
  EXPECT_EQ(Notizen.zeilen, notizen.zeilen);
}

TEST_F(SuchenErsetzenTest, BothOptionsOffAskAndChangeNothing) {
  const Tabelle quellen = Literatur, notizen = Notizen;
  // With neither table chosen, the question is still asked and the outcome is Ersetzt, yet no cell
  // changes. The hourglass depth returns to 0.
  Ersetzbericht b = Start("Kant", "Hegel", false, false);
  EXPECT_EQ(b.ausgang, Ersetzausgang::Ersetzt);
  EXPECT_EQ(p.fragen.size(), 1u);
  EXPECT_EQ(Literatur.zeilen, quellen.zeilen);
  EXPECT_EQ(Notizen.zeilen, notizen.zeilen);
  EXPECT_EQ(p.sanduhrTiefe, 0);
}

TEST_F(SuchenErsetzenTest, NotesChangeTitleAndTextAndAreFoundAndSaved) {
  Ersetzbericht b = Start("2023", "2024", true, false);
  EXPECT_EQ(b.notizen, 1);
  EXPECT_EQ(Notizen(5, notiz::titel), "Kant 2024");
  EXPECT_EQ(Notizen(5, notiz::inhalt), "Bei Kant im Jahr 2024\r\nKantisch");
  // Bookkeeping stays: creation note, stamp, edit count, caret.
  EXPECT_EQ(Notizen(5, notiz::erstellt), "am 01.01.2023");
  EXPECT_EQ(Notizen(5, notiz::datum), "202301011200");
  EXPECT_EQ(Notizen(5, notiz::bearbeitungen), "2023");
  EXPECT_EQ(Notizen(5, notiz::Cursorposition), "2023");
  EXPECT_TRUE(NotizenGeaendert);
  // The note number is untouched, so the table's order stays valid.
  EXPECT_FALSE(NotizenUnsortiert);
  EXPECT_EQ(Notizen(5, notiz::nummer), "12");
  // The search sees the new text at once.
  VolltextSuchen("2024", false, false);
  EXPECT_EQ(ErgebnisseZaehlen("N"), 1);
  VolltextSuchen("2023", false, false);
  EXPECT_EQ(ErgebnisseZaehlen("N"), 0);
}

TEST_F(SuchenErsetzenTest, SourcesKeepIdsAndBookkeeping) {
  Literatur(3, lit::Id) = "2023";
  Literatur(3, lit::erstellt) = "01.01.2023";
  Literatur(3, lit::bearbeitungen) = "2023";
  Literatur(3, lit::Cursorposition) = "2023";
  Literatur(3, lit::Typ) = "2023";
  Literatur(3, lit::Vollzitat) = "2023";
  Literatur(3, lit::Titel) = "Buch 2023";
  Start("2023", "2024", false, true);
  EXPECT_EQ(Literatur(3, lit::Titel), "Buch 2024");
  // None of these columns may receive the new text, even though each held "2023" before the
  // replace.
  for (int c : {int(lit::Id), int(lit::erstellt), int(lit::Bearbeitung), int(lit::bearbeitungen),
                int(lit::Cursorposition), int(lit::Typ), int(lit::Vollzitat)})
    EXPECT_EQ(Literatur(3, c).find("2024"), std::string::npos) << c;
  EXPECT_EQ(Literatur(3, lit::Bearbeitung), "202301011200");
}

TEST_F(SuchenErsetzenTest, EveryOccurrenceLeftToRightWithoutOverlap) {
  // Scanning left to right, "aaaa" yields two separate matches and the trailing "aa" one more,
  // while "ä" matches nothing, giving "bb ä b".
  Notizen(5, notiz::inhalt) = "aaaa ä aa";
  Start("aa", "b", true, false);
  EXPECT_EQ(Notizen(5, notiz::inhalt), "bb ä b");
  Notizen(6, notiz::nummer) = "13";
  Notizen(6, notiz::inhalt) = "Größe und größe";
  Start("größe", "Weite", true, false);
  EXPECT_EQ(Notizen(6, notiz::inhalt), "Größe und Weite");  // case-sensitive
}

}  // namespace
}  // namespace zt
