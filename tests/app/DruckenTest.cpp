// The print command of the settings page on a real program folder, offscreen: output.rtf of the
// shown record, the main list and the outline tree.
#include <QTreeView>

#include "app/Drucken.h"
#include "app/Gliederungsmodell.h"
#include "app/Oeffnen.h"
#include "citations/Druck.h"
#include "platform/qt/QtPlattform.h"
#include "store/Texte.h"
#include "tests/app/SeitenFormular.h"
#include "tests/app/StartHilfe.h"

namespace zt::test {
namespace {

// The fixture for the print tests; every test starts through Start and reads the result back
// through Ausgabe.
class Drucken : public Programmordner {
 protected:
  // Builds the tables, starts the window and switches to the options page, so each print starts
  // where the print command lives; ShownNoteAsEitherEditorHoldsIt then checks that a single print
  // moves the tabs on to IdeenSeite.
  TFenster& Start() {
    Datenbanken(3, 3);
    TFenster& f = Starten();
    f.ui.Registerkarten->setCurrentWidget(f.ui.OptionenSeite);
    return f;
  }
  std::string Ausgabe() { return lesen("output.rtf"); }
  // The blocks the print writes for a note row and a source row, from the tables.
  static std::string Notizblock(int zeile) {
    // Runs the table's title and content through the same RTF writer the print uses, so the
    // expected list output is the writer's own block rather than hand-written RTF.
    RtfAusgabe a;
    a.notiz(Notizen(zeile, notiz::titel), Notizen(zeile, notiz::inhalt));
    return Rumpf(a);
  }
  static std::string Quellenblock(int zeile) {
    RtfAusgabe a;
    a.quelle(zeile, true);
    return Rumpf(a);
  }
  // Cuts off the head and tail that schliessen adds, keeping only the blocks: the head
  // "{\rtf1\ansi \r\n" is 14 characters and the tail "\par }}\r\n" is 9, which is why 14 come off
  // the front and 14 + 9 off the length.
  static std::string Rumpf(RtfAusgabe& a) {
    std::string t = a.schliessen();
    return t.substr(14, t.size() - 14 - 9);
  }
};

TEST_F(Drucken, ShownNoteAsEitherEditorHoldsIt) {
  TFenster& f = Start();
  NotizOeffnen("Notiz 2");
  ASSERT_EQ(EditorInGebrauch, Editor::Memo);
  const QString getippt = QString::fromUtf8("Getippt {neu}\nC:\\x \xC3\xA4");
  f.ui.AnmerkungenMemo->setPlainText(getippt);
  Formular(f.ui.OptionenSeite).Panel3->click();
  const std::string erwartet =
      "{\\rtf1\\ansi \r\n\\par {\\b Notiz 2}\r\n\\par \r\n\\par Getippt \\{neu\\}\r\n\\par C:\\\\x \\'e4\r\n"
      "\\par \r\n\\par \r\n\\par }}\r\n";
  EXPECT_EQ(Ausgabe(), erwartet);
  // The print opens the written file once; p.geoeffnet records that one path.
  EXPECT_EQ(p.geoeffnet, std::vector<std::string>{pfad("output.rtf")});
  EXPECT_EQ(f.ui.Registerkarten->currentWidget(), f.ui.IdeenSeite);
  // The note's row is not committed by the single print.
  EXPECT_EQ(Notizen(52, notiz::inhalt), "Text der Notiz 2 ");

  // The same text typed into the Markdown editor prints the same.
  DateiLoeschen(pfad("output.rtf"));
  EditorGeaendert = false;
  // With OptionMarkdown set, EditorWaehlen picks the Markdown editor; the ASSERT stops the test if
  // it did not.
  OptionMarkdown = true;
  EditorWaehlen(f);
  ASSERT_EQ(EditorInGebrauch, Editor::Markdown);
  f.ui.Feldinhalt->setPlainText(getippt);
  // Here the print is called through the handler directly instead of the panel click, and it must
  // give the same RTF.
  f.drucken.IconDruckenClick();
  EXPECT_EQ(Ausgabe(), erwartet);
}

TEST_F(Drucken, ShownSourceWithItsAnnotation) {
  TFenster& f = Start();
  Modus = Tabellenart::Literatur;
  AktLiteratur = 2;
  Literatur(2, lit::Anmerkung) = "Erste\r\nZweite";
  // Prints first, then loads row 2 as the current data so LiteraturangabeFormatieren yields the
  // same citation the print wrote.
  f.drucken.IconDruckenClick();
  AktDatenFuellen(2);
  const std::string zitat = LiteraturangabeFormatieren(true);
  EXPECT_TRUE(Enthaelt(zitat, "Quelle 2"));
  EXPECT_EQ(Ausgabe(),
            "{\\rtf1\\ansi \r\n\\par " + zitat + "\r\n\\par Erste\r\n\\par Zweite\r\n\\par \r\n\\par }}\r\n");
  // Without annotations the two \par lines "Erste" and "Zweite" drop out; the citation and the
  // closing lines stay.
  Formular(f.ui.OptionenSeite).OptionAnmerkungenDrucken->setChecked(false);
  f.drucken.IconDruckenClick();
  EXPECT_EQ(Ausgabe(), "{\\rtf1\\ansi \r\n\\par " + zitat + "\r\n\\par \r\n\\par }}\r\n");
}

TEST_F(Drucken, WholeListAfterTheEditorsCommit) {
  TFenster& f = Start();
  // A change typed into the shown note reaches the list print.
  Modus = Tabellenart::Notizen;
  AktNotiz = 51;
  // EditorGeaendert marks the memo text as uncommitted; the list print must commit it to row 51
  // before it writes.
  f.ui.AnmerkungenMemo->setPlainText("Neu getippt");
  EditorGeaendert = true;
  Formular(f.ui.OptionenSeite).OptionAlleSeiten->setChecked(true);
  f.drucken.IconDruckenClick();
  EXPECT_EQ(Notizen(51, notiz::inhalt), "Neu getippt");
  std::string erwartet = "{\\rtf1\\ansi \r\n";
  int notizen = 0, quellen = 0, letzteNotiz = 0;
  // Builds the expected output row by row from the result table: "N" rows add a note block, "L"
  // rows a source block, and rows of any other kind add nothing.
  for (int i = 0; i < f.ui.Liste->rowCount(); ++i) {
    const std::string& art = Ergebnistabelle.zelle(i, erg::Art);
    const int zeile = ZahlAusText(Ergebnistabelle.zelle(i, erg::Zeile));
    if (art == "N") erwartet += Notizblock(zeile), ++notizen, letzteNotiz = zeile;
    if (art == "L") erwartet += Quellenblock(zeile), ++quellen;
  }
  EXPECT_EQ(notizen, 3);
  EXPECT_EQ(quellen, 3);
  // The whole output is the head, then the blocks in list order, then the tail "\par }}\r\n".
  EXPECT_EQ(Ausgabe(), erwartet + "\\par }}\r\n");
  EXPECT_TRUE(Enthaelt(Ausgabe(), "\\par Neu getippt\r\n"));
  // The last printed note is shown afterwards.
  EXPECT_EQ(Modus, Tabellenart::Notizen);
  EXPECT_EQ(AktNotiz, letzteNotiz);
  EXPECT_EQ(Trimmen(S(f.ui.AnmerkungenMemo->toPlainText())), Trimmen(Notizen(letzteNotiz, notiz::inhalt)));

  // Without plain notes only the sources print, without sources only the notes.
  Formular(f.ui.OptionenSeite).OptionNotizenDrucken->setChecked(false);
  f.drucken.IconDruckenClick();
  EXPECT_FALSE(Enthaelt(Ausgabe(), "Notiz 1"));
  EXPECT_TRUE(Enthaelt(Ausgabe(), "Quelle 1"));
  Formular(f.ui.OptionenSeite).OptionNotizenDrucken->setChecked(true);
  Formular(f.ui.OptionenSeite).OptionLiteraturDrucken->setChecked(false);
  f.drucken.IconDruckenClick();
  EXPECT_TRUE(Enthaelt(Ausgabe(), "Notiz 1"));
  EXPECT_FALSE(Enthaelt(Ausgabe(), "Quelle 1"));
}

TEST_F(Drucken, LongListsAskFirst) {
  TFenster& f = Start();
  Formular(f.ui.OptionenSeite).OptionAlleSeiten->setChecked(true);
  // 100 rows after the first print without a question.
  f.ui.Liste->setRowCount(101);
  // With 101 rows the print runs without a question; the next print, with 102 rows, asks first.
  f.drucken.IconDruckenClick();
  EXPECT_TRUE(p.fragen.empty());
  DateiLoeschen(pfad("output.rtf"));
  f.ui.Liste->setRowCount(102);
  // The queued "Nein" refuses the print, so no file is written and p.geoeffnet keeps only the path
  // opened by the first print.
  p.antworten.push_back(Ergebnis::Nein);
  f.drucken.IconDruckenClick();
  ASSERT_EQ(p.fragen.size(), 1u);
  EXPECT_EQ(p.fragen[0].titel, "Achtung");
  EXPECT_EQ(p.fragen[0].text, "Sie sind im Begriff, sehr viele Seiten zu drucken. Wollen Sie das wirklich");
  ASSERT_EQ(p.fragen[0].knoepfe.size(), 2u);
  EXPECT_EQ(p.fragen[0].knoepfe[0].beschriftung, "nein");
  EXPECT_EQ(p.fragen[0].knoepfe[1].beschriftung, "ja");
  EXPECT_FALSE(DateiExistiert(pfad("output.rtf")));
  EXPECT_EQ(p.geoeffnet.size(), 1u);
  // Closing the question prints.
  p.antworten.push_back(Ergebnis::Abbrechen);
  f.drucken.IconDruckenClick();
  EXPECT_TRUE(DateiExistiert(pfad("output.rtf")));
}

TEST_F(Drucken, OutlineTree) {
  TFenster& f = Start();
  QTreeView* baum = Formular(f.ui.SeiteGliederung).Gliederung;
  // Fills the tree with (level, text) pairs; the node texts are the exact shapes the print reads
  // back as note titles or as a citation of source 2.
  qobject_cast<Gliederungsmodell*>(baum->model())
      ->Fuellen({{0, "Notiz 1" + std::string(108, ' ') + "(#1"},
                 {1, "[=2-Autor (2001)=]"},
                 {2, "Notiz 3" + std::string(108, ' ') + "(#3"},
                 {0, "Kapitel"}});
  ASSERT_EQ(GliederungsKnotenLesen(baum).size(), 4u);
  EXPECT_EQ(GliederungsKnotenLesen(baum)[2].ebene, 2);
  // A null tree reads as an empty node list.
  EXPECT_TRUE(GliederungsKnotenLesen(nullptr).empty());

  Modus = Tabellenart::Notizen;
  AktNotiz = 51;
  f.ui.AnmerkungenMemo->setPlainText("Oben geändert");
  EditorGeaendert = true;
  Formular(f.ui.OptionenSeite).OptionGliederungDrucken->setChecked(true);
  f.drucken.IconDruckenClick();
  AktDatenFuellen(2);
  // Each heading's level picks its size (level 0 → \fs36, 1 → \fs28, 2 → \fs24), and body lines
  // carry \outlinelevel9. Note 1's body is the committed memo edit rather than its stored text,
  // and the "Kapitel" node adds nothing.
  EXPECT_EQ(Ausgabe(),
            "{\\rtf1\\ansi \r\n"
            "\\par \\fs36 \\outlinelevel0 {\\b Notiz 1}\r\n\\par \\outlinelevel9\r\n"
            "\\par \\fs24 \\outlinelevel9 Oben ge\\'e4ndert\r\n"
            "\\par \\outlinelevel9\r\n\\par \\outlinelevel9\r\n"
            "\\par \\fs28 \\outlinelevel1 {\\b " +
                LiteraturangabeFormatieren(true) +
                "}\r\n\\par \\outlinelevel9\r\n\\par \\outlinelevel9\r\n\\par \\outlinelevel9\r\n"
                "\\par \\fs24 \\outlinelevel2 {\\b Notiz 3}\r\n\\par \\outlinelevel9\r\n"
                "\\par \\fs24 \\outlinelevel9 Text der Notiz 3 \r\n"
                "\\par \\outlinelevel9\r\n\\par \\outlinelevel9\r\n"
                "\\par }}\r\n");
  // The source of the last citation node is shown afterwards.
  EXPECT_EQ(Modus, Tabellenart::Literatur);
  EXPECT_EQ(AktLiteratur, 2);
}

TEST_F(Drucken, OutlineHeadOpensThePrintTab) {
  TFenster& f = Start();
  f.ui.Registerkarten->setCurrentWidget(f.ui.IdeenSeite);
  // Clicking the outline head switches to the options tab and its print page; the checks below
  // then confirm the options as the program starts.
  f.drucken.PanelGliederungKopfClick();
  EXPECT_EQ(f.ui.Registerkarten->currentWidget(), f.ui.OptionenSeite);
  EXPECT_EQ(Formular(f.ui.OptionenSeite).RegisterOptionen->currentWidget(),
            Formular(f.ui.OptionenSeite).SeiteOptionenDrucken);
  // The print options as the program starts.
  EXPECT_TRUE(Formular(f.ui.OptionenSeite).OptionEineSeiteDrucken->isChecked());
  EXPECT_FALSE(Formular(f.ui.OptionenSeite).OptionAlleSeiten->isChecked() ||
               Formular(f.ui.OptionenSeite).OptionGliederungDrucken->isChecked());
  EXPECT_TRUE(Formular(f.ui.OptionenSeite).OptionNotizenDrucken->isChecked() &&
              Formular(f.ui.OptionenSeite).OptionLiteraturDrucken->isChecked() &&
              Formular(f.ui.OptionenSeite).OptionAnmerkungenDrucken->isChecked());
}

}  // namespace
}  // namespace zt::test
