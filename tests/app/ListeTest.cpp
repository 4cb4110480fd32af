#include <QFont>

#include "app/ListenHilfe.h"
#include "store/Texte.h"

namespace zt {
namespace {

using test::NotizSetzen;
using test::QuelleSetzen;
using test::Spalte;

class ListeNeueste : public test::ListenRahmen {
 protected:
  // The recent list in the table, sorted by time; the display texts of rows 0 to r - 1.
  std::vector<std::string> Fuellen() {
    r_ = NeuesteEintragen(Listenstichtag, NurMarkierte);
    ListeSortieren("zeit");
    return Spalte(erg::Anzeige, r_);
  }
  int r_ = 0;
};

TEST_F(ListeNeueste, OrderMarkersAndOptions) {
  NotizSetzen(60, "1", "Alt", "text", "202601010001");
  NotizSetzen(61, "2", "Versteckt", "x #hide#", "202601010005");
  NotizSetzen(62, "3", "VersteckGepinnt", "x #hide# #pin#", "202601010002");
  NotizSetzen(63, "4", "", "ohne Titel", "202601010006");
  NotizSetzen(64, "5", "Mark", "x #tag#", "202601010003");
  QuelleSetzen(5, "1", "Meier", "2001", "Buch", "", "202601010004");
  QuelleSetzen(6, "2", "Ohne", "", "B", "", "202601010007");
  QuelleSetzen(7, "3", "Pin", "", "C", "#pin#", "201001010000");
  // A free row with an old pinned text is never listed.
  Notizen(70, notiz::titel) = "Frei";
  Notizen(70, notiz::inhalt) = "#pin#";

  // Pinned records first, then the newest change stamps; no note without titel, no source
  // without Jahr unless pinned, nothing hidden unless pinned.
  EXPECT_EQ(Fuellen(), (std::vector<std::string>{"VersteckGepinnt", "Pin () C", "Meier (2001) Buch", "Mark", "Alt"}));
  EXPECT_EQ(Listenstichtag, "0");
  EXPECT_EQ(Ergebnistabelle.zeilen[3],
            (std::vector<std::string>{"*", "", "N", "5", "64", "Mark", "x #tag#", "202601010003", "", ""}));
  EXPECT_EQ(Ergebnistabelle.zelle(0, erg::Zeitsort), "999");
  EXPECT_EQ(Ergebnistabelle.zelle(r_, erg::Art), "");

  NurMarkierte = true;
  EXPECT_EQ(Fuellen(), (std::vector<std::string>{"VersteckGepinnt", "Pin () C", "Mark"}));
}

TEST_F(ListeNeueste, NotePreviewTrimmedWithoutCarriageReturns) {
  NotizSetzen(60, "1", "T", "  Zeile eins\r\nZeile zwei \r\n" + std::string(20000, 'x'));
  QuelleSetzen(5, "1", "A", "2000", "B", std::string(12000, 'y'));
  Fuellen();
  const std::string& v = Ergebnistabelle.zelle(0, erg::Vorschau);
  EXPECT_TRUE(BeginntMit(v, "Zeile eins \nZeile zwei  \nxxx")) << v.substr(0, 30);
  EXPECT_EQ(v.size(), 10000u - 2);  // the first 10000 bytes, trimmed at the front
  EXPECT_EQ(Ergebnistabelle.zelle(1, erg::Vorschau).size(), 10000u);
}

TEST_F(ListeNeueste, CutOffIsComputedOnceAndHeld) {
  TabellenEinrichten(1000);
  // 150 sources changed in 2024, 400 notes in 2025, stamps rising with the row.
  for (int z = 1; z <= 150; ++z)
    QuelleSetzen(z, ZahlAlsText(z), "A", "2000", "T" + ZahlAlsText(z), "",
                 "20240101" +
                     std::string(z < 10    ? "000"
                                 : z < 100 ? "00"
                                           : "0") +
                     ZahlAlsText(z));
  for (int z = 51; z <= 450; ++z)
    NotizSetzen(z, ZahlAlsText(z), "N" + ZahlAlsText(z), "",
                "20250101" + std::string(z < 100 ? "00" : "0") + ZahlAlsText(z));
  // Source row 50 gives 202401010050; note row 300 is newer, so note row 380 decides, with
  // the minutes set to zero.
  Fuellen();
  EXPECT_EQ(Listenstichtag, "202501010300");
  // Notes after the cut-off (rows 450 down to 301); the old sources stay out once more than
  // 50 rows are filled.
  EXPECT_EQ(r_, 150);
  EXPECT_EQ(Ergebnistabelle.zelle(0, erg::Zeile), "450");
  EXPECT_EQ(Ergebnistabelle.zelle(149, erg::Zeile), "301");

  // Held for the rest of the run, even when records are added...
  NotizSetzen(451, "451", "Neu", "", "202601010000");
  Fuellen();
  EXPECT_EQ(Listenstichtag, "202501010300");
  // ... unless the collection has fewer than 500 records.
  AnzahlNotizen = 100;
  Fuellen();
  EXPECT_EQ(Listenstichtag, "0");
}

TEST_F(ListeNeueste, RowLimits) {
  TabellenEinrichten(1500);
  Listenstichtag = "202601010000";
  for (int z = 51; z <= 350; ++z) NotizSetzen(z, ZahlAlsText(z), "N" + ZahlAlsText(z), "", "202601011230");
  NotizSetzen(20, "20", "Tief gepinnt", "#pin#", "201001010000");
  for (int z = 1; z <= 400; ++z)
    QuelleSetzen(z, ZahlAlsText(z), "A", "2000", "Q" + ZahlAlsText(z), "", z <= 100 ? "202001010000" : "202601020000");
  Fuellen();
  // 251 notes (rows 0 to 250), then the first further candidate ends the note scan: the pinned
  // note below is missing. Sources fill up to row 499.
  EXPECT_EQ(r_, 500);
  EXPECT_EQ(ErgebnisseZaehlen("N"), 251);
  EXPECT_EQ(ErgebnisseZaehlen("L"), 249);
  for (int i = 0; i < r_; ++i) EXPECT_NE(Ergebnistabelle.zelle(i, erg::Anzeige), "Tief gepinnt");
}

TEST_F(ListeNeueste, OldSourcesOnlyWhileFiftyRowsAreFilled) {
  Listenstichtag = "202601010000";
  for (int z = 51; z <= 60; ++z) NotizSetzen(z, ZahlAlsText(z), "N" + ZahlAlsText(z), "", "202601011230");
  for (int z = 1; z <= 60; ++z) QuelleSetzen(z, ZahlAlsText(z), "A", "2000", "Alt", "", "202001010000");
  for (int z = 61; z <= 70; ++z) QuelleSetzen(z, ZahlAlsText(z), "A", "2000", "Neu", "", "202601020000");
  AnzahlNotizen = 600;  // a large collection, so that the cut-off stays as set
  Fuellen();
  EXPECT_EQ(r_, 51);
  EXPECT_EQ(Ergebnistabelle.zelle(50, erg::Anzeige), "A (2000) Alt");
}

TEST(ListeTrefferzahl, CounterText) {
  const std::vector<std::pair<int, std::string>> faelle = {{0, "0 Notizen"},
                                                           {3, "3 Notizen"},
                                                           {497, "497 Notizen"},
                                                           {498, "> 500 Notizen"},
                                                           {499, "> 500 Notizen"},
                                                           {502, "> 500 Notizen"},
                                                           {503, "503 Notizen"},
                                                           {999, "999 Notizen"},
                                                           {1234, "1.234 Notizen"},
                                                           {100000, "100.000 Notizen"},
                                                           {1234567, "1234.567 Notizen"}};
  for (const auto& [n, text] : faelle) EXPECT_EQ(TrefferzahlText(n), text) << n;
}

// --- the list in the window ------------------------------------------------------------------

class ListeFenster : public test::ListenRahmen {};

TEST_F(ListeFenster, RecentListFillsTheListAndTheCounter) {
  TabellenEinrichten(1300);
  for (int z = 1; z <= 1000; ++z) NotizSetzen(z, ZahlAlsText(z), "N" + ZahlAlsText(z), "", "202601011200");
  for (int z = 1; z <= 234; ++z) QuelleSetzen(z, ZahlAlsText(z), "A", "2000", "Q", "", "202601011200");
  TFenster& f = F();
  TrefferzahlAnzeigen(f);
  EXPECT_EQ(S(f.ui.LabelTrefferzahl->text()), "1.234 Notizen");
  EXPECT_EQ(f.ui.LabelTrefferzahl->textFormat(), Qt::PlainText);

  TabellenEinrichten(300);
  AnzahlNotizen = AnzahlLiteratur = 0;
  Listenstichtag.clear();
  NotizSetzen(60, "1", "<b>Fett</b>", "", "202601010001");
  NotizSetzen(61, "2", "Zweite", "", "202601010002");
  ListeMitNeuestenFuellen(f);
  EXPECT_EQ(Listenzeilen(), (std::vector<std::string>{"Zweite", "<b>Fett</b>"}));
  EXPECT_EQ(f.ui.Liste->currentRow(), 0);
  EXPECT_EQ(f.ui.Liste->columnCount(), 5);
}

TEST_F(ListeFenster, MoveToTopMatchesKindAndNumber) {
  NotizSetzen(60, "12", "Notiz zwoelf", "", "202601010003");
  NotizSetzen(61, "13", "Notiz dreizehn", "", "202601010002");
  QuelleSetzen(5, "12", "Meier", "2001", "Quelle zwoelf", "Eine Anmerkung. Mit Worten", "202601010001");
  TFenster& f = F();
  ListeMitNeuestenFuellen(f);
  ASSERT_EQ(Listenzeilen(), (std::vector<std::string>{"Notiz zwoelf", "Notiz dreizehn", "Meier (2001) Quelle zwoelf"}));

  // Source 12 is the lowest row with number 12, but the shown record is note 12: row 0 stays.
  Modus = Tabellenart::Notizen;
  AktNotizId = "12";
  f.ui.Liste->setCurrentCell(2, 3);
  NachObenInListe(f, "Notiz zwoelf");
  EXPECT_EQ(Listenzeilen(), (std::vector<std::string>{"Notiz zwoelf", "Notiz dreizehn", "Meier (2001) Quelle zwoelf"}));
  EXPECT_EQ(f.ui.Liste->currentRow(), 0);

  // Source 12 moves to the top, the rows above it one down.
  Modus = Tabellenart::Literatur;
  AktLiteraturId = "12";
  NachObenInListe(f, "");
  EXPECT_EQ(Listenzeilen(), (std::vector<std::string>{"Meier (2001) Quelle zwoelf", "Notiz zwoelf", "Notiz dreizehn"}));
  EXPECT_EQ(Ergebnistabelle.zelle(0, erg::Art), "L");
  EXPECT_EQ(Ergebnistabelle.zelle(1, erg::Nummer), "12");
  EXPECT_EQ(Ergebnistabelle.zelle(2, erg::Anzeige), "Notiz dreizehn");

  // A note not in the list gets a new first row, without star or pin.
  NotizSetzen(62, "14", "Neu", "#pin# #tag#");
  Modus = Tabellenart::Notizen;
  AktNotizId = "14";
  NachObenInListe(f, "Neu");
  EXPECT_EQ(Listenzeilen(),
            (std::vector<std::string>{"Neu", "Meier (2001) Quelle zwoelf", "Notiz zwoelf", "Notiz dreizehn"}));
  EXPECT_EQ(Ergebnistabelle.zeilen[0], (std::vector<std::string>{"", "", "N", "14", "", "Neu", "", "", "", ""}));
  EXPECT_EQ(f.ui.Liste->currentRow(), 0);

  // A source not in the list: its display text and its note cut after the last whole word.
  QuelleSetzen(6, "20", "Kurz", "1990", "Titel", "Erste Zeile. Zweites Wort");
  Modus = Tabellenart::Literatur;
  AktLiteraturId = "20";
  NachObenInListe(f, "");
  EXPECT_EQ(Ergebnistabelle.zelle(0, erg::Anzeige), "Kurz (1990) Titel");
  EXPECT_EQ(Ergebnistabelle.zelle(0, erg::Vorschau), "Erste Zeile  Zweites");
  EXPECT_EQ(f.ui.Liste->rowCount(), 5);
}

TEST_F(ListeFenster, EmptyRowsAtTheEndAndTheFontSize) {
  TFenster& f = F();
  f.ui.Liste->setRowCount(4);
  f.ui.Liste->setItem(1, 3, new QTableWidgetItem("eins"));
  LeereZeilenEntfernen(f);
  EXPECT_EQ(f.ui.Liste->rowCount(), 2);
  delete f.ui.Liste->takeItem(1, 3);
  LeereZeilenEntfernen(f);
  EXPECT_EQ(f.ui.Liste->rowCount(), 1);  // one row always stays

  for (int g : {10, 15, 7, 14, 8}) {
    int vorher = f.ui.Liste->font().pointSize();
    ListenSchriftgroesse(f, g);
    EXPECT_EQ(f.ui.Liste->font().pointSize(), g >= 8 && g <= 14 ? g : vorher) << g;
  }
}

}  // namespace
}  // namespace zt
