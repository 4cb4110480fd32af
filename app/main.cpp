// The program: creates the three forms and runs the event loop.
#include <exception>

#include "app/TFenster.h"
#include "dialogs/TFormNeu.h"
#include "dialogs/TFormTiteldaten.h"
#include "platform/qt/QtPlattform.h"
#include "store/Tabellen.h"

int main(int argc, char** argv) {
  zt::Anwendung app(argc, argv);
  QApplication::setApplicationName("Zettora");
  zt::QtPlattform plattform;
  zt::setzePlattform(&plattform);
  int code = 0;
  try {
    zt::TFenster fenster;
    plattform.setzeHauptfenster(&fenster);
    fenster.FormCreate();
    zt::TFormNeu neu;
    zt::TFormTiteldaten titeldaten;
    if (!plattform.endeAngefordert()) {
      fenster.show();
      code = app.exec();
    } else {
      code = plattform.endeCode();
    }
  } catch (const std::exception& e) {
    plattform.fehlerMelden(e.what());
    code = zt::kEndeMitFehler;
  }
  zt::setzePlattform(nullptr);
  zt::TabellenAmEndeNichtFreigeben();
  return code;
}
