#include "app/TFenster.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>

namespace zt {

TFenster* Fenster = nullptr;

bool OptionMenue = true, OptionMarkdown = false, OptionAlphaSort = false, OptionListeDetails = true,
     OptionDarkMode = false;
bool NurMarkierte = false, SchlagwortlisteSichtbar = false, LangesTMPZitat = false;
int EditorSchriftgroesse = 12;
std::string EditorSchriftart = "Arial";
double Skalierung = 1;
std::string LetzterFokus = "SuchEingabe";
std::string Listenstichtag;
std::string AktGliederungsdatei = "ideen.tree";
std::vector<std::string> Schlagwoerter;
std::string Versionsnummer = "2025.01";
Editor EditorInGebrauch = Editor::Memo;

TFenster::TFenster(QWidget* eltern) : QMainWindow(eltern) {
  ui.setupUi(this);
  Fenster = this;
  FormCreate();
}

QSize TFenster::Bildschirm() {
  QScreen* s = QGuiApplication::primaryScreen();
  return s ? s->size() : QSize(1920, 1080);
}

void TFenster::OptionsbildSetzen(QLabel*, bool) {}
void TFenster::FormCreate() {}
void TFenster::DatensatzSichern() {}
void TFenster::EditorFokussieren() {}
void TFenster::NachFormCreateTimer() {}
void TFenster::AppActivate() {}
void TFenster::AppDeactivate() {}
void TFenster::IconAllesSpeichernClick() {}
void TFenster::FormClose() {}
void TFenster::ApplicationSessionEnded() {}
bool TFenster::ausschaltenClick() { return false; }
void TFenster::closeEvent(QCloseEvent* e) { e->accept(); }
void TFenster::resizeEvent(QResizeEvent* e) { QMainWindow::resizeEvent(e); }
void FensterZustandZuruecksetzen() {}

}  // namespace zt
