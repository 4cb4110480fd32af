#include <QImage>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <cmath>

#include "app/ListenHilfe.h"
#include "store/Texte.h"

namespace zt {
namespace {

using test::NotizSetzen;
using test::QuelleSetzen;
using test::Spalte;

// --- the query language ----------------------------------------------------------------------

struct Zerlegung {
  std::string anfrage;
  std::array<std::string, 5> worte;
  std::array<std::string, 2> aus;
  std::string bis, ab;
};

TEST(SucheZerlegen, QueryCases) {
  const std::string b100(100, 'b');
  const std::vector<Zerlegung> faelle = {
      {"klima", {"klima", "klima", "klima", "klima", "klima"}, {}, "", ""},
      {"  a   b ", {"a", "b", "a", "a", "a"}, {}, "", ""},
      // At most five words count; the rest of the query is dropped.
      {"a b c d e f g", {"a", "b", "c", "d", "e"}, {}, "", ""},
      // "_" is a blank inside a word.
      {"kalter_krieg frieden", {"kalter krieg", "frieden", "kalter krieg", "kalter krieg", "kalter krieg"}, {}, "", ""},
      // Exclusions: the third replaces the second.
      {"a -b -c -d", {"a", "a", "a", "a", "a"}, {"b", "d"}, "", ""},
      {"a -kalter_krieg", {"a", "a", "a", "a", "a"}, {"kalter krieg", ""}, "", ""},
      // "-" before the first or the fifth word has no special meaning.
      {"-a b", {"-a", "b", "-a", "-a", "-a"}, {}, "", ""},
      {"-krieg", {"-krieg", "-krieg", "-krieg", "-krieg", "-krieg"}, {}, "", ""},
      {"-krieg -frieden", {"-krieg", "-krieg", "-krieg", "-krieg", "-krieg"}, {"frieden", ""}, "", ""},
      {"a b c d -e", {"a", "b", "c", "d", "-e"}, {}, "", ""},
      // Year bounds: the bound and every "<" or ">" leave the query; the bound in lower case.
      {"<2000", {"", "", "", "", ""}, {}, "2000", ""},
      {"<2000 krieg", {"krieg", "krieg", "krieg", "krieg", "krieg"}, {}, "2000", ""},
      {"krieg >1990 <2000", {"krieg", "krieg", "krieg", "krieg", "krieg"}, {}, "2000", "1990"},
      {"<99 krieg", {"krieg", "krieg", "krieg", "krieg", "krieg"}, {}, "99", ""},
      {"< 2000 x", {"x", "x", "x", "x", "x"}, {}, "2000", ""},
      {"<ABC x", {"ABC", "x", "ABC", "ABC", "ABC"}, {}, "abc", ""},
      // Every occurrence of the bound's text leaves the query.
      {"<20 x20y", {"x", "y", "x", "x", "x"}, {}, "20", ""},
      // A word after a blank is at most 100 bytes long.
      {"a " + b100 + "cc", {"a", b100, "a", "a", "a"}, {}, "", ""},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.anfrage);
    VolltextsucheZuruecksetzen();
    SuchanfrageZerlegen(f.anfrage);
    EXPECT_EQ(Suchworte, f.worte);
    EXPECT_EQ(Ausschlussworte, f.aus);
    EXPECT_EQ(JahrBis, f.bis);
    EXPECT_EQ(JahrAb, f.ab);
  }
}

// --- the search over small tables ----------------------------------------------------------

class SucheKern : public test::ListenRahmen {
 protected:
  // Runs the search and returns the display texts of the rows before the returned r - 1.
  std::vector<std::string> Suchen(const std::string& anfrage) {
    r_ = VolltextSuchen(anfrage, NurMarkierte, OptionAlphaSort);
    return Spalte(erg::Anzeige, r_ - 1);
  }
  int r_ = 0;
};

TEST_F(SucheKern, WordsPhrasesExclusionsAndTheCaseRule) {
  NotizSetzen(60, "1", "Kalter Krieg", "Der kalter krieg begann", "202601010001");
  NotizSetzen(61, "2", "Kalt", "kalter und krieg", "202601010002");
  NotizSetzen(62, "3", "Gross", "KRIEG ab", "202601010003");
  QuelleSetzen(5, "7", "Meier", "1999", "Krieg und ab", "", "202601010004");

  // A word in lower case matches whatever the capitals; newest change first.
  EXPECT_EQ(Suchen("krieg"), (std::vector<std::string>{"Meier (1999) Krieg und ab", "Gross", "Kalt", "Kalter Krieg"}));
  EXPECT_EQ(LetzteSuche, "krieg");
  // A word with capitals only matches the same capitals.
  EXPECT_EQ(Suchen("KRIEG"), (std::vector<std::string>{"Gross"}));
  // A phrase only with one blank between the words; as an exclusion it removes the phrase.
  EXPECT_EQ(Suchen("kalter_krieg"), (std::vector<std::string>{"Kalter Krieg"}));
  EXPECT_EQ(Suchen("krieg -kalter_krieg"), (std::vector<std::string>{"Meier (1999) Krieg und ab", "Gross", "Kalt"}));
  // An exclusion of two characters counts for sources only, one of three for notes too.
  EXPECT_EQ(Suchen("krieg -ab"), (std::vector<std::string>{"Gross", "Kalt", "Kalter Krieg"}));
  EXPECT_EQ(Suchen("krieg -und"), (std::vector<std::string>{"Gross", "Kalter Krieg"}));
  // All words must occur.
  EXPECT_EQ(Suchen("krieg begann"), (std::vector<std::string>{"Kalter Krieg"}));
  // A leading "-" is part of the word.
  EXPECT_EQ(Suchen("-krieg"), (std::vector<std::string>{}));
  Notizen(62, notiz::inhalt) = "Gross-krieg";
  SuchtextFortschritt = 0;
  EXPECT_EQ(Suchen("-krieg"), (std::vector<std::string>{"Gross"}));
}

TEST_F(SucheKern, HitRowsCarryTheirCells) {
  NotizSetzen(60, "12", "Titel", "text #tag# hier", "202601010001");
  QuelleSetzen(5, "12", "Meier", "1999", "Buch", "Anmerkung #pin#", "202601010004");
  Suchen("hier");
  ASSERT_EQ(r_, 3);  // the pinned source comes along
  EXPECT_EQ(Ergebnistabelle.zeilen[0],
            (std::vector<std::string>{"", "", "L", "12", "5", "Meier (1999) Buch", "Anmerkung #pin#", "999", "", ""}));
  EXPECT_EQ(Ergebnistabelle.zeilen[1],
            (std::vector<std::string>{"*", "", "N", "12", "60", "Titel", "text #tag# hier", "202601010001", "", ""}));
  EXPECT_EQ(Ergebnistabelle.zelle(2, erg::Art), "");
}

TEST_F(SucheKern, PinnedRecordsAndYearBounds) {
  NotizSetzen(60, "1", "Gepinnt", "#pin#", "202601010001");
  NotizSetzen(61, "2", "Andere", "nichts", "202601010002");
  QuelleSetzen(5, "1", "Alt", "1980", "A", "#pin#");
  QuelleSetzen(6, "2", "Ohne", "", "B", "#pin#");
  QuelleSetzen(7, "3", "Neu", "2010", "C", "#pin#");
  QuelleSetzen(8, "4", "Mitte", "1995", "D krieg");

  // A pinned note is in every search without year bounds, pinned first.
  // (The selection sort is not stable: equal keys do not keep the scan order.)
  const std::vector<std::string> nichts = {"Gepinnt", "Neu (2010) C", "Ohne () B", "Alt (1980) A", "Andere"};
  EXPECT_EQ(Suchen("nichts"), nichts);
  // Blanks only: word 1 stays empty, and an empty word never occurs: only pinned records.
  EXPECT_EQ(Suchen("  "), (std::vector<std::string>{"Gepinnt", "Neu (2010) C", "Ohne () B", "Alt (1980) A"}));
  // "<2000" alone: no notes, only the pinned sources that the bound lets through (without a
  // Jahr included, since "" is less than "2000").
  EXPECT_EQ(Suchen("<2000"), (std::vector<std::string>{"Ohne () B", "Alt (1980) A"}));
  EXPECT_EQ(Suchen("krieg <2000"), (std::vector<std::string>{"Ohne () B", "Alt (1980) A", "Mitte (1995) D krieg"}));
  // ">1990": sources without a Jahr drop out, pinned ones too.
  EXPECT_EQ(Suchen(">1990 krieg"), (std::vector<std::string>{"Neu (2010) C", "Mitte (1995) D krieg"}));
  // A bound of other than four characters filters no source but keeps the notes out.
  EXPECT_EQ(Suchen("<99 krieg"),
            (std::vector<std::string>{"Neu (2010) C", "Ohne () B", "Alt (1980) A", "Mitte (1995) D krieg"}));
  EXPECT_EQ(Suchen("<1 nichts"), nichts);  // one character: notes stay in
  // Both bounds exclude their own year.
  EXPECT_EQ(Suchen(">1995 krieg"), (std::vector<std::string>{"Neu (2010) C"}));
  EXPECT_EQ(Suchen("<1995 krieg"), (std::vector<std::string>{"Ohne () B", "Alt (1980) A"}));
  EXPECT_EQ(Suchen(">1994 <1996 krieg"), (std::vector<std::string>{"Mitte (1995) D krieg"}));
}

TEST_F(SucheKern, MarkedOnlyAndRowsWithoutId) {
  NotizSetzen(60, "1", "Markiert", "wort #tag#", "202601010001");
  NotizSetzen(61, "2", "Nicht", "wort", "202601010002");
  NotizSetzen(62, "3", "Gepinnt", "#pin#", "202601010003");
  // A free row keeps an old text; it is never a hit, pinned or not.
  Notizen(63, notiz::titel) = "Frei";
  Notizen(63, notiz::inhalt) = "wort #pin#";
  Literatur(9, lit::Titel) = "Freie Quelle";
  Literatur(9, lit::Anmerkung) = "wort #pin#";
  NurMarkierte = true;
  EXPECT_EQ(Suchen("wort"), (std::vector<std::string>{"Gepinnt", "Markiert"}));
  NurMarkierte = false;
  EXPECT_EQ(Suchen("wort"), (std::vector<std::string>{"Gepinnt", "Nicht", "Markiert"}));
}

TEST_F(SucheKern, RowLimits) {
  TabellenEinrichten(1500);
  for (int i = 0; i < 300; ++i)
    NotizSetzen(100 + i, ZahlAlsText(i + 1), "N" + ZahlAlsText(i), "treffer", "2026010100" + ZahlAlsText(10 + i % 50));
  NotizSetzen(50, "999", "Tief gepinnt", "#pin#", "190001010101");
  for (int i = 0; i < 400; ++i) QuelleSetzen(500 + i, ZahlAlsText(i + 1), "Q", "2000", ZahlAlsText(i), "treffer");
  QuelleSetzen(1, "999", "Tief", "2000", "gepinnt", "#pin#");
  Suchen("treffer");
  // 249 notes met from the highest row down, the pinned note below them, then sources up to
  // 499 rows in all, and the pinned source beyond.
  EXPECT_EQ(r_, 501);
  EXPECT_EQ(ErgebnisseZaehlen("N"), 250);
  int notizen = 0, quellen = 0;
  for (int i = 1; i < r_; ++i) (Ergebnistabelle.zelle(i, erg::Art) == "N" ? notizen : quellen)++;
  EXPECT_EQ(notizen, 250);
  EXPECT_EQ(quellen, 250);
  // More than 500 rows: not sorted, row 0 stays empty above the hits in scan order.
  EXPECT_EQ(Ergebnistabelle.zelle(0, erg::Art), "");
  EXPECT_EQ(Ergebnistabelle.zelle(1, erg::Zeile), "399");
  EXPECT_EQ(Ergebnistabelle.zelle(249, erg::Zeile), "151");
  EXPECT_EQ(Ergebnistabelle.zelle(250, erg::Anzeige), "Tief gepinnt");
  EXPECT_EQ(Ergebnistabelle.zelle(500, erg::Anzeige), "Tief (2000) gepinnt");
}

TEST_F(SucheKern, ManyPinnedRecordsGrowTheTable) {
  TabellenEinrichten(2000);
  for (int i = 1; i <= 1500; ++i) NotizSetzen(i, ZahlAlsText(i), "P" + ZahlAlsText(i), "#pin#");
  Suchen("xyz");
  EXPECT_EQ(r_, 1501);
  EXPECT_EQ(Ergebnistabelle.zelle(1500, erg::Anzeige), "P1");
  EXPECT_EQ(Ergebnistabelle.zelle(1501, erg::Art), "");
  // The next search starts from the table of 1002 rows again.
  Suchen("P1");
  EXPECT_EQ(Ergebnistabelle.zeilenzahl(), 1502);
  for (int i = 1; i <= 1500; ++i) Notizen(i, notiz::inhalt) = "";
  SuchtextFortschritt = 0;
  Suchen("P1");
  EXPECT_EQ(Ergebnistabelle.zeilenzahl(), erg::Zeilen);
}

TEST_F(SucheKern, AlphabeticOrderAndSearchTextsBuiltFirst) {
  NotizSetzen(60, "1", "beta", "wort", "202601010003");
  NotizSetzen(61, "2", "Alpha", "wort", "202601010001");
  NotizSetzen(62, "3", "\xC3\x84pfel", "wort", "202601010002");  // "Äpfel": sorts after "zzz"
  EXPECT_EQ(SuchtextFortschritt, 0);
  OptionAlphaSort = true;
  Suchen("wort");
  EXPECT_EQ(SuchtextFortschritt, Kapazitaet);
  // The empty row 0 ends behind the keys below "zzz"; "Äpfel" stays behind it.
  EXPECT_EQ(Spalte(erg::Anzeige, 4), (std::vector<std::string>{"Alpha", "beta", "", "\xC3\x84pfel"}));
}

// --- the search in the window ------------------------------------------------------------------

class SucheFenster : public test::ListenRahmen {};

void TasteSenden(QWidget* w, int taste, const QString& text = QString()) {
  QKeyEvent druck(QEvent::KeyPress, taste, Qt::NoModifier, text);
  QApplication::sendEvent(w, &druck);
  QKeyEvent los(QEvent::KeyRelease, taste, Qt::NoModifier, text);
  QApplication::sendEvent(w, &los);
}

TEST_F(SucheFenster, EnterSearchesFromTwoCharactersAndFillsTheList) {
  NotizSetzen(60, "1", "Erste", "Kr\xC3\xA4uter und wort", "202601010001");
  NotizSetzen(61, "2", "Zweite", "wort", "202601010002");
  TFenster& f = F();
  f.ui.Liste->setRowCount(3);
  f.ui.SuchEingabe->setText("w");
  TasteSenden(f.ui.SuchEingabe, Qt::Key_Return);
  EXPECT_EQ(LetzteSuche, "");  // one character: nothing
  EXPECT_EQ(f.ui.Liste->rowCount(), 3);

  f.ui.SuchEingabe->setText("wort");
  TasteSenden(f.ui.SuchEingabe, Qt::Key_Return);
  EXPECT_EQ(LetzteSuche, "wort");
  EXPECT_EQ(Listenzeilen(), (std::vector<std::string>{"Zweite", "Erste"}));
  EXPECT_EQ(f.ui.Liste->currentRow(), 0);
  EXPECT_EQ(S(f.ui.LabelTrefferzahl->text()), "2 Notizen");
  EXPECT_EQ(LetzterFokus, "SuchEingabe");
  // The key release switched the refresh timer on; the press before it had switched it off.
  EXPECT_TRUE(f.Timer.isActive());

  // An umlaut typed as key text reaches the query.
  f.ui.SuchEingabe->setText("kr");
  TasteSenden(f.ui.SuchEingabe, Qt::Key_Adiaeresis, QString::fromUtf8("\xC3\xA4"));
  TasteSenden(f.ui.SuchEingabe, Qt::Key_Return);
  EXPECT_EQ(LetzteSuche, "kr\xC3\xA4");
  EXPECT_EQ(Listenzeilen(), (std::vector<std::string>{"Erste"}));

  // No hit: one empty row and "0 Notizen".
  f.ui.SuchEingabe->setText("nirgends");
  TasteSenden(f.ui.SuchEingabe, Qt::Key_Return);
  EXPECT_EQ(Listenzeilen(), (std::vector<std::string>{""}));
  EXPECT_EQ(S(f.ui.LabelTrefferzahl->text()), "0 Notizen");
}

TEST_F(SucheFenster, ArrowKeysMoveTheSelectionWithinTheList) {
  for (int i = 0; i < 3; ++i)
    NotizSetzen(60 + i, ZahlAlsText(i + 1), "N" + ZahlAlsText(i), "wort", "20260101000" + ZahlAlsText(i));
  TFenster& f = F();
  f.ui.SuchEingabe->setText("wort");
  f.liste.SuchEingabeClick();
  ASSERT_EQ(f.ui.Liste->rowCount(), 3);
  TasteSenden(f.ui.SuchEingabe, Qt::Key_Up);
  EXPECT_EQ(f.ui.Liste->currentRow(), 0);
  for (int i = 0; i < 4; ++i) TasteSenden(f.ui.SuchEingabe, Qt::Key_Down);
  EXPECT_EQ(f.ui.Liste->currentRow(), 2);
  TasteSenden(f.ui.SuchEingabe, Qt::Key_Up);
  EXPECT_EQ(f.ui.Liste->currentRow(), 1);
}

TEST_F(SucheFenster, KeyOnAnotherPageShowsTheCaptionMessage) {
  TFenster& f = F();
  f.ui.Registerkarten->setCurrentWidget(f.ui.OptionenSeite);
  rahmen_.p.titel = "Zettora";
  TasteSenden(f.ui.SuchEingabe, Qt::Key_A, "a");
  ASSERT_GE(rahmen_.p.titelVerlauf.size(), 2u);
  EXPECT_EQ(rahmen_.p.titelVerlauf[0], "Suchanfrage --> Wechsel zur Registerkarte \"Start\"");
  EXPECT_EQ(rahmen_.p.titelVerlauf.back(), "Zettora");
  EXPECT_EQ(rahmen_.p.schlafzeiten, (std::vector<int>{1000}));
}

TEST_F(SucheFenster, ShowAllAndTheOptions) {
  NotizSetzen(60, "1", "Alt", "wort", "202601010001");
  NotizSetzen(61, "2", "Neu", "anderes", "202601010002");
  NotizSetzen(62, "3", "Markiert", "wort #tag#", "202601010000");
  TFenster& f = F();
  f.ui.SuchEingabe->setText("wort");
  f.liste.SuchEingabeClick();
  EXPECT_EQ(Listenzeilen(), (std::vector<std::string>{"Alt", "Markiert"}));

  QTest::mouseClick(f.ui.ImageOptionAlphaSort, Qt::LeftButton);
  EXPECT_TRUE(OptionAlphaSort);
  QTest::mouseClick(f.ui.ImageOptionNurMarkierte, Qt::LeftButton);
  EXPECT_TRUE(NurMarkierte);
  EXPECT_EQ(Listenzeilen(), (std::vector<std::string>{"Markiert"}));
  QTest::mouseClick(f.ui.ImageOptionNurMarkierte, Qt::LeftButton);
  EXPECT_EQ(Listenzeilen(), (std::vector<std::string>{"Alt", "Markiert"}));
  // The panel's caption toggles the option as well.
  QTest::mouseClick(f.ui.LabelOptionAlphaSort, Qt::LeftButton);
  EXPECT_FALSE(OptionAlphaSort);
  const bool details = OptionListeDetails;
  QTest::mouseClick(f.ui.ImageOptionDetails, Qt::LeftButton);
  EXPECT_EQ(OptionListeDetails, !details);

  f.Timer.stop();
  QTest::mouseClick(f.ui.Alles, Qt::LeftButton);
  EXPECT_EQ(S(f.ui.SuchEingabe->text()), "");
  EXPECT_EQ(Listenzeilen(), (std::vector<std::string>{"Neu", "Alt", "Markiert"}));
  EXPECT_EQ(S(f.ui.LabelTrefferzahl->text()), "3 Notizen");
  EXPECT_TRUE(f.Timer.isActive());
  EXPECT_EQ(f.Timer.interval(), 500);
  EXPECT_TRUE(f.Timer.isSingleShot());
  EXPECT_EQ(LetzteSuche, "wort");  // show-all leaves the last query
}

TEST_F(SucheFenster, ClickIntoTheFieldSearches) {
  NotizSetzen(60, "1", "Eins", "wort");
  TFenster& f = F();
  f.ui.SuchEingabe->setText("wort");
  QTest::mouseClick(f.ui.SuchEingabe, Qt::LeftButton);
  EXPECT_EQ(LetzteSuche, "wort");
  EXPECT_EQ(Listenzeilen(), (std::vector<std::string>{"Eins"}));
}

}  // namespace
}  // namespace zt

namespace zt {
namespace {

// A search over a full-sized database whose pinned records lie beyond the row limits: more than
// 500 rows, nothing sorted, the empty row 0 above the hits.
class SucheGross : public test::ListenRahmen {
 protected:
  void SetUp() override {
    kapazitaet_ = 101000;
    ListenRahmen::SetUp();
  }
};

TEST_F(SucheGross, BeyondTheRowLimitsTheSelectedRowIsTheFirstHitDrawnAndShown) {
  for (int i = 1; i <= 100000; ++i)
    NotizSetzen(50 + i, ZahlAlsText(i), "Notiz " + ZahlAlsText(i), i % 5000 == 0 ? "wort #pin#" : "wort",
                "2023" + std::to_string(100000000 + i).substr(1, 8));
  for (int i = 1; i <= 50000; ++i)
    QuelleSetzen(i, ZahlAlsText(i), "Autor", "2000", "Q" + ZahlAlsText(i), i == 1 ? "wort #pin#" : "wort",
                 "202201151230");
  TFenster& f = F();
  f.show();
  f.resize(960, 600);
  QApplication::processEvents();
  f.ui.SuchEingabe->setText("wort");
  TasteSenden(f.ui.SuchEingabe, Qt::Key_Return);
  QApplication::processEvents();
  QTableWidget* liste = f.ui.Liste;
  ASSERT_EQ(liste->rowCount(), 501);
  EXPECT_EQ(Ergebnistabelle.zelle(0, erg::Art), "");  // the unsorted hits keep the empty row above them
  const int gewaehlt = liste->currentRow();
  EXPECT_EQ(gewaehlt, 1);
  EXPECT_EQ(liste->selectionModel()->selectedRows(listenspalte::Text).size(), 1);
  EXPECT_TRUE(liste->selectionModel()->isRowSelected(gewaehlt, QModelIndex()));
  ASSERT_FALSE(Ergebnistabelle.zelle(gewaehlt, erg::Art).empty());
  const std::string titel = Ergebnistabelle.zelle(gewaehlt, erg::Anzeige);
  ASSERT_TRUE(liste->item(gewaehlt, listenspalte::Text));
  EXPECT_EQ(S(liste->item(gewaehlt, listenspalte::Text)->text()), titel);

  // The selected row is drawn with its title on the selection colour, in a colour that can be read on it.
  const QImage bild = liste->viewport()->grab().toImage();
  const QRect r = liste->visualRect(liste->model()->index(gewaehlt, listenspalte::Text)).intersected(bild.rect());
  ASSERT_GT(r.height(), 20);
  const QColor grund = liste->palette().color(QPalette::Highlight);
  const QColor schrift = liste->palette().color(QPalette::Text);
  auto helligkeit = [](const QColor& c) {
    auto kanal = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * kanal(c.redF()) + 0.7152 * kanal(c.greenF()) + 0.0722 * kanal(c.blueF());
  };
  const double a = helligkeit(grund), b = helligkeit(schrift);
  EXPECT_GE((std::max(a, b) + 0.05) / (std::min(a, b) + 0.05), 4.5);
  int grundpunkte = 0, textpunkte = 0;
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x) {
      const QColor c = bild.pixelColor(x, y);
      grundpunkte += c == grund;
      textpunkte += std::abs(helligkeit(c) - a) > std::abs(b - a) / 2;
    }
  EXPECT_GT(grundpunkte, r.width() * r.height() / 2);
  EXPECT_GT(textpunkte, 20);

  // The refresh shows the selected row's record.
  f.TimerTimer();
  EXPECT_EQ(Artbuchstabe(Modus), Ergebnistabelle.zelle(gewaehlt, erg::Art));
  EXPECT_EQ(Modus == Tabellenart::Notizen ? AktNotizId : AktLiteraturId, Ergebnistabelle.zelle(gewaehlt, erg::Nummer));

  // A click on the empty row above the hits selects the first hit as well.
  liste->setCurrentCell(3, listenspalte::Text);
  f.Timer.stop();
  QTest::mouseClick(liste->viewport(), Qt::LeftButton, Qt::NoModifier,
                    liste->visualRect(liste->model()->index(0, listenspalte::Text)).center());
  EXPECT_EQ(liste->currentRow(), 1);
}

}  // namespace
}  // namespace zt
