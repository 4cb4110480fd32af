/*
 * Keeps an outline: a tree view over a Gliederungsmodell that is read from, and saved back to, the
 * file named by AktGliederungsdatei under Datenpfad. Anbinden must run once with the window before
 * any handler, since every handler reaches the window through f_. The move buttons, the remove
 * button and drops all change the model through Versetzen or Einfuegen and then save at once
 * through GliederungSichern. Nodes are added by dragging rows of the window's list onto a node, or
 * by picking a row in the note picker, which is filled from the result table. Clicking a node
 * opens the source or note its text names.
 */
#include "app/Gliederung.h"

#include <algorithm>

#include <QDragMoveEvent>
#include <QDropEvent>
#include <QEvent>
#include <QFont>
#include <QIcon>
#include <QKeyEvent>
#include <QListWidget>
#include <QPersistentModelIndex>
#include <QStyledItemDelegate>
#include <QTreeView>

#include "app/Auffrischen.h"
#include "app/Bildsatz.h"
#include "app/Farbschema.h"
#include "app/Gliederungsmodell.h"
#include "app/Klickbinder.h"
#include "app/Liste.h"
#include "app/Oeffnen.h"
#include "app/TFenster.h"
#include "citations/Zitatmarke.h"
#include "platform/qt/QtPlattform.h"
#include "store/Dateien.h"
#include "store/Einstellungen.h"
#include "store/Ergebnistabelle.h"
#include "store/Gliederung.h"
#include "store/Meldungen.h"
#include "store/Pfade.h"
#include "store/Tabellen.h"
#include "store/Texte.h"

namespace zt {

namespace {

// GliederungLesen compares this with the number of lines read: 20 or fewer show every level, more
// show only the top level.
constexpr int kAlleOffenBis = 20;  // an outline of at most this many nodes opens fully expanded
// The file list's height is max(150, (entries + 1) * row height + 25): 5 entries of 20 px give
// 145, so 150; 10 entries give 245.
constexpr int kListeMindesthoehe = 150;
constexpr int kListeZugabe = 25;
const char* const kNeueGliederung = "<neue Gliederung>";
constexpr std::string_view kEndung = ".tree";

// Plain concatenation: no separator is added between the data path and the file name.
std::string GliederungsPfad() { return Datenpfad + AktGliederungsdatei; }
bool GliederungsdateiBrauchbar() { return GliederungsdateiGueltig(Datenpfad, AktGliederungsdatei); }
const char* const kStandardGliederung = "ideen.tree";
const char* const kKeineGliederung = "Dieser Name kann keine Gliederungsdatei werden: ";

// Strips ".tree" only when it is the suffix: "ideen.tree" gives "ideen", and "ideen" stays
// "ideen".
std::string NameOhneEndung(const std::string& datei) {
  return EndetMit(datei, kEndung) ? datei.substr(0, datei.size() - kEndung.size()) : datei;
}

// The children of a node (the top level for an invalid index) and the expansion of a subtree.
QModelIndex Geschwister(const Gliederungsmodell& m, const QModelIndex& eltern, int i) {
  // An out-of-range row, such as -1 or the row count, gives an invalid index, which the move
  // handlers read as "no such sibling".
  if (i < 0 || i >= m.rowCount(eltern)) return {};
  return m.index(i, 0, eltern);
}
void AllesAufklappen(QTreeView* baum, const QModelIndex& k) {
  if (k.isValid()) baum->expandRecursively(k);
}
// Walks up the parents, so a node counts as inside its own subtree; a drop onto the dragged node
// itself is refused this way.
bool ImTeilbaum(QModelIndex k, const QModelIndex& wurzel) {
  for (; k.isValid(); k = k.parent())
    if (k == wurzel) return true;
  return false;
}
// A node moved elsewhere keeps its subtree; the expansion of the moved nodes is kept too. The
// place is counted as if the node had been taken out first. The node's new index.
QModelIndex Versetzen(QTreeView* baum, const QModelIndex& k, const QModelIndex& eltern, int i) {
  // The model is always the Gliederungsmodell set in the page's constructor, so the cast holds.
  auto* m = static_cast<Gliederungsmodell*>(baum->model());
  const QModelIndex neu = m->Versetzen(k, eltern, i);
  // When the model returns an invalid index, the current node is left as it was.
  if (neu.isValid()) baum->setCurrentIndex(neu);
  return neu;
}

// Draws the nodes of the tree as GliederungCustomDrawItem sets them up.
class Knotendarstellung : public QStyledItemDelegate {
 public:
  // The delegate is parented to the page's tree, so it is destroyed before the page it refers to.
  Knotendarstellung(const GliederungsSeite& seite, QObject* eltern) : QStyledItemDelegate(eltern), seite_(seite) {}

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    // The page's colours are applied after the standard setup, so they override the model's and
    // style's highlight.
    seite_.GliederungCustomDrawItem(*option);
  }

 private:
  const GliederungsSeite& seite_;
};

// The node text of result row `zeile`: a note node, or for a source `quelle`'s node (a source
// node for a dragged row, a citation-mark node for the note picker); empty for a row of no kind.
std::string KnotenAusErgebnis(int zeile, std::string (*quelle)(std::string_view, std::string_view)) {
  // A row of -1 (no current row) or beyond the table gives an empty text, which every caller reads
  // as nothing to insert.
  if (zeile < 0 || zeile >= Ergebnistabelle.zeilenzahl()) return {};
  const std::string& art = Ergebnistabelle.zelle(zeile, erg::Art);
  const std::string& nummer = Ergebnistabelle.zelle(zeile, erg::Nummer);
  const std::string& anzeige = Ergebnistabelle.zelle(zeile, erg::Anzeige);
  if (nummer.empty()) return {};
  if (art == "N") return NotizKnotenText(anzeige, nummer);
  // Source rows ("L") take the given builder: a source node for a dragged row, a citation-mark
  // node for the picker.
  if (art == "L") return quelle(nummer, anzeige);
  return {};
}
// Adapts the argument order: KnotenAusErgebnis passes (number, display text), QuellKnotenText
// takes (display text, id).
std::string QuellKnotenAusErgebnis(std::string_view id, std::string_view anzeige) {
  return QuellKnotenText(anzeige, id);
}

}  // namespace

// The model is a child of the page and is deleted with it; the tree only borrows it.
GliederungsSeite::GliederungsSeite(QWidget* eltern) : QWidget(eltern), modell_(new Gliederungsmodell(this)) {
  ui.setupUi(this);
  ui.Gliederung->setModel(modell_);
}

void GliederungsseiteVerbinden(TFenster& f) {
  GliederungsSeite* seite = f.ui.SeiteGliederung;
  seite->Anbinden(f);
  f.setAcceptDrops(true);
  // The commands of the window that show the outline page.
  QObject::connect(f.ui.Panel13, &QPushButton::clicked, &f, &TFenster::Panel13Click);
  // The page's show step runs only when the tab that became current is this page, not on every tab
  // change.
  QObject::connect(f.ui.RegisterSuche, &QTabWidget::currentChanged, seite, [&f, seite] {
    if (f.ui.RegisterSuche->currentWidget() == seite) seite->SeiteGliederungShow();
  });
}

void GliederungsSeite::Anbinden(TFenster& f) {
  // A second call would connect every signal twice and fire each handler twice per click;
  // afterwards f_ is set, which all handlers rely on.
  if (f_) return;  // connected already
  f_ = &f;
  connect(ui.PanelCombobox1, &QPushButton::clicked, this, &GliederungsSeite::IconCombobox1Click);
  connect(ui.IconCombobox1, &QToolButton::clicked, this, &GliederungsSeite::IconCombobox1Click);
  connect(ui.ListeGliederungen, &QListWidget::itemClicked, this, &GliederungsSeite::ListeGliederungenClick);
  connect(ui.Gliederung, &QTreeView::clicked, this, &GliederungsSeite::GliederungClick);
  connect(ui.ImageNachLinks, &QToolButton::clicked, this, &GliederungsSeite::ImageNachLinksClick);
  connect(ui.ImageNachRechts, &QToolButton::clicked, this, &GliederungsSeite::ImageNachRechtsClick);
  connect(ui.ImageNachUnten, &QToolButton::clicked, this, &GliederungsSeite::ImageNachUntenClick);
  connect(ui.ImageNachOben, &QToolButton::clicked, this, &GliederungsSeite::ImageNachObenClick);
  connect(ui.LabelHerausnehmen, &QPushButton::clicked, this, &GliederungsSeite::LabelHerausnehmenClick);
  connect(ui.IconHerausnehmen, &QToolButton::clicked, this, &GliederungsSeite::LabelHerausnehmenClick);
  connect(ui.ButtonGliederungLevel1, &QToolButton::clicked, this, &GliederungsSeite::ButtonGliederungLevel1Click);
  connect(ui.ButtonGliederungLevel2, &QToolButton::clicked, this, &GliederungsSeite::ButtonGliederungLevel2Click);
  connect(ui.ButtonGliederungLevel3, &QToolButton::clicked, this, &GliederungsSeite::ButtonGliederungLevel3Click);
  connect(ui.ButtonGliederungLevelAll, &QToolButton::clicked, this, &GliederungsSeite::ButtonGliederungLevelAllClick);
  // The tree takes drops of its own nodes and of the window's list rows; both are handled here.
  ui.Gliederung->setAcceptDrops(true);
  // Item views receive drag and drop events on their viewport, so the filter goes there and not on
  // the tree itself.
  ui.Gliederung->viewport()->installEventFilter(this);
  // The window's list must start drags for its rows to reach the tree.
  f.ui.Liste->setDragEnabled(true);
  // The print command of the page leads to the print settings.
  connect(ui.LabelDrucken, &QPushButton::clicked, &f.drucken, &Druckteil::PanelGliederungKopfClick);
  connect(ui.IconDrucken, &QToolButton::clicked, &f.drucken, &Druckteil::PanelGliederungKopfClick);
  // The note picker, the way back to the search and the look of the nodes.
  connect(ui.CaptionSeiteGliedern, &QPushButton::clicked, this, &GliederungsSeite::CaptionSeiteGliedernClick);
  connect(ui.IconGliedern, &QToolButton::clicked, this, &GliederungsSeite::CaptionSeiteGliedernClick);
  connect(ui.PanelAbbruchGliedern, &QPushButton::clicked, this, &GliederungsSeite::VorschlagFensterWeg5Click);
  connect(ui.VorschlagFensterWeg5, &QToolButton::clicked, this, &GliederungsSeite::VorschlagFensterWeg5Click);
  connect(ui.ListeNotizGliedern, &QListWidget::itemClicked, this, &GliederungsSeite::ListeNotizGliedernClick);
  connect(ui.Alles2, &QPushButton::clicked, this, [this] {
    ui.SuchEingabe2->clear();
    f_->liste.AlleAnzeigenClick();
  });
  // The picker's search field runs the window's search on each key and on a click.
  auto* b = new Klickbinder(&f, "GliederungsSeitenFilter");
  b->Ereignis(ui.SuchEingabe2, [this](QEvent* e) {
    // Auto-repeated key events are skipped, so holding a key starts no search for each repeat.
    if (e->type() == QEvent::KeyRelease && !static_cast<QKeyEvent*>(e)->isAutoRepeat())
      f_->liste.SuchEingabe2KeyUp();
    else if (IstKlick(ui.SuchEingabe2, e))
      f_->liste.SuchEingabeClick();
    // Returning false leaves the event to the field, so typing and clicking still work as usual.
    return false;
  });
  connect(ui.Panel14, &QPushButton::clicked, this, &GliederungsSeite::Panel14Click);
  ui.Gliederung->setItemDelegate(new Knotendarstellung(*this, ui.Gliederung));
}

bool GliederungsSeite::eventFilter(QObject* o, QEvent* e) {
  // Only the tree's viewport is handled, and only after Anbinden; every other object gets the
  // default filtering.
  if (!f_ || o != ui.Gliederung->viewport()) return QWidget::eventFilter(o, e);
  if (e->type() == QEvent::DragEnter || e->type() == QEvent::DragMove) {
    auto* d = static_cast<QDragMoveEvent*>(e);
    // Only drags from the window's list or from the tree itself are accepted as moves; returning
    // true keeps the view's own drag handling out of it.
    if (d->source() == f_->ui.Liste || d->source() == ui.Gliederung) {
      d->setDropAction(Qt::MoveAction);
      d->accept();
    } else {
      d->ignore();
    }
    return true;
  }
  if (e->type() == QEvent::Drop) {
    auto* d = static_cast<QDropEvent*>(e);
    // Dropping onto empty space gives an invalid target, which both drop handlers refuse.
    const QModelIndex ziel = ui.Gliederung->indexAt(d->position().toPoint());
    if (d->source() == ui.Gliederung)
      GliederungKnotenAblegen(ui.Gliederung->currentIndex(), ziel);
    else if (d->source() == f_->ui.Liste)
      GliederungDatensatzAblegen(ziel, f_->ui.Liste->currentRow());
    // The drop reports no action, so the dragging view does not treat it as a finished move; the
    // node or row has already been placed here.
    d->setDropAction(Qt::IgnoreAction);
    d->accept();
    return true;
  }
  return QWidget::eventFilter(o, e);
}

void GliederungsSeite::GliederungLesen() {
  // A name that cannot be an outline (a database, a file outside) gives way to the standard one.
  if (!GliederungsdateiBrauchbar()) {
    Meldung(kKeineGliederung + AktGliederungsdatei);
    AktGliederungsdatei = kStandardGliederung;
    EinstellungSetzen("gliederungsdatei", AktGliederungsdatei);
    if (!GliederungsdateiBrauchbar()) return;
  }
  const std::string pfad = GliederungsPfad();
  // Without a file the model keeps whatever it holds.
  if (!DateiExistiert(pfad)) return;
  GliederungImText g = GliederungImTextLaden(pfad);
  // The error fields and the line count are taken before g is moved into the model.
  GliederungGelesen fehler;
  fehler.fehler = g.fehler;
  fehler.fehlerEbene = g.fehlerEbene;
  fehler.fehlerZeile = g.fehlerZeile;
  const std::size_t zahl = g.zeilen.size();
  modell_->Fuellen(std::move(g));
  if (zahl <= static_cast<std::size_t>(kAlleOffenBis))
    ButtonGliederungLevelAllClick();
  else
    ButtonGliederungLevel1Click();
  // The read error is reported after the tree is filled and expanded, so the user sees what could
  // be read.
  if (fehler.fehler) plattform().fehlerMelden(GliederungLesefehlerMeldung(fehler));
}

bool GliederungsSeite::GliederungSichern() {
  // Checked again at each save: the file may have been swapped for a link since it was read.
  if (!GliederungsdateiBrauchbar()) return false;
  const std::string pfad = GliederungsPfad();
  const GliederungGespeichert e = GliederungSpeichern(pfad, modell_->Punkte());
  // Only a refusal is reported; any other result that is not Geschwirten returns false without a
  // message.
  if (e == GliederungGespeichert::Verweigert) Meldung(GliederungVerweigertMeldung(pfad));
  return e == GliederungGespeichert::Geschrieben;
}

void GliederungsSeite::IconGliederungClick() {
  GliederungLesen();
  // The list is rebuilt each time: the entry for a new outline first, then the files found in the
  // data path.
  ui.ListeGliederungen->clear();
  ui.ListeGliederungen->addItem(kNeueGliederung);
  for (const std::string& name : GliederungsNamen(Datenpfad)) ui.ListeGliederungen->addItem(Q(name));
  ui.PanelCombobox1->setText(Q(NameOhneEndung(AktGliederungsdatei)));
}

void GliederungsSeite::IconCombobox1Click() {
  QListWidget* l = ui.ListeGliederungen;
  // Rows are measured on the first entry, or by the font's height when the list is empty.
  const int zeile = l->count() > 0 ? l->sizeHintForRow(0) : l->fontMetrics().height();
  l->setFixedHeight(std::max(kListeMindesthoehe, (l->count() + 1) * zeile + kListeZugabe));
  l->setHidden(!l->isHidden());
}

void GliederungsSeite::ListeGliederungenClick() {
  QListWidgetItem* eintrag = ui.ListeGliederungen->currentItem();
  if (!eintrag) return;
  std::string name = S(eintrag->text());
  // An existing outline is chosen: the model is emptied, the choice is stored as the setting, and
  // the file is read.
  if (name != kNeueGliederung) {
    modell_->Leeren();
    AktGliederungsdatei = name + std::string(kEndung);
    EinstellungSetzen("gliederungsdatei", AktGliederungsdatei);
    GliederungLesen();
  } else {
    if (modell_->Knotenzahl() > 1) GliederungSichern();
    name = plattform().eingabe("neue Gliederung", "Name der Datei:", "");
    // A name of 2 characters or fewer counts as a cancel; a longer name that cannot be an outline
    // file is reported, and either way the caption returns to the current outline's name.
    if (name.size() > 2 && !GliederungsnameGueltig(name)) {
      Meldung(kKeineGliederung + name);
      name = NameOhneEndung(AktGliederungsdatei);
    } else if (name.size() > 2) {
      // A new outline starts as an empty model saved under the new name, and IconGliederungClick
      // then reads it back and refreshes the file list.
      AktGliederungsdatei = name + std::string(kEndung);
      modell_->Leeren();
      EinstellungSetzen("gliederungsdatei", AktGliederungsdatei);
      GliederungSichern();
      IconGliederungClick();
    } else {
      name = NameOhneEndung(AktGliederungsdatei);
    }
  }
  ui.PanelCombobox1->setText(Q(name));
  ui.ListeGliederungen->hide();
}

namespace {
// Only the pressed level button is bold, which marks the level now shown.
void EbenenKnopf(Ui::GliederungsSeite& ui, QToolButton* gedrueckt) {
  for (QToolButton* k :
       {ui.ButtonGliederungLevel1, ui.ButtonGliederungLevel2, ui.ButtonGliederungLevel3, ui.ButtonGliederungLevelAll}) {
    QFont f = k->font();
    f.setBold(k == gedrueckt);
    k->setFont(f);
  }
}
// Expands the nodes above depth `ebene` and collapses every other: the levels above show. The
// view does it in one pass over the tree (node by node it would look up each node's row).
void Ebenen(QTreeView* baum, int ebene) {
  // Level 0 leaves only the top-level nodes visible; level 1 expands to depth 0, so the top-level
  // nodes' children show too.
  baum->collapseAll();
  if (ebene > 0) baum->expandToDepth(ebene - 1);
}
}  // namespace

void GliederungsSeite::ButtonGliederungLevel1Click() {
  Ebenen(ui.Gliederung, 0);
  EbenenKnopf(ui, ui.ButtonGliederungLevel1);
}
void GliederungsSeite::ButtonGliederungLevel2Click() {
  Ebenen(ui.Gliederung, 1);
  EbenenKnopf(ui, ui.ButtonGliederungLevel2);
}
void GliederungsSeite::ButtonGliederungLevel3Click() {
  Ebenen(ui.Gliederung, 2);
  EbenenKnopf(ui, ui.ButtonGliederungLevel3);
}
void GliederungsSeite::ButtonGliederungLevelAllClick() {
  ui.Gliederung->expandAll();
  EbenenKnopf(ui, ui.ButtonGliederungLevelAll);
}

void GliederungsSeite::GliederungClick() {
  // The window's timer is stopped for the click and restarted by TimerNeuStarten at the end on
  // every path.
  f_->Timer.stop();
  const QModelIndex k = ui.Gliederung->currentIndex();
  if (!k.isValid()) return;
  // The node's kind is decided from its trimmed text.
  const std::string text = Trimmen(modell_->Text(k));
  switch (KnotenArtVon(text)) {
    case KnotenArt::Zitatmarke:
      Modus = Tabellenart::Literatur;
      AktLiteraturId = IdAusZitatmarke(text);
      QuelleOeffnen(AktLiteraturId);
      break;
    case KnotenArt::Quelle:
      Modus = Tabellenart::Literatur;
      AktLiteraturId = QuellIdAusKnoten(text);
      QuelleOeffnen(AktLiteraturId);
      break;
    case KnotenArt::Notiz: {
      Modus = Tabellenart::Notizen;
      const std::string titel = NotizTitelAusKnoten(text), nummer = NotizNummerAusKnoten(text);
      // Clicking the note already open changes nothing, but the timer is still restarted.
      if (titel == AktTitel) break;
      std::string aktuell;
      // The node text is rewritten with the note's current title and saved, so a renamed note
      // updates its node.
      NotizTitelZuId(ZahlAusText(nummer), aktuell);
      modell_->TextSetzen(k, NotizKnotenText(aktuell, nummer));
      const int zeile = NotizIndexZuId(nummer);
      // Only a row above 0 opens the note; otherwise the note is reported as gone.
      if (zeile > 0) NotizZeileOeffnen(zeile);
      ui.Gliederung->viewport()->update();
      GliederungSichern();
      if (zeile > 0) {
        AktNotizId = nummer;
        NachrichtenVerarbeiten();
      } else {
        Meldung("Die Notiz existiert nicht (mehr)");
      }
      break;
    }
    case KnotenArt::Keine:
      Meldung("Der Gliederungspunkt ist beschädigt. Bitte löschen Sie ihn und fügen ihn noch einmal ein");
      break;
  }
  TimerNeuStarten(*f_);
  NachrichtenVerarbeiten();
}

void GliederungsSeite::ImageNachLinksClick() {
  const QModelIndex k = ui.Gliederung->currentIndex();
  if (!k.isValid() || !k.parent().isValid()) return;
  // The parent's row changes when the node goes before it.
  const QPersistentModelIndex eltern = k.parent();
  const QModelIndex grosseltern = eltern.parent();
  // A node with children goes just before its parent among the grandparent's children; a leaf goes
  // to the end of them. Example: under P at row 2, a leaf becomes the grandparent's last child, a
  // node with children lands at row 2, before P.
  if (modell_->rowCount(k) > 0)
    Versetzen(ui.Gliederung, k, grosseltern, eltern.row());
  else
    Versetzen(ui.Gliederung, k, grosseltern, modell_->rowCount(grosseltern));
  // The former parent is expanded again, with its whole subtree.
  AllesAufklappen(ui.Gliederung, eltern);
  GliederungSichern();
}

void GliederungsSeite::ImageNachRechtsClick() {
  const QModelIndex k = ui.Gliederung->currentIndex();
  if (!k.isValid()) return;
  // The next sibling becomes the new parent, and the node its last child; it is held as a
  // persistent index because taking the node out shifts its row down by one.
  const QPersistentModelIndex naechster = Geschwister(*modell_, k.parent(), k.row() + 1);
  if (!naechster.isValid()) return;
  Versetzen(ui.Gliederung, k, naechster, modell_->rowCount(naechster));
  AllesAufklappen(ui.Gliederung, naechster);
  GliederungSichern();
}

void GliederungsSeite::ImageNachUntenClick() {
  const QModelIndex k = ui.Gliederung->currentIndex();
  if (!k.isValid()) return;
  const QModelIndex eltern = k.parent();
  const int i = k.row();
  QModelIndex neu;
  // Row i + 1, counted without the node, is just after the next sibling. Example: k at 0, its
  // sibling at 1; without k the sibling is at 0, and k goes to 1, after it.
  if (Geschwister(*modell_, eltern, i + 1).isValid()) {
    neu = Versetzen(ui.Gliederung, k, eltern, i + 1);
  } else if (eltern.isValid()) {
    const QModelIndex onkel = Geschwister(*modell_, eltern.parent(), eltern.row() + 1);
    if (onkel.isValid())
      neu = Versetzen(ui.Gliederung, k, onkel, modell_->rowCount(onkel));
    else
      neu = Versetzen(ui.Gliederung, k, QModelIndex(), modell_->rowCount());
  } else {
    return;
  }
  AllesAufklappen(ui.Gliederung, neu.parent());
  GliederungSichern();
}

void GliederungsSeite::ImageNachObenClick() {
  const QModelIndex k = ui.Gliederung->currentIndex();
  if (!k.isValid()) return;
  const QModelIndex eltern = k.parent();
  const int i = k.row();
  QModelIndex neu;
  // Row i - 1 puts the node before its previous sibling, so the two swap places.
  if (i > 0) {
    neu = Versetzen(ui.Gliederung, k, eltern, i - 1);
  } else if (eltern.isValid()) {
    // The node before the parent in tree order.
    QModelIndex davor = Geschwister(*modell_, eltern.parent(), eltern.row() - 1);
    // The deepest last descendant of the node before the parent is found by following last
    // children down; the node becomes its last child.
    if (davor.isValid())
      while (modell_->rowCount(davor) > 0) davor = modell_->index(modell_->rowCount(davor) - 1, 0, davor);
    else
      davor = eltern.parent();
    // A first child of a top-level node that has no node before it does not move.
    if (!davor.isValid()) return;
    neu = Versetzen(ui.Gliederung, k, davor, modell_->rowCount(davor));
  } else {
    return;
  }
  AllesAufklappen(ui.Gliederung, neu.parent());
  GliederungSichern();
}

bool GliederungsSeite::GliederungKnotenAblegen(const QModelIndex& knoten, const QModelIndex& vor) {
  // Not onto itself, not onto empty space, and never into its own subtree.
  if (!knoten.isValid() || !vor.isValid() || ImTeilbaum(vor, knoten)) return false;
  // Just before `vor`, counted among its siblings without the node.
  const int stelle = vor.row() - (vor.parent() == knoten.parent() && knoten.row() < vor.row() ? 1 : 0);
  Versetzen(ui.Gliederung, knoten, vor.parent(), stelle);
  // A save that throws Fehler is tried once more after Warten; a second failure is passed on to
  // the caller.
  try {
    GliederungSichern();
  } catch (const Fehler&) {
    Warten();
    GliederungSichern();
  }
  return true;
}

bool GliederungsSeite::GliederungDatensatzAblegen(const QModelIndex& ziel, int listenzeile) {
  if (!ziel.isValid()) return false;
  // List rows of notes become note nodes and source rows become source nodes.
  const std::string text = KnotenAusErgebnis(listenzeile, &QuellKnotenAusErgebnis);
  if (text.empty()) return false;
  ui.Gliederung->setCurrentIndex(ziel);
  // The new node is the target's last child; it is held as a persistent index so it stays valid
  // while the tree is expanded and saved.
  const QPersistentModelIndex neu = modell_->Einfuegen(ziel, modell_->rowCount(ziel), text);
  AllesAufklappen(ui.Gliederung, ziel);
  GliederungSichern();
  ui.Gliederung->setCurrentIndex(neu);
  // After a drop, the tab that holds the outline page is brought to the front.
  f_->ui.Registerkarten->setCurrentWidget(f_->ui.IdeenSeite);
  return true;
}

void GliederungsSeite::LabelHerausnehmenClick() {
  const QModelIndex k = ui.Gliederung->currentIndex();
  if (k.isValid()) {
    modell_->Entfernen(k);
    // The removal is saved only while the model counts more than one node.
    if (modell_->Knotenzahl() > 1) GliederungSichern();
  }
  TimerNeuStarten(*f_);
}

void GliederungsSeite::CaptionSeiteGliedernClick() {
  // Rows up to the list's row count are taken, further capped by the result table's row count.
  ListeNotizGliedernFuellen(f_->ui.Liste->rowCount());
  ui.PanelNotizGliedern->show();
  ui.SuchEingabe2->setFocus();
}

void GliederungsSeite::VorschlagFensterWeg5Click() { ui.PanelNotizGliedern->hide(); }

void GliederungsSeite::ListeNotizGliedernClick() {
  const int k = ui.ListeNotizGliedern->currentRow();
  // The picker's row is used as the result table's row: both run in the same order from row 0,
  // since the picker is filled that way.
  const std::string text = KnotenAusErgebnis(k, &ZitatKnotenText);
  if (text.empty()) return;
  // Picked nodes are appended at the end of the top level.
  modell_->Einfuegen(QModelIndex(), modell_->rowCount(), text);
  GliederungSichern();
  ui.PanelNotizGliedern->hide();
}

void GliederungsSeite::GliederungCustomDrawItem(QStyleOptionViewItem& option) const {
  // Navy while the tree has the focus, silver otherwise; in both colour groups, so that an
  // inactive window shows the same.
  const QColor auswahl = ui.Gliederung->hasFocus() ? QColor(0x00, 0x00, 0x80) : QColor(0xC0, 0xC0, 0xC0);
  const QColor schrift = ui.Gliederung->hasFocus() ? QColor(Qt::white) : QColor(Qt::black);
  for (const QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
    option.palette.setColor(g, QPalette::Highlight, auswahl);
    option.palette.setColor(g, QPalette::HighlightedText, schrift);
  }
  // Every node is drawn at the tree's point size and not bold, whatever font the model gives, so
  // SchriftgroesseSetzen reaches every node.
  option.font.setBold(false);
  option.font.setPointSize(ui.Gliederung->font().pointSize());
}

void GliederungsSeite::Panel14Click() {
  f_->ui.RegisterSuche->setCurrentWidget(f_->ui.SeiteVolltextsuche);
  f_->ui.SuchEingabe->setFocus();
}

// Showing the page only records which field had the focus last.
void GliederungsSeite::SeiteGliederungShow() { LetzterFokus = "FeldInhalt"; }

void GliederungsSeite::ListeNotizGliedernFuellen(int letzteZeile) {
  QListWidget* l = ui.ListeNotizGliedern;
  l->clear();
  QStringList texte;
  for (int i = 0; i <= letzteZeile && i < Ergebnistabelle.zeilenzahl(); ++i)
    texte << Q(Ergebnistabelle.zelle(i, erg::Anzeige));
  l->addItems(texte);
}

// The window's commands that show the outline page.

void TFenster::IconGliederungClick() { ui.SeiteGliederung->IconGliederungClick(); }

void TFenster::IconGliederungKleinClick() {
  ui.Registerkarten->setCurrentWidget(ui.IdeenSeite);
  ui.RegisterSuche->setCurrentWidget(ui.SeiteGliederung);
}

// The outline takes the editor's font size.
void TFenster::Panel13Click() {
  ui.SeiteGliederung->SchriftgroesseSetzen(ui.Feldinhalt->font().pointSize());
  ui.RegisterSuche->setCurrentWidget(ui.SeiteGliederung);
}

void GliederungsSeite::SchriftgroesseSetzen(int groesse) {
  for (QWidget* w : {static_cast<QWidget*>(ui.ListeNotizGliedern), static_cast<QWidget*>(ui.Gliederung)}) {
    QFont f = w->font();
    // A size of 0 or less keeps the current size, but the font is still set again.
    if (groesse > 0) f.setPointSize(groesse);
    w->setFont(f);
  }
}

void GliederungsSeite::BaumSchriftgroesseSetzen(int groesse) {
  if (groesse <= 0) return;
  QFont schrift = ui.Gliederung->font();
  schrift.setPointSize(groesse);
  ui.Gliederung->setFont(schrift);
}

void GliederungsSeite::GliederungNeuZeichnen() { ui.Gliederung->viewport()->update(); }

bool GliederungsSeite::NotizwahlOffen() const { return !ui.PanelNotizGliedern->isHidden(); }
void GliederungsSeite::NotizsucheFokussieren() { ui.SuchEingabe2->setFocus(); }

std::string GliederungsSeite::Notizsuchtext() const { return S(ui.SuchEingabe2->text()); }

// The page's face takes the panel colour; the file list and the picker take the outline list's
// colour.
void GliederungsSeite::SchemaAnwenden(const Farbschema& s) {
  FlaecheFaerben(this, s.panel);
  // The print picture is drawn in the scheme's text colour.
  ui.IconDrucken->setIcon(QIcon(Druckerbild(s.text)));
  for (QWidget* w : {static_cast<QWidget*>(ui.ListeGliederungen), static_cast<QWidget*>(ui.PanelNotizGliedern)})
    FlaecheFaerben(w, s.gliederungsliste);
}

}  // namespace zt
