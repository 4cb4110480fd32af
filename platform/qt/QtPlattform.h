// The platform over Qt 6, used by the program.
#pragma once

#include <QApplication>
#include <QList>
#include <QPointer>
#include <QSslCertificate>
#include <QWidget>
#include <memory>

#include "platform/Plattform.h"

class QLockFile;
class QTranslator;
class QNetworkAccessManager;

namespace zt {

class QtPlattform : public Plattform {
 public:
  QtPlattform();
  ~QtPlattform() override;

  // The window whose caption the caption routines use.
  void setzeHauptfenster(QWidget* w);

  void meldung(const std::string& text) override;
  void fehlerMelden(const std::string& text) override;
  Ergebnis frage(const std::string& titel, const std::string& text, Symbol symbol,
                 const std::vector<Knopf>& knoepfe) override;
  std::string eingabe(const std::string& titel, const std::string& aufforderung, const std::string& vorgabe) override;
  std::string dateiOeffnen(const std::string& filter, const std::string& ordner, const std::string& dateiname,
                           const std::string& titel) override;
  std::string ordnerWaehlen(const std::string& ordner) override;
  bool schriftWaehlen(Schrift& schrift) override;
  std::string fensterTitel() override;
  void setzeFensterTitel(const std::string& titel) override;
  void nachrichtenVerarbeiten() override;
  void schlafen(int millisekunden) override;
  Zeitpunkt jetzt() override;
  std::string zwischenablage() override;
  void setzeZwischenablage(const std::string& text) override;
  bool shiftGedrueckt() override;
  void sanduhrAn() override;
  void sanduhrAus() override;
  bool shellOeffnen(const std::string& ziel) override;
  bool andereInstanzLaeuft(const std::string& datenordner) override;
  std::uint64_t laufwerksGroesse(const std::string& pfad) override;
  std::string anwendungsdatenOrdner() override;
  std::string neueGuid() override;
  std::string programmDatei() override;
  Abruf herunterladen(const std::string& adresse, const std::string& zieldatei) override;
  std::string privatenOrdnerAnlegen() override;
  bool programmStarten(const std::string& datei) override;
  void endeAnfordern(int code = 0) override;
  bool endeAngefordert() override { return ende_; }
  int endeCode() override { return code_; }
  [[noreturn]] void sofortBeenden(int code) override;

  // Restores every busy cursor still set (after an error report).
  void alleSanduhrenAus();
  // Gives up the single-instance lock (the lock file goes); for the end of the process, which
  // does not wait for the platform's own end.
  void instanzFreigeben();
  // Loads the busy cursor into the toolkit's cursor cache, on a window that is never shown: the
  // first busy cursor (at the latest the one of the shut-down) then costs no reading of the
  // cursor theme and no upload of its images to the display.
  static void sanduhrVorladen();

 private:
  QPointer<QWidget> hauptfenster_;
  std::string titel_;
  bool ende_ = false;
  int code_ = 0;
  int sanduhren_ = 0;
  std::unique_ptr<QLockFile> instanzSperre_;
  bool instanzGeprueft_ = false;
  bool andereInstanz_ = false;
  // The HTTP client: one for the whole run, made at the first download.
  std::unique_ptr<QNetworkAccessManager> http_;
};

// Without progress for this long a download ends with an error.
constexpr int kDownloadZeitlimitMs = 30000;
// No download may take longer than this, whatever trickles in, nor bring more bytes: the setup
// program is a few dozen MB.
constexpr int kDownloadGesamtMs = 10 * 60 * 1000;
constexpr qint64 kDownloadHoechstens = 300LL * 1024 * 1024;
// What the client holds of a body before it has been written to the file.
constexpr qint64 kDownloadPuffer = 1024 * 1024;

struct Downloadgrenzen {
  qint64 hoechstens = kDownloadHoechstens;
  int gesamtMs = kDownloadGesamtMs;
  // The main window: closing it ends the download (and is reported to be carried out); its input
  // waits meanwhile. Without one, no progress window shows.
  QWidget* fenster = nullptr;
};

// The download behind Plattform::herunterladen, exposed so that tests can drive the real client:
// `vertraut` are certificates trusted besides the system's (none in the program).
Abruf QtHerunterladen(QNetworkAccessManager& http, const std::string& adresse, const std::string& zieldatei,
                      const QList<QSslCertificate>& vertraut = {}, int zeitlimitMs = kDownloadZeitlimitMs,
                      const Downloadgrenzen& grenzen = {});
// Starting a program as its own process, as Plattform::programmStarten does.
bool QtProgrammStarten(const std::string& datei);

// True when the single-instance lock file at `datei` is held by a running instance of this program:
// its process lives on this computer, is this program and still holds the file locked. A file
// left by an instance that ended (killed, or where it could not be removed) holds nothing.
bool InstanzSperreGehalten(const QString& datei);

// Converts between the program's UTF-8 byte strings and Qt's strings.
inline QString Q(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }
inline std::string S(const QString& s) { return s.toUtf8().toStdString(); }

// Turns "Name|*.a;*.b|Name2|*.c" into Qt's "Name (*.a *.b);;Name2 (*.c)".
QString QtFilter(const std::string& filter);

// The application: shows an exception that leaves an event handler in a message box and goes on.
// Qt's own texts (standard buttons, file and font dialogs, network errors) in German, from Qt's
// translation folder; the program speaks German whatever the user's locale. The translator
// belongs to `app`; nullptr when the translation is not installed (the texts stay English).
QTranslator* QtTexteAufDeutsch(QCoreApplication& app);

class Anwendung : public QApplication {
 public:
  Anwendung(int& argc, char** argv);
  bool notify(QObject* empfaenger, QEvent* ereignis) override;
};

// The question dialog with the program's rules for the default button and for closing.
// Exposed so that tests can drive the real dialog.
Ergebnis QtFrage(QWidget* eltern, const std::string& titel, const std::string& text, Symbol symbol,
                 const std::vector<Knopf>& knoepfe);

}  // namespace zt
