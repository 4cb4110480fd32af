#include "dialogs/TFormNeu.h"

namespace zt {

TFormNeu* FormNeu = nullptr;

TFormNeu::TFormNeu(QWidget* eltern) : QDialog(eltern) {
  ui.setupUi(this);
  FormNeu = this;
}

}  // namespace zt
