/*
 * Tests for outline (.tree) files. They check that indented lines are read into (level, text)
 * points and written back byte for byte, and that a text given as line offsets matches what the
 * reader returns. They also cover the title and tag forms of note, source and quotation nodes, the
 * rules for outline names, and the guards GliederungSpeichern applies before it overwrites a file.
 * The fixture resets program state before and after each test, because what the program remembers
 * about loaded and saved files decides which saves get through.
 */
#include "store/Gliederung.h"

#include <gtest/gtest.h>

#include "store/Dateien.h"
#include "store/Meldungen.h"
#include "store/Zuruecksetzen.h"
#include "support/TempOrdner.h"
#include "support/TestPlattform.h"

namespace zt {
namespace {

using Punkte = std::vector<Gliederungspunkt>;
// 108 blanks separate a node's title from its "(#" or "(LI" tag.
const std::string kLuecke(108, ' ');

class GliederungTest : public ::testing::Test {
 protected:
  void SetUp() override { ProgrammZuruecksetzen(); }
  void TearDown() override { ProgrammZuruecksetzen(); }
  test::TempOrdner t;
  test::PlattformRahmen r;
};

// Builds n points on one level, named "Punkt 0", "Punkt 1" and so on.
Punkte Flach(int n, int ebene = 0) {
  Punkte p;
  for (int i = 0; i < n; ++i) p.push_back({ebene, "Punkt " + std::to_string(i)});
  return p;
}

TEST_F(GliederungTest, ReadsAndWritesByteForByte) {
  const std::string notiz = "Einleitung" + kLuecke + "(#12";
  const std::string quelle = "Über das Lesen" + kLuecke + "(LI204";
  const std::string datei =
      notiz + "\r\n\t" + quelle + "\r\n\t\t[=204-Lesen und Schreiben=]\r\n\tZweites\r\nSchluss\r\n";
  const GliederungGelesen g = GliederungAusText(datei);
  EXPECT_FALSE(g.fehler);
  EXPECT_EQ(g.punkte,
            (Punkte{{0, notiz}, {1, quelle}, {2, "[=204-Lesen und Schreiben=]"}, {1, "Zweites"}, {0, "Schluss"}}));
  EXPECT_EQ(GliederungText(g.punkte), datei);
}

TEST_F(GliederungTest, LevelsFollowTheLineBefore) {
  struct Fall {
    std::string text;
    Punkte punkte;
  };
  const std::vector<Fall> faelle = {
      // The first line is top-level whatever its level; blanks count like TABs.
      {"\t\tA\r\n\t\tB\r\n\t\t\tC\r\n", {{0, "A"}, {0, "B"}, {1, "C"}}},
      {"A\n B\n  C\nD\r", {{0, "A"}, {1, "B"}, {2, "C"}, {0, "D"}}},
      // Shallower: the next sibling of the ancestor at that level.
      {"A\r\n\tB\r\n\t\tC\r\n\tD\r\n", {{0, "A"}, {1, "B"}, {2, "C"}, {1, "D"}}},
      {"", {}},
  };
  for (const Fall& f : faelle) EXPECT_EQ(GliederungAusText(f.text).punkte, f.punkte) << f.text;
}

// The nodes as places in the kept text are the nodes the reader gives, error included.
TEST_F(GliederungTest, TheNodesAsPlacesInTheTextAreTheNodesRead) {
  for (const std::string text :
       {"\t\tA\r\n\t\tB\r\n\t\t\tC\r\n", "A\n B\n  C\nD\r", "A\r\n\tB\r\n\t\t\tC\r\nD\r\n", "", "\r\n\r\n\tX"}) {
    const GliederungGelesen g = GliederungAusText(text);
    const GliederungImText z = GliederungsZeilen(text);
    // GliederungsZeilen keeps the whole text and describes each line by level, start offset and
    // length.
    EXPECT_EQ(z.inhalt.text(), text);
    Punkte punkte;
    for (const Gliederungszeile& l : z.zeilen)
      punkte.push_back({l.ebene, std::string(z.inhalt.text().substr(l.anfang, l.laenge))});
    EXPECT_EQ(punkte, g.punkte) << text;
    EXPECT_EQ(z.fehler, g.fehler) << text;
    EXPECT_EQ(z.fehlerEbene, g.fehlerEbene) << text;
    EXPECT_EQ(z.fehlerZeile, g.fehlerZeile) << text;
  }
}

TEST_F(GliederungTest, AJumpOfTwoLevelsEndsTheReading) {
  // The third line goes two levels deeper than the line before, so reading stops there and keeps
  // only the points read so far.
  const GliederungGelesen g = GliederungAusText("A\r\n\tB\r\n\t\t\tC\r\nD\r\n");
  EXPECT_TRUE(g.fehler);
  EXPECT_EQ(g.fehlerEbene, 3);
  EXPECT_EQ(g.fehlerZeile, 3);
  EXPECT_EQ(g.punkte, (Punkte{{0, "A"}, {1, "B"}}));
  EXPECT_NE(GliederungLesefehlerMeldung(g).find("Zeile 3"), std::string::npos);
}

TEST_F(GliederungTest, NodeTexts) {
  // Leading TABs and blanks are cut from the title before the padding and tag are added.
  EXPECT_EQ(NotizKnotenText("\t  Titel", "7"), "Titel" + kLuecke + "(#7");
  EXPECT_EQ(QuellKnotenText("Buch", "1234567"), "Buch" + kLuecke + "(LI1234567");
  const std::string anzeige = "Meier, Hans: Ein sehr langer Titel über das Gliedern von Texten";
  // The display text is shortened, and the result keeps the "[=number-" opening and the "=]"
  // close.
  EXPECT_EQ(ZitatKnotenText("17", anzeige), "[=17-Meier, Hans: Ein sehr langer Titel über das Gliedern=]");
  EXPECT_EQ(KnotenArtVon("  [=17-x=] "), KnotenArt::Zitatmarke);
  EXPECT_EQ(KnotenArtVon("Buch" + kLuecke + "(LI5"), KnotenArt::Quelle);
  EXPECT_EQ(KnotenArtVon("Notiz" + kLuecke + "(#5"), KnotenArt::Notiz);
  EXPECT_EQ(KnotenArtVon("kaputt"), KnotenArt::Keine);
  // Every digit of a 7-digit Id.
  EXPECT_EQ(QuellIdAusKnoten("Buch" + kLuecke + "(LI1234567"), "1234567");
  // The number is taken from the tag at the end, so a "(#x)" inside the title is ignored.
  EXPECT_EQ(NotizNummerAusKnoten("Ärger (#x)" + kLuecke + "(#42 "), "42");
  EXPECT_EQ(NotizTitelAusKnoten("  Übergänge" + kLuecke + "(#42"), "Übergänge");
}

TEST_F(GliederungTest, OutlineNames) {
  // Two-character names, path separators, "..", ':', '?', TAB and the empty name are rejected.
  for (const char* gut : {"buch", "Kapitel 1", "ideen", "Über"}) EXPECT_TRUE(GliederungsnameGueltig(gut)) << gut;
  for (const char* schlecht : {"ab", "../x", "..", "a/b/c", "a\\bc", "wa:s", "fr?ge", "a\tb", ""})
    EXPECT_FALSE(GliederungsnameGueltig(schlecht)) << schlecht;
  for (const char* datei : {"ideen.tree", "ab.tree", "x.tree", "buch.tree", "notiz.dat"})
    DateiSchreiben(t.pfad(datei), "");
  // Only .tree files are listed, sorted, and names that fail the check, here "ab" and "x", are
  // left out.
  EXPECT_EQ(GliederungsNamen(t.ordner), (std::vector<std::string>{"ab", "buch", "ideen"}));
}

TEST_F(GliederungTest, GuardCountsAgainstAnUnknownFile) {
  const std::string pfad = t.pfad("x.tree");
  DateiSchreiben(pfad, GliederungText(Flach(60)));
  // The file was not loaded by the program, so a save is refused when the count would fall by 50
  // or more: from 60 to 11 is written, from 60 to 10 is refused.
  EXPECT_EQ(GliederungSpeichern(pfad, Flach(11)), GliederungGespeichert::Geschrieben);  // 49 apart
  DateiSchreiben(pfad, GliederungText(Flach(60)));
  // The reset forgets the earlier save, so the rewritten file counts as unknown again.
  ProgrammZuruecksetzen();
  EXPECT_EQ(GliederungSpeichern(pfad, Flach(10)), GliederungGespeichert::Verweigert);  // 50 apart
  EXPECT_EQ(GliederungAusText(*DateiLesen(pfad)).punkte.size(), 60u);
  // Saving an empty outline to a new path writes an empty file.
  EXPECT_EQ(GliederungSpeichern(t.pfad("neu.tree"), {}), GliederungGespeichert::Geschrieben);
  EXPECT_EQ(*DateiLesen(t.pfad("neu.tree")), "");
}

TEST_F(GliederungTest, ASubtreeOfSixtyTakenOutIsSaved) {
  const std::string pfad = t.pfad("ideen.tree");
  Punkte p = {{0, "Kopf"}};
  for (const Gliederungspunkt& k : Flach(60, 1)) p.push_back(k);
  p.push_back({0, "Rest"});
  DateiSchreiben(pfad, GliederungText(p));
  ASSERT_EQ(GliederungLaden(pfad).punkte.size(), 62u);
  const Punkte danach = {{0, "Rest"}};
  // The 62 points were loaded from this file, so dropping 61 of them is allowed.
  EXPECT_EQ(GliederungSpeichern(pfad, danach), GliederungGespeichert::Geschrieben);
  ProgrammZuruecksetzen();  // a new start
  EXPECT_EQ(GliederungLaden(pfad).punkte, danach);
  // A file changed from outside since is still guarded.
  DateiSchreiben(pfad, GliederungText(Flach(70)));
  // The file was changed from outside after the save, so the guard applies again: from 70 to 1 is
  // refused.
  EXPECT_EQ(GliederungSpeichern(pfad, danach), GliederungGespeichert::Verweigert);
}

TEST_F(GliederungTest, AFileReadShortIsOverwrittenOnlyAfterYes) {
  const std::string pfad = t.pfad("ideen.tree");
  const std::string kaputt = "A\r\n\t\t\tB\r\n" + GliederungText(Flach(80));
  DateiSchreiben(pfad, kaputt);
  EXPECT_TRUE(GliederungLaden(pfad).fehler);
  // Because the file was read with an error, the save asks first; queued answers reply, and "No"
  // leaves the file as it was.
  r.p.antworten.push_back(Ergebnis::Nein);
  EXPECT_EQ(GliederungSpeichern(pfad, {{0, "A"}}), GliederungGespeichert::Abgelehnt);
  EXPECT_EQ(*DateiLesen(pfad), kaputt);
  r.p.antworten.push_back(Ergebnis::Ja);
  EXPECT_EQ(GliederungSpeichern(pfad, {{0, "A"}}), GliederungGespeichert::Geschrieben);
  EXPECT_EQ(*DateiLesen(pfad), "A\r\n");
}

TEST_F(GliederungTest, AFailedWriteIsTriedOnceMore) {
  const std::string pfad = t.pfad("ideen.tree");
  int versuche = 0;
  SchreibFehlerSimulieren = [&](const std::string&) { return ++versuche == 1; };
  // The first write fails and the second succeeds.
  EXPECT_EQ(GliederungSpeichern(pfad, {{0, "A"}}), GliederungGespeichert::Geschrieben);
  EXPECT_EQ(versuche, 2);
  SchreibFehlerSimulieren = [](const std::string&) { return true; };
  // When every write fails, the save throws Fehler and the earlier file content stays.
  EXPECT_THROW(GliederungSpeichern(pfad, {{0, "B"}}), Fehler);
  EXPECT_EQ(*DateiLesen(pfad), "A\r\n");
}

}  // namespace
}  // namespace zt
