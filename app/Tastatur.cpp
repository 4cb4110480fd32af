#include "app/Tastatur.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QPointer>

#include "app/TFenster.h"
#include "dialogs/TFormNeu.h"
#include "platform/Plattform.h"
#include "store/Dateien.h"
#include "store/Pfade.h"
#include "store/Sitzungssperre.h"
#include "ui_TFenster.h"

#ifndef ZT_HANDBUCH_URL
#define ZT_HANDBUCH_URL "https://zettora.de/handbuch"
#endif

namespace zt {

namespace {

constexpr Qt::KeyboardModifiers kModifikatoren =
    Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier | Qt::MetaModifier;

bool Hauptseite(const TFenster& f) { return f.ui.Registerkarten->currentWidget() == f.ui.IdeenSeite; }

bool Esc(TFenster& f) {
  Ui::TFenster& ui = f.ui;
  if (FormNeu && FormNeu->isVisible()) {
    FormNeu->close();
    return true;
  }
  QWidget* links = ui.RegisterSuche->currentWidget();
  if (links == f.findChild<QWidget*>("SeiteQuerverweis") || links == ui.SeiteSchlagwort) {
    ui.RegisterSuche->setCurrentWidget(ui.SeiteVolltextsuche);
  } else if (Hauptseite(f)) {
    ui.RegisterSuche->setCurrentWidget(ui.SeiteVolltextsuche);
    LetzterFokus = "SuchEingabe";
    ui.SuchEingabe->setFocus();
    f.AlleAnzeigenClick();
  }
  return true;
}

bool Funktionstaste(TFenster& f, int taste) {
  Ui::TFenster& ui = f.ui;
  switch (taste) {
    case Qt::Key_F1:
      f.MenuHilfeClick();
      return true;
    case Qt::Key_F2:
      f.NeueKarteClick();
      return true;
    case Qt::Key_F3:
      if (SitzungssperrePruefen()) {
        ui.RegisterSuche->setCurrentWidget(ui.SeiteVolltextsuche);
        f.IconNeueQuelleClick();
      }
      return true;
    case Qt::Key_F4:
      if (ui.RegisterSuche->currentWidget() == ui.SeiteVolltextsuche)
        f.IconGliederungKleinClick();
      else
        f.IconVolltextSucheKleinClick();
      return true;
    case Qt::Key_F5:
      f.IconAllesSpeichernClick();
      return true;
    case Qt::Key_F6:
      f.IconSchlagwortClick();
      return true;
    case Qt::Key_F7:
      f.OptionMarkierenClick();
      return true;
    case Qt::Key_F8:
      f.IconPapierkorbLoeschenClick();
      return true;
    case Qt::Key_F9:
      f.VerweisErstellenClick();
      return true;
    default:
      return false;
  }
}

// The window's own keys, seen for every control of the window before the control itself.
class Tastenfilter : public QObject {
 public:
  explicit Tastenfilter(TFenster& f) : QObject(&f), f_(f) { setObjectName("Tastenfilter"); }
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() != QEvent::KeyPress && e->type() != QEvent::ShortcutOverride) return false;
    auto* w = qobject_cast<QWidget*>(o);
    if (!w || w->window() != &f_) return false;
    auto* k = static_cast<QKeyEvent*>(e);
    if (e->type() == QEvent::ShortcutOverride) {
      // The map wins over any shortcut of a control: the key then arrives as a key press.
      if (Belegt(*k)) e->accept();
      return false;
    }
    // A key the focused control passes on to its parent reaches the filter again: once is enough.
    if (k == zuletzt_ && zuletztBei_ && w != zuletztBei_ && w->isAncestorOf(zuletztBei_)) return false;
    zuletzt_ = k;
    zuletztBei_ = w;
    return FormKeyDown(f_, o, *k);
  }

 private:
  static bool Belegt(const QKeyEvent& k) {
    const int t = k.key();
    const auto m = k.modifiers() & kModifikatoren;
    if (t == Qt::Key_Escape || (t >= Qt::Key_F1 && t <= Qt::Key_F9)) return true;
    if (m == (Qt::ControlModifier | Qt::ShiftModifier))
      return t == Qt::Key_G || t == Qt::Key_N || t == Qt::Key_Q || t == Qt::Key_S;
    if (m == Qt::ControlModifier) return t == Qt::Key_S || t == Qt::Key_W || t == Qt::Key_F;
    return false;
  }
  TFenster& f_;
  const QEvent* zuletzt_ = nullptr;
  QPointer<QWidget> zuletztBei_;
};

}  // namespace

bool FormKeyDown(TFenster& f, QObject* empfaenger, const QKeyEvent& k) {
  Ui::TFenster& ui = f.ui;
  const int taste = k.key();
  const auto m = k.modifiers() & kModifikatoren;
  if (ui.Feldinhalt->isReadOnly()) ui.Feldinhalt->setReadOnly(false);
  if (taste == Qt::Key_Escape) return Esc(f);
  // Space marks the shown record; the list still moves its own cursor.
  if (taste == Qt::Key_Space && m == Qt::NoModifier && empfaenger == ui.Liste) {
    f.OptionMarkierenClick();
    return false;
  }
  if (m == (Qt::ControlModifier | Qt::ShiftModifier) && Hauptseite(f)) {
    switch (taste) {
      case Qt::Key_G:
        f.IconGliederungClick();
        return true;
      case Qt::Key_N:
        f.NeueKarteClick();
        return true;
      case Qt::Key_Q:
        f.VerweisErstellenClick();
        return true;
      case Qt::Key_S:
        f.IconSchlagwortClick();
        return true;
      default:
        break;
    }
  }
  if (Funktionstaste(f, taste)) return true;
  if (m == Qt::ControlModifier) {
    if (taste == Qt::Key_S) {
      f.IconAllesSpeichernClick();
      return true;
    }
    if (Hauptseite(f) && taste == Qt::Key_W) {
      f.IconSchlagwortClick();
      return true;
    }
    if (Hauptseite(f) && taste == Qt::Key_F) {
      ui.RegisterSuche->setCurrentWidget(ui.SeiteVolltextsuche);
      ui.SuchEingabe->setFocus();
      return true;
    }
  }
  return false;
}

void TastaturVerbinden(TFenster& f) {
  if (f.findChild<QObject*>("Tastenfilter", Qt::FindDirectChildrenOnly)) return;  // connected already
  QCoreApplication::instance()->installEventFilter(new Tastenfilter(f));
  Ui::TFenster& ui = f.ui;
  if (auto* v = f.findChild<QAction*>("MenuVolltextsuche"))
    QObject::connect(v, &QAction::triggered, &f, &TFenster::IconVolltextSucheKleinClick);
  if (auto* h = f.findChild<QAction*>("MenuHilfe"))
    QObject::connect(h, &QAction::triggered, &f, &TFenster::MenuHilfeClick);
  (void)ui;
}

void TFenster::IconVolltextSucheKleinClick() {
  ui.Registerkarten->setCurrentWidget(ui.IdeenSeite);
  ui.RegisterSuche->setCurrentWidget(ui.SeiteVolltextsuche);
}

// The manual: the PDF beside the program when there is one, the online manual otherwise.
void TFenster::MenuHilfeClick() {
  const std::string handbuch = Programmpfad + "handbuch.pdf";
  plattform().shellOeffnen(DateiExistiert(handbuch) ? handbuch : std::string(ZT_HANDBUCH_URL));
}

}  // namespace zt
