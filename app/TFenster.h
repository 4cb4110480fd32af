// The main window: its controls come from forms/TFenster.ui; its handlers carry the names of
// their controls and events. The module-level state of the main window is declared below.
#pragma once

#include <QMainWindow>
#include <QTimer>
#include <optional>
#include <string>
#include <vector>

#include "app/Aktionen.h"
#include "app/Aktualisierung.h"
#include "app/Datenaustausch.h"
#include "app/Drucken.h"
#include "app/Editorbereich.h"
#include "app/Hauptliste.h"
#include "app/Schlagwortgitter.h"
#include "app/Verweise.h"
#include "app/Zitate.h"
#include "platform/Plattform.h"
#include "store/Datenbanken.h"
#include "store/Datensatz.h"
#include "store/Schlagwoerter.h"
#include "ui_TFenster.h"

class QCloseEvent;
class QDragEnterEvent;
class QDropEvent;
class QResizeEvent;
class QMoveEvent;
class QSessionManager;

namespace zt {

// Options and state of the main window.
extern bool OptionMenue, OptionMarkdown, OptionAlphaSort, OptionListeDetails, OptionDarkMode;
extern bool NurMarkierte, SchlagwortlisteSichtbar;
extern int EditorSchriftgroesse;
extern std::string EditorSchriftart;
extern double Skalierung;
extern std::string LetzterFokus;
extern std::string Listenstichtag;
extern std::string AktGliederungsdatei;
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
  // Removes the window's event filters before its controls go, so that no filter sees the
  // events of a half-destroyed window.
  ~TFenster() override;
  Ui::TFenster ui;
  Hauptliste liste{*this};
  Editorbereich editor{*this};
  Datensatzaktionen aktionen{*this};
  Verweisteil verweise{*this};
  Quellenteil quellen{*this};
  Schlagwortgitter gitter{*this};
  Austausch austausch{*this};
  Aktualisierungsteil aktualisierung{*this};
  Druckteil drucken{*this};
  QTimer Timer;           // the deferred refresh, 500 ms, one shot
  QTimer NachFormCreate;  // restores the window geometry once the window is shown

  // Screen size used for the window geometry (the primary screen's available size).
  static QSize Bildschirm();
  // The on and off picture of an option.
  void OptionsbildSetzen(QLabel* bild, bool an);

 public slots:
  // Start-up and shut-down. `programmordner` is the folder of the running program, ending in the
  // path separator (the program works it out once, first thing): it is also the data folder.
  void FormCreate(const std::string& programmordner);
  void NachFormCreateTimer();
  // Notes where the window manager put the window after the start-up placed it (called a moment
  // after the placement): from then on only a move of the user's changes the stored position.
  void FensterlageMerken();
  void AppActivate();
  void AppDeactivate();
  void IconAllesSpeichernClick();
  void FormClose();
  void ApplicationSessionEnded();
  // Runs the shut-down routine; true when this computer held (or took over) the write lock.
  bool ausschaltenClick();
  // Commits the editor in use into the shown record.
  void DatensatzSichern(bool titelGeaendert = false);

  // Showing the citation style page.
  void ImageQuelleClick();

  // Deferred refresh, layout and the editor (app/Auffrischen.cpp, app/Editorbefehle.cpp).
  void TimerTimer();
  void LayoutAnpassen();
  void FormChangeBounds();
  void IconRefreshClick();

 public:
  // The refresh's part on the main page: `notizZeile` (or -1) and `quellenId` (or "") chosen.
  void HauptseiteAuffrischen(int notizZeile, const std::string& quellenId, double s);

 public slots:
  // Keywords: the command that shows the keyword page (the page itself: app/SchlagwortSeite.h; the
  // grid under the list: app/Schlagwortgitter.h), search and replace.
  void IconSchlagwortClick();
  void Panel26Click();
  // The settings page and its replace tab.
  void ImageEinstellungenClick();
  // The commands that show the outline page (the page itself: app/Gliederung.h).
  void IconGliederungClick();
  void IconGliederungKleinClick();
  void Panel13Click();

 public:
  void MenuNeueNotizClick();
 public slots:
  void FarbSchemaClick();
  // Page navigation and the manual (the keyboard map is in app/Tastatur.cpp).
  void IconVolltextSucheKleinClick();
  void MenuHilfeClick();
  // Back to the main page from the style and settings pages (app/Seitenwechsel.cpp).
  void ButtonDialogAbbruchClick();

 protected:
  void dragEnterEvent(QDragEnterEvent* e) override;
  void dropEvent(QDropEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void moveEvent(QMoveEvent* e) override;

 public:
  void MenueAnwenden();

 private:
  void Starten(const std::string& programmordner);
  void MitSperreStarten();
  void SchlagwoerterLaden();
  // The window position as the settings gave it (mended where it left the screen), the position
  // the start-up placed the window at and where it then was (see FensterlageMerken); the close
  // stores the values read as long as the window stands where it was placed.
  struct Fensterlage {
    int links = 0, oben = 0;  // percent
    QPoint platziert;
    std::optional<QPoint> vorgefunden;
    bool gesetzt = false;
  } lage_;
  // The four geometry settings of the window as it stands (see lage_).
  void FensterlageSetzen();
  bool speichertGerade_ = false;
  bool faehrtHerunter_ = false;
  // The database files as start-up read them once: counted first, then read into the tables.
  std::string ideenInhalt_, literaturInhalt_;
  Vorzaehlung vorgezaehlt_;  // the readers' counts of both contents, where the head start has them
};

extern TFenster* Fenster;

// The exit code of a program that ended on an error (a damaged or unreadable file, a failed
// write); an end the user asked for exits with 0.
constexpr int kEndeMitFehler = 1;

// Asked after a failed save at closing: "Ja" ends without saving. kTrotzdemBeenden while every
// committed edit is in a crash journal; else the question names the edits that are in no file.
extern const char* const kTrotzdemBeenden;
std::string TrotzdemBeendenFrage();
// Told at start-up: the records that got a new id; crash journals are off.
std::string NeueNummernMeldung();
std::string JournaleAusMeldung();

// Told when a database file of a newer format version was read.
extern const char* const kVersionMeldung;
// The start-up's answer to a reader's finding: a newer version is told (kVersionMeldung) and the
// program asked to end; a damaged file is told with `beschaedigtMeldung` and the program ends at
// once with kEndeMitFehler, before anything can be written.
void DateibefundMelden(const Dateibefund& befund, const char* beschaedigtMeldung);

// Back to the state before start-up (for tests).
void FensterZustandZuruecksetzen();

// A window position or size in whole percent of the screen's, rounded to the nearest integer.
int GeometrieProzent(int pixel, int bildschirm);

}  // namespace zt
