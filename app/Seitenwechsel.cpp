// The return from the style and settings pages to the main page. (The menu items "Schlagwort
// (F6)", "Querverweis (F9)" and "Dateiverweis" only name the keys and icons that carry their
// commands: they are connected to nothing.)
#include "app/Seitenwechsel.h"

#include "app/Liste.h"
#include "app/TFenster.h"
#include "ui_TFenster.h"

namespace zt {

void SeitenVerbinden(TFenster& f) {
  Ui::TFenster& ui = f.ui;
  // The close picture returns to the main page; leaving the page asks about a changed style.
  QObject::connect(ui.StyleSeite, &Stilseite::zurueck, &f, &TFenster::ButtonDialogAbbruchClick);
  QObject::connect(ui.Registerkarten, &QTabWidget::currentChanged, &f,
                   [&ui, vorher = ui.Registerkarten->currentWidget()](int) mutable {
                     QWidget* jetzt = ui.Registerkarten->currentWidget();
                     if (vorher == ui.StyleSeite && jetzt != ui.StyleSeite) ui.StyleSeite->StyleSeiteExit();
                     vorher = jetzt;
                     if (jetzt == ui.StyleSeite) ui.StyleSeite->StyleSeiteShow();
                   });
}

void TFenster::ImageQuelleClick() { ui.Registerkarten->setCurrentWidget(ui.StyleSeite); }

// The search field is emptied and the list refresh runs after the pause, as after a search.
void TFenster::ButtonDialogAbbruchClick() {
  ui.Registerkarten->setCurrentWidget(ui.IdeenSeite);
  ui.SuchEingabe->clear();
  TimerNeuStarten(*this);
}

}  // namespace zt
