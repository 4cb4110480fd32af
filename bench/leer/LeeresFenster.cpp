// The toolkit's own share of a start and an end: one empty main window, shown and closed as the
// program's window is (bench/schliessen.sh measures both the same way, beside `cat`). Like the
// program, it ends without the toolkit's tear-down once its event loop is done.
#include <QApplication>
#include <QMainWindow>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QMainWindow fenster;
  fenster.setWindowTitle("Zettora leer");
  fenster.resize(800, 600);
  fenster.show();
  const int code = QApplication::exec();
  std::fflush(nullptr);
  std::_Exit(code);
}
