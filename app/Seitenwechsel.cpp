#include "app/Seitenwechsel.h"

#include <QAction>

#include "app/Liste.h"
#include "app/TFenster.h"
#include "app/Tastatur.h"
#include "ui_TFenster.h"

namespace zt {

void SeitenwechselVerbinden(TFenster& f) {
  Ui::TFenster& ui = f.ui;
  QObject::connect(ui.MenuNeueNotiz, &QAction::triggered, &f, &TFenster::MenuNeueNotizClick);
  QObject::connect(ui.MenuGliederung, &QAction::triggered, &f, [&f] { anschluss::IconGliederungKleinClick(f); });
  // "Schlagwort (F6)", "Querverweis (F9)" and "Dateiverweis" only name the keys and icons that
  // carry their commands.
}

// The search field is emptied and the list refresh runs after the pause, as after a search.
void TFenster::ButtonDialogAbbruchClick() {
  ui.Registerkarten->setCurrentWidget(ui.IdeenSeite);
  ui.SuchEingabe->clear();
  TimerNeuStarten(*this);
}

void TFenster::MenuNeueNotizClick() { NeueKarteClick(); }

}  // namespace zt
