#include "app/ListeAnzeige.h"

#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include "app/Klickbinder.h"
#include "app/Liste.h"
#include "app/Oeffnen.h"
#include "app/Suche.h"
#include "app/TFenster.h"
#include "platform/Plattform.h"
#include "platform/qt/QtPlattform.h"
#include "store/Ergebnistabelle.h"
#include "store/NotizDatei.h"
#include "store/Tabellen.h"
#include "store/Texte.h"

namespace zt {

namespace {

// Where the drawing puts things in a cell, in pixels from its top left corner.
constexpr int kBildX = 4, kBildY = 2;
constexpr int kTitelX = 5, kTitelY = 2;
constexpr int kDetailX = 15, kDetailY = 26, kDetailPunkte = 10;
// Below this the detail text is painted over, so that at most two of its lines show.
constexpr int kDetailEndeY = 58, kDetailEndeX = 500, kZeilenEndeY = 100;

// Shift with a click: the shown record and the clicked row's record link each other, when both
// are records in use.
void Querverweisen(TFenster& f, int zeile) {
  const std::string& art = Ergebnistabelle.zelle(zeile, erg::Art);
  if (art.empty()) return;
  const int gezeigt = Modus == Tabellenart::Literatur ? LiteraturIndexZuId(AktLiteraturId) : NotizIndexZuId(AktNotizId);
  const int ziel = ErgebniszeileZuDatensatz(zeile);
  const Tabelle& t = TabelleZu(Modus);
  if (gezeigt < 1 || t.frei(gezeigt) || ziel < 1 || (art == "L" ? Literatur : Notizen).frei(ziel)) return;
  f.verweise.GegenseitigVerweisen(Artbuchstabe(Modus) + std::to_string(gezeigt), art + std::to_string(ziel));
}

// The mouse and the wheel on the list's viewport.
bool FlaechenEreignis(TFenster& f, QObject* flaeche, QEvent* e) {
  switch (e->type()) {
    case QEvent::MouseButtonPress: {
      auto* m = static_cast<QMouseEvent*>(e);
      f.liste.ListeMouseDown(m->button(), m->position().toPoint());
      return m->button() == Qt::RightButton;
    }
    case QEvent::MouseButtonRelease: {
      auto* m = static_cast<QMouseEvent*>(e);
      if (m->button() == Qt::RightButton) {
        f.liste.ListeMouseUp(m->button(), m->position().toPoint());
        return true;
      }
      // The press selected the row already; a press that became a drag sends no release here.
      if (IstKlick(flaeche, e)) f.liste.ListeClick(true);
      return false;
    }
    case QEvent::Wheel: {
      auto* w = static_cast<QWheelEvent*>(e);
      const bool strg = w->modifiers().testFlag(Qt::ControlModifier);
      f.liste.ListeMouseWheel();
      if (w->angleDelta().y() < 0)
        f.liste.ListeMouseWheelDown(strg);
      else if (w->angleDelta().y() > 0)
        f.liste.ListeMouseWheelUp(strg);
      // With Ctrl the wheel sizes the font and does not scroll.
      return strg;
    }
    default:
      return false;
  }
}

}  // namespace

std::string TitelEinpassen(std::string titel, const QFontMetrics& fm, int breite) {
  constexpr std::string_view kPunkte = "...";
  while (fm.horizontalAdvance(Q(titel)) > breite) {
    std::string_view ohne(titel);
    if (EndetMit(ohne, kPunkte)) ohne.remove_suffix(kPunkte.size());
    std::string kuerzer = OhneLetztesWort(ohne) + std::string(kPunkte);
    if (kuerzer.size() >= titel.size()) break;  // no word left to drop
    titel = std::move(kuerzer);
  }
  return titel;
}

ListenDelegate::ListenDelegate(TFenster& f) : QStyledItemDelegate(f.ui.Liste), f_(f) {}

void ListenDelegate::paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) const {
  ListenZelle z = f_.liste.ListeDrawCell(*p, i.row(), i.column(), o.rect, o.state.testFlag(QStyle::State_Selected));
  if (protokoll) protokoll->push_back(std::move(z));
}

void ListeAnzeigeVerbinden(TFenster& f) {
  Ui::TFenster& ui = f.ui;
  if (Klickbinder::Gebunden(&f, "ListenEreignisse")) return;  // connected already
  QTableWidget* liste = ui.Liste;
  liste->setItemDelegate(new ListenDelegate(f));
  // The spacer column is 2 pixels wide: the header's own minimum would make it wider.
  liste->horizontalHeader()->setMinimumSectionSize(listenspalte::Abstandsbreite);
  liste->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  liste->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* b = new Klickbinder(&f, "ListenEreignisse");
  b->Ereignis(liste, [&f](QEvent* e) {
    if (e->type() == QEvent::KeyRelease) f.liste.ListeKeyUp(static_cast<QKeyEvent*>(e)->key());
    if (e->type() == QEvent::Enter) f.liste.ListeMouseEnter();
    return false;
  });
  QWidget* flaeche = liste->viewport();
  b->Ereignis(flaeche, [&f, flaeche](QEvent* e) { return FlaechenEreignis(f, flaeche, e); });

  f.liste.PopupListe = new QMenu(&f);
  f.liste.PopupListe->setObjectName("PopupListe");
  // Saving the notes from the search page settles the list's selection first; this links
  // nothing, Shift or not.
  VorIdeenSpeichern = [] {
    if (Fenster && Fenster->ui.RegisterSuche->currentWidget() == Fenster->ui.SeiteVolltextsuche)
      Fenster->liste.ListeClick();
  };
}

Hauptliste::Hauptliste(TFenster& f) : f(f), ui(f.ui) {}

void Hauptliste::ListePrepareCanvas(QPainter& canvas, bool ausgewaehlt) {
  const QPalette& pal = ui.Liste->palette();
  canvas.setBrush(pal.color(ausgewaehlt ? QPalette::Highlight : QPalette::Base));
  canvas.setPen(pal.color(QPalette::Text));
}

void Hauptliste::SetCellPicture(QPainter& canvas, const QRect& r, const QPixmap& bild, int dx, int dy) {
  canvas.drawPixmap(r.left() + dx, r.top() + dy, bild);
}

ListenZelle Hauptliste::ListeDrawCell(QPainter& canvas, int zeile, int spalte, const QRect& r, bool ausgewaehlt) {
  ListenZelle z;
  z.zeile = zeile;
  z.spalte = spalte;
  z.ausgewaehlt = ausgewaehlt;
  canvas.save();
  ListePrepareCanvas(canvas, ausgewaehlt);
  canvas.setClipRect(r);
  canvas.fillRect(r, canvas.brush());
  if (spalte == listenspalte::Rand) {
    z.bild = ListenbildFuer(Ergebnistabelle.zelle(zeile, erg::Stern), Ergebnistabelle.zelle(zeile, erg::Zeitsort));
    if (z.bild != Listenbild::Keins)
      SetCellPicture(canvas, r, (z.bild == Listenbild::Pin ? ui.ImageListePin : ui.ImageListeStern)->pixmap(), kBildX,
                     kBildY);
  } else if (spalte == listenspalte::Text) {
    const QTableWidgetItem* item = ui.Liste->item(zeile, listenspalte::Text);
    const std::string text = item ? S(item->text()) : std::string();
    if (!text.empty()) {
      // The limit is taken from the title's own cell, and the title that it leaves still has to
      // fit the cell in pixels, so that a title ends in "..." after a whole word, never cut.
      QFont schrift = ui.Liste->font();
      schrift.setBold(false);
      schrift.setItalic(false);
      z.titel = TitelEinpassen(ListenTitel(zeile, text, ListenZeichengrenze(r.width(), schrift.pointSize())),
                               QFontMetrics(schrift), r.width() - kTitelX);
      canvas.setFont(schrift);
      canvas.drawText(r.adjusted(kTitelX, kTitelY, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                      Q(z.titel));
      if (OptionListeDetails) {
        z.detail = Detailzeile(Ergebnistabelle.zelle(zeile, erg::Vorschau), S(ui.SuchEingabe->text()));
        schrift.setPointSize(kDetailPunkte);
        canvas.setFont(schrift);
        canvas.drawText(r.adjusted(kDetailX, kDetailY, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                        Q(z.detail));
        canvas.fillRect(QRect(QPoint(r.left() + kDetailX, r.top() + kDetailEndeY),
                              QPoint(r.left() + kDetailEndeX, r.top() + kZeilenEndeY)),
                        canvas.brush());
      }
    }
  }
  canvas.restore();
  return z;
}

void Hauptliste::ListeClick(bool mausklick) {
  f.Timer.stop();
  const int zeile = ui.Liste->currentRow();
  // Only a click of the user links; the save step that settles the selection never does.
  if (mausklick && zeile >= 0 && plattform().shiftGedrueckt()) Querverweisen(f, zeile);
  TimerEinschalten(f);
  if (zeile < 0 || Ergebnistabelle.zelle(zeile, erg::Nummer).empty())
    ui.Liste->setCurrentCell(ErsteBelegteZeile(f), listenspalte::Text);
  LetzterFokus = "Liste";
}

void Hauptliste::ListeKeyUp(int taste) {
  switch (taste) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
      TimerNeuStarten(f);
      break;
    default:
      break;
  }
}

void Hauptliste::ListeMouseDown(Qt::MouseButton knopf, const QPoint& punkt) {
  if (knopf != Qt::RightButton) {
    f.Timer.stop();
    return;
  }
  // The popup takes the release, so the row under the mouse is selected before it opens.
  ListeMouseUp(knopf, punkt);
  f.editor.PopupListePopup(false);
  PopupListe->popup(ui.Liste->viewport()->mapToGlobal(punkt));
}

void Hauptliste::ListeMouseUp(Qt::MouseButton knopf, const QPoint& punkt) {
  if (knopf != Qt::RightButton) return;
  const int zeile = ui.Liste->rowAt(punkt.y());
  if (zeile >= 0) ui.Liste->setCurrentCell(zeile, listenspalte::Text);
}

void Hauptliste::ListeMouseEnter() { LetzterFokus = "Liste"; }

void Hauptliste::ListeMouseWheel() {
  ui.Liste->setFocus();
  TimerNeuStarten(f);
}

void Hauptliste::ListeMouseWheelDown(bool strg) {
  if (strg) ListenSchriftgroesse(f, ui.Liste->font().pointSize() - 1);
}

void Hauptliste::ListeMouseWheelUp(bool strg) {
  if (strg) ListenSchriftgroesse(f, ui.Liste->font().pointSize() + 1);
}

void TFenster::MenuNeueNotizClick() { aktionen.NeueKarteClick(); }

}  // namespace zt
