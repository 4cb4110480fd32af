#include "app/Quelldialog.h"

#include <QMouseEvent>

#include "app/Liste.h"
#include "app/TFenster.h"
#include "dialogs/TFormTiteldaten.h"
#include "store/Sitzungssperre.h"
#include "store/Tabellen.h"

namespace zt {

namespace {

// A click on the shown source's title or on its formatted reference edits its title data.
class TitelKlickFilter : public QObject {
 public:
  explicit TitelKlickFilter(TFenster& f) : QObject(&f), f_(f) { setObjectName("TitelKlickFilter"); }

  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() != QEvent::MouseButtonRelease) return false;
    auto* m = static_cast<QMouseEvent*>(e);
    auto* w = qobject_cast<QWidget*>(o);
    if (m->button() != Qt::LeftButton || !w || !w->rect().contains(m->position().toPoint())) return false;
    f_.IconTitelbearbeitenClick();
    return true;
  }

 private:
  TFenster& f_;
};

// Shows the source dialog with the refresh stopped, so that no refresh runs while the user edits;
// a refresh that was pending starts again afterwards.
void OhneAuffrischungZeigen(TFenster& f) {
  const bool lief = f.Timer.isActive();
  f.Timer.stop();
  TiteldatenZeigen(*FormTiteldaten);
  if (lief) TimerEinschalten(f);
}

}  // namespace

void QuelldialogVerbinden(TFenster& f) {
  QObject::connect(f.ui.MenuNeueQuelle, &QAction::triggered, &f, &TFenster::MenuNeueQuelleClick);
  auto* filter = new TitelKlickFilter(f);
  f.ui.LabelTitel->installEventFilter(filter);
  f.ui.LabelVollzitat->installEventFilter(filter);
}

void TFenster::MenuNeueQuelleClick() { IconNeueQuelleClick(); }

void TFenster::IconNeueQuelleClick() {
  if (!FormTiteldaten || !SitzungssperrePruefen()) return;
  DatensatzSichern();
  FormTiteldaten->NeueQuelleVorbereiten();
  OhneAuffrischungZeigen(*this);
  GeaendertSetzen("l");
}

void TFenster::IconTitelbearbeitenClick() {
  if (!FormTiteldaten || Modus != "L") return;
  DatensatzSichern();
  if (!FormTiteldaten->TiteldatenFuellen(AktLiteraturId)) return;
  OhneAuffrischungZeigen(*this);
}

}  // namespace zt
