/*
 * Tests the backlink search and the layout of the backlink panel. RueckverweiseNotiz and
 * RueckverweiseQuelle scan note texts and source remarks for references to one record. They fill
 * Rueckverweistabelle, a one-based table of at most RueckverweisPlaetze entries: notes first, then
 * sources, each in row order. RueckverweiseAnordnen then sorts the entries by label and spreads
 * them over three trees for a given width and scale. The helpers write raw table columns, and
 * ziele reads the targets back up to the first empty one.
 */
#include "store/Rueckverweise.h"

#include <gtest/gtest.h>

#include "store/Tabellen.h"
#include "store/Zuruecksetzen.h"

namespace zt {
namespace {

class Rueckverweise : public ::testing::Test {
 protected:
  void SetUp() override {
    ProgrammZuruecksetzen();
    TabellenEinrichten(300);
  }
  void TearDown() override { ProgrammZuruecksetzen(); }
  // Sets only number, title and text, without building a search text; the backlink scan reads the
  // text column itself.
  void notiz(int z, const std::string& nr, const std::string& titel, const std::string& text) {
    Notizen(z, notiz::nummer) = nr;
    Notizen(z, notiz::titel) = titel;
    Notizen(z, notiz::inhalt) = text;
  }
  void quelle(int z, const std::string& id, const std::string& anm) {
    Literatur(z, lit::Id) = id;
    Literatur(z, lit::Erstautor) = "Kestrand";
    Literatur(z, lit::Jahr) = "1970";
    Literatur(z, lit::Titel) = "Titel " + id;
    Literatur(z, lit::Anmerkung) = anm;
  }
  std::vector<std::string> ziele() {
    std::vector<std::string> v;
    // Stops at the first empty target, so a partly filled table gives just its filled entries.
    for (int i = 1; i <= RueckverweisPlaetze && !Rueckverweistabelle[i].ziel.empty(); ++i)
      v.push_back(Rueckverweistabelle[i].ziel);
    return v;
  }
  // l entries with the given labels' targets.
  void eintraege(const std::vector<std::string>& labels) {
    RueckverweiseLeeren();
    for (std::size_t i = 0; i < labels.size(); ++i)
      Rueckverweistabelle[i + 1].ziel = "note://" + std::to_string(i) + " " + labels[i];
  }
};

TEST_F(Rueckverweise, NoteTargetsNotesFirstThenSources) {
  notiz(51, "12", "Ziel", "selbst");
  // A note counts only when the number is followed by an underscore or a hyphen. In the rows
  // below, 123 is another note, and a blank after 12 is not enough.
  notiz(52, "20", "Unterstrich", "siehe note://12_Ziel");
  notiz(53, "21", "Strich", "note://12-x");
  notiz(54, "22", "Laenger", "nur note://123_Andere");
  notiz(55, "23", "Ohne", "note://12 ohne Zeichen");
  // Sources follow another rule: this remark is expected to list source 5 although 123 follows, so
  // for sources the number need not end there.
  quelle(3, "5", "note://123_Andere");
  quelle(4, "6", "nichts");
  // Expected order: matching notes by row, then matching sources.
  RueckverweiseNotiz("12");
  EXPECT_EQ(ziele(),
            (std::vector<std::string>{"note://20 Unterstrich", "note://21 Strich", "ref://5 Kestrand (1970) Titel 5"}));
}

TEST_F(Rueckverweise, SourceTargetsNeedTheLinkAndTheIdWithAnEnd) {
  quelle(1, "77", "");
  // A marker of the form [=77#...=] counts as a reference to source 77, as does the ref link.
  notiz(51, "1", "Marke", "[=77#12-Kestrand (1970)=]");
  notiz(52, "2", "Link", "ref://77_Kestrand_(1970)_Title");
  // 770 is a longer id, and the bare 77 and 77_ without the link prefix are no reference.
  notiz(53, "3", "Lang", "ref://770 und sonst nichts");
  notiz(54, "4", "Ohne Link", "77 mal 77_");
  // Source 8 is listed although a blank follows the id in its remark.
  quelle(2, "8", "ref://77 gelesen");
  RueckverweiseQuelle("77");
  EXPECT_EQ(ziele(), (std::vector<std::string>{"note://1 Marke", "note://2 Link", "ref://8 Kestrand (1970) Titel 8"}));
  // An empty id leaves the table with no entry.
  RueckverweiseQuelle("");
  EXPECT_TRUE(ziele().empty());
}

TEST_F(Rueckverweise, NeverMoreThanHundredEntries) {
  // 150 notes in rows 51 to 200, each numbered by its row and linking to 7.
  for (int z = 51; z < 51 + 150; ++z) notiz(z, std::to_string(z), "N", "note://7_x");
  RueckverweiseNotiz("7");
  EXPECT_EQ(ziele().size(), 100u);
  // The hundredth entry is row 51 + 99 = 150; the later rows are dropped.
  EXPECT_EQ(Rueckverweistabelle[100].ziel, "note://150 N");
}

// In a large collection the rows are searched in blocks at once: the entries still come in row
// order, notes before sources, and end at a hundred, wherever the matches lie.
TEST_F(Rueckverweise, LargeTablesGiveTheEntriesInRowOrder) {
  TabellenEinrichten(60000);
  // Each step spaces the linking rows differently, so the matches fall within or across the blocks
  // searched at once.
  for (const int schritt : {997, 211, 40000}) {
    for (int z = 1; z <= Kapazitaet; ++z) {
      // Clears what the previous step wrote, so each round sees only its own links.
      Notizen(z, notiz::inhalt).clear();
      Literatur(z, lit::Anmerkung).clear();
    }
    std::vector<std::string> erwartet;
    for (int z = 3; z <= Kapazitaet; z += schritt) {
      notiz(z, std::to_string(z), "N", "note://7-x");
      notiz(z + 1, std::to_string(z + 1), "N", "note://70 note://7x");  // no link to 7
      // The expectation mirrors the rule: notes are counted first, and sources only fill what the
      // notes leave of the hundred.
      if (erwartet.size() < 100) erwartet.push_back("note://" + std::to_string(z) + " N");
    }
    for (int z = 5; z <= Kapazitaet; z += schritt) {
      quelle(z, std::to_string(z), "siehe note://7");
      if (erwartet.size() < 100)
        erwartet.push_back("ref://" + std::to_string(z) + " Kestrand (1970) Titel " + std::to_string(z));
    }
    RueckverweiseNotiz("7");
    EXPECT_EQ(ziele(), erwartet) << schritt;
  }
}

// One layout case: l entries at width breite must give these node counts and this panel height.
struct LayoutFall {
  int l, breite;
  std::vector<std::size_t> knoten;  // nodes in the three trees
  int hoehe;
};

TEST_F(Rueckverweise, LayoutColumnsAndHeights) {
  // s = 0.96: threshold Trunc(600 × 0.96) = 576.
  const std::vector<LayoutFall> faelle = {
      {0, 800, {0, 0, 0}, 1},   {1, 800, {2, 0, 0}, 76},  {2, 800, {2, 0, 0}, 76},
      {7, 800, {3, 3, 1}, 107}, {7, 500, {4, 3, 0}, 107}, {30, 800, {11, 11, 8}, 200},
  };
  // Width 800 lies above the 576 threshold and spreads seven entries over three trees (3, 3, 1),
  // while width 500 lies below it and uses two (4, 3, 0). No entries still give a height of 1 and
  // no strip.
  for (const auto& f : faelle) {
    std::vector<std::string> labels;
    // Labels of equal length, already in sort order, so only the count varies.
    for (int i = 0; i < f.l; ++i) labels.push_back("Label" + std::to_string(100 + i));
    eintraege(labels);
    RueckverweisLayout e = RueckverweiseAnordnen(f.breite, 0.96);
    EXPECT_EQ(e.anzahl, f.l);
    EXPECT_EQ(e.baeume[0].size(), f.knoten[0]) << f.l << " " << f.breite;
    EXPECT_EQ(e.baeume[1].size(), f.knoten[1]) << f.l << " " << f.breite;
    EXPECT_EQ(e.baeume[2].size(), f.knoten[2]) << f.l << " " << f.breite;
    EXPECT_EQ(e.panelHoehe, f.hoehe) << f.l;
    // The strip is drawn only when there is at least one entry.
    EXPECT_EQ(e.leisteGezeichnet, f.l > 0);
  }
}

TEST_F(Rueckverweise, OneBacklinkAndAnEmptyNode) {
  eintraege({"Einzige Notiz"});
  RueckverweisLayout e = RueckverweiseAnordnen(800, 0.96);
  // A single label is paired with an empty node, which is why one entry gives two nodes in the
  // cases above.
  EXPECT_EQ(e.baeume[0], (std::vector<std::string>{"Einzige Notiz", ""}));
  EXPECT_EQ(e.breiten[0], 750);
}

TEST_F(Rueckverweise, LabelsSortedCaseInsensitiveAndCut) {
  // Labels sort without regard to case: alpha, Beta, Zeta.
  eintraege({"Zeta", "alpha", "Beta"});
  RueckverweisLayout e = RueckverweiseAnordnen(800, 0.96);
  // Targets move with their labels.
  EXPECT_EQ(Rueckverweistabelle[1].label, "alpha");
  // alpha was given second, so its target carries 1, and it now sits in slot 1 with its label.
  EXPECT_EQ(Rueckverweistabelle[1].ziel, "note://1 alpha");
  EXPECT_EQ(Rueckverweistabelle[3].label, "Zeta");
  EXPECT_EQ(e.baeume[0], (std::vector<std::string>{"alpha", "Beta"}));
  // Three entries fill two trees of two, the last padded by an empty node.
  EXPECT_EQ(e.baeume[1], (std::vector<std::string>{"Zeta", ""}));
  // m = 2, t = Trunc(7 × 0.96) = 6, n = Trunc(300 / 12) = 25; widths with t = Trunc(6 × 0.96) = 5.
  eintraege({std::string(40, 'x'), "a", "b"});
  e = RueckverweiseAnordnen(300, 0.96);
  // The 40-character label is cut to 22 characters plus three dots, 25 in all, which equals n. It
  // sorts after a and b, so it ends in slot 3.
  EXPECT_EQ(Rueckverweistabelle[3].label, std::string(22, 'x') + "...");
  EXPECT_EQ(e.breiten[0], 30);   // "a" and "b": 1 + 5 characters of 5 pixels
  EXPECT_EQ(e.breiten[1], 150);  // 25 + 5 characters reach W = 150
}

}  // namespace
}  // namespace zt
