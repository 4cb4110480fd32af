/*
 * Runs the main window's keys that have no menu command and the page navigation commands, working
 * only on the window's Ui controls. Esc tries its cases in order: an open new-note dialog, then
 * the left pane's cross-reference or keyword page, then the main page. F3 and Ctrl+F both switch
 * the left pane to the search page first.
 */
#include "app/Tastatur.h"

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

void EscTaste(TFenster& f) {
  Ui::TFenster& ui = f.ui;
  if (FormNeu && FormNeu->isVisible()) {
    FormNeu->close();
    return;
  }
  // The cross-reference page is found by its object name, because the ui struct has no member for
  // it.
  QWidget* links = ui.RegisterSuche->currentWidget();
  if (links == f.findChild<QWidget*>("SeiteQuerverweis") || links == ui.SeiteSchlagwort) {
    ui.RegisterSuche->setCurrentWidget(ui.SeiteVolltextsuche);
  } else if (ui.Registerkarten->currentWidget() == ui.IdeenSeite) {
    ui.RegisterSuche->setCurrentWidget(ui.SeiteVolltextsuche);
    LetzterFokus = "SuchEingabe";
    ui.SuchEingabe->setFocus();
    f.liste.AlleAnzeigenClick();
  }
}

void NeueQuelleTaste(TFenster& f) {
  // Without the session lock the key does nothing at all, not even the page switch.
  if (!SitzungssperrePruefen()) return;
  f.ui.RegisterSuche->setCurrentWidget(f.ui.SeiteVolltextsuche);
  f.quellen.IconNeueQuelleClick();
}

void SuchfeldTaste(TFenster& f) {
  f.ui.RegisterSuche->setCurrentWidget(f.ui.SeiteVolltextsuche);
  f.ui.SuchEingabe->setFocus();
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
