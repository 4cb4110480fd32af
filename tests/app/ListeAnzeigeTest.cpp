// The main list as the user sees and uses it: what each row draws, the mouse, the keys, the
// wheel, the popup menu, the controls of the record actions and the delete question.
#include <QApplication>
#include <QMenu>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <map>

#include "app/DialogHilfe.h"
#include "app/Liste.h"
#include "app/ListeAnzeige.h"
#include "app/Oeffnen.h"
#include "app/StartHilfe.h"
#include "dialogs/TFormNeu.h"
#include "platform/qt/QtPlattform.h"
#include "store/Ergebnistabelle.h"
#include "store/Texte.h"

namespace zt {
namespace {

class ListeAnzeige : public test::Programmordner {
 protected:
  TFenster& Gezeigt() {
    Datenbanken(3, 4);
    TFenster& f = Starten();
    f.show();
    f.resize(1100, 760);
    QApplication::processEvents();
    // Single-line rows: the list, a whole number of rows high with one spare, shows every row.
    OptionListeDetails = false;
    f.LayoutAnpassen();
    f.Timer.stop();
    p.meldungen.clear();
    return f;
  }
  // Every cell the delegate draws in one repaint of the list.
  std::vector<ListenZelle> Zeichnen(TFenster& f) {
    auto* d = dynamic_cast<ListenDelegate*>(f.ui.Liste->itemDelegate());
    EXPECT_NE(d, nullptr);
    std::vector<ListenZelle> v;
    if (!d) return v;
    d->protokoll = &v;
    f.ui.Liste->viewport()->repaint();
    d->protokoll = nullptr;
    return v;
  }
  std::map<std::pair<int, int>, ListenZelle> NachZelle(const std::vector<ListenZelle>& v) {
    std::map<std::pair<int, int>, ListenZelle> m;
    for (const auto& z : v) m[{z.zeile, z.spalte}] = z;
    return m;
  }
  void Zeile(int i, const std::string& stern, const std::string& nummer, const std::string& anzeige,
             const std::string& vorschau, const std::string& zeitsort) {
    ErgebniszeileBereitstellen(i);
    Ergebnistabelle.zeilen[i] = {stern,   "",       "N",      nummer, std::to_string(NotizIndexZuId(nummer)),
                                 anzeige, vorschau, zeitsort, "",     ""};
  }
  QPoint Mitte(TFenster& f, int zeile) {
    f.ui.Liste->scrollTo(f.ui.Liste->model()->index(zeile, listenspalte::Text));
    return f.ui.Liste->visualRect(f.ui.Liste->model()->index(zeile, listenspalte::Text)).center();
  }
  void Rad(TFenster& f, int schritte, Qt::KeyboardModifiers mod) {
    QWidget* v = f.ui.Liste->viewport();
    const QPointF punkt(v->width() / 2.0, v->height() / 2.0);
    QWheelEvent e(punkt, v->mapToGlobal(punkt), QPoint(), QPoint(0, 120 * schritte), Qt::NoButton, mod,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(v, &e);
  }
  std::string Text(int zeile) { return Notizen.zelle(zeile, notiz::inhalt); }
};

bool GueltigesUtf8(const std::string& s) { return AusUtf16(NachUtf16(s)) == s; }

TEST_F(ListeAnzeige, EachRowDrawsItsNumberPictureTitleAndDetailLine) {
  TFenster& f = Gezeigt();
  const std::string lang =
      "Über die Änderung größerer Übel in äußerst schwierigen Zeiten der Übergänge und Übereinkünfte";
  Zeile(0, "*", "1", "Angeheftet", "Ein Text über Krisen", "999");
  Zeile(1, "*", "2", "Markiert", "", "202401010000");
  Zeile(2, "", "3", lang, "Schlicht", "202401010000");
  ListenzeilenZeigen(f, 3);
  OptionListeDetails = true;
  f.LayoutAnpassen();
  auto z = NachZelle(Zeichnen(f));
  EXPECT_EQ(z.at(std::pair{0, 0}).bild, Listenbild::Pin);  // pinned: a pin, no star
  EXPECT_EQ(z.at(std::pair{1, 0}).bild, Listenbild::Stern);
  EXPECT_EQ(z.at(std::pair{2, 0}).bild, Listenbild::Keins);
  EXPECT_EQ(z.at(std::pair{0, 3}).titel, "1. Angeheftet");
  EXPECT_EQ(z.at(std::pair{1, 3}).titel, "2. Markiert");
  EXPECT_EQ(z.at(std::pair{0, 3}).detail, "Ein Text über Krisen");
  EXPECT_EQ(z.at(std::pair{1, 3}).detail, "...");
  // The limit comes from the title's column (the spacer column is its 2 pixels), and the title
  // fits that column in pixels, ending in "..." after a whole word.
  EXPECT_EQ(f.ui.Liste->columnWidth(listenspalte::Abstand), listenspalte::Abstandsbreite);
  const int spalte = f.ui.Liste->columnWidth(listenspalte::Text);
  const int grenze = ListenZeichengrenze(spalte, f.ui.Liste->font().pointSize());
  ASSERT_LT(grenze, static_cast<int>(lang.size()));
  const std::string titel = z.at(std::pair{2, 3}).titel;
  EXPECT_TRUE(BeginntMit(ListenTitel(2, lang, grenze), titel.substr(0, titel.size() - 3))) << titel;
  EXPECT_LE(f.ui.Liste->fontMetrics().horizontalAdvance(Q(titel)), spalte - 5) << titel;
  EXPECT_TRUE(EndetMit(titel, "...")) << titel;
  EXPECT_TRUE(GueltigesUtf8(z.at(std::pair{2, 3}).titel));
  EXPECT_TRUE(z.at(std::pair{0, 3}).ausgewaehlt);

  // The pictures stand at the cell's left + 4, top + 2.
  const QImage bild = f.ui.Liste->viewport()->grab().toImage();
  const QRect r0 = f.ui.Liste->visualRect(f.ui.Liste->model()->index(0, 0));
  const QRect r1 = f.ui.Liste->visualRect(f.ui.Liste->model()->index(1, 0));
  EXPECT_EQ(bild.pixelColor(r0.left() + 12, r0.top() + 8), QColor(0xD0, 0x30, 0x30));
  EXPECT_EQ(bild.pixelColor(r1.left() + 12, r1.top() + 10), QColor(0xE0, 0xB0, 0x00));

  // The first word of the query picks the part of the preview.
  f.ui.SuchEingabe->setText("krisen weiter");
  z = NachZelle(Zeichnen(f));
  EXPECT_EQ(z.at(std::pair{0, 3}).detail, "Text über Krisen");
  // Details off: the titles only.
  OptionListeDetails = false;
  f.LayoutAnpassen();
  z = NachZelle(Zeichnen(f));
  EXPECT_EQ(z.at(std::pair{0, 3}).titel, "1. Angeheftet");
  EXPECT_EQ(z.at(std::pair{0, 3}).detail, "");
}

TEST_F(ListeAnzeige, ARepaintDrawsOnlyTheVisibleRowsAndLeavesTheTableAlone) {
  TFenster& f = Gezeigt();
  for (int i = 0; i < 1000; ++i) Zeile(i, i % 7 ? "" : "*", "1", "Eintrag " + std::to_string(i), "Vorschau", "2024");
  ListenzeilenZeigen(f, 1000);
  OptionListeDetails = true;
  f.LayoutAnpassen();
  const auto tabelle = Ergebnistabelle.zeilen;
  const auto erste = Zeichnen(f);
  const int hoehe = f.ui.Liste->verticalHeader()->defaultSectionSize();
  const int sichtbar = f.ui.Liste->viewport()->height() / hoehe + 2;
  int hoechste = -1;
  for (const auto& z : erste) hoechste = std::max(hoechste, z.zeile);
  EXPECT_LT(hoechste, sichtbar);
  EXPECT_LE(erste.size(), static_cast<std::size_t>(sichtbar * listenspalte::Anzahl));
  EXPECT_EQ(Ergebnistabelle.zeilen, tabelle);
  EXPECT_EQ(f.ui.Liste->rowCount(), 1000);

  // The wheel scrolls the list and restarts the refresh.
  Rad(f, -3, Qt::NoModifier);
  EXPECT_GT(f.ui.Liste->verticalScrollBar()->value(), 0);
  EXPECT_TRUE(f.Timer.isActive());
  int niedrigste = 1000;
  for (const auto& z : Zeichnen(f)) niedrigste = std::min(niedrigste, z.zeile);
  EXPECT_GT(niedrigste, 0);
  EXPECT_EQ(Ergebnistabelle.zeilen, tabelle);

  // Ctrl with the wheel sizes the font and does not scroll.
  const int lage = f.ui.Liste->verticalScrollBar()->value();
  const int groesse = f.ui.Liste->font().pointSize();
  Rad(f, 1, Qt::ControlModifier);
  EXPECT_EQ(f.ui.Liste->font().pointSize(), std::min(groesse + 1, 14));
  Rad(f, -1, Qt::ControlModifier);
  EXPECT_EQ(f.ui.Liste->font().pointSize(), std::min(groesse + 1, 14) - 1);
  EXPECT_EQ(f.ui.Liste->verticalScrollBar()->value(), lage);
}

TEST_F(ListeAnzeige, KeysThatMoveRestartTheRefreshOthersDoNothing) {
  TFenster& f = Gezeigt();
  const auto notizen = Notizen.zeilen;
  f.ui.Liste->setCurrentCell(1, listenspalte::Text);
  for (Qt::Key taste : {Qt::Key_Down, Qt::Key_Up, Qt::Key_PageDown, Qt::Key_PageUp, Qt::Key_Home}) {
    f.Timer.stop();
    QTest::keyClick(f.ui.Liste, taste);
    EXPECT_TRUE(f.Timer.isActive()) << taste;
  }
  EXPECT_EQ(f.ui.Liste->currentRow(), 0);  // Home
  QTest::keyClick(f.ui.Liste, Qt::Key_Down);
  EXPECT_EQ(f.ui.Liste->currentRow(), 1);
  // Enter, Delete and a letter change nothing: no question, no record gone, no refresh.
  for (Qt::Key taste : {Qt::Key_Return, Qt::Key_Delete, Qt::Key_A}) {
    f.Timer.stop();
    QTest::keyClick(f.ui.Liste, taste);
    EXPECT_FALSE(f.Timer.isActive()) << taste;
  }
  EXPECT_TRUE(p.fragen.empty());
  EXPECT_EQ(Notizen.zeilen, notizen);
  EXPECT_EQ(f.ui.Liste->currentRow(), 1);
}

TEST_F(ListeAnzeige, AClickSelectsAndAShiftClickLinksBothRecords) {
  TFenster& f = Gezeigt();
  ASSERT_GE(f.ui.Liste->rowCount(), 3);
  // The mouse entering the list sets the focus marker.
  LetzterFokus = "SuchEingabe";
  QEvent hinein(QEvent::Enter);
  QApplication::sendEvent(f.ui.Liste, &hinein);
  EXPECT_EQ(LetzterFokus, "Liste");
  LetzterFokus = "SuchEingabe";
  QTest::mouseClick(f.ui.Liste->viewport(), Qt::LeftButton, Qt::NoModifier, Mitte(f, 1));
  EXPECT_EQ(f.ui.Liste->currentRow(), 1);
  EXPECT_TRUE(f.Timer.isActive());
  EXPECT_EQ(LetzterFokus, "Liste");
  // An empty row at the end: the selection goes to row 0.
  const int n = f.ui.Liste->rowCount();
  ErgebniszeileBereitstellen(n);
  Ergebnistabelle.zeilen[n] = std::vector<std::string>(erg::Zellen);
  f.ui.Liste->setRowCount(n + 1);
  QTest::mouseClick(f.ui.Liste->viewport(), Qt::LeftButton, Qt::NoModifier, Mitte(f, n));
  EXPECT_EQ(f.ui.Liste->currentRow(), 0);

  // Shift with a click on another note's row links the shown note and that note.
  f.Timer.stop();
  int andere = -1;
  for (int i = 0; i < n && andere < 0; ++i)
    if (Ergebnistabelle.zelle(i, erg::Art) == "N" && Ergebnistabelle.zelle(i, erg::Nummer) != AktNotizId) andere = i;
  ASSERT_GE(andere, 0);
  const int gezeigt = AktNotiz, ziel = ErgebniszeileZuDatensatz(andere);
  const std::string zielNummer = Notizen(ziel, notiz::nummer), gezeigtNummer = AktNotizId;
  p.shift = true;
  QTest::mouseClick(f.ui.Liste->viewport(), Qt::LeftButton, Qt::ShiftModifier, Mitte(f, andere));
  EXPECT_TRUE(Enthaelt(Text(gezeigt), "note://" + zielNummer)) << Text(gezeigt);
  EXPECT_TRUE(Enthaelt(Text(ziel), "note://" + gezeigtNummer)) << Text(ziel);
}

TEST_F(ListeAnzeige, ShiftF5SavesAndLinksNothing) {
  TFenster& f = Gezeigt();
  f.ui.Liste->setCurrentCell(2, listenspalte::Text);
  const Tabelle notizen = Notizen;
  p.shift = true;
  LetzterFokus = "SuchEingabe";
  NotizenGeaendert = true;
  QTest::keyClick(f.ui.Liste, Qt::Key_F5, Qt::ShiftModifier);
  EXPECT_FALSE(NotizenGeaendert);
  EXPECT_EQ(LetzterFokus, "Liste");  // the save step ran the list's click
  for (int z = 1; z < notizen.zeilenzahl(); ++z)
    EXPECT_EQ(Notizen.zelle(z, notiz::inhalt), notizen.zelle(z, notiz::inhalt)) << z;
  EXPECT_FALSE(Enthaelt(lesen("ideen.xml"), "note://"));
}

TEST_F(ListeAnzeige, RightPressSelectsTheRowAndOpensThePopupMenu) {
  TFenster& f = Gezeigt();
  QTest::mousePress(f.ui.Liste->viewport(), Qt::RightButton, Qt::NoModifier, Mitte(f, 2));
  EXPECT_EQ(f.ui.Liste->currentRow(), 2);
  ASSERT_NE(f.liste.PopupListe, nullptr);
  EXPECT_TRUE(f.liste.PopupListe->isVisible());
  QStringList eintraege;
  for (QAction* a : f.liste.PopupListe->actions()) eintraege << a->text();
  EXPECT_EQ(eintraege, (QStringList{"kopieren", "einfügen", "Schreibschutz an/aus"}));
  // Copy and paste belong to the editor; on the list only the lock toggle is offered.
  EXPECT_FALSE(f.ui.MenuPopupKopieren->isEnabled());
  EXPECT_FALSE(f.ui.MenuPopupEinfuegen->isEnabled());
  EXPECT_TRUE(f.ui.MenueLock->isEnabled());
  f.liste.PopupListe->hide();
  f.DatensatzSichern();
  const std::string vorher = Text(AktNotiz);
  f.ui.MenueLock->trigger();
  EXPECT_EQ(Text(AktNotiz), vorher + " #lock#");
}

TEST_F(ListeAnzeige, TheControlsReachTheirCommands) {
  TFenster& f = Gezeigt();
  TFormNeu neu;
  QTest::mouseClick(f.ui.IconNeuKlein, Qt::LeftButton);
  EXPECT_TRUE(neu.isVisible());
  neu.hide();
  f.ui.MenuNeueNotiz->trigger();
  EXPECT_TRUE(neu.isVisible());
  neu.hide();
  EXPECT_EQ(S(f.ui.MenuNeueNotiz->text()), "neue Notiz (F2)");
  EXPECT_EQ(S(f.ui.IconNeuKlein->toolTip()), "neue Notiz (F2/F3)");
  EXPECT_EQ(S(f.ui.ImageCode->toolTip()), "Formatierung als Code");
  EXPECT_EQ(S(f.ui.IconTrash->toolTip()), "Notiz löschen");

  f.DatensatzSichern();
  const int zeile = AktNotiz;
  const std::string vorher = Text(zeile);
  QTest::mouseClick(f.ui.ImageCode, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
  EXPECT_EQ(Text(zeile), vorher + " #nowordwrap#");
  p.antworten.push_back(Ergebnis::Ja);  // the "Nein" button
  QTest::mouseClick(f.ui.IconTrash, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
  ASSERT_EQ(p.fragen.size(), 1u);
  EXPECT_FALSE(Notizen.frei(zeile));
}

TEST_F(ListeAnzeige, TheTitleFieldRenamesFromTheFullTitleOnlyWhenEdited) {
  TFenster& f = Gezeigt();
  ASSERT_EQ(Modus, Tabellenart::Notizen);
  const int zeile = AktNotiz;
  const std::string titel = AktTitel;
  Titelfeld* feld = f.ui.LabelTitel;
  auto fokus = [&](QEvent::Type art) {
    QFocusEvent e(art, Qt::OtherFocusReason);
    QApplication::sendEvent(feld, &e);
  };
  // A shortened title is shown; entering and leaving without an edit renames nothing.
  feld->setText("Not...");
  fokus(QEvent::FocusIn);
  EXPECT_EQ(S(feld->text()), titel);
  EXPECT_FALSE(feld->isReadOnly());
  fokus(QEvent::FocusOut);
  EXPECT_EQ(Notizen(zeile, notiz::titel), titel);
  EXPECT_EQ(S(feld->text()), "Not...");

  // An edit from the full title, taken with Enter.
  fokus(QEvent::FocusIn);
  QTest::keyClicks(feld, " neu");
  QTest::keyClick(feld, Qt::Key_Return);
  EXPECT_EQ(Notizen(zeile, notiz::titel), titel + " neu");
  EXPECT_EQ(AktTitel, titel + " neu");
  fokus(QEvent::FocusOut);

  // A title another note has (in other letter case) is refused; the field shows the title again.
  const int andere = NotizIndexZuId(AktNotizId == "3" ? "2" : "3");
  fokus(QEvent::FocusIn);
  feld->selectAll();
  QTest::keyClicks(feld, QString::fromStdString(Kleinbuchstaben(Notizen(andere, notiz::titel))));
  fokus(QEvent::FocusOut);
  EXPECT_EQ(p.meldungen, std::vector<std::string>{"Eine Notiz mit diesem Titel gibt es schon"});
  EXPECT_EQ(Notizen(zeile, notiz::titel), titel + " neu");
  EXPECT_EQ(S(feld->text()), titel + " neu");
}

TEST_F(ListeAnzeige, DeleteOnTheRealQuestionOnlyJaDeletes) {
  TFenster& f = Gezeigt();
  QtPlattform qt;
  const int zeile = AktNotiz;
  const std::function<void(QMessageBox*)> behalten[] = {test::KnopfDruecken("Nein"), test::Escape, test::Schliessen,
                                                        test::Enter};
  int i = 0;
  for (const auto& antwort : behalten) {
    setzePlattform(&qt);
    test::WennOffen(antwort);
    f.aktionen.IconPapierkorbLoeschenClick();
    setzePlattform(&p);
    EXPECT_FALSE(Notizen.frei(zeile)) << i++;
  }
  setzePlattform(&qt);
  test::WennOffen(test::KnopfDruecken("Ja"));
  f.aktionen.IconPapierkorbLoeschenClick();
  setzePlattform(&p);
  EXPECT_TRUE(Notizen.frei(zeile));
}

}  // namespace
}  // namespace zt
