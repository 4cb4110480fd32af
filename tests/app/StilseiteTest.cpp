// The citation style page on a real program folder, offscreen: the grid filled from the style
// file, edits reaching Stil, opening, saving and starting styles, and the test print.
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <algorithm>

#include "app/Stilseite.h"
#include "citations/Druck.h"
#include "platform/qt/QtPlattform.h"
#include "store/Meldungen.h"
#include "store/Texte.h"
#include "tests/app/SeitenFormular.h"
#include "tests/app/StartHilfe.h"

namespace zt::test {
namespace {

// Fixture over Programmordner whose helpers show the style page, read and type grid cells, trigger
// menu entries by object name, and read back the saved style file and the ztstyle setting.
class Stilseite : public Programmordner {
 protected:
  // Every test calls this first: Starten opens the window and ImageQuelleClick switches to the
  // style page, which the first test checks as the current tab.
  TFenster& Zeigen() {
    TFenster& f = Starten();
    f.ImageQuelleClick();
    return f;
  }
  std::string Zelle(TFenster& f, int zeile, int spalte) {
    const QTableWidgetItem* z = Formular(f.ui.StyleSeite).Tabelle->item(zeile, spalte);
    // A cell without an item reads as "<leer>", so a missing item is told apart from an item whose
    // text is empty.
    return z ? S(z->text()) : "<leer>";
  }
  // The grid's cell as the user leaves it after typing.
  void Tippen(TFenster& f, int zeile, int spalte, const std::string& text) {
    // The cell is made current before its text changes, as a user's click would do; the tests then
    // read the edit back from Stil at that cell's position.
    Formular(f.ui.StyleSeite).Tabelle->setCurrentCell(zeile, spalte);
    Formular(f.ui.StyleSeite).Tabelle->item(zeile, spalte)->setText(Q(text));
  }
  void Menuepunkt(QMenu* menu, const char* name) {
    QAction* a = menu->findChild<QAction*>(name);
    // A failed ASSERT here returns only from this helper, so the message carries the action's
    // object name to show which entry was missing.
    ASSERT_NE(a, nullptr) << name;
    a->trigger();
  }
  // Returns the file under ztstyles/ split into lines, so tests compare it line by line against
  // the grid or an expected copy.
  std::vector<std::string> Zeilen(const std::string& name) { return ZeilenTeilen(lesen("ztstyles/" + name)); }
  // "<keine>" is returned when the setting is absent, which keeps that case apart from an empty
  // setting, as after a new style.
  std::string Setting() { return EinstellungLesen("ztstyle", "<keine>"); }
};

TEST_F(Stilseite, ShowsTheDefaultStyleFromItsFile) {
  TFenster& f = Zeigen();
  const std::vector<std::string> datei = Zeilen("AER.ztstyle");
  // Asserted rather than expected, so a short file stops the test before datei is indexed up to
  // 167.
  ASSERT_EQ(datei.size(), 200u);
  EXPECT_EQ(f.ui.Registerkarten->currentWidget(), f.ui.StyleSeite);
  EXPECT_EQ(S(Formular(f.ui.StyleSeite).LabelNameRichtlinie->text()), "Zitierrichtlinie: AER.ztstyle");
  EXPECT_TRUE(Formular(f.ui.StyleSeite).PTypBuch->isChecked());
  for (int i = 0; i < 10; ++i)
    for (int j = 0; j < 4; ++j) EXPECT_EQ(Zelle(f, i, j), datei[j * 10 + i]) << i << " " << j;
  const char* const kopf[] = {"Format", "Text", "Feld", "Text"};
  for (int j = 0; j < 4; ++j) EXPECT_EQ(S(Formular(f.ui.StyleSeite).Tabelle->horizontalHeaderItem(j)->text()), kopf[j]);
  EXPECT_EQ(S(Formular(f.ui.StyleSeite).QuellenHinweisTyp->currentText()), datei[160]);
  EXPECT_EQ(S(Formular(f.ui.StyleSeite).NamensFormat->currentText()), datei[161]);
  EXPECT_EQ(S(Formular(f.ui.StyleSeite).NamensTrennzeichen->text()), datei[162]);
  EXPECT_EQ(S(Formular(f.ui.StyleSeite).LetztNamensTrennzeichen->text()), datei[163]);
  EXPECT_EQ(Formular(f.ui.StyleSeite).LetztenNamenUmdrehen->isChecked(), datei[164] == "true");
  EXPECT_EQ(S(Formular(f.ui.StyleSeite).etal->text()), datei[165]);
  EXPECT_EQ(S(Formular(f.ui.StyleSeite).Herausgeberformat->currentText()), datei[166]);
  EXPECT_EQ(Formular(f.ui.StyleSeite).AnhangAlleAutoren->isChecked(), datei[167] == "true");
  // The preview label holds exactly what BeispielzitatFormatieren returns for the loaded style,
  // and that text is not empty.
  EXPECT_EQ(S(Formular(f.ui.StyleSeite).LabelVorschau->text()), BeispielzitatFormatieren());
  EXPECT_FALSE(S(Formular(f.ui.StyleSeite).LabelVorschau->text()).empty());
  EXPECT_FALSE(StilGeaendert);
  // The other types show in the grid.
  Formular(f.ui.StyleSeite).PTypArtikel->click();
  for (int i = 0; i < 10; ++i) EXPECT_EQ(Zelle(f, i, 2), datei[40 + 20 + i]);
  Formular(f.ui.StyleSeite).PTypWebseite->click();
  for (int i = 0; i < 10; ++i) EXPECT_EQ(Zelle(f, i, 0), datei[120 + i]);
}

TEST_F(Stilseite, AnEditedCellIsSavedAsItsOwnLine) {
  TFenster& f = Zeigen();
  const std::vector<std::string> vorher = Zeilen("AER.ztstyle");
  Formular(f.ui.StyleSeite).PTypArtikel->click();
  // Grid row 2 is position 3 in Stil, so the edit lands at file index 40 + 10 + 2 = 52.
  Tippen(f, 2, 1, "Neu: ");  // type 2, Praefix of position 3: line 40 + 10 + 3
  EXPECT_TRUE(StilGeaendert);
  EXPECT_EQ(Stil[stil::Artikel][stil::Praefix][3], "Neu: ");
  EXPECT_EQ(Stil[stil::Buch][stil::Praefix][3], vorher[12]);  // only type 2 changed
  // No name is queued in p.eingaben, so the save runs with the offered name and rewrites
  // AER.ztstyle.
  f.ui.StyleSeite->ButtonspeichernClick();                    // the offered name is kept
  std::vector<std::string> erwartet = vorher;
  // Only index 52 differs from the file as loaded; the other 199 lines are written back unchanged.
  erwartet[52] = "Neu: ";
  EXPECT_EQ(Zeilen("AER.ztstyle"), erwartet);
  EXPECT_EQ(Setting(), "AER.ztstyle");
  EXPECT_FALSE(StilGeaendert);
  // After saving, the page is back on the first type.
  EXPECT_TRUE(Formular(f.ui.StyleSeite).PTypBuch->isChecked());
}

TEST_F(Stilseite, PopupMenusAndTheEmptyRow) {
  TFenster& f = Zeigen();
  // Row 3 is position 4 in Stil, which the menu entries below write to.
  Formular(f.ui.StyleSeite).Tabelle->setCurrentCell(3, 2);
  Menuepunkt(f.ui.StyleSeite->MenuFelder, "FeldJahr");
  EXPECT_EQ(Zelle(f, 3, 2), "Jahr");
  EXPECT_EQ(Stil[stil::Buch][stil::Feldname][4], "Jahr");
  Menuepunkt(f.ui.StyleSeite->MenuFelder, "FeldLeer");
  EXPECT_EQ(Stil[stil::Buch][stil::Feldname][4], "");
  Menuepunkt(f.ui.StyleSeite->MenuFormat, "FormatUnterstrichen");
  EXPECT_EQ(Stil[stil::Buch][stil::Format][4], "unterstrichen");
  // Both FeldLeer and FormatNormal store an empty string rather than a name.
  Menuepunkt(f.ui.StyleSeite->MenuFormat, "FormatNormal");
  EXPECT_EQ(Stil[stil::Buch][stil::Format][4], "");

  // An empty row at row 2 moves rows 2 to 9 down; the former row 10 is lost.
  std::vector<std::string> feld;
  // feld[k - 1] keeps position k, so after the insert position k is expected to hold feld[k - 2].
  for (int k = 1; k <= 10; ++k) feld.push_back(Stil[stil::Buch][stil::Feldname][k]);
  Formular(f.ui.StyleSeite).Tabelle->setCurrentCell(1, 0);
  // With row 1 current, position 2 becomes empty and positions 2 to 9 move to 3 to 10.
  Menuepunkt(f.ui.StyleSeite->MenuFelder, "EditorLeerzeile");
  EXPECT_EQ(Stil[stil::Buch][stil::Feldname][1], feld[0]);
  EXPECT_EQ(Stil[stil::Buch][stil::Feldname][2], "");
  for (int k = 3; k <= 10; ++k) EXPECT_EQ(Stil[stil::Buch][stil::Feldname][k], feld[k - 2]) << k;
  // At row 10 it only empties row 10.
  Stil[stil::Buch][stil::Suffix][10] = "x";
  f.ui.StyleSeite->SeiteBuchShow();
  Formular(f.ui.StyleSeite).Tabelle->setCurrentCell(9, 3);
  // Row 9 is position 10; nothing moves, so position 9 still holds feld[7] from the earlier shift.
  f.ui.StyleSeite->EditorLeerzeileClick();
  EXPECT_EQ(Stil[stil::Buch][stil::Suffix][10], "");
  EXPECT_EQ(Stil[stil::Buch][stil::Feldname][9], feld[7]);
}

TEST_F(Stilseite, NewStyleAndTheNamesOfSavedStyles) {
  TFenster& f = Zeigen();
  const StilTabelle geladen = Stil;
  // Emptying clears the grid, the label and the setting, but the check below shows Stil keeps the
  // loaded style.
  f.ui.StyleSeite->ButtonFelderleerenClick();
  for (int i = 0; i < 10; ++i)
    for (int j = 0; j < 4; ++j) EXPECT_EQ(Zelle(f, i, j), "");
  EXPECT_EQ(S(Formular(f.ui.StyleSeite).LabelNameRichtlinie->text()), "Zitierrichtlinie");
  EXPECT_EQ(Setting(), "");
  EXPECT_EQ(Stil, geladen);
  EXPECT_FALSE(StilGeaendert);
  // Shown again, the page loads nothing.
  f.ui.StyleSeite->StyleSeiteShow();
  EXPECT_EQ(S(Formular(f.ui.StyleSeite).LabelNameRichtlinie->text()), "Zitierrichtlinie: ");
  // Saving offers the empty name, which becomes "noname" after the message.
  f.ui.StyleSeite->ButtonspeichernClick();
  EXPECT_EQ(p.meldungen, std::vector<std::string>{"Bitte benennen Sie diese Richtlinie"});
  EXPECT_EQ(Setting(), "noname.ztstyle");
  // Stil still holds the loaded style, so the saved file equals AER.ztstyle byte for byte.
  EXPECT_EQ(lesen("ztstyles/noname.ztstyle"), lesen("ztstyles/AER.ztstyle"));

  const struct {
    std::string eingabe, datei;
  } namen[] = {{"APA", "APA.ztstyle"}, {"B.ztstyle", "B.ztstyle"}, {"x.ztstyle.bak", "x.ztstyle.bak"}};
  for (const auto& n : namen) {
    p.eingaben.push_back(n.eingabe);
    f.ui.StyleSeite->ButtonspeichernClick();
    EXPECT_TRUE(DateiExistiert(pfad("ztstyles/" + n.datei))) << n.datei;
    EXPECT_EQ(Setting(), n.datei);
    EXPECT_EQ(S(Formular(f.ui.StyleSeite).LabelNameRichtlinie->text()), "Zitierrichtlinie: " + n.datei);
  }
}

// A name that would lead out of the style folder is refused; a failed write is reported; in both
// cases the setting and the page stay as they were.
TEST_F(Stilseite, BadNamesAndFailedWritesChangeNothing) {
  TFenster& f = Zeigen();
  // Snapshot of every file, compared after the refused names and after the failed write to prove
  // nothing was created.
  const auto vorher = alleDateien();
  for (const char* name : {"../weg", "a/b", "a\\b", ".."}) {
    // Cleared on each pass so every refused name must give exactly one message.
    p.meldungen.clear();
    p.eingaben.push_back(name);
    f.ui.StyleSeite->ButtonspeichernClick();
    ASSERT_EQ(p.meldungen.size(), 1u) << name;
    EXPECT_EQ(p.meldungen[0], "Der Name einer Zitierrichtlinie darf weder \"/\" noch \"\\\" noch \"..\" enthalten.");
    EXPECT_EQ(Setting(), "<keine>");
  }
  EXPECT_EQ(alleDateien(), vorher);

  // A changed cell keeps StilGeaendert true, so the failed save is seen to leave the change
  // pending.
  Tippen(f, 0, 1, "geändert");
  // The hook makes every write to a file ending in ".ztstyle" fail; it is reset right after the
  // one save so later writes succeed.
  SchreibFehlerSimulieren = [](const std::string& datei) { return EndetMit(datei, ".ztstyle"); };
  p.eingaben.push_back("Neu");
  f.ui.StyleSeite->ButtonspeichernClick();
  SchreibFehlerSimulieren = nullptr;
  EXPECT_EQ(p.fehler.size(), 1u);
  EXPECT_EQ(Setting(), "<keine>");
  EXPECT_EQ(S(Formular(f.ui.StyleSeite).LabelNameRichtlinie->text()), "Zitierrichtlinie: AER.ztstyle");
  EXPECT_EQ(Zelle(f, 0, 1), "geändert");
  EXPECT_TRUE(StilGeaendert);
  EXPECT_EQ(alleDateien(), vorher);
}

TEST_F(Stilseite, OpeningAStyleFromAnotherFolderTakesItIn) {
  TFenster& f = Zeigen();
  TempOrdner anderswo;
  std::string neu;
  for (int i = 1; i <= 200; ++i) neu += (i == 21 ? "Seiten" : i == 161 ? "[1]" : "") + std::string("\r\n");
  DateiSchreiben(anderswo.pfad("Neu.ztstyle"), neu);
  p.dateien.push_back(anderswo.pfad("Neu.ztstyle"));
  // Image18Click opens the file queued in p.dateien, copies it into the style folder and loads it.
  f.ui.StyleSeite->Image18Click();
  EXPECT_EQ(lesen("ztstyles/Neu.ztstyle"), neu);
  EXPECT_EQ(Setting(), "Neu.ztstyle");
  EXPECT_EQ(S(Formular(f.ui.StyleSeite).LabelNameRichtlinie->text()), "Zitierrichtlinie: Neu.ztstyle");
  EXPECT_EQ(Stil[stil::Buch][stil::Feldname][1], "Seiten");
  EXPECT_EQ(Zelle(f, 0, 2), "Seiten");
  EXPECT_EQ(StilQuellenHinweisTyp(), "[1]");
  EXPECT_TRUE(p.fragen.empty());

  // A style of a name that the style folder has already: asked first; "Nein" changes nothing.
  const std::string aer = lesen("ztstyles/AER.ztstyle");
  // The same content under a name the folder already holds, so the open asks before replacing.
  DateiSchreiben(anderswo.pfad("AER.ztstyle"), neu);
  p.dateien.push_back(anderswo.pfad("AER.ztstyle"));
  p.antworten.push_back(Ergebnis::Nein);
  f.ui.StyleSeite->Image18Click();
  ASSERT_EQ(p.fragen.size(), 1u);
  EXPECT_EQ(p.fragen[0].text,
            "Es gibt schon eine Zitierrichtlinie AER.ztstyle. Soll sie durch die gewählte ersetzt werden?\r\r");
  // With "Nein" the folder's AER.ztstyle keeps its old content and the setting stays on
  // Neu.ztstyle.
  EXPECT_EQ(lesen("ztstyles/AER.ztstyle"), aer);
  EXPECT_EQ(Setting(), "Neu.ztstyle");
  // "Ja" replaces it and loads it.
  p.dateien.push_back(anderswo.pfad("AER.ztstyle"));
  p.antworten.push_back(Ergebnis::Ja);
  f.ui.StyleSeite->Image18Click();
  EXPECT_EQ(lesen("ztstyles/AER.ztstyle"), neu);
  EXPECT_EQ(Setting(), "AER.ztstyle");
  EXPECT_EQ(Stil[stil::Buch][stil::Feldname][1], "Seiten");

  // A style of the style folder itself is loaded without a question; a file without the
  // ending and a cancelled dialog do nothing.
  p.dateien.push_back(pfad("ztstyles/noch.ztstyle"));
  // Written after queuing; its one line fills the first type's format at position 1.
  DateiSchreiben(pfad("ztstyles/noch.ztstyle"), "kursiv\r\n");
  f.ui.StyleSeite->Image18Click();
  EXPECT_EQ(Setting(), "noch.ztstyle");
  EXPECT_EQ(Stil[stil::Buch][stil::Format][1], "kursiv");
  // Still two questions: opening from the style folder itself asks nothing.
  EXPECT_EQ(p.fragen.size(), 2u);
  DateiSchreiben(anderswo.pfad("x.txt"), "a\r\n");
  p.dateien.push_back(anderswo.pfad("x.txt"));
  // The first click gets x.txt and ignores it; the second finds no queued file, as with a
  // cancelled dialog.
  f.ui.StyleSeite->Image18Click();
  f.ui.StyleSeite->Image18Click();
  EXPECT_EQ(Setting(), "noch.ztstyle");
}

TEST_F(Stilseite, LeavingAChangedPageAsks) {
  TFenster& f = Zeigen();
  Tippen(f, 0, 1, "x");
  // The answer to the question asked when leaving a changed page.
  p.antworten.push_back(Ergebnis::Nein);
  f.ui.Registerkarten->setCurrentWidget(f.ui.IdeenSeite);
  ASSERT_EQ(p.fragen.size(), 1u);
  EXPECT_EQ(p.fragen[0].text, "Sie haben die Zitierrichtlinie verändert.Sollen die Änderungen gespeichert werden?\r\r");
  // "Nein" neither saves nor clears the changed flag.
  EXPECT_TRUE(StilGeaendert);
  // Showing the page again drops the change; "Ja" at the next exit saves.
  f.ImageQuelleClick();
  EXPECT_EQ(Stil[stil::Buch][stil::Praefix][1], Zeilen("AER.ztstyle")[10]);
  Tippen(f, 0, 1, "y");
  p.antworten.push_back(Ergebnis::Ja);
  f.ui.Registerkarten->setCurrentWidget(f.ui.IdeenSeite);
  // "Ja" saves under the current name, so line index 10 of AER.ztstyle now holds "y".
  EXPECT_EQ(Zeilen("AER.ztstyle")[10], "y");
}

TEST_F(Stilseite, OptionsReachTheStyle) {
  TFenster& f = Zeigen();
  Formular(f.ui.StyleSeite).NamensFormat->setCurrentText("TA Kestrand");
  // A choice in NamensFormat reaches the style at once, unlike the et al. text below.
  EXPECT_EQ(StilAutorFormat(), "TA Kestrand");
  // Index 3 of the list is "[1]".
  Formular(f.ui.StyleSeite).QuellenHinweisTyp->setCurrentIndex(3);
  EXPECT_EQ(StilQuellenHinweisTyp(), "[1]");
  Formular(f.ui.StyleSeite).etal->setText("u.a.");
  EXPECT_NE(StilEtAl(), "u.a.");  // edits reach the style only when it is saved
  Formular(f.ui.StyleSeite).AnhangAlleAutoren->setChecked(true);
  Formular(f.ui.StyleSeite).OptionLangesTMPZitat->setChecked(true);
  EXPECT_TRUE(LangesTMPZitat);
  // Queued name for the save below, so the options land in Opt.ztstyle.
  p.eingaben.push_back("Opt");
  f.ui.StyleSeite->ButtonspeichernClick();
  const std::vector<std::string> z = Zeilen("Opt.ztstyle");
  EXPECT_EQ(z[160], "[1]");
  EXPECT_EQ(z[161], "TA Kestrand");
  EXPECT_EQ(z[165], "u.a.");
  EXPECT_EQ(z[167], "true");
  // Ten name formats are offered; the last one's text is checked.
  EXPECT_EQ(Formular(f.ui.StyleSeite).NamensFormat->count(), 10);
  EXPECT_EQ(S(Formular(f.ui.StyleSeite).NamensFormat->itemText(9)), "Kestrand Talvin A");
}

TEST_F(Stilseite, TestPrintOfTheDefaultStyle) {
  Datenbanken(3, 1);
  TFenster& f = Zeigen();
  // Record 2 becomes an Artikel, so the first-type test print leaves it out.
  Literatur(2, lit::Typ) = "Artikel";
  Formular(f.ui.StyleSeite).Panel34->click();
  // The print is written to appendix.rtf and that file is opened.
  ASSERT_EQ(p.geoeffnet, std::vector<std::string>{pfad("appendix.rtf")});
  std::string erwartet = "{\\rtf1\\ansi \r\n";
  // Records 3 and 1 are printed in that order, each formatted after AktDatenFuellen loads it.
  for (int r : {3, 1}) {
    AktDatenFuellen(r);
    erwartet += "\\par " + LiteraturangabeFormatieren(true) + "\r\n";
  }
  erwartet += "\\par }}\r\n";
  EXPECT_EQ(lesen("appendix.rtf"), erwartet);
  EXPECT_TRUE(Enthaelt(erwartet, "Quelle 3"));
  Formular(f.ui.StyleSeite).PTypArtikel->click();
  f.ui.StyleSeite->ButtonAusgabeClick();
  // With the Artikel type chosen, only record 2 is printed.
  EXPECT_TRUE(Enthaelt(lesen("appendix.rtf"), "Quelle 2"));
  EXPECT_FALSE(Enthaelt(lesen("appendix.rtf"), "Quelle 3"));
}

// At the window's first-start size and at 1024x700 the whole grid is on the page without
// scrolling, none of its rows hidden inside it, and the options below it are reached by scrolling.
TEST_F(Stilseite, EveryGridRowIsShownAtTheWindowsSmallSizes) {
  TFenster& f = Zeigen();
  f.show();
  // The window must be shown and exposed before the geometry checked below is real.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
  auto& ui = Formular(f.ui.StyleSeite);
  for (const QSize groesse : {QSize(960, 600), QSize(1024, 700)}) {
    f.resize(groesse);
    // Events are processed after each resize so the layout settles before rects are read.
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    // Scrolls the page to the top so the grid's position is measured from there.
    ui.RollbereichStyleSeite->ensureVisible(0, 0);
    QApplication::processEvents();
    const QRect sicht = ui.RollbereichStyleSeite->viewport()->rect();
    for (int r = 0; r < ui.Tabelle->rowCount(); ++r) {
      const QRect zeile = ui.Tabelle->visualRect(ui.Tabelle->model()->index(r, 0));
      // The row fits the table's own viewport, so no row is hidden inside the grid.
      EXPECT_TRUE(ui.Tabelle->viewport()->rect().contains(zeile)) << groesse.height() << " Zeile " << r + 1;
      // The row's rect is mapped into the scroll area's viewport to check it is on the page
      // without scrolling.
      const QRect imBereich(ui.Tabelle->viewport()->mapTo(ui.RollbereichStyleSeite->viewport(), zeile.topLeft()),
                            zeile.size());
      EXPECT_TRUE(sicht.contains(imBereich)) << groesse.height() << " Zeile " << r + 1;
    }
    for (QWidget* w : {static_cast<QWidget*>(ui.OptionLangesTMPZitat), static_cast<QWidget*>(ui.Panel30)}) {
      // Each option below the grid is scrolled to and must then lie fully in view.
      ui.RollbereichStyleSeite->ensureWidgetVisible(w);
      QApplication::processEvents();
      const QRect r(w->mapTo(ui.RollbereichStyleSeite->viewport(), QPoint(0, 0)), w->size());
      EXPECT_TRUE(sicht.contains(r)) << groesse.height() << " " << S(w->objectName());
    }
  }
}

// The wheel over a list box of the scrolled page scrolls the page and leaves the box as it was;
// once the box is clicked, the wheel chooses in it.
TEST_F(Stilseite, TheWheelScrollsThePageOverAListBoxNotClicked) {
  TFenster& f = Zeigen();
  // At 960x600 the page is taller than its view, which the scrollbar maximum below confirms.
  f.resize(960, 600);
  f.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
  auto& ui = Formular(f.ui.StyleSeite);
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
  QScrollBar* leiste = ui.RollbereichStyleSeite->verticalScrollBar();
  ASSERT_GT(leiste->maximum(), 0);
  // What the box's field does not take reaches the box.
  auto drehen = [&](QComboBox* box) {
    const QPoint mitte = box->rect().center();
    // One notch downward (angle delta -120) at the box's centre, sent straight to the box.
    QWheelEvent rad(mitte, box->mapToGlobal(mitte), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
    QApplication::sendEvent(box, &rad);
    QApplication::processEvents();
  };
  for (QComboBox* box : {ui.NamensFormat, ui.Herausgeberformat, ui.QuellenHinweisTyp}) {
    ui.RollbereichStyleSeite->ensureWidgetVisible(box);
    // Scrolls back up to 40 pixels, never below 0, so the page has room to move when the wheel
    // turns.
    leiste->setValue(std::max(0, leiste->value() - 40));
    QApplication::processEvents();
    const QString vorher = box->currentText();
    const int oben = leiste->value();
    drehen(box);
    EXPECT_EQ(S(box->currentText()), S(vorher)) << S(box->objectName());
    // The page scrolled and the box kept its text and did not take focus.
    EXPECT_GT(leiste->value(), oben) << S(box->objectName());
    EXPECT_FALSE(box->hasFocus());
  }
  QComboBox* box = ui.QuellenHinweisTyp;
  ui.RollbereichStyleSeite->ensureWidgetVisible(box);
  box->setCurrentIndex(0);
  // An editable box is clicked in its line edit, otherwise on the box itself.
  QTest::mouseClick(box->lineEdit() ? static_cast<QWidget*>(box->lineEdit()) : box, Qt::LeftButton);
  QApplication::processEvents();
  // A popup opened by the click is closed so the wheel goes to the box.
  if (box->view()->isVisible()) box->hidePopup();
  ASSERT_TRUE(box->hasFocus());
  drehen(box);
  // Once focused, one notch down moves the box from index 0 to 1.
  EXPECT_EQ(box->currentIndex(), 1);
}
}  // namespace
}  // namespace zt::test
