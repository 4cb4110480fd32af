#include "app/Suche.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>

#include "app/Liste.h"
#include "app/TFenster.h"
#include "platform/qt/QtPlattform.h"
#include "store/Meldungen.h"
#include "store/Tabellen.h"
#include "store/Volltextsuche.h"

namespace zt {

namespace {

bool Zeigt(QTabWidget* register_, QWidget* seite) { return register_->currentWidget() == seite; }

// The keys and clicks of the search page's controls. Keys pass on to the search field after
// their handler ran.
class SuchSeitenFilter : public QObject {
 public:
  explicit SuchSeitenFilter(TFenster& f) : QObject(&f), f_(f) { setObjectName("SuchSeitenFilter"); }

  bool eventFilter(QObject* o, QEvent* e) override {
    Ui::TFenster& ui = f_.ui;
    if (o == ui.SuchEingabe) {
      if (e->type() == QEvent::KeyPress) {
        f_.SuchEingabeKeyDown(static_cast<QKeyEvent*>(e)->key());
      } else if (e->type() == QEvent::KeyRelease) {
        if (!static_cast<QKeyEvent*>(e)->isAutoRepeat()) f_.SuchEingabeKeyUp();
      } else if (IstKlick(o, e)) {
        f_.SuchEingabeClick();
      }
      return false;
    }
    if (!IstKlick(o, e)) return false;
    if (o == ui.ImageOptionAlphaSort || o == ui.PanelOptionAlphaSort) {
      f_.ImageOptionAlphaSortClick();
    } else if (o == ui.ImageOptionDetails || o == ui.PanelOptionDetails) {
      f_.ImageOptionDetailsClick();
    } else if (o == ui.ImageOptionNurMarkierte || o == ui.PanelOptionNurMarkierte) {
      f_.ImageOptionNurMarkierteClick();
    } else {
      return false;
    }
    return true;
  }

 private:
  TFenster& f_;
};

}  // namespace

bool IstKlick(QObject* o, QEvent* e) {
  if (e->type() != QEvent::MouseButtonRelease) return false;
  auto* m = static_cast<QMouseEvent*>(e);
  auto* w = qobject_cast<QWidget*>(o);
  return m->button() == Qt::LeftButton && w && w->rect().contains(m->position().toPoint());
}

void ListeUndSucheVerbinden(TFenster& f) {
  Ui::TFenster& ui = f.ui;
  if (f.findChild<QObject*>("SuchSeitenFilter", Qt::FindDirectChildrenOnly)) return;  // connected already
  auto* filter = new SuchSeitenFilter(f);
  for (QObject* o : std::initializer_list<QObject*>{ui.SuchEingabe, ui.ImageOptionAlphaSort, ui.PanelOptionAlphaSort,
                                                    ui.ImageOptionDetails, ui.PanelOptionDetails,
                                                    ui.ImageOptionNurMarkierte, ui.PanelOptionNurMarkierte})
    o->installEventFilter(filter);
  QObject::connect(ui.Alles, &QPushButton::clicked, &f, &TFenster::AlleAnzeigenClick);
}

void TFenster::SuchEingabeClick() {
  std::string anfrage;
  if (Zeigt(ui.RegisterSuche, ui.SeiteVolltextsuche))
    anfrage = S(ui.SuchEingabe->text());
  else if (Zeigt(ui.RegisterSuche, ui.SeiteGliederung))
    anfrage = S(ui.SuchEingabe2->text());
  if (anfrage.size() < 2) return;

  ui.Liste->setRowCount(501);
  int r = VolltextSuchen(anfrage, NurMarkierte, OptionAlphaSort);
  NachrichtenVerarbeiten();
  // Rows 0 to r - 1: the hits, and the empty row that the sort moved behind them.
  ListenzeilenZeigen(r);
  ui.Liste->setRowCount(r + 1);
  LeereZeilenEntfernen();
  if (Zeigt(ui.Registerkarten, ui.IdeenSeite)) TrefferzahlAnzeigen();
  if (SchlagwortlisteSichtbar) GrenzeSchlagwortsucheEinClick();
  ListeNotizGliedernFuellen(*this, ui.Liste->rowCount());
}

void TFenster::AlleAnzeigenClick() {
  if (EditorGeaendert) DatensatzSichern();
  ui.SuchEingabe->clear();
  TrefferzahlAnzeigen();
  ListeMitNeuestenFuellen();
  NachrichtenVerarbeiten();
  if (Zeigt(ui.Registerkarten, ui.IdeenSeite) && Zeigt(ui.RegisterSuche, ui.SeiteVolltextsuche)) {
    ui.SuchEingabe->setFocus();
    LetzterFokus = "SuchEingabe";
  }
  if (SchlagwortlisteSichtbar) zeigealleSchlagwoerterClick();
  LayoutAnpassen();
  TimerNeuStarten(*this);
}

void TFenster::SuchEingabeKeyDown(int taste) {
  Timer.stop();
  if (!Zeigt(ui.Registerkarten, ui.IdeenSeite)) TitelMeldung("Suchanfrage --> Wechsel zur Registerkarte \"Start\"", 1);
  QTableWidget* liste = ui.Liste;
  if (taste == Qt::Key_Down || taste == Qt::Key_Up) {
    int z = liste->currentRow() + (taste == Qt::Key_Down ? 1 : -1);
    if (z >= 0 && z < liste->rowCount()) liste->setCurrentCell(z, listenspalte::Text);
  }
  if ((taste == Qt::Key_Return || taste == Qt::Key_Enter) && S(ui.SuchEingabe->text()).size() >= 2) SuchEingabeClick();
  LetzterFokus = "SuchEingabe";
}

void TFenster::SuchEingabeKeyUp() { TimerEinschalten(*this); }

void TFenster::SuchEingabe2KeyUp() {
  SuchEingabeClick();
  NachrichtenVerarbeiten();
  TimerNeuStarten(*this);
}

void TFenster::ImageOptionAlphaSortClick() {
  OptionAlphaSort = !OptionAlphaSort;
  OptionsbildSetzen(ui.ImageOptionAlphaSort, OptionAlphaSort);
  SuchEingabeClick();
}

void TFenster::ImageOptionNurMarkierteClick() {
  NurMarkierte = !NurMarkierte;
  OptionsbildSetzen(ui.ImageOptionNurMarkierte, NurMarkierte);
  SuchEingabeClick();
}

void TFenster::ImageOptionDetailsClick() {
  OptionListeDetails = !OptionListeDetails;
  OptionsbildSetzen(ui.ImageOptionDetails, OptionListeDetails);
  LayoutAnpassen();
  TimerEinschalten(*this);
  ui.SuchEingabe->setFocus();
}

}  // namespace zt
