// The outline page: the tree `Gliederung` of the current outline, its file list, the arrow moves,
// the drops and opening the record behind a node. Every change of the tree is saved at once
// through the guarded save (store/Gliederung.h).
#include <algorithm>

#include <QDragMoveEvent>
#include <QDropEvent>
#include <QEvent>
#include <QFont>
#include <QKeyEvent>
#include <QListWidget>
#include <QStyledItemDelegate>
#include <QTreeWidget>

#include "app/Auffrischen.h"
#include "app/Drucken.h"
#include "app/Klickbinder.h"
#include "app/Liste.h"
#include "app/Oeffnen.h"
#include "app/Suche.h"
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

constexpr int kAlleOffenBis = 20;  // an outline of at most this many nodes opens fully expanded
constexpr int kListeMindesthoehe = 150;
constexpr int kListeZugabe = 25;
const char* const kNeueGliederung = "<neue Gliederung>";
constexpr std::string_view kEndung = ".tree";

std::string GliederungsPfad() { return Datenpfad + AktGliederungsdatei; }
bool GliederungsdateiBrauchbar() { return GliederungsdateiGueltig(Datenpfad, AktGliederungsdatei); }
const char* const kStandardGliederung = "ideen.tree";
const char* const kKeineGliederung = "Dieser Name kann keine Gliederungsdatei werden: ";

std::string NameOhneEndung(const std::string& datei) {
  return EndetMit(datei, kEndung) ? datei.substr(0, datei.size() - kEndung.size()) : datei;
}

QTreeWidgetItem* NeuerKnoten(const std::string& text) {
  auto* k = new QTreeWidgetItem;
  k->setText(0, Q(text));
  return k;
}

// The tree is built apart from the view and handed to it in one piece: a node added to a shown
// tree costs the view a look at all its siblings, which made large outlines load in square time.
void Fuellen(QTreeWidget* baum, const std::vector<Gliederungspunkt>& punkte) {
  baum->clear();
  QList<QTreeWidgetItem*> oben;
  std::vector<QTreeWidgetItem*> pfad;
  for (const Gliederungspunkt& p : punkte) {
    QTreeWidgetItem* k = NeuerKnoten(p.text);
    pfad.resize(std::min(pfad.size(), static_cast<std::size_t>(p.ebene)));
    if (pfad.empty())
      oben.append(k);
    else
      pfad.back()->addChild(k);
    pfad.push_back(k);
  }
  baum->addTopLevelItems(oben);
}

// Position of a node among its siblings, and the nodes taken out and put back.
int Stelle(QTreeWidgetItem* k) {
  return k->parent() ? k->parent()->indexOfChild(k) : k->treeWidget()->indexOfTopLevelItem(k);
}
int Geschwisterzahl(QTreeWidget* baum, QTreeWidgetItem* eltern) {
  return eltern ? eltern->childCount() : baum->topLevelItemCount();
}
QTreeWidgetItem* Geschwister(QTreeWidget* baum, QTreeWidgetItem* eltern, int i) {
  if (i < 0 || i >= Geschwisterzahl(baum, eltern)) return nullptr;
  return eltern ? eltern->child(i) : baum->topLevelItem(i);
}
void Herausnehmen(QTreeWidgetItem* k) {
  if (k->parent())
    k->parent()->takeChild(k->parent()->indexOfChild(k));
  else
    k->treeWidget()->takeTopLevelItem(k->treeWidget()->indexOfTopLevelItem(k));
}
void Einsetzen(QTreeWidget* baum, QTreeWidgetItem* eltern, int i, QTreeWidgetItem* k) {
  if (eltern)
    eltern->insertChild(i, k);
  else
    baum->insertTopLevelItem(i, k);
}
void AllesAufklappen(QTreeWidgetItem* k) {
  if (!k) return;
  k->setExpanded(true);
  for (int i = 0; i < k->childCount(); ++i) AllesAufklappen(k->child(i));
}
bool ImTeilbaum(const QTreeWidgetItem* k, const QTreeWidgetItem* wurzel) {
  for (; k; k = k->parent())
    if (k == wurzel) return true;
  return false;
}
// A node moved elsewhere keeps its subtree; the expansion of the moved nodes is kept too.
void Versetzen(QTreeWidget* baum, QTreeWidgetItem* k, QTreeWidgetItem* eltern, int i) {
  Herausnehmen(k);
  Einsetzen(baum, eltern, i, k);
  baum->setCurrentItem(k);
}

// Draws the nodes of the tree as GliederungCustomDrawItem sets them up.
class Knotendarstellung : public QStyledItemDelegate {
 public:
  Knotendarstellung(const TFenster& f, QObject* eltern) : QStyledItemDelegate(eltern), f_(f) {}

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    f_.GliederungCustomDrawItem(*option);
  }

 private:
  const TFenster& f_;
};

// The node text of result row `zeile`: a note node, or for a source `quelle`'s node (a source
// node for a dragged row, a citation-mark node for the note picker); empty for a row of no kind.
std::string KnotenAusErgebnis(int zeile, std::string (*quelle)(std::string_view, std::string_view)) {
  if (zeile < 0 || zeile >= Ergebnistabelle.zeilenzahl()) return {};
  const std::string& art = Ergebnistabelle.zelle(zeile, erg::Art);
  const std::string& nummer = Ergebnistabelle.zelle(zeile, erg::Nummer);
  const std::string& anzeige = Ergebnistabelle.zelle(zeile, erg::Anzeige);
  if (nummer.empty()) return {};
  if (art == "N") return NotizKnotenText(anzeige, nummer);
  if (art == "L") return quelle(nummer, anzeige);
  return {};
}
std::string QuellKnotenAusErgebnis(std::string_view id, std::string_view anzeige) {
  return QuellKnotenText(anzeige, id);
}

}  // namespace

void TFenster::GliederungVerbinden() {
  connect(ui.PanelCombobox1, &QPushButton::clicked, this, &TFenster::IconCombobox1Click);
  connect(ui.IconCombobox1, &QToolButton::clicked, this, &TFenster::IconCombobox1Click);
  connect(ui.ListeGliederungen, &QListWidget::itemClicked, this, &TFenster::ListeGliederungenClick);
  connect(ui.Gliederung, &QTreeWidget::itemClicked, this, &TFenster::GliederungClick);
  connect(ui.ImageNachLinks, &QToolButton::clicked, this, &TFenster::ImageNachLinksClick);
  connect(ui.ImageNachRechts, &QToolButton::clicked, this, &TFenster::ImageNachRechtsClick);
  connect(ui.ImageNachUnten, &QToolButton::clicked, this, &TFenster::ImageNachUntenClick);
  connect(ui.ImageNachOben, &QToolButton::clicked, this, &TFenster::ImageNachObenClick);
  connect(ui.LabelHerausnehmen, &QPushButton::clicked, this, &TFenster::LabelHerausnehmenClick);
  connect(ui.IconHerausnehmen, &QToolButton::clicked, this, &TFenster::LabelHerausnehmenClick);
  connect(ui.ButtonGliederungLevel1, &QToolButton::clicked, this, &TFenster::ButtonGliederungLevel1Click);
  connect(ui.ButtonGliederungLevel2, &QToolButton::clicked, this, &TFenster::ButtonGliederungLevel2Click);
  connect(ui.ButtonGliederungLevel3, &QToolButton::clicked, this, &TFenster::ButtonGliederungLevel3Click);
  connect(ui.ButtonGliederungLevelAll, &QToolButton::clicked, this, &TFenster::ButtonGliederungLevelAllClick);
  // The tree takes drops of its own nodes and of list rows; both are handled here.
  ui.Gliederung->setAcceptDrops(true);
  ui.Gliederung->viewport()->installEventFilter(this);
  ui.Liste->setDragEnabled(true);
  connect(ui.IconDateiVerweisKlein, &QToolButton::clicked, this, &TFenster::DateiverweisClick);
  setAcceptDrops(true);
  // The note picker, the commands that show the outline page and the look of the nodes.
  connect(ui.CaptionSeiteGliedern, &QPushButton::clicked, this, &TFenster::CaptionSeiteGliedernClick);
  connect(ui.IconGliedern, &QToolButton::clicked, this, &TFenster::CaptionSeiteGliedernClick);
  connect(ui.PanelAbbruchGliedern, &QPushButton::clicked, this, &TFenster::VorschlagFensterWeg5Click);
  connect(ui.VorschlagFensterWeg5, &QToolButton::clicked, this, &TFenster::VorschlagFensterWeg5Click);
  connect(ui.ListeNotizGliedern, &QListWidget::itemClicked, this, &TFenster::ListeNotizGliedernClick);
  connect(ui.Alles2, &QPushButton::clicked, this, [this] {
    ui.SuchEingabe2->clear();
    AlleAnzeigenClick();
  });
  ui.SuchEingabe2->installEventFilter(this);
  connect(ui.Panel13, &QPushButton::clicked, this, &TFenster::Panel13Click);
  connect(ui.Panel14, &QPushButton::clicked, this, &TFenster::Panel14Click);
  connect(ui.MenuGliederung, &QAction::triggered, this, &TFenster::IconGliederungKleinClick);
  connect(ui.RegisterSuche, &QTabWidget::currentChanged, this, [this] {
    if (ui.RegisterSuche->currentWidget() == ui.SeiteGliederung) SeiteGliederungShow();
  });
  ui.Gliederung->setItemDelegate(new Knotendarstellung(*this, ui.Gliederung));
  QuerverweisVerbinden();
}

bool TFenster::eventFilter(QObject* o, QEvent* e) {
  if (o == ui.SuchEingabe2) {
    if (e->type() == QEvent::KeyRelease && !static_cast<QKeyEvent*>(e)->isAutoRepeat())
      SuchEingabe2KeyUp();
    else if (IstKlick(o, e))
      SuchEingabeClick();
    return false;
  }
  if (o != ui.Gliederung->viewport()) return QMainWindow::eventFilter(o, e);
  if (e->type() == QEvent::DragEnter || e->type() == QEvent::DragMove) {
    auto* d = static_cast<QDragMoveEvent*>(e);
    if (d->source() == ui.Liste || d->source() == ui.Gliederung) {
      d->setDropAction(Qt::MoveAction);
      d->accept();
    } else {
      d->ignore();
    }
    return true;
  }
  if (e->type() == QEvent::Drop) {
    auto* d = static_cast<QDropEvent*>(e);
    QTreeWidgetItem* ziel = ui.Gliederung->itemAt(d->position().toPoint());
    if (d->source() == ui.Gliederung)
      GliederungKnotenAblegen(ui.Gliederung->currentItem(), ziel);
    else if (d->source() == ui.Liste)
      GliederungDatensatzAblegen(ziel, ui.Liste->currentRow());
    d->setDropAction(Qt::IgnoreAction);
    d->accept();
    return true;
  }
  return QMainWindow::eventFilter(o, e);
}

void TFenster::GliederungZeigen() { IconGliederungClick(); }

void TFenster::GliederungLesen() {
  // A name that cannot be an outline (a database, a file outside) gives way to the standard one.
  if (!GliederungsdateiBrauchbar()) {
    Meldung(kKeineGliederung + AktGliederungsdatei);
    AktGliederungsdatei = kStandardGliederung;
    EinstellungSetzen("gliederungsdatei", AktGliederungsdatei);
    if (!GliederungsdateiBrauchbar()) return;
  }
  const std::string pfad = GliederungsPfad();
  if (!DateiExistiert(pfad)) return;
  const GliederungGelesen g = GliederungLaden(pfad);
  Fuellen(ui.Gliederung, g.punkte);
  if (g.punkte.size() <= static_cast<std::size_t>(kAlleOffenBis))
    ButtonGliederungLevelAllClick();
  else
    ButtonGliederungLevel1Click();
  if (g.fehler) plattform().fehlerMelden(GliederungLesefehlerMeldung(g));
}

bool TFenster::GliederungSichern() {
  // Checked again at each save: the file may have been swapped for a link since it was read.
  if (!GliederungsdateiBrauchbar()) return false;
  const std::string pfad = GliederungsPfad();
  const GliederungGespeichert e = GliederungSpeichern(pfad, GliederungsKnotenLesen(ui.Gliederung));
  if (e == GliederungGespeichert::Verweigert) Meldung(GliederungVerweigertMeldung(pfad));
  return e == GliederungGespeichert::Geschrieben;
}

void TFenster::IconGliederungClick() {
  GliederungLesen();
  ui.ListeGliederungen->clear();
  ui.ListeGliederungen->addItem(kNeueGliederung);
  for (const std::string& name : GliederungsNamen(Datenpfad)) ui.ListeGliederungen->addItem(Q(name));
  ui.PanelCombobox1->setText(Q(NameOhneEndung(AktGliederungsdatei)));
}

void TFenster::IconCombobox1Click() {
  QListWidget* l = ui.ListeGliederungen;
  const int zeile = l->count() > 0 ? l->sizeHintForRow(0) : l->fontMetrics().height();
  l->setFixedHeight(std::max(kListeMindesthoehe, (l->count() + 1) * zeile + kListeZugabe));
  l->setHidden(!l->isHidden());
}

void TFenster::ListeGliederungenClick() {
  QListWidgetItem* eintrag = ui.ListeGliederungen->currentItem();
  if (!eintrag) return;
  std::string name = S(eintrag->text());
  if (name != kNeueGliederung) {
    ui.Gliederung->clear();
    AktGliederungsdatei = name + std::string(kEndung);
    EinstellungSetzen("gliederungsdatei", AktGliederungsdatei);
    GliederungLesen();
  } else {
    if (GliederungsKnotenLesen(ui.Gliederung).size() > 1) GliederungSichern();
    name = plattform().eingabe("neue Gliederung", "Name der Datei:", "");
    if (name.size() > 2 && !GliederungsnameGueltig(name)) {
      Meldung(kKeineGliederung + name);
      name = NameOhneEndung(AktGliederungsdatei);
    } else if (name.size() > 2) {
      AktGliederungsdatei = name + std::string(kEndung);
      ui.Gliederung->clear();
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
void EbenenKnopf(Ui::TFenster& ui, QToolButton* gedrueckt) {
  for (QToolButton* k :
       {ui.ButtonGliederungLevel1, ui.ButtonGliederungLevel2, ui.ButtonGliederungLevel3, ui.ButtonGliederungLevelAll}) {
    QFont f = k->font();
    f.setBold(k == gedrueckt);
    k->setFont(f);
  }
}
// Expands the nodes above depth `ebene` and collapses every other: the levels above show. The
// view does it in one pass over the tree (node by node it would look up each node's row).
void Ebenen(QTreeWidget* baum, int ebene) {
  baum->collapseAll();
  if (ebene > 0) baum->expandToDepth(ebene - 1);
}
}  // namespace

void TFenster::ButtonGliederungLevel1Click() {
  Ebenen(ui.Gliederung, 0);
  EbenenKnopf(ui, ui.ButtonGliederungLevel1);
}
void TFenster::ButtonGliederungLevel2Click() {
  Ebenen(ui.Gliederung, 1);
  EbenenKnopf(ui, ui.ButtonGliederungLevel2);
}
void TFenster::ButtonGliederungLevel3Click() {
  Ebenen(ui.Gliederung, 2);
  EbenenKnopf(ui, ui.ButtonGliederungLevel3);
}
void TFenster::ButtonGliederungLevelAllClick() {
  ui.Gliederung->expandAll();
  EbenenKnopf(ui, ui.ButtonGliederungLevelAll);
}

void TFenster::GliederungClick() {
  Timer.stop();
  QTreeWidgetItem* k = ui.Gliederung->currentItem();
  if (!k) return;
  const std::string text = Trimmen(S(k->text(0)));
  switch (KnotenArtVon(text)) {
    case KnotenArt::Zitatmarke:
      Modus = "L";
      AktLiteraturId = IdAusZitatmarke(text);
      QuelleOeffnen(AktLiteraturId);
      break;
    case KnotenArt::Quelle:
      Modus = "L";
      AktLiteraturId = QuellIdAusKnoten(text);
      QuelleOeffnen(AktLiteraturId);
      break;
    case KnotenArt::Notiz: {
      Modus = "N";
      const std::string titel = NotizTitelAusKnoten(text), nummer = NotizNummerAusKnoten(text);
      if (titel == AktTitel) break;
      std::string aktuell;
      NotizTitelZuId(ZahlAusText(nummer), aktuell);
      k->setText(0, Q(NotizKnotenText(aktuell, nummer)));
      const int zeile = NotizIndexZuId(nummer);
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
  TimerNeuStarten(*this);
  NachrichtenVerarbeiten();
}

void TFenster::ImageNachLinksClick() {
  QTreeWidgetItem* k = ui.Gliederung->currentItem();
  if (!k || !k->parent()) return;
  QTreeWidgetItem* eltern = k->parent();
  QTreeWidgetItem* grosseltern = eltern->parent();
  if (k->childCount() > 0)
    Versetzen(ui.Gliederung, k, grosseltern, Stelle(eltern));
  else
    Versetzen(ui.Gliederung, k, grosseltern, Geschwisterzahl(ui.Gliederung, grosseltern));
  AllesAufklappen(eltern);
  GliederungSichern();
}

void TFenster::ImageNachRechtsClick() {
  QTreeWidgetItem* k = ui.Gliederung->currentItem();
  if (!k) return;
  QTreeWidgetItem* naechster = Geschwister(ui.Gliederung, k->parent(), Stelle(k) + 1);
  if (!naechster) return;
  Herausnehmen(k);
  naechster->addChild(k);
  ui.Gliederung->setCurrentItem(k);
  AllesAufklappen(naechster);
  GliederungSichern();
}

void TFenster::ImageNachUntenClick() {
  QTreeWidgetItem* k = ui.Gliederung->currentItem();
  if (!k) return;
  QTreeWidgetItem* eltern = k->parent();
  const int i = Stelle(k);
  if (Geschwister(ui.Gliederung, eltern, i + 1)) {
    Versetzen(ui.Gliederung, k, eltern, i + 1);
  } else if (eltern) {
    QTreeWidgetItem* onkel = Geschwister(ui.Gliederung, eltern->parent(), Stelle(eltern) + 1);
    if (onkel)
      Versetzen(ui.Gliederung, k, onkel, onkel->childCount());
    else
      Versetzen(ui.Gliederung, k, nullptr, ui.Gliederung->topLevelItemCount());
  } else {
    return;
  }
  AllesAufklappen(k->parent());
  GliederungSichern();
}

void TFenster::ImageNachObenClick() {
  QTreeWidgetItem* k = ui.Gliederung->currentItem();
  if (!k) return;
  QTreeWidgetItem* eltern = k->parent();
  const int i = Stelle(k);
  if (i > 0) {
    Versetzen(ui.Gliederung, k, eltern, i - 1);
  } else if (eltern) {
    // The node before the parent in tree order.
    QTreeWidgetItem* davor = Geschwister(ui.Gliederung, eltern->parent(), Stelle(eltern) - 1);
    if (davor)
      while (davor->childCount() > 0) davor = davor->child(davor->childCount() - 1);
    else
      davor = eltern->parent();
    if (!davor) return;
    Versetzen(ui.Gliederung, k, davor, davor->childCount());
  } else {
    return;
  }
  AllesAufklappen(k->parent());
  GliederungSichern();
}

bool TFenster::GliederungKnotenAblegen(QTreeWidgetItem* knoten, QTreeWidgetItem* vor) {
  // Not onto itself, not onto empty space, and never into its own subtree.
  if (!knoten || !vor || ImTeilbaum(vor, knoten)) return false;
  Herausnehmen(knoten);
  Einsetzen(ui.Gliederung, vor->parent(), Stelle(vor), knoten);
  ui.Gliederung->setCurrentItem(knoten);
  try {
    GliederungSichern();
  } catch (const Fehler&) {
    Warten();
    GliederungSichern();
  }
  return true;
}

bool TFenster::GliederungDatensatzAblegen(QTreeWidgetItem* ziel, int listenzeile) {
  if (!ziel) return false;
  const std::string text = KnotenAusErgebnis(listenzeile, &QuellKnotenAusErgebnis);
  if (text.empty()) return false;
  ui.Gliederung->setCurrentItem(ziel);
  QTreeWidgetItem* neu = NeuerKnoten(text);
  ziel->addChild(neu);
  AllesAufklappen(ziel);
  GliederungSichern();
  ui.Gliederung->setCurrentItem(neu);
  ui.Registerkarten->setCurrentWidget(ui.IdeenSeite);
  return true;
}

void TFenster::LabelHerausnehmenClick() {
  QTreeWidgetItem* k = ui.Gliederung->currentItem();
  if (k) {
    delete k;
    if (GliederungsKnotenLesen(ui.Gliederung).size() > 1) GliederungSichern();
  }
  TimerNeuStarten(*this);
}

void TFenster::CaptionSeiteGliedernClick() {
  ListeNotizGliedernFuellen(*this, ui.Liste->rowCount());
  ui.PanelNotizGliedern->show();
  ui.SuchEingabe2->setFocus();
}

void TFenster::VorschlagFensterWeg5Click() { ui.PanelNotizGliedern->hide(); }

void TFenster::ListeNotizGliedernClick() {
  const int k = ui.ListeNotizGliedern->currentRow();
  const std::string text = KnotenAusErgebnis(k, &ZitatKnotenText);
  if (text.empty()) return;
  ui.Gliederung->addTopLevelItem(NeuerKnoten(text));
  GliederungSichern();
  ui.PanelNotizGliedern->hide();
}

void TFenster::GliederungCustomDrawItem(QStyleOptionViewItem& option) const {
  // Navy while the tree has the focus, silver otherwise; in both colour groups, so that an
  // inactive window shows the same.
  const QColor auswahl = ui.Gliederung->hasFocus() ? QColor(0x00, 0x00, 0x80) : QColor(0xC0, 0xC0, 0xC0);
  const QColor schrift = ui.Gliederung->hasFocus() ? QColor(Qt::white) : QColor(Qt::black);
  for (const QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
    option.palette.setColor(g, QPalette::Highlight, auswahl);
    option.palette.setColor(g, QPalette::HighlightedText, schrift);
  }
  option.font.setBold(false);
  option.font.setPointSize(ui.Gliederung->font().pointSize());
}

void TFenster::Panel13Click() {
  const int groesse = ui.Feldinhalt->font().pointSize();
  for (QWidget* w : {static_cast<QWidget*>(ui.ListeNotizGliedern), static_cast<QWidget*>(ui.Gliederung)}) {
    QFont f = w->font();
    if (groesse > 0) f.setPointSize(groesse);
    w->setFont(f);
  }
  ui.RegisterSuche->setCurrentWidget(ui.SeiteGliederung);
}

void TFenster::Panel14Click() {
  ui.RegisterSuche->setCurrentWidget(ui.SeiteVolltextsuche);
  ui.SuchEingabe->setFocus();
}

void TFenster::IconGliederungKleinClick() {
  ui.Registerkarten->setCurrentWidget(ui.IdeenSeite);
  ui.RegisterSuche->setCurrentWidget(ui.SeiteGliederung);
}

void TFenster::SeiteGliederungShow() { LetzterFokus = "FeldInhalt"; }

}  // namespace zt
