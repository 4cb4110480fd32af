// The return from the style and settings pages to the main page. (The menu items "Schlagwort
// (F6)", "Querverweis (F9)" and "Dateiverweis" only name the keys and icons that carry their
// commands: they are connected to nothing.)
#include "app/Liste.h"
#include "app/TFenster.h"
#include "ui_TFenster.h"

namespace zt {

// The search field is emptied and the list refresh runs after the pause, as after a search.
void TFenster::ButtonDialogAbbruchClick() {
  ui.Registerkarten->setCurrentWidget(ui.IdeenSeite);
  ui.SuchEingabe->clear();
  TimerNeuStarten(*this);
}

}  // namespace zt
