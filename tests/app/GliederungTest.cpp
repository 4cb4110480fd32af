// The outline page on a real program folder, offscreen: loading, switching and creating
// outlines, the arrow moves, the drops, taking out and opening the record behind a node.
#include <QListWidget>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>

#include "app/Drucken.h"
#include "app/Gliederungsmodell.h"
#include "app/Oeffnen.h"
#include "platform/qt/QtPlattform.h"
#include "store/Ergebnistabelle.h"
#include "store/Gliederung.h"
#include "store/Texte.h"
#include "tests/app/SeitenFormular.h"
#include "tests/app/StartHilfe.h"

namespace zt::test {
namespace {

const std::string kLuecke(108, ' ');

class Gliederungsseite : public Programmordner {
 protected:
  TFenster& Start(const std::string& baum = {}) {
    Datenbanken(3, 3);
    if (!baum.empty()) schreiben("ideen.tree", baum);
    return Starten();
  }
  // The tree as file text, the depth of every node shown by its TABs.
  std::string Baum(TFenster& f) {
    return GliederungText(GliederungsKnotenLesen(Formular(f.ui.SeiteGliederung).Gliederung));
  }
  QModelIndex Knoten(TFenster& f, const std::string& text) {
    const QAbstractItemModel* m = Formular(f.ui.SeiteGliederung).Gliederung->model();
    const QModelIndexList gefunden =
        m->match(m->index(0, 0), Qt::DisplayRole, Q(text), 1, Qt::MatchExactly | Qt::MatchRecursive);
    return gefunden.isEmpty() ? QModelIndex() : gefunden.front();
  }
  bool Offen(TFenster& f, const QModelIndex& k) { return Formular(f.ui.SeiteGliederung).Gliederung->isExpanded(k); }
  void Waehlen(TFenster& f, const std::string& text) {
    Formular(f.ui.SeiteGliederung).Gliederung->setCurrentIndex(Knoten(f, text));
  }
  // The result row whose display text is `anzeige` (the first empty row for "").
  static int Ergebniszeile(const std::string& anzeige) {
    for (int i = 0; i < Ergebnistabelle.zeilenzahl(); ++i)
      if (Ergebnistabelle.zelle(i, erg::Anzeige) == anzeige &&
          (!anzeige.empty() || Ergebnistabelle.zelle(i, erg::Art).empty()))
        return i;
    return -1;
  }
};

const std::string kBaum = "A\r\n\tA1\r\n\tA2\r\n\t\tA21\r\nB\r\n\tB1\r\nC\r\n";

TEST_F(Gliederungsseite, StartUpLoadsTheCurrentOutline) {
  schreiben("ab.tree", "");
  schreiben("x.tree", "");
  TFenster& f = Start(kBaum);
  EXPECT_EQ(Baum(f), kBaum);
  EXPECT_EQ(Formular(f.ui.SeiteGliederung).PanelCombobox1->text(), "ideen");
  ASSERT_EQ(Formular(f.ui.SeiteGliederung).ListeGliederungen->count(), 3);
  EXPECT_EQ(Formular(f.ui.SeiteGliederung).ListeGliederungen->item(0)->text(), "<neue Gliederung>");
  EXPECT_EQ(Formular(f.ui.SeiteGliederung).ListeGliederungen->item(1)->text(), "ab");
  EXPECT_TRUE(Formular(f.ui.SeiteGliederung).ListeGliederungen->isHidden());
  EXPECT_TRUE(Offen(f, Knoten(f, "A2")));
  EXPECT_TRUE(Formular(f.ui.SeiteGliederung).ButtonGliederungLevelAll->font().bold());
}

TEST_F(Gliederungsseite, ExpansionRuleAndLevels) {
  std::string gross;
  for (int i = 0; i < 7; ++i) gross += "K" + std::to_string(i) + "\r\n\tL\r\n\t\tM\r\n";  // 21 nodes
  TFenster& f = Start(gross);
  EXPECT_FALSE(Offen(f, Knoten(f, "K0")));
  EXPECT_TRUE(Formular(f.ui.SeiteGliederung).ButtonGliederungLevel1->font().bold());
  f.ui.SeiteGliederung->ButtonGliederungLevel2Click();
  EXPECT_TRUE(Offen(f, Knoten(f, "K0")));
  EXPECT_FALSE(Offen(f, Formular(f.ui.SeiteGliederung).Gliederung->model()->index(0, 0, Knoten(f, "K0"))));
  EXPECT_FALSE(Formular(f.ui.SeiteGliederung).ButtonGliederungLevel1->font().bold());
}

// The outline built the plain way, node by node into a tree of its own with the levels set node
// by node: the file cut line by line, each line's leading TABs and blanks counted, each node hung
// under the nearest line above with fewer of them, and a line two levels deeper than the one
// before ending it. The reference that the load in one piece must match.
void AufEbeneAlt(QTreeWidgetItem* k, int tiefe, int ebene) {
  k->setExpanded(tiefe < ebene);
  for (int i = 0; i < k->childCount(); ++i) AufEbeneAlt(k->child(i), tiefe + 1, ebene);
}
void EbenenAlt(QTreeWidget& baum, int ebene) {
  if (ebene < 0)
    baum.expandAll();
  else
    for (int i = 0; i < baum.topLevelItemCount(); ++i) AufEbeneAlt(baum.topLevelItem(i), 0, ebene);
}
void FuellenAlt(QTreeWidget& baum, const std::string& datei) {
  std::vector<std::pair<std::size_t, QTreeWidgetItem*>> pfad;  // the line levels and nodes above
  std::size_t vorige = 0, knoten = 0;
  for (std::size_t i = 0; i < datei.size();) {
    std::size_t e = i;
    while (e < datei.size() && datei[e] != '\r' && datei[e] != '\n') ++e;
    const std::string zeile = datei.substr(i, e - i);
    i = e + (datei.compare(e, 2, "\r\n") == 0 ? 2 : 1);
    std::size_t ebene = 0;
    while (ebene < zeile.size() && (zeile[ebene] == '\t' || zeile[ebene] == ' ')) ++ebene;
    if (!pfad.empty() && ebene >= vorige + 2) break;
    while (!pfad.empty() && pfad.back().first >= ebene) pfad.pop_back();
    auto* k = new QTreeWidgetItem;
    k->setText(0, Q(zeile.substr(ebene)));
    if (pfad.empty())
      baum.addTopLevelItem(k);
    else
      pfad.back().second->addChild(k);
    pfad.emplace_back(ebene, k);
    vorige = ebene;
    ++knoten;
  }
  EbenenAlt(baum, knoten <= 20 ? -1 : 0);
}
// Every node in tree order: its depth, its text and whether it is expanded.
void Zustand(const QTreeView& baum, const QModelIndex& eltern, int tiefe, std::string& aus) {
  for (int i = 0; i < baum.model()->rowCount(eltern); ++i) {
    const QModelIndex k = baum.model()->index(i, 0, eltern);
    aus += std::to_string(tiefe) + (baum.isExpanded(k) ? "+" : "-") + S(k.data().toString()) + "\n";
    Zustand(baum, k, tiefe + 1, aus);
  }
}
std::string Zustand(const QTreeView& baum) {
  std::string aus;
  Zustand(baum, QModelIndex(), 0, aus);
  return aus;
}

// An outline of `zeilen` lines of wide and deep parts, jumping back over several levels, with
// empty lines, lines of blanks, umlauts, every kind of line end and a last line without one.
std::string Zufallsgliederung(int zeilen, unsigned zufall) {
  const char* const enden[] = {"\r\n", "\r\n", "\n", "\r"};
  const std::string texte[] = {"Punkt ", "", "Größe ä ö ü ß € ", "mit\tTAB ", "[=12-Zitat=] "};
  std::string aus;
  for (int i = 0, ebene = 0; i < zeilen; ++i) {
    zufall = zufall * 1103515245u + 12345u;
    const unsigned wurf = zufall >> 16;
    // Some levels are blanks.
    for (int e = 0; e < ebene; ++e) aus += (wurf >> (8 + e % 8)) % 5 == 0 ? ' ' : '\t';
    const std::string& text = texte[wurf % 5];
    aus += text + (text.empty() ? "" : std::to_string(i));
    if (i + 1 < zeilen) aus += enden[(wurf >> 3) % 4];
    const unsigned schritt = (wurf >> 5) % 7;
    ebene = schritt < 3 ? ebene + 1 : schritt < 5 ? ebene : schritt == 5 ? 0 : std::max(0, ebene - 2);
  }
  return aus;
}

TEST_F(Gliederungsseite, LoadAndLevelsGiveTheTreeOfTheNodeByNodeBuild) {
  struct Fall {
    std::string text;
    bool sprung;  // ends with a line two levels too deep, and what follows is not read
  };
  const std::string mittel = Zufallsgliederung(3000, 12345);
  const Fall faelle[] = {
      {kBaum, false},
      {Zufallsgliederung(12, 7), false},
      {mittel, false},
      {mittel + "\r\nX\r\n\t\tzu tief\r\nDanach\r\n", true},
      {"\t\tA\n\n\t\n\tB\r\r\n Ü\r\t\tC", false},
  };
  for (const Fall& fall : faelle) {
    TFenster& f = Start(fall.text);
    QTreeWidget alt;
    FuellenAlt(alt, fall.text);
    ASSERT_EQ(Zustand(*Formular(f.ui.SeiteGliederung).Gliederung), Zustand(alt));
    EXPECT_EQ(p.fehler.size(), fall.sprung ? 1u : 0u) << (p.fehler.empty() ? "" : p.fehler[0]);
    const std::pair<QToolButton*, int> knoepfe[] = {{Formular(f.ui.SeiteGliederung).ButtonGliederungLevel2, 1},
                                                    {Formular(f.ui.SeiteGliederung).ButtonGliederungLevel3, 2},
                                                    {Formular(f.ui.SeiteGliederung).ButtonGliederungLevel1, 0},
                                                    {Formular(f.ui.SeiteGliederung).ButtonGliederungLevelAll, -1},
                                                    {Formular(f.ui.SeiteGliederung).ButtonGliederungLevel3, 2}};
    for (const auto& [knopf, ebene] : knoepfe) {
      knopf->click();
      EbenenAlt(alt, ebene);
      EXPECT_EQ(Zustand(*Formular(f.ui.SeiteGliederung).Gliederung), Zustand(alt)) << ebene;
    }
    fenster.reset();
    ProgrammZuruecksetzen();
    p.fehler.clear();
  }
}

TEST_F(Gliederungsseite, ArrowMoves) {
  struct Fall {
    const char* knoten;
    void (GliederungsSeite::*zug)();
    std::string danach;
  };
  const std::vector<Fall> faelle = {
      {"A2", &GliederungsSeite::ImageNachObenClick, "A\r\n\tA2\r\n\t\tA21\r\n\tA1\r\nB\r\n\tB1\r\nC\r\n"},
      // The first child up: the last child of the node just before its parent in tree order.
      {"B1", &GliederungsSeite::ImageNachObenClick, "A\r\n\tA1\r\n\tA2\r\n\t\tA21\r\n\t\t\tB1\r\nB\r\nC\r\n"},
      {"A1", &GliederungsSeite::ImageNachUntenClick, "A\r\n\tA2\r\n\t\tA21\r\n\tA1\r\nB\r\n\tB1\r\nC\r\n"},
      // The last child down: the last child of its parent's next sibling.
      {"A2", &GliederungsSeite::ImageNachUntenClick, "A\r\n\tA1\r\nB\r\n\tB1\r\n\tA2\r\n\t\tA21\r\nC\r\n"},
      {"C", &GliederungsSeite::ImageNachUntenClick, kBaum},
      {"A", &GliederungsSeite::ImageNachObenClick, kBaum},
      // Left: with children just before the parent, without as the last of the parent's level.
      {"A2", &GliederungsSeite::ImageNachLinksClick, "A2\r\n\tA21\r\nA\r\n\tA1\r\nB\r\n\tB1\r\nC\r\n"},
      {"A1", &GliederungsSeite::ImageNachLinksClick, "A\r\n\tA2\r\n\t\tA21\r\nB\r\n\tB1\r\nC\r\nA1\r\n"},
      {"B", &GliederungsSeite::ImageNachLinksClick, kBaum},
      // Right: the last child of the next sibling.
      {"A", &GliederungsSeite::ImageNachRechtsClick, "B\r\n\tB1\r\n\tA\r\n\t\tA1\r\n\t\tA2\r\n\t\t\tA21\r\nC\r\n"},
      {"C", &GliederungsSeite::ImageNachRechtsClick, kBaum},
  };
  for (const Fall& fall : faelle) {
    TFenster& f = Start(kBaum);
    Waehlen(f, fall.knoten);
    (f.ui.SeiteGliederung->*fall.zug)();
    EXPECT_EQ(Baum(f), fall.danach) << fall.knoten;
    EXPECT_EQ(lesen("ideen.tree"), fall.danach) << fall.knoten;
    EXPECT_EQ(S(Formular(f.ui.SeiteGliederung).Gliederung->currentIndex().data().toString()), fall.knoten);
    fenster.reset();
    Fenster = nullptr;
    ProgrammZuruecksetzen();
  }
}

// A moved node takes its subtree and its expansion along and stays the current node.
TEST_F(Gliederungsseite, AMovedNodeKeepsItsSubtreeAndItsExpansion) {
  TFenster& f = Start(kBaum);
  QTreeView* baum = Formular(f.ui.SeiteGliederung).Gliederung;
  baum->collapse(Knoten(f, "B"));
  Waehlen(f, "A");
  f.ui.SeiteGliederung->ImageNachUntenClick();
  EXPECT_EQ(lesen("ideen.tree"), "B\r\n\tB1\r\nA\r\n\tA1\r\n\tA2\r\n\t\tA21\r\nC\r\n");
  EXPECT_TRUE(Offen(f, Knoten(f, "A")));
  EXPECT_TRUE(Offen(f, Knoten(f, "A2")));
  EXPECT_FALSE(Offen(f, Knoten(f, "B")));
  EXPECT_EQ(baum->currentIndex(), Knoten(f, "A"));
  EXPECT_TRUE(f.ui.SeiteGliederung->GliederungKnotenAblegen(Knoten(f, "B"), Knoten(f, "A21")));
  EXPECT_EQ(lesen("ideen.tree"), "A\r\n\tA1\r\n\tA2\r\n\t\tB\r\n\t\t\tB1\r\n\t\tA21\r\nC\r\n");
  EXPECT_FALSE(Offen(f, Knoten(f, "B")));
  EXPECT_EQ(baum->currentIndex(), Knoten(f, "B"));
  EXPECT_EQ(baum->model()->rowCount(Knoten(f, "B")), 1);
}

// Many moves: the lists of children left behind are packed again, and the tree stays as moved.
TEST_F(Gliederungsseite, ManyMovesKeepTheTree) {
  TFenster& f = Start(kBaum);
  auto* m = qobject_cast<Gliederungsmodell*>(Formular(f.ui.SeiteGliederung).Gliederung->model());
  ASSERT_NE(m, nullptr);
  for (int i = 0; i < 2000; ++i) m->Versetzen(Knoten(f, "C"), i % 2 ? QModelIndex() : Knoten(f, "A2"), i % 2 ? 2 : 0);
  EXPECT_EQ(GliederungText(m->Punkte()), kBaum);
  m->Versetzen(Knoten(f, "C"), Knoten(f, "A2"), 1);
  EXPECT_EQ(GliederungText(m->Punkte()), "A\r\n\tA1\r\n\tA2\r\n\t\tA21\r\n\t\tC\r\nB\r\n\tB1\r\n");
  EXPECT_EQ(m->Knotenzahl(), 7u);
}

TEST_F(Gliederungsseite, DropsMoveNodesButNeverIntoTheirOwnSubtree) {
  TFenster& f = Start(kBaum);
  EXPECT_FALSE(f.ui.SeiteGliederung->GliederungKnotenAblegen(Knoten(f, "A"), Knoten(f, "A21")));
  EXPECT_FALSE(f.ui.SeiteGliederung->GliederungKnotenAblegen(Knoten(f, "A"), Knoten(f, "A")));
  EXPECT_FALSE(f.ui.SeiteGliederung->GliederungKnotenAblegen(Knoten(f, "A"), QModelIndex()));
  EXPECT_EQ(lesen("ideen.tree"), kBaum);
  EXPECT_TRUE(f.ui.SeiteGliederung->GliederungKnotenAblegen(Knoten(f, "C"), Knoten(f, "A1")));
  const std::string danach = "A\r\n\tC\r\n\tA1\r\n\tA2\r\n\t\tA21\r\nB\r\n\tB1\r\n";
  EXPECT_EQ(lesen("ideen.tree"), danach);
  // A list row's record goes under the node it is dropped on: the dragged row's record, whatever
  // record the editor shows; a row of no record adds nothing.
  NotizOeffnen("Notiz 1");
  f.ui.Registerkarten->setCurrentWidget(f.ui.OptionenSeite);
  EXPECT_TRUE(f.ui.SeiteGliederung->GliederungDatensatzAblegen(Knoten(f, "B1"), Ergebniszeile("Notiz 2")));
  const std::string mitNotiz = danach + "\t\tNotiz 2" + kLuecke + "(#2\r\n";
  EXPECT_EQ(lesen("ideen.tree"), mitNotiz);
  EXPECT_EQ(f.ui.Registerkarten->currentWidget(), f.ui.IdeenSeite);
  EXPECT_TRUE(f.ui.SeiteGliederung->GliederungDatensatzAblegen(Knoten(f, "C"), Ergebniszeile("Autor (2001) Quelle 2")));
  EXPECT_TRUE(Enthaelt(lesen("ideen.tree"), "\t\tAutor (2001) Quelle 2" + kLuecke + "(LI2\r\n"));
  const std::string vorher = lesen("ideen.tree");
  EXPECT_FALSE(f.ui.SeiteGliederung->GliederungDatensatzAblegen(Knoten(f, "C"), Ergebniszeile("")));
  EXPECT_EQ(lesen("ideen.tree"), vorher);
}

TEST_F(Gliederungsseite, TakingOutSavesOnlyWhileMoreThanOneNodeRemains) {
  TFenster& f = Start("A\r\n\tA1\r\nB\r\n");
  Waehlen(f, "A1");
  f.ui.SeiteGliederung->LabelHerausnehmenClick();
  EXPECT_EQ(lesen("ideen.tree"), "A\r\nB\r\n");
  Waehlen(f, "A");
  f.ui.SeiteGliederung->LabelHerausnehmenClick();
  EXPECT_EQ(Baum(f), "B\r\n");
  EXPECT_EQ(lesen("ideen.tree"), "A\r\nB\r\n");
}

TEST_F(Gliederungsseite, ASixtyNodeSubtreeTakenOutStaysOutAfterANewStart) {
  std::string baum = "Kopf\r\n";
  for (int i = 0; i < 60; ++i) baum += "\tP" + std::to_string(i) + "\r\n";
  baum += "Rest\r\nEnde\r\n";
  TFenster& f = Start(baum);
  Waehlen(f, "Kopf");
  f.ui.SeiteGliederung->LabelHerausnehmenClick();
  EXPECT_EQ(lesen("ideen.tree"), "Rest\r\nEnde\r\n");
  fenster.reset();
  Fenster = nullptr;
  ProgrammZuruecksetzen();
  TFenster& g = Starten();
  EXPECT_EQ(Baum(g), "Rest\r\nEnde\r\n");
}

TEST_F(Gliederungsseite, SwitchingAndCreatingOutlines) {
  schreiben("buch.tree", "Buch\r\n");
  TFenster& f = Start(kBaum);
  f.ui.SeiteGliederung->IconCombobox1Click();
  EXPECT_FALSE(Formular(f.ui.SeiteGliederung).ListeGliederungen->isHidden());
  Formular(f.ui.SeiteGliederung).ListeGliederungen->setCurrentRow(1);
  f.ui.SeiteGliederung->ListeGliederungenClick();
  EXPECT_EQ(Baum(f), "Buch\r\n");
  EXPECT_EQ(AktGliederungsdatei, "buch.tree");
  EXPECT_EQ(EinstellungLesen("gliederungsdatei", ""), "buch.tree");
  EXPECT_EQ(Formular(f.ui.SeiteGliederung).PanelCombobox1->text(), "buch");
  EXPECT_TRUE(Formular(f.ui.SeiteGliederung).ListeGliederungen->isHidden());
  // Too short, and not a file name: nothing changes.
  for (const char* name : {"ab", "../x"}) {
    p.eingaben.push_back(name);
    Formular(f.ui.SeiteGliederung).ListeGliederungen->setCurrentRow(0);
    f.ui.SeiteGliederung->ListeGliederungenClick();
    EXPECT_EQ(AktGliederungsdatei, "buch.tree") << name;
  }
  EXPECT_EQ(p.meldungen.size(), 1u);
  EXPECT_FALSE(DateiExistiert(t.ordner + "/../x.tree"));
  p.eingaben.push_back("kapitel");
  Formular(f.ui.SeiteGliederung).ListeGliederungen->setCurrentRow(0);
  f.ui.SeiteGliederung->ListeGliederungenClick();
  EXPECT_EQ(AktGliederungsdatei, "kapitel.tree");
  EXPECT_EQ(lesen("kapitel.tree"), "");
  EXPECT_EQ(Formular(f.ui.SeiteGliederung).Gliederung->model()->rowCount(), 0);
  EXPECT_EQ(Formular(f.ui.SeiteGliederung).PanelCombobox1->text(), "kapitel");
  EXPECT_EQ(Formular(f.ui.SeiteGliederung).ListeGliederungen->count(), 4);
}

// The outline named in the settings passes the dialog's checks too: a database, a template, the
// settings, a file outside the data folder and a link to any of them are never read as an
// outline nor written by a move; the standard outline takes their place.
TEST_F(Gliederungsseite, TheOutlineNamedInTheSettingsIsCheckedLikeANewName) {
  namespace fs = std::filesystem;
  const std::string draussen = t.ordner + "/../" + fs::path(t.ordner).filename().string() + "-draussen.tree";
  for (const std::string& name :
       {std::string("ideen.xml"), std::string("i.xml"), std::string("literatur.xml"),
        std::string("../") + fs::path(draussen).filename().string(), std::string("verweis.tree"),
        std::string("ordner.tree"), std::string("/etc/x.tree")}) {
    SCOPED_TRACE(name);
    Datenbanken(3, 3);
    schreiben("ideen.tree", kBaum);
    DateiSchreiben(draussen, "Draussen\r\n\tTief\r\n");
    fs::remove(pfad("verweis.tree"));
    fs::create_symlink("ideen.xml", pfad("verweis.tree"));
    fs::create_directories(pfad("ordner.tree"));
    schreiben(einstellungsdatei(), "[Files]\r\ngliederungsdatei=\"" + name + "\"\r\n");
    std::map<std::string, std::string> vorher = alleDateien();
    vorher["draussen"] = *DateiLesen(draussen);
    TFenster& f = Starten();
    EXPECT_EQ(AktGliederungsdatei, "ideen.tree");
    EXPECT_EQ(Baum(f), kBaum);
    ASSERT_FALSE(p.meldungen.empty());
    EXPECT_EQ(p.meldungen.front(), "Dieser Name kann keine Gliederungsdatei werden: " + name);
    Waehlen(f, "B");
    f.ui.SeiteGliederung->ImageNachObenClick();
    EXPECT_EQ(lesen("ideen.tree"), "B\r\n\tB1\r\nA\r\n\tA1\r\n\tA2\r\n\t\tA21\r\nC\r\n");
    for (const char* datei : {"ideen.xml", "literatur.xml", "i.xml"}) EXPECT_EQ(lesen(datei), vorher[datei]) << datei;
    EXPECT_EQ(*DateiLesen(draussen), vorher["draussen"]);
    // Even when the current outline is swapped for a link while it is shown, no save follows it.
    AktGliederungsdatei = "verweis.tree";
    f.ui.SeiteGliederung->ImageNachUntenClick();
    EXPECT_EQ(lesen("ideen.xml"), vorher["ideen.xml"]);
    fenster.reset();
    ProgrammZuruecksetzen();
    p.meldungen.clear();
  }
  fs::remove(draussen);
}

TEST_F(Gliederungsseite, OpeningTheRecordBehindANode) {
  Datenbanken(3, 3);
  schreiben("literatur.xml", Ersetzen(lesen("literatur.xml"), "<Id>2</Id>", "<Id>1234567</Id>"));
  const std::string notiz = "Alter Titel" + kLuecke + "(#2";
  schreiben("ideen.tree",
            notiz + "\r\nQuelle 2" + kLuecke + "(LI1234567\r\n[=3-Autor=]\r\nkaputt\r\nWeg" + kLuecke + "(#99\r\n");
  TFenster& f = Starten();
  Waehlen(f, "Quelle 2" + kLuecke + "(LI1234567");
  f.ui.SeiteGliederung->GliederungClick();
  EXPECT_EQ(Modus, Tabellenart::Literatur);
  EXPECT_EQ(AktLiteraturId, "1234567");
  EXPECT_EQ(AktLiteratur, LiteraturIndexZuId("1234567"));
  EXPECT_GT(AktLiteratur, 0);
  Waehlen(f, "[=3-Autor=]");
  f.ui.SeiteGliederung->GliederungClick();
  EXPECT_EQ(AktLiteraturId, "3");
  // A note whose title changed: shown, and the node rewritten with the current title.
  Waehlen(f, notiz);
  f.ui.SeiteGliederung->GliederungClick();
  EXPECT_EQ(Modus, Tabellenart::Notizen);
  EXPECT_EQ(AktTitel, "Notiz 2");
  EXPECT_EQ(AktNotizId, "2");
  EXPECT_TRUE(BeginntMit(lesen("ideen.tree"), "Notiz 2" + kLuecke + "(#2\r\n"));
  // The note shown already: nothing is written.
  DateiLoeschen(pfad("ideen.tree"));
  f.ui.SeiteGliederung->GliederungClick();
  EXPECT_FALSE(DateiExistiert(pfad("ideen.tree")));
  Waehlen(f, "kaputt");
  f.ui.SeiteGliederung->GliederungClick();
  ASSERT_FALSE(p.meldungen.empty());
  EXPECT_EQ(p.meldungen.back(),
            "Der Gliederungspunkt ist beschädigt. Bitte löschen Sie ihn und fügen ihn noch einmal ein");
  // A note that no longer exists opens nothing.
  Waehlen(f, "Weg" + kLuecke + "(#99");
  f.ui.SeiteGliederung->GliederungClick();
  EXPECT_EQ(p.meldungen.back(), "Die Notiz existiert nicht (mehr)");
  EXPECT_EQ(AktTitel, "Notiz 2");
}

TEST_F(Gliederungsseite, TheNotePickerAddsTopLevelNodesFromTheResultRows) {
  TFenster& f = Start("A\r\n");
  f.ui.SeiteGliederung->CaptionSeiteGliedernClick();
  EXPECT_FALSE(Formular(f.ui.SeiteGliederung).PanelNotizGliedern->isHidden());
  // The picker mirrors the list, one empty entry more.
  ASSERT_EQ(Formular(f.ui.SeiteGliederung).ListeNotizGliedern->count(), f.ui.Liste->rowCount() + 1);
  for (int i = 0; i < Formular(f.ui.SeiteGliederung).ListeNotizGliedern->count(); ++i)
    EXPECT_EQ(S(Formular(f.ui.SeiteGliederung).ListeNotizGliedern->item(i)->text()),
              Ergebnistabelle.zelle(i, erg::Anzeige));
  Formular(f.ui.SeiteGliederung).ListeNotizGliedern->setCurrentRow(Ergebniszeile("Notiz 3"));
  f.ui.SeiteGliederung->ListeNotizGliedernClick();
  EXPECT_TRUE(Formular(f.ui.SeiteGliederung).PanelNotizGliedern->isHidden());
  f.ui.SeiteGliederung->CaptionSeiteGliedernClick();
  Formular(f.ui.SeiteGliederung).ListeNotizGliedern->setCurrentRow(Ergebniszeile("Autor (2001) Quelle 1"));
  f.ui.SeiteGliederung->ListeNotizGliedernClick();
  const std::string erwartet = "A\r\nNotiz 3" + kLuecke + "(#3\r\n[=1-Autor (2001) Quelle=]\r\n";
  EXPECT_EQ(lesen("ideen.tree"), erwartet);
  // The empty entry at the end is no record: nothing is added, the picker stays open.
  f.ui.SeiteGliederung->CaptionSeiteGliedernClick();
  Formular(f.ui.SeiteGliederung)
      .ListeNotizGliedern->setCurrentRow(Formular(f.ui.SeiteGliederung).ListeNotizGliedern->count() - 1);
  f.ui.SeiteGliederung->ListeNotizGliedernClick();
  EXPECT_EQ(lesen("ideen.tree"), erwartet);
  EXPECT_FALSE(Formular(f.ui.SeiteGliederung).PanelNotizGliedern->isHidden());
  Formular(f.ui.SeiteGliederung).VorschlagFensterWeg5->click();
  EXPECT_TRUE(Formular(f.ui.SeiteGliederung).PanelNotizGliedern->isHidden());
}

TEST_F(Gliederungsseite, TheOutlineSearchFieldSearchesAndFillsThePicker) {
  TFenster& f = Start("A\r\n");
  f.IconGliederungKleinClick();
  QTest::keyClicks(Formular(f.ui.SeiteGliederung).SuchEingabe2, "notiz 2");
  ASSERT_GE(f.ui.Liste->rowCount(), 1);
  EXPECT_EQ(Ergebnistabelle.zelle(0, erg::Anzeige), "Notiz 2");
  EXPECT_EQ(Ergebnistabelle.zelle(1, erg::Art), "");
  EXPECT_EQ(S(Formular(f.ui.SeiteGliederung).ListeNotizGliedern->item(0)->text()), "Notiz 2");
  EXPECT_EQ(Formular(f.ui.SeiteGliederung).ListeNotizGliedern->count(), f.ui.Liste->rowCount() + 1);
}

TEST_F(Gliederungsseite, CommandsThatShowTheOutlinePage) {
  TFenster& f = Start("A\r\n");
  // The menu entry and F4 show the main page with the outline page; showing it sets the focus mark.
  f.ui.Registerkarten->setCurrentWidget(f.ui.OptionenSeite);
  LetzterFokus = "SuchEingabe";
  f.ui.MenuGliederung->trigger();
  EXPECT_EQ(f.ui.Registerkarten->currentWidget(), f.ui.IdeenSeite);
  EXPECT_EQ(f.ui.RegisterSuche->currentWidget(), f.ui.SeiteGliederung);
  EXPECT_EQ(LetzterFokus, "FeldInhalt");
  Formular(f.ui.SeiteGliederung).Panel14->click();
  EXPECT_EQ(f.ui.RegisterSuche->currentWidget(), f.ui.SeiteVolltextsuche);
  // The button on the search page gives the tree and the picker the editor's font size.
  QFont schrift = f.ui.Feldinhalt->font();
  schrift.setPointSize(17);
  f.ui.Feldinhalt->setFont(schrift);
  f.ui.Panel13->click();
  EXPECT_EQ(f.ui.RegisterSuche->currentWidget(), f.ui.SeiteGliederung);
  EXPECT_EQ(Formular(f.ui.SeiteGliederung).Gliederung->font().pointSize(), 17);
  EXPECT_EQ(Formular(f.ui.SeiteGliederung).ListeNotizGliedern->font().pointSize(), 17);
}

TEST_F(Gliederungsseite, SelectionColourFollowsTheFocusAndNodesAreNotBold) {
  TFenster& f = Start("A\r\n");
  QStyleOptionViewItem o;
  o.font.setBold(true);
  f.ui.SeiteGliederung->GliederungCustomDrawItem(o);
  EXPECT_EQ(o.palette.color(QPalette::Active, QPalette::Highlight), QColor(0xC0, 0xC0, 0xC0));
  EXPECT_EQ(o.palette.color(QPalette::Inactive, QPalette::Highlight), QColor(0xC0, 0xC0, 0xC0));
  EXPECT_FALSE(o.font.bold());
  EXPECT_EQ(o.font.pointSize(), Formular(f.ui.SeiteGliederung).Gliederung->font().pointSize());
  f.show();
  f.activateWindow();
  f.IconGliederungKleinClick();
  Formular(f.ui.SeiteGliederung).Gliederung->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return Formular(f.ui.SeiteGliederung).Gliederung->hasFocus(); }));
  f.ui.SeiteGliederung->GliederungCustomDrawItem(o);
  EXPECT_EQ(o.palette.color(QPalette::Active, QPalette::Highlight), QColor(0x00, 0x00, 0x80));
}

}  // namespace
}  // namespace zt::test
