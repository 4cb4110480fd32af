#include "dialogs/TFormTiteldaten.h"

namespace zt {

TFormTiteldaten* FormTiteldaten = nullptr;

TFormTiteldaten::TFormTiteldaten(QWidget* eltern) : QDialog(eltern) {
  ui.setupUi(this);
  FormTiteldaten = this;
}

}  // namespace zt
