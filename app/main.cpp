// The program: creates the three forms and runs the event loop.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#if defined(__linux__) && defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
#include <malloc.h>
#define ZT_EIN_HEAP 1
#endif

#include <QAccessible>
#include <QClipboard>
#include <QGuiApplication>
#include <QTimer>

#include "app/Dialoge.h"
#include "app/TFenster.h"
#include "dialogs/TFormNeu.h"
#include "dialogs/TFormTiteldaten.h"
#include "platform/qt/QtPlattform.h"
#include "store/Tabellen.h"
#include "store/Vorlauf.h"

namespace {

// One heap for every thread, before the toolkit starts its own threads: a thread's first block
// would otherwise open a heap of its own, and every later thread (the search texts are built on
// all cores) would share those heaps instead of the one that the tables reserve in large pages.
// Memory in small pages costs its share again at the end, when the system takes it back page by
// page.
void EinHeapFuerAlleThreads() {
#ifdef ZT_EIN_HEAP
  mallopt(M_ARENA_MAX, 1);
#endif
}

bool ZwischenablageGehoertUns() {
  const QClipboard* ablage = QGuiApplication::clipboard();
  return ablage && (ablage->ownsClipboard() || ablage->ownsSelection());
}

// Every file is written and closed by now (each write is complete and synced when it returns,
// the lock released by the close handler). What is left in memory the operating system takes
// back whole: the module state is not freed piece by piece on the way out.
[[noreturn]] void Beenden(int code) {
  std::fflush(nullptr);
  std::_Exit(code);
}

// The folder of the running program, which is also its data folder ("" when unknown): worked out
// once, for the head start and the window alike (the toolkit has started by then).
std::string Programmordner() {
  const std::string pfad = QCoreApplication::applicationFilePath().toStdString();
  const std::size_t p = pfad.rfind('/');
  return p == std::string::npos ? std::string() : pfad.substr(0, p + 1);
}

// The whole run: the forms, the event loop, and the toolkit's own end (which also hands what the
// program put on the clipboard to the desktop's clipboard keeper).
int Ausfuehren(int argc, char** argv) {
  zt::Anwendung app(argc, argv);
  QApplication::setApplicationName("Zettora");
  // The screen reader's connection (to the session bus) is made before the head start: the
  // window's first control would make it anyway, and where no bus is running the bus library
  // starts a helper process to look for one. Such a start copies the whole process and then
  // stalls every thread that writes to memory; here the process is still small and quiet.
  QAccessible::isActive();
  // The databases are read while the window is set up; only once the toolkit has started: its
  // start loads and maps its libraries and plugins, which waits on every thread that is filling
  // fresh memory at the time (at a million notes, for more than a second).
  const std::string ordner = Programmordner();
  if (!ordner.empty()) zt::VorlaufStarten(ordner);
  zt::QtTexteAufDeutsch(app);
  zt::QtPlattform plattform;
  zt::setzePlattform(&plattform);
  int code = 0;
  try {
    zt::TFenster fenster;
    plattform.setzeHauptfenster(&fenster);
    fenster.FormCreate(ordner);
    zt::TFormNeu neu;
    zt::DialogVerbinden(fenster, neu);
    zt::TFormTiteldaten titeldaten;
    zt::DialogVerbinden(fenster, titeldaten);
    if (!plattform.endeAngefordert()) {
      fenster.show();
      QTimer::singleShot(0, &app, &zt::QtPlattform::sanduhrVorladen);
      code = app.exec();
      // The window is closed and every file written. Unless the clipboard holds what this program
      // put there (the toolkit's end hands that to the desktop), nothing of the toolkit's end is
      // needed: the process ends here.
      if (!ZwischenablageGehoertUns()) {
        // The one thing the platform's own end would still do: let the next start find no
        // instance running.
        plattform.instanzFreigeben();
        Beenden(code);
      }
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

}  // namespace

int main(int argc, char** argv) {
  EinHeapFuerAlleThreads();
  Beenden(Ausfuehren(argc, argv));
}
