#include "app/TFenster.h"

namespace zt {

TFenster* Fenster = nullptr;

TFenster::TFenster(QWidget* eltern) : QMainWindow(eltern) {
  ui.setupUi(this);
  Fenster = this;
  FormCreate();
}

void TFenster::FormCreate() {}

}  // namespace zt
