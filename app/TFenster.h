// The main window: its controls come from forms/TFenster.ui; its handlers carry the names of
// their controls and events. The module-level state of the main window is declared below.
#pragma once

#include <QMainWindow>
#include <QTimer>
#include <string>
#include <vector>

#include "store/Datensatz.h"
#include "ui_TFenster.h"

class QCloseEvent;
class QResizeEvent;
class QSessionManager;

namespace zt {

// Options and state of the main window.
extern bool OptionMenue, OptionMarkdown, OptionAlphaSort, OptionListeDetails, OptionDarkMode;
extern bool NurMarkierte, SchlagwortlisteSichtbar, LangesTMPZitat;
extern int EditorSchriftgroesse;
extern std::string EditorSchriftart;
extern double Skalierung;
extern std::string LetzterFokus;
extern std::string Listenstichtag;
extern std::string AktGliederungsdatei;
extern std::vector<std::string> Schlagwoerter;
extern std::string Versionsnummer;

// The editor in use: the visible one of the two editors on the main page.
enum class Editor { Markdown, Memo };
extern Editor EditorInGebrauch;

class TFenster : public QMainWindow {
  Q_OBJECT
 public:
  // Builds the window and connects its handlers; the program then runs FormCreate, the start-up,
  // before it creates the other forms.
  explicit TFenster(QWidget* eltern = nullptr);
  Ui::TFenster ui;
  QTimer Timer;           // the deferred refresh, 500 ms, one shot
  QTimer NachFormCreate;  // restores the window geometry once the window is shown

  // Screen size used for the window geometry (the primary screen's available size).
  static QSize Bildschirm();
  // The on and off picture of an option.
  void OptionsbildSetzen(QLabel* bild, bool an);

 public slots:
  // Start-up and shut-down.
  void FormCreate();
  void NachFormCreateTimer();
  void AppActivate();
  void AppDeactivate();
  void IconAllesSpeichernClick();
  void FormClose();
  void ApplicationSessionEnded();
  // Runs the shut-down routine; true when this computer held (or took over) the write lock.
  bool ausschaltenClick();
  // Commits the editor in use into the shown record.
  void DatensatzSichern();
  void EditorFokussieren();

  // Main list and search.
  void AlleAnzeigenClick();
  void SuchEingabeClick();
  void SuchEingabeKeyDown(int taste);
  void SuchEingabeKeyUp();
  void SuchEingabe2KeyUp();
  void ImageOptionAlphaSortClick();
  void ImageOptionDetailsClick();
  void ImageOptionNurMarkierteClick();

 protected:
  void closeEvent(QCloseEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 public:
  QWidget* EditorWidget() const;
  EditorStand EditorStandLesen() const;
  void MenueAnwenden();

 private:
  void Starten();
  void MitSperreStarten();
  void SchlagwoerterLaden();
  void GliederungZeigen();
  void FarbschemaAnwenden();
  bool speichertGerade_ = false;
  bool faehrtHerunter_ = false;
  // The database files as start-up read them once: counted first, then read into the tables.
  std::string ideenInhalt_, literaturInhalt_;
};

extern TFenster* Fenster;

// The exit code of a program that ended on an error (a damaged or unreadable file, a failed
// write); an end the user asked for exits with 0.
constexpr int kEndeMitFehler = 1;

// Asked after a failed save at closing: "Ja" ends without saving.
extern const char* const kTrotzdemBeenden;

// Back to the state before start-up (for tests).
void FensterZustandZuruecksetzen();

// A window position or size in whole percent of the screen's, rounded to the nearest integer.
int GeometrieProzent(int pixel, int bildschirm);

}  // namespace zt
