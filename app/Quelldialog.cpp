#include "app/Quelldialog.h"

#include "app/Liste.h"
#include "app/TFenster.h"
#include "dialogs/TFormTiteldaten.h"
#include "store/Sitzungssperre.h"
#include "store/Tabellen.h"

namespace zt {

namespace {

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
  f.ui.MenuNeueQuelle->setShortcut(QKeySequence(Qt::Key_F3));
  f.addAction(f.ui.MenuNeueQuelle);
  QObject::connect(f.ui.MenuNeueQuelle, &QAction::triggered, &f, &TFenster::MenuNeueQuelleClick);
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
