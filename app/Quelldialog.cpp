#include "app/Quelldialog.h"

#include "app/Klickbinder.h"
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
  // A click on the shown source's title or on its formatted reference edits its title data.
  if (Klickbinder::Gebunden(&f, "TitelKlickFilter")) return;  // connected already
  (new Klickbinder(&f, "TitelKlickFilter"))->Klick({f.ui.LabelTitel, f.ui.LabelVollzitat}, [&f] {
    f.quellen.IconTitelbearbeitenClick();
  });
}

void Quellenteil::MenuNeueQuelleClick() { IconNeueQuelleClick(); }

void Quellenteil::IconNeueQuelleClick() {
  if (!FormTiteldaten || !SitzungssperrePruefen()) return;
  f.DatensatzSichern();
  FormTiteldaten->NeueQuelleVorbereiten();
  OhneAuffrischungZeigen(f);
  GeaendertSetzen(Tabellenart::Literatur);
}

void Quellenteil::IconTitelbearbeitenClick() {
  if (!FormTiteldaten || Modus != Tabellenart::Literatur) return;
  f.DatensatzSichern();
  if (!FormTiteldaten->TiteldatenFuellen(AktLiteraturId)) return;
  OhneAuffrischungZeigen(f);
}

}  // namespace zt
