/*
 * Tests the keyword page, where a click puts a keyword into the shown note and key.dat is edited,
 * and the keyword grid under the list, which offers keywords found in the hits. The fixture shows
 * a note in the plain editor the way the refresh would, reads a table widget into one flat list
 * row by row, and sends key press and release events straight to a widget. Each test writes
 * key.dat with CRLF lines, starts the window, then checks the grid cells, the stored note rows and
 * the file written back. Only the first word of a key.dat line counts as the keyword, and the list
 * comes back sorted.
 */
#include <QApplication>
#include <QKeyEvent>

#include "app/ListenHilfe.h"
#include "app/SchlagwortSeite.h"
#include "app/Schlagwortgitter.h"
#include "app/StartHilfe.h"
#include "store/Schlagwoerter.h"
#include "store/Texte.h"
#include "tests/app/SeitenFormular.h"

namespace zt {
namespace {

using Liste = std::vector<std::string>;

class SchlagwortSeiteTest : public test::Programmordner {
 protected:
  // The note in row z shown in the plain editor, as the refresh shows it.
  void NotizZeigen(TFenster& f, int z, const std::string& text, bool getippt = false) {
    // Sets the same globals the refresh sets, so the click handlers treat row z as the open note;
    // getippt marks the editor text as typed but not yet stored in the row.
    Modus = Tabellenart::Notizen;
    AktNotiz = z;
    AktNotizId = Notizen(z, notiz::nummer);
    EditorInGebrauch = Editor::Memo;
    f.ui.AnmerkungenMemo->setPlainText(Q(text));
    EditorGeaendert = getippt;
  }
  // Row by row, with a missing item read as an empty string: a grid of one row and three columns
  // holding two keywords reads as {a, b, ""}.
  static Liste Zellen(QTableWidget* g) {
    Liste v;
    for (int r = 0; r < g->rowCount(); ++r)
      for (int c = 0; c < g->columnCount(); ++c) v.push_back(g->item(r, c) ? S(g->item(r, c)->text()) : "");
    return v;
  }
  // sendEvent delivers the press and the release at once, and to the given widget regardless of
  // focus.
  static void Tippen(QWidget* w, Qt::Key taste, const QString& text) {
    QKeyEvent druck(QEvent::KeyPress, taste, Qt::NoModifier, text);
    QApplication::sendEvent(w, &druck);
    QKeyEvent los(QEvent::KeyRelease, taste, Qt::NoModifier, text);
    QApplication::sendEvent(w, &los);
  }
  std::string memo() const { return S(fenster->ui.AnmerkungenMemo->toPlainText()); }
};

TEST_F(SchlagwortSeiteTest, AssignAddRemoveAndFilter) {
  Datenbanken(2, 2);
  schreiben("key.dat", "Kant\r\n\xC3\x96kologie\r\nHume Zeile drei\r\n");
  TFenster& f = Starten();
  // Only the first word counts, so "Hume Zeile drei" becomes Hume, and the list is sorted.
  EXPECT_EQ(Schlagwoerter, (Liste{"Hume", "Kant", "Ökologie"}));
  NotizZeigen(f, 51, "Text der Notiz 1");

  f.IconSchlagwortClick();
  EXPECT_EQ(f.ui.RegisterSuche->currentWidget(), f.ui.SeiteSchlagwort);
  EXPECT_EQ(Zellen(Formular(f.ui.SeiteSchlagwort).Schlagwortmatrix), (Liste{"Hume", "Kant", "Ökologie"}));

  // A click puts the keyword and a blank at the caret and stores the text in the row.
  f.ui.SeiteSchlagwort->SchlagwortmatrixClick(0, 1);
  EXPECT_EQ(memo(), "Kant Text der Notiz 1");
  EXPECT_EQ(Notizen(51, notiz::inhalt), "Kant Text der Notiz 1");
  EXPECT_EQ(Notizen(51, notiz::datum), "202612151030");
  EXPECT_TRUE(NotizenGeaendert && NotizenUnsortiert && EditorGeaendert);
  EXPECT_EQ(f.ui.AnmerkungenMemo->textCursor().position(), 5);
  // A keyword the note already holds is shown in upper case in the grid.
  EXPECT_EQ(S(Formular(f.ui.SeiteSchlagwort).Schlagwortmatrix->item(0, 1)->text()), "KANT");
  // Once more: the text holds it already.
  f.ui.SeiteSchlagwort->SchlagwortmatrixClick(0, 1);
  EXPECT_EQ(p.meldungen, Liste{"Das Schlagwort \"KANT\" befindet sich schon im Anmerkungstext"});
  EXPECT_EQ(memo(), "Kant Text der Notiz 1");

  // Adding and removing write key.dat whole and rebuild the page.
  p.eingaben = {"Zeit", "x", "kAnT"};
  f.ui.SeiteSchlagwort->iconaddkeywordClick();
  EXPECT_EQ(lesen("key.dat"), "Hume\r\nKant\r\nÖkologie\r\nZeit\r\n");
  EXPECT_EQ(Zellen(Formular(f.ui.SeiteSchlagwort).Schlagwortmatrix),
            (Liste{"Hume", "KANT", "Ökologie", "Zeit", "", ""}));
  f.ui.SeiteSchlagwort->iconaddkeywordClick();
  f.ui.SeiteSchlagwort->iconaddkeywordClick();
  EXPECT_EQ(lesen("key.dat"), "Hume\r\nKant\r\nÖkologie\r\nZeit\r\n");
  p.eingaben = {"KANT"};
  // KANT removes Kant although the case differs.
  f.ui.SeiteSchlagwort->iconremovekeywordClick();
  EXPECT_EQ(lesen("key.dat"), "Hume\r\nÖkologie\r\nZeit\r\n");

  // The first-letter filter, by the letter typed; the field is empty again afterwards.
  Tippen(Formular(f.ui.SeiteSchlagwort).frag, Qt::Key_Odiaeresis, "Ö");
  EXPECT_EQ(Zellen(Formular(f.ui.SeiteSchlagwort).Schlagwortmatrix), (Liste{"Ökologie", "", ""}));
  EXPECT_TRUE(Formular(f.ui.SeiteSchlagwort).frag->text().isEmpty());
  Tippen(Formular(f.ui.SeiteSchlagwort).frag, Qt::Key_Adiaeresis, "ä");
  EXPECT_EQ(Zellen(Formular(f.ui.SeiteSchlagwort).Schlagwortmatrix), (Liste{"", "", ""}));

  f.gitter.AddKeywordsWegClick();
  EXPECT_EQ(f.ui.RegisterSuche->currentWidget(), f.ui.SeiteVolltextsuche);
}

// Four columns: 7 keywords need 2 rows, 8 need 3 and 2000 need 501, and the last keyword sits at
// row (n-1)/4, column (n-1)%4. The panel asks for rows times the row height plus 25, but never
// gets more than half the height of the search page.
TEST_F(SchlagwortSeiteTest, AllKeywordsUnderTheListKeepToHalfThePane) {
  struct Fall {
    int anzahl, zeilen;
  };
  for (const Fall& fall : std::vector<Fall>{{7, 2}, {8, 3}, {2000, 501}}) {
    std::string key;
    for (int i = 0; i < fall.anzahl; ++i) key += "w" + std::to_string(10000 + i) + "\r\n";
    schreiben("key.dat", key);
    TFenster& f = Starten();
    f.show();
    f.resize(1100, 720);
    QApplication::processEvents();
    f.gitter.zeigeSchlagwoerterClick();
    QApplication::processEvents();
    EXPECT_TRUE(SchlagwortlisteSichtbar);
    EXPECT_FALSE(OptionListeDetails);  // the grid takes the room of the detail lines
    QTableWidget* g = f.ui.ListeSchlagwortsuche;
    EXPECT_EQ(g->rowCount(), fall.zeilen) << fall.anzahl;
    EXPECT_EQ(S(g->item((fall.anzahl - 1) / 4, (fall.anzahl - 1) % 4)->text()),
              "w" + std::to_string(10000 + fall.anzahl - 1));
    const int rh = g->verticalHeader()->defaultSectionSize();
    EXPECT_EQ(SchlagwortPanelHoehe, fall.zeilen * rh + 25);
    const int panel = f.ui.PanelKombinierterSchlagwoerter->height();
    EXPECT_EQ(panel, std::min(SchlagwortPanelHoehe, f.ui.SeiteVolltextsuche->height() / 2));
    EXPECT_GT(f.ui.Liste->height(), 0);
    f.gitter.zeigeSchlagwoerterClick();
    // Hidden, the panel keeps a height of 1.
    EXPECT_EQ(f.ui.PanelKombinierterSchlagwoerter->height(), 1);
    // The window and the program state are reset, so the next case starts fresh.
    fenster.reset();
    Fenster = nullptr;
    ProgrammZuruecksetzen();
  }
}

TEST_F(SchlagwortSeiteTest, KeywordsOfTheHitsNarrowTheQuery) {
  Datenbanken(3, 1);
  schreiben("key.dat", "Ethik\r\nKant\r\nklima\r\nMoral\r\n");
  TFenster& f = Starten();
  Literatur(1, lit::Titel) = "Quelle 1 Ethik bei Kant";
  Literatur(2, lit::Titel) = "Quelle 2 moral";
  Notizen(51, notiz::inhalt) = "Klima in der Quelle";
  for (int z : {1, 2}) LiteraturSuchtext(z);
  NotizSuchtext(51);
  f.gitter.zeigeSchlagwoerterClick();
  f.ui.SuchEingabe->setText("quelle");
  f.liste.SuchEingabeClick();
  // The note holds klima but is not offered: only sources count. Moral is offered for the
  // lower-case text in source 2.
  QTableWidget* g = f.ui.ListeSchlagwortsuche;
  // Only sources count; a keyword with capitals is offered for a lower-case text.
  EXPECT_EQ(Zellen(g), (Liste{"Ethik", "Kant", "Moral", ""}));
  const int rh = g->verticalHeader()->defaultSectionSize();
  // One row of cells here asks for twice the row height plus 20.
  EXPECT_EQ(SchlagwortPanelHoehe, 2 * rh + 20);

  g->setCurrentCell(0, 1);
  // Clicking Kant appends it to the query and searches again; only source 1 holds Kant, so only
  // its other keyword, Ethik, is left to offer.
  f.gitter.ListeSchlagwortsucheClick();
  EXPECT_EQ(S(f.ui.SuchEingabe->text()), "quelle Kant");
  EXPECT_EQ(Zellen(g), (Liste{"Ethik", "", "", ""}));
  // An empty cell adds a blank and searches again.
  g->setCurrentCell(0, 3);
  // An empty cell appends just a blank.
  f.gitter.ListeSchlagwortsucheClick();
  EXPECT_EQ(S(f.ui.SuchEingabe->text()), "quelle Kant ");
  EXPECT_EQ(Zellen(g), (Liste{"Ethik", "", "", ""}));
  // A keyword the query holds already is not added again.
  g->setCurrentCell(0, 0);
  f.ui.SuchEingabe->setText("quelle ethik");
  // ethik is already in the query, so Ethik is not appended a second time.
  f.gitter.ListeSchlagwortsucheClick();
  EXPECT_EQ(S(f.ui.SuchEingabe->text()), "quelle ethik");
}

TEST_F(SchlagwortSeiteTest, ReplaceKeepsTypedTextAndSurvivesANewStart) {
  Datenbanken(3, 3);
  TFenster& f = Starten();
  // The note is shown with typed text that has not been stored, and the replacement must work on
  // that text too.
  NotizZeigen(f, 51, "Neu getippt: Notiz", true);
  const std::string text2 = Ersetzen(Notizen(52, notiz::inhalt), "Notiz", "Karte");
  f.ui.Registerkarten->setCurrentWidget(f.ui.OptionenSeite);
  Formular(f.ui.OptionenSeite).RegisterOptionen->setCurrentWidget(Formular(f.ui.OptionenSeite).SeiteErsetze);
  Formular(f.ui.OptionenSeite).FeldSuchText->setText("Notiz");
  Formular(f.ui.OptionenSeite).ErsatzText->setText("Karte");
  Formular(f.ui.OptionenSeite).OptionSucheNotizen->setChecked(true);
  // The queued answer Ja confirms the replace dialog that Panel26Click raises.
  p.antworten.push_back(Ergebnis::Ja);
  f.Panel26Click();
  EXPECT_EQ(Notizen(51, notiz::inhalt), "Neu getippt: Karte");
  EXPECT_EQ(memo(), "Neu getippt: Karte");
  EXPECT_EQ(Notizen(52, notiz::titel), "Karte 2");
  EXPECT_EQ(Notizen(52, notiz::inhalt), text2);
  // Titles are replaced as well, but note 52's date stamp stays as it was.
  EXPECT_EQ(Notizen(52, notiz::datum), "202401010000");
  EXPECT_TRUE(Formular(f.ui.OptionenSeite).FeldSuchText->text().isEmpty() &&
              Formular(f.ui.OptionenSeite).ErsatzText->text().isEmpty());
  EXPECT_EQ(f.ui.Registerkarten->currentWidget(), f.ui.IdeenSeite);
  EXPECT_EQ(p.sanduhrTiefe, 0);

  // A faulty input keeps both fields and the page.
  f.ui.Registerkarten->setCurrentWidget(f.ui.OptionenSeite);
  // The replacement contains the search text; this input is refused, so both fields and the
  // settings page stay as they are.
  Formular(f.ui.OptionenSeite).FeldSuchText->setText("Karte");
  Formular(f.ui.OptionenSeite).ErsatzText->setText("Karteikarte");
  p.antworten.push_back(Ergebnis::Ja);
  f.Panel26Click();
  EXPECT_EQ(S(Formular(f.ui.OptionenSeite).ErsatzText->text()), "Karteikarte");
  EXPECT_EQ(f.ui.Registerkarten->currentWidget(), f.ui.OptionenSeite);

  EXPECT_TRUE(f.close());
  fenster.reset();
  Fenster = nullptr;
  ProgrammZuruecksetzen();
  Starten();
  // The typed note was committed and sorted to the top; the others kept their stamps.
  const int z1 = NotizIndexZuId("1"), z2 = NotizIndexZuId("2");
  EXPECT_EQ(Trimmen(Notizen(z1, notiz::inhalt)), "Neu getippt: Karte");
  EXPECT_EQ(Notizen(z2, notiz::titel), "Karte 2");
  EXPECT_EQ(Notizen(z2, notiz::inhalt), text2);
  EXPECT_EQ(Notizen(z2, notiz::datum), "202401010000");
}

}  // namespace
}  // namespace zt
