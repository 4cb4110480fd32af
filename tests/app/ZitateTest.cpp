/*
 * Tests the citation actions: copying the shown source's footnote mark, its LaTeX citation or the
 * full reference to the clipboard, which is recorded in p.ablage with a notice in p.titelVerlauf.
 * It also tests choosing and opening the manuscript, and compiling the manuscript into a copy and
 * an appendix. Mit3Quellen starts the window and clears the messages and title history, so only
 * each test's own notices are counted.
 */
#include <QAction>
#include <QTest>

#include "app/Oeffnen.h"
#include "app/StartHilfe.h"
#include "platform/qt/QtPlattform.h"
#include "store/Texte.h"
#include "tests/app/SeitenFormular.h"

namespace zt {
namespace {

class Zitate : public test::Programmordner {
 protected:
  TFenster& Mit3Quellen() {
    Datenbanken(3, 2);
    TFenster& f = Starten();
    p.meldungen.clear();
    p.titelVerlauf.clear();
    return f;
  }
  void QuelleZeigen(const std::string& id) { QuelleOeffnen(id); }
};

TEST_F(Zitate, FootnoteMarkOfTheShownSourceGoesToTheClipboard) {
  TFenster& f = Mit3Quellen();
  // The umlaut in the first author is written as "ue" in the mark, which has the form "[=id-author
  // (year)=]".
  Literatur(LiteraturIndexZuId("2"), lit::Erstautor) = "Müller/Dorsek";
  QuelleZeigen("2");
  QTest::mouseClick(f.ui.LabelFussnote, Qt::LeftButton);
  EXPECT_EQ(p.ablage, "[=2-Mueller/Dorsek (2001)=]");
  ASSERT_FALSE(p.titelVerlauf.empty());
  EXPECT_EQ(p.titelVerlauf.front(), "[=2-Mueller/Dorsek (2001)=] in die Zwischenablage kopiert");

  // With the LaTeX appendix option the LaTeX citation, also from the edit menu.
  Formular(f.ui.OptionenSeite).OptionBibTeX->setChecked(true);
  // The source is shown again after its fields change, so the copied citation uses the new author
  // and year. The LaTeX form joins author, year, "-" and the id.
  Literatur(AktLiteratur, lit::Erstautor) = "Kestrand";
  Literatur(AktLiteratur, lit::Jahr) = "1970";
  QuelleZeigen("2");
  f.ui.MenuFussnote->trigger();
  EXPECT_EQ(p.ablage, "\\cite{Kestrand1970-2}");
}

TEST_F(Zitate, NothingWhileANoteIsShown) {
  TFenster& f = Mit3Quellen();
  // With a note shown there is no source to cite, so the clipboard and the title history stay as
  // they were.
  Modus = Tabellenart::Notizen;
  AktNotiz = 1;
  p.ablage = "vorher";
  f.quellen.IconPictureQuellenhinweisClick();
  EXPECT_EQ(p.ablage, "vorher");
  EXPECT_TRUE(p.titelVerlauf.empty());
}

TEST_F(Zitate, FullReferenceGoesToTheClipboard) {
  TFenster& f = Mit3Quellen();
  // The full reference is copied as the label shows it, non-ASCII letters included.
  f.ui.LabelVollzitat->setText(QString::fromUtf8("Kestrand, T. (1970). Über Zitronen."));
  QTest::mouseClick(f.ui.IconPictureZitat, Qt::LeftButton);
  EXPECT_EQ(p.ablage, "Kestrand, T. (1970). Über Zitronen.");
  ASSERT_FALSE(p.titelVerlauf.empty());
  EXPECT_EQ(p.titelVerlauf.front(), "Zitat in die Zwischenablage kopiert");
}

TEST_F(Zitate, ChoosingAndOpeningTheManuscript) {
  TFenster& f = Mit3Quellen();
  // An empty answer to the file dialog means the choice was cancelled. The setting stays
  // unwritten, so the default "-" comes back.
  p.dateien.push_back("");
  QTest::mouseClick(Formular(f.ui.StyleSeite).Panel28, Qt::LeftButton);
  EXPECT_EQ(EinstellungLesen("Manuskriptdatei", "-"), "-");

  p.dateien.push_back(pfad("Kapitel.rtf"));
  QTest::mouseClick(Formular(f.ui.StyleSeite).Panel28, Qt::LeftButton);
  // The label shows only the file name. Both settings keep the full path.
  EXPECT_EQ(S(Formular(f.ui.StyleSeite).LabelOriginaldatei->text()), "Manuskript: Kapitel.rtf");
  EXPECT_EQ(EinstellungLesen("Manuskriptdatei", ""), pfad("Kapitel.rtf"));
  EXPECT_EQ(EinstellungLesen("letztesmanuskript", ""), pfad("Kapitel.rtf"));

  QTest::mouseClick(Formular(f.ui.StyleSeite).Panel29, Qt::LeftButton);
  // Opening a chosen file that is not on disk gives a message naming its path. Once it exists, it
  // is opened.
  EXPECT_EQ(p.meldungen, std::vector<std::string>{"Die Manuskriptdatei " + pfad("Kapitel.rtf") + " existiert nicht."});
  schreiben("Kapitel.rtf", "{\\rtf1 }");
  QTest::mouseClick(Formular(f.ui.StyleSeite).Panel29, Qt::LeftButton);
  EXPECT_EQ(p.geoeffnet, std::vector<std::string>{pfad("Kapitel.rtf")});
}

TEST_F(Zitate, CompilingOpensTheCopyAndTheAppendix) {
  TFenster& f = Mit3Quellen();
  StilQuellenHinweisTyp() = "Kestrand (1970)";
  schreiben("Kapitel.rtf", "{\\rtf1 Wie [=3#5-Autor (2001)=] zeigt.}");
  EinstellungSetzen("Manuskriptdatei", pfad("Kapitel.rtf"));
  QTest::mouseClick(Formular(f.ui.StyleSeite).Panel30, Qt::LeftButton);
  // The mark's "#5" becomes the page after the year in the compiled copy. The copy and the
  // appendix are written beside the manuscript with the suffixes "_compiled" and "_appendix", and
  // both are opened in that order.
  EXPECT_EQ(lesen("Kapitel_compiled.rtf"), "{\\rtf1 Wie Autor (2001, 5) zeigt.}");
  EXPECT_EQ(p.geoeffnet, (std::vector<std::string>{pfad("Kapitel_compiled.rtf"), pfad("Kapitel_appendix.rtf")}));
  EXPECT_TRUE(Formular(f.ui.StyleSeite).Fortschritt->isHidden());
  // A depth of 0 means every busy cursor set during compiling was taken back.
  EXPECT_EQ(p.sanduhrTiefe, 0);

  // A missing manuscript: told, nothing opened.
  p.geoeffnet.clear();
  EinstellungSetzen("Manuskriptdatei", pfad("fehlt.rtf"));
  f.quellen.Button31Click();
  // Calling Button31Click for a manuscript that does not exist gives this message without the
  // path. It opens nothing and leaves the progress bar hidden.
  EXPECT_EQ(p.meldungen, std::vector<std::string>{"Die Manuskriptdatei existiert nicht."});
  EXPECT_TRUE(p.geoeffnet.empty());
  EXPECT_TRUE(Formular(f.ui.StyleSeite).Fortschritt->isHidden());
}

}  // namespace
}  // namespace zt
