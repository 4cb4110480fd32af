// The one seam between the program's logic and the world: dialogs, the window caption, the event
// loop, the clock, the clipboard, the shell and the other services of the operating system.
// The program runs with the Qt implementation (platform/qt); tests install a scripted double.
// This header is plain C++ so that store/, citations/ and exchange/ can use it without Qt.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zt {

// Results of the question dialog, in the order in which the default button is chosen when the
// caller marks none: the first of these results that a button carries becomes the default.
// `Unbeantwortet` is no button's result: the question could not be shown (the program is ending)
// and must not be taken for any answer.
enum class Ergebnis {
  Ja,
  Ok,
  JaAlle,
  Alle,
  Wiederholen,
  Abbrechen,
  Nein,
  NeinAlle,
  Abbruch,
  Ignorieren,
  Unbeantwortet
};

enum class Symbol { Keins, Information, Warnung, Fehler, Frage };

struct Knopf {
  Ergebnis ergebnis;
  std::string beschriftung;
};

struct Zeitpunkt {
  int jahr = 1900, monat = 1, tag = 1, stunde = 0, minute = 0, sekunde = 0, millisekunde = 0;
};

// What a download ended with: `ok` only when the server answered with status 200 and the whole
// body was written; otherwise `fehler` holds the client's error text.
struct Abruf {
  bool ok = false;
  std::string fehler;
  // The user ended it (its cancel button, or closing the main window): nothing to report.
  bool abgebrochen = false;
  // The main window was closed during the download: the close is to be carried out now.
  bool fensterGeschlossen = false;
};

struct Schrift {
  std::string name;
  int groesse = 10;
  bool fett = false;
  bool kursiv = false;
};

class Plattform {
 public:
  virtual ~Plattform() = default;

  // Message box with one OK button; returns when the user closed it.
  virtual void meldung(const std::string& text) = 0;
  // The standard error report: an error that ended an operation, shown to the user; the busy
  // cursor is restored.
  virtual void fehlerMelden(const std::string& text) = 0;
  // Question dialog: buttons in their order; closing without a button returns Abbrechen, a
  // dialog that could not be shown Unbeantwortet.
  // Without a default button the default follows the order of Ergebnis.
  virtual Ergebnis frage(const std::string& titel, const std::string& text, Symbol symbol,
                         const std::vector<Knopf>& knoepfe) = 0;
  // Input box: cancelling returns the offered text.
  virtual std::string eingabe(const std::string& titel, const std::string& aufforderung,
                              const std::string& vorgabe) = 0;
  // Open-file dialog with the caption `titel` (the platform's own when empty); the filter is
  // written "Name|*.muster|Name2|*.m2". Empty when cancelled.
  virtual std::string dateiOeffnen(const std::string& filter, const std::string& ordner, const std::string& dateiname,
                                   const std::string& titel = "") = 0;
  // Folder selection; empty when cancelled.
  virtual std::string ordnerWaehlen(const std::string& ordner) = 0;
  // Font dialog, starting from and returning into `schrift`; false when cancelled.
  virtual bool schriftWaehlen(Schrift& schrift) = 0;

  // The main window's caption.
  virtual std::string fensterTitel() = 0;
  virtual void setzeFensterTitel(const std::string& titel) = 0;

  // One pass over the pending window events.
  virtual void nachrichtenVerarbeiten() = 0;
  virtual void schlafen(int millisekunden) = 0;
  virtual Zeitpunkt jetzt() = 0;

  virtual std::string zwischenablage() = 0;
  virtual void setzeZwischenablage(const std::string& text) = 0;
  virtual bool shiftGedrueckt() = 0;

  // Busy cursor; nests. Use the guard Sanduhr below rather than these two.
  virtual void sanduhrAn() = 0;
  virtual void sanduhrAus() = 0;

  // Opens a document with its associated program or a web address in the browser.
  virtual bool shellOeffnen(const std::string& ziel) = 0;
  // True when another instance of the program runs on this computer with the same data folder
  // (whatever its runtime folder); asked once per run.
  virtual bool andereInstanzLaeuft(const std::string& datenordner) = 0;
  // Total size in bytes of the drive that holds the path.
  virtual std::uint64_t laufwerksGroesse(const std::string& pfad) = 0;
  // The user's roaming application-data folder, created when missing, without trailing "/".
  virtual std::string anwendungsdatenOrdner() = 0;
  // A new GUID in braced upper-case form, "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}".
  virtual std::string neueGuid() = 0;
  // Full file name of the running executable.
  virtual std::string programmDatei() = 0;

  // Downloads: one GET over HTTPS with the server's certificate verified, waiting on this thread.
  // Redirects are followed only to https addresses; 30 seconds without progress end the transfer,
  // and so do a body beyond its announced size or a fixed upper bound and an overall time limit.
  // Its progress shows with a cancel button; the window repaints but takes no input, and closing
  // it ends the download. The body reaches `zieldatei` whole and only on status 200; after a
  // failure there is no file.
  virtual Abruf herunterladen(const std::string& adresse, const std::string& zieldatei) = 0;
  // A new folder that only this user may read and write; empty when it could not be made.
  virtual std::string privatenOrdnerAnlegen() = 0;
  // Makes the file executable for its owner and starts it as its own process, which outlives
  // this one; false when it could not be started.
  virtual bool programmStarten(const std::string& datei) = 0;

  // Lets the running handler finish and ends the event loop; the close handler does not run.
  // Before the loop runs, the loop is not entered at all. The program then exits with the code:
  // 0 for an end the user asked for, non-zero for an end on an error.
  virtual void endeAnfordern(int code = 0) = 0;
  virtual bool endeAngefordert() = 0;
  // The exit code of the requested end (the highest one requested).
  virtual int endeCode() = 0;
  // Ends the process at once with the code, saving nothing.
  [[noreturn]] virtual void sofortBeenden(int code) = 0;
};

Plattform& plattform();
// Installs the implementation in use (not owned); nullptr restores the built-in null platform.
void setzePlattform(Plattform* p);

// Busy cursor for the lifetime of the guard, also when an exception leaves the scope.
class Sanduhr {
 public:
  Sanduhr() { plattform().sanduhrAn(); }
  ~Sanduhr() { plattform().sanduhrAus(); }
  Sanduhr(const Sanduhr&) = delete;
  Sanduhr& operator=(const Sanduhr&) = delete;
};

}  // namespace zt
