#include "app/Liste.h"

#include <QFont>
#include <QListWidget>
#include <QTableWidgetItem>
#include <algorithm>

#include "app/Oeffnen.h"
#include "app/TFenster.h"
#include "platform/qt/QtPlattform.h"
#include "store/Meldungen.h"
#include "store/Tabellen.h"
#include "store/Texte.h"

namespace zt {

namespace {

// Column 3 of list row i := text (plain text: the list never interprets it).
void Spalte3Setzen(QTableWidget* liste, int i, const std::string& text) {
  QTableWidgetItem* item = liste->item(i, listenspalte::Text);
  if (!item) {
    item = new QTableWidgetItem;
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    liste->setItem(i, listenspalte::Text, item);
  }
  item->setText(Q(text));
}

std::string Spalte3(QTableWidget* liste, int i) {
  QTableWidgetItem* item = liste->item(i, listenspalte::Text);
  return item ? S(item->text()) : std::string();
}

void ErsteZeileWaehlen(TFenster& f) {
  if (f.ui.Liste->rowCount() > 0) f.ui.Liste->setCurrentCell(ErsteBelegteZeile(f), listenspalte::Text);
}

// The editor zooms on Ctrl and the wheel while it is read-only, by changing the size of its own
// font; zoom 1.0 is the size chosen in the font dialog or read from the settings.
void EditorZoomZuruecksetzen(TFenster& f) {
  QTextEdit* e = f.ui.Feldinhalt;
  if (e->font().pointSizeF() == EditorSchriftgroesse) return;
  QFont schrift = e->font();
  schrift.setPointSize(EditorSchriftgroesse);
  e->setFont(schrift);
}

}  // namespace

int ErsteBelegteZeile(const TFenster& f) {
  // A search with more hits than the sort takes (pinned records beyond the limits) leaves its
  // empty row 0 above the hits: the selection goes to the first hit, so that the selected row
  // shows a record and the refresh shows that record.
  const int zeilen = f.ui.Liste->rowCount();
  for (int i = 0; i < zeilen; ++i)
    if (!Ergebnistabelle.zelle(i, erg::Art).empty()) return i;
  return 0;
}

void ListenzeilenZeigen(TFenster& f, int zeilen) {
  QTableWidget* liste = f.ui.Liste;
  ErgebniszeileBereitstellen(zeilen);
  liste->setUpdatesEnabled(false);
  liste->clearContents();
  liste->setRowCount(std::max(zeilen, 1));
  for (int i = 0; i < zeilen; ++i) Spalte3Setzen(liste, i, Ergebnistabelle.zelle(i, erg::Anzeige));
  ErsteZeileWaehlen(f);
  liste->setUpdatesEnabled(true);
}

void ListeMitNeuestenFuellen(TFenster& f) {
  int r = NeuesteEintragen(Listenstichtag, NurMarkierte);
  ListeSortieren("zeit");
  // The list gets r + 2 rows, rows 0 to r show their display text (row r is the empty one).
  ListenzeilenZeigen(f, r + 2);
  f.ui.SeiteGliederung->ListeNotizGliedernFuellen(r);
  QTableWidget* liste = f.ui.Liste;
  ErsteZeileWaehlen(f);
  std::string erste = Spalte3(liste, 0);
  if (!erste.empty()) NotizOeffnen(erste);
  LeereZeilenEntfernen(f);
}

void NachObenInListe(TFenster& f, const std::string& text) {
  QTableWidget* liste = f.ui.Liste;
  const int zeilen = liste->rowCount();
  const std::string& id = Modus == Tabellenart::Literatur ? AktLiteraturId : AktNotizId;
  ErgebniszeileBereitstellen(zeilen);
  auto& tabelle = Ergebnistabelle.zeilen;

  // The last row of the same kind with the same number.
  int treffer = -1;
  for (int i = 0; i <= zeilen; ++i)
    if (Ergebnistabelle.zelle(i, erg::Art) == Artbuchstabe(Modus) && Ergebnistabelle.zelle(i, erg::Nummer) == id)
      treffer = i;

  int bis;
  if (treffer >= 0) {
    std::rotate(tabelle.begin(), tabelle.begin() + treffer, tabelle.begin() + treffer + 1);
    bis = treffer;
  } else {
    tabelle.insert(tabelle.begin(), std::vector<std::string>(erg::Zellen));
    auto& neu = tabelle[0];
    neu[erg::Art].assign(1, *Artbuchstabe(Modus));  // (assigning the text trips a false restrict warning of GCC 12)
    if (Modus == Tabellenart::Literatur) {
      int z = LiteraturIndexZuId(AktLiteraturId);
      neu[erg::Nummer] = AktLiteraturId;
      neu[erg::Anzeige] = QuellenAnzeige(z);
      neu[erg::Vorschau] = OhneLetztesWort(ZeichengenauKuerzen(Literatur.zelle(z, lit::Anmerkung), 1000));
    } else {
      neu[erg::Nummer] = AktNotizId;
      neu[erg::Anzeige] = text;
    }
    liste->setRowCount(zeilen + 1);
    bis = zeilen;
  }
  for (int i = 0; i <= bis && i < liste->rowCount(); ++i)
    Spalte3Setzen(liste, i, Ergebnistabelle.zelle(i, erg::Anzeige));
  liste->viewport()->update();
  ErsteZeileWaehlen(f);
}

void LeereZeilenEntfernen(TFenster& f) {
  QTableWidget* liste = f.ui.Liste;
  int n = liste->rowCount();
  while (n > 1 && Spalte3(liste, n - 1).empty()) --n;
  if (n != liste->rowCount()) liste->setRowCount(n);
}

int NotizTrefferZaehlen(const TFenster& f) {
  if (!f.ui.SuchEingabe->text().isEmpty()) return ErgebnisseZaehlen("N");
  return AnzahlDatensaetze(Tabellenart::Notizen);
}

int LiteraturTrefferZaehlen(const TFenster& f) {
  if (!f.ui.SuchEingabe->text().isEmpty()) return ErgebnisseZaehlen("L");
  return AnzahlDatensaetze(Tabellenart::Literatur);
}

void TrefferzahlAnzeigen(TFenster& f) {
  int n = NotizTrefferZaehlen(f) + LiteraturTrefferZaehlen(f);
  f.ui.LabelTrefferzahl->setTextFormat(Qt::PlainText);
  f.ui.LabelTrefferzahl->setText(Q(TrefferzahlText(n)));
}

void ListenSchriftgroesse(TFenster& f, int groesse) {
  if (groesse >= 8 && groesse <= 14) {
    QFont schrift = f.ui.Liste->font();
    schrift.setPointSize(groesse);
    f.ui.Liste->setFont(schrift);
    f.ui.SeiteGliederung->BaumSchriftgroesseSetzen(groesse);
    f.LayoutAnpassen();
  }
  EditorZoomZuruecksetzen(f);
}

void TimerNeuStarten(TFenster& f) {
  f.Timer.stop();
  f.Timer.setSingleShot(true);
  f.Timer.start(500);
}

void TimerEinschalten(TFenster& f) {
  if (f.Timer.isActive()) return;
  f.Timer.setSingleShot(true);
  f.Timer.start(500);
}

}  // namespace zt
