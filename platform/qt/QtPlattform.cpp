#include "platform/qt/QtPlattform.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QClipboard>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLibraryInfo>
#include <QLocale>
#include <QLockFile>
#include <QMessageBox>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QSaveFile>
#include <QSslConfiguration>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QTranslator>
#include <QUrl>
#include <QUuid>
#include <QWindow>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <exception>
#include <functional>

namespace zt {

QtPlattform::QtPlattform() = default;
QtPlattform::~QtPlattform() = default;

void QtPlattform::setzeHauptfenster(QWidget* w) {
  hauptfenster_ = w;
  if (w && !titel_.empty()) w->setWindowTitle(Q(titel_));
}

void QtPlattform::meldung(const std::string& text) {
  QMessageBox box(hauptfenster_);
  box.setWindowTitle(QGuiApplication::applicationDisplayName());
  box.setTextFormat(Qt::PlainText);
  box.setText(Q(text));
  box.setIcon(QMessageBox::NoIcon);
  box.setStandardButtons(QMessageBox::Ok);
  box.exec();
}

Ergebnis QtFrage(QWidget* eltern, const std::string& titel, const std::string& text, Symbol symbol,
                 const std::vector<Knopf>& knoepfe) {
  QMessageBox box(eltern);
  box.setWindowTitle(Q(titel));
  box.setTextFormat(Qt::PlainText);
  box.setText(Q(text));
  switch (symbol) {
    case Symbol::Keins:
      box.setIcon(QMessageBox::NoIcon);
      break;
    case Symbol::Information:
      box.setIcon(QMessageBox::Information);
      break;
    case Symbol::Warnung:
      box.setIcon(QMessageBox::Warning);
      break;
    case Symbol::Fehler:
      box.setIcon(QMessageBox::Critical);
      break;
    case Symbol::Frage:
      box.setIcon(QMessageBox::Question);
      break;
  }
  std::vector<QPushButton*> knopf;
  QPushButton* standard = nullptr;
  Ergebnis bester{};
  for (const Knopf& k : knoepfe) {
    QPushButton* b = box.addButton(Q(k.beschriftung), QMessageBox::ActionRole);
    knopf.push_back(b);
    if (!standard || k.ergebnis < bester) {
      standard = b;
      bester = k.ergebnis;
    }
  }
  // Closing the dialog (window button or Esc) goes to a hidden button that means "cancel".
  QPushButton* schliessen = box.addButton(QString(), QMessageBox::RejectRole);
  schliessen->hide();
  box.setEscapeButton(schliessen);
  if (standard) box.setDefaultButton(standard);
  box.exec();
  // A dialog that the user answered or closed is hidden again; one still shown returned because
  // the event loop was ending, and nobody has seen it.
  if (box.isVisible()) return Ergebnis::Unbeantwortet;
  QAbstractButton* geklickt = box.clickedButton();
  for (std::size_t i = 0; i < knopf.size(); ++i)
    if (geklickt == knopf[i]) return knoepfe[i].ergebnis;
  return Ergebnis::Abbrechen;
}

Ergebnis QtPlattform::frage(const std::string& titel, const std::string& text, Symbol symbol,
                            const std::vector<Knopf>& knoepfe) {
  return QtFrage(hauptfenster_, titel, text, symbol, knoepfe);
}

std::string QtPlattform::eingabe(const std::string& titel, const std::string& aufforderung,
                                 const std::string& vorgabe) {
  bool ok = false;
  QString t = QInputDialog::getText(hauptfenster_, Q(titel), Q(aufforderung), QLineEdit::Normal, Q(vorgabe), &ok);
  return ok ? S(t) : vorgabe;
}

QString QtFilter(const std::string& filter) {
  QStringList teile = Q(filter).split('|');
  QStringList out;
  for (int i = 0; i + 1 < teile.size(); i += 2) {
    QString muster = teile[i + 1];
    muster.replace(';', ' ');
    out << teile[i] + " (" + muster + ")";
  }
  return out.join(";;");
}

std::string QtPlattform::dateiOeffnen(const std::string& filter, const std::string& ordner,
                                      const std::string& dateiname, const std::string& titel) {
  QString start = Q(ordner);
  if (!dateiname.empty()) start = QDir(start).filePath(Q(dateiname));
  return S(QFileDialog::getOpenFileName(hauptfenster_, Q(titel), start, QtFilter(filter)));
}

std::string QtPlattform::ordnerWaehlen(const std::string& ordner) {
  return S(QFileDialog::getExistingDirectory(hauptfenster_, QString(), Q(ordner)));
}

bool QtPlattform::schriftWaehlen(Schrift& schrift) {
  QFont f(Q(schrift.name), schrift.groesse);
  f.setBold(schrift.fett);
  f.setItalic(schrift.kursiv);
  bool ok = false;
  QFont neu = QFontDialog::getFont(&ok, f, hauptfenster_);
  if (!ok) return false;
  schrift.name = S(neu.family());
  schrift.groesse = neu.pointSize();
  schrift.fett = neu.bold();
  schrift.kursiv = neu.italic();
  return true;
}

std::string QtPlattform::fensterTitel() { return hauptfenster_ ? S(hauptfenster_->windowTitle()) : titel_; }

void QtPlattform::setzeFensterTitel(const std::string& titel) {
  titel_ = titel;
  if (hauptfenster_) hauptfenster_->setWindowTitle(Q(titel));
}

void QtPlattform::nachrichtenVerarbeiten() { QCoreApplication::processEvents(); }

void QtPlattform::schlafen(int millisekunden) {
  if (millisekunden > 0) QThread::msleep(static_cast<unsigned long>(millisekunden));
}

Zeitpunkt QtPlattform::jetzt() {
  QDateTime d = QDateTime::currentDateTime();
  return {d.date().year(),   d.date().month(),  d.date().day(), d.time().hour(),
          d.time().minute(), d.time().second(), d.time().msec()};
}

std::string QtPlattform::zwischenablage() { return S(QGuiApplication::clipboard()->text()); }
void QtPlattform::setzeZwischenablage(const std::string& text) { QGuiApplication::clipboard()->setText(Q(text)); }

bool QtPlattform::shiftGedrueckt() { return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier); }

void QtPlattform::sanduhrAn() {
  ++sanduhren_;
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

void QtPlattform::sanduhrAus() {
  if (sanduhren_ <= 0) return;
  --sanduhren_;
  QGuiApplication::restoreOverrideCursor();
}

void QtPlattform::alleSanduhrenAus() {
  while (sanduhren_ > 0) sanduhrAus();
  while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
}

void QtPlattform::sanduhrVorladen() {
  QWindow fenster;
  fenster.create();
  fenster.setCursor(Qt::WaitCursor);
}

bool QtPlattform::shellOeffnen(const std::string& ziel) {
  QString z = Q(ziel);
  QUrl url = z.contains("://") ? QUrl(z) : QUrl::fromLocalFile(z);
  return QDesktopServices::openUrl(url);
}

bool QtPlattform::andereInstanzLaeuft(const std::string& datenordner) {
  if (instanzGeprueft_) return andereInstanz_;
  instanzGeprueft_ = true;
  // The lock lives in the data folder itself, one per computer, so that every instance on this
  // computer that works on this folder meets it, whatever its runtime folder or executable.
  QByteArray rechner = QCryptographicHash::hash(QSysInfo::machineUniqueId() + QSysInfo::machineHostName().toUtf8(),
                                                QCryptographicHash::Sha1)
                           .toHex()
                           .left(16);
  instanzSperre_ = std::make_unique<QLockFile>(
      QDir(Q(datenordner)).filePath("zt_instanz_" + QString::fromLatin1(rechner) + ".lock"));
  instanzSperre_->setStaleLockTime(0);
  // A lock that cannot even be written (a read-only folder, a full disk) says nothing about other
  // instances, and neither does a file that an ended instance left where it could not be removed:
  // only a running instance that holds the file counts.
  andereInstanz_ = !instanzSperre_->tryLock(0) && instanzSperre_->error() == QLockFile::LockFailedError &&
                   InstanzSperreGehalten(instanzSperre_->fileName());
  return andereInstanz_;
}

void QtPlattform::instanzFreigeben() {
  if (instanzSperre_) instanzSperre_->unlock();
}

bool InstanzSperreGehalten(const QString& datei) {
  qint64 pid = 0;
  QString rechner, programm;
  QLockFile sperre(datei);
  if (!sperre.getLockInfo(&pid, &rechner, &programm) || pid <= 0) return false;
  if (!rechner.isEmpty() && rechner != QSysInfo::machineHostName()) return false;
  if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) return false;
  // A process id used again by another program holds nothing of ours.
  const QString ausfuehrbar = QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).symLinkTarget();
  if (!ausfuehrbar.isEmpty() && !programm.isEmpty() && QFileInfo(ausfuehrbar).fileName() != programm) return false;
  // The holder keeps the file locked while it runs; a lock that can be taken is not held.
  const int fd = ::open(QFile::encodeName(datei).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return true;
  const bool frei = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
  ::close(fd);
  return !frei;
}

std::uint64_t QtPlattform::laufwerksGroesse(const std::string& pfad) {
  QStorageInfo info(Q(pfad));
  return info.isValid() ? static_cast<std::uint64_t>(info.bytesTotal()) : 0;
}

std::string QtPlattform::anwendungsdatenOrdner() {
  QString ordner = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  QDir().mkpath(ordner);
  return S(QDir::cleanPath(ordner));
}

std::string QtPlattform::neueGuid() { return S(QUuid::createUuid().toString(QUuid::WithBraces).toUpper()); }

std::string QtPlattform::programmDatei() { return S(QCoreApplication::applicationFilePath()); }

namespace {

// The target of a download: it owns the file the body goes into, which is written whole when the
// transfer succeeded and never appears otherwise.
class TDownloadStream {
 public:
  explicit TDownloadStream(std::unique_ptr<QSaveFile> datei) : datei_(std::move(datei)) { datei_->seek(0); }
  ~TDownloadStream() {
    if (datei_->isOpen()) datei_->cancelWriting();
  }
  TDownloadStream(const TDownloadStream&) = delete;
  TDownloadStream& operator=(const TDownloadStream&) = delete;

  bool Write(const QByteArray& daten) {
    const bool ok = datei_->write(daten) == daten.size();
    DoProgress();
    return ok;
  }
  // Puts the file in its place; false when that failed (the file is then not there).
  bool Abschliessen() { return datei_->commit(); }
  std::string Fehler() const { return S(datei_->errorString()); }

 private:
  // The download's progress hook; nothing shows progress yet.
  void DoProgress() {}
  std::unique_ptr<QSaveFile> datei_;
};

int Status(const QNetworkReply* antwort) {
  return antwort->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

}  // namespace

namespace {

// The user's input while a download runs: only its progress window takes it; the main window
// repaints but neither takes a click nor a key (a second command would run inside this one), and
// its close ends the download, which then reports the close to be carried out.
class Downloadwache : public QObject {
 public:
  Downloadwache(QWidget* fenster, QWidget* fortschritt, std::function<void()> beenden)
      : fenster_(fenster), fortschritt_(fortschritt), beenden_(std::move(beenden)) {
    qApp->installEventFilter(this);
  }
  ~Downloadwache() override { qApp->removeEventFilter(this); }
  Downloadwache(const Downloadwache&) = delete;
  Downloadwache& operator=(const Downloadwache&) = delete;
  bool geschlossen() const { return geschlossen_; }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (o == fenster_ && e->type() == QEvent::Close) {
      e->ignore();
      if (!geschlossen_) {
        geschlossen_ = true;
        beenden_();
      }
      return true;
    }
    if (!Eingabe(e->type())) return false;
    const auto* w = qobject_cast<const QWidget*>(o);
    if (w && fortschritt_ && (w == fortschritt_ || fortschritt_->isAncestorOf(w))) return false;
    // A shortcut the swallowed key would trigger is taken as handled, so that it does not fire.
    if (e->type() == QEvent::ShortcutOverride) e->accept();
    return true;
  }

 private:
  static bool Eingabe(QEvent::Type t) {
    switch (t) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
      case QEvent::Wheel:
      case QEvent::Shortcut:
      case QEvent::ShortcutOverride:
      case QEvent::ContextMenu:
      case QEvent::DragEnter:
      case QEvent::DragMove:
      case QEvent::Drop:
      case QEvent::TouchBegin:
      case QEvent::TouchUpdate:
      case QEvent::TouchEnd:
        return true;
      default:
        return false;
    }
  }
  QPointer<QWidget> fenster_;
  QPointer<QWidget> fortschritt_;
  std::function<void()> beenden_;
  bool geschlossen_ = false;
};

std::string Megabyte(qint64 bytes) { return std::to_string((bytes + 1024 * 1024 - 1) / (1024 * 1024)); }

}  // namespace

Abruf QtHerunterladen(QNetworkAccessManager& http, const std::string& adresse, const std::string& zieldatei,
                      const QList<QSslCertificate>& vertraut, int zeitlimitMs, const Downloadgrenzen& grenzen) {
  const QUrl url(Q(adresse));
  if (!url.isValid() || url.scheme() != QLatin1String("https"))
    return {false, "Die Adresse " + adresse + " ist keine https-Adresse."};
  auto datei = std::make_unique<QSaveFile>(Q(zieldatei));
  if (!datei->open(QIODevice::WriteOnly))
    return {false, "Die Datei " + zieldatei + " kann nicht angelegt werden: " + S(datei->errorString())};
  TDownloadStream strom(std::move(datei));

  QNetworkRequest anfrage(url);
  QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
  ssl.setPeerVerifyMode(QSslSocket::VerifyPeer);
  if (!vertraut.isEmpty()) ssl.addCaCertificates(vertraut);
  anfrage.setSslConfiguration(ssl);
  // Each redirect is looked at: only one to another https address is followed.
  anfrage.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
  anfrage.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
  anfrage.setTransferTimeout(zeitlimitMs);

  std::unique_ptr<QNetworkReply> antwort(http.get(anfrage));
  QNetworkReply* a = antwort.get();
  // The client reads no further ahead than this: the body goes to the file, not into memory.
  a->setReadBufferSize(kDownloadPuffer);
  bool unsicher = false, schreibfehler = false, zuGross = false, zuLange = false, abgebrochen = false;
  qint64 angesagt = -1, empfangen = 0;
  QUrl abgelehnt;
  auto schreiben = [&] {
    if (!a->isOpen()) return;
    const QByteArray teil = a->readAll();
    if (schreibfehler || zuGross) return;
    empfangen += teil.size();
    if (empfangen > grenzen.hoechstens || (angesagt >= 0 && empfangen > angesagt)) {
      zuGross = true;
      a->abort();
      return;
    }
    if (Status(a) != 200) return;
    if (!strom.Write(teil)) {
      schreibfehler = true;
      a->abort();
    }
  };
  QObject::connect(a, &QNetworkReply::redirected, a, [&](const QUrl& ziel) {
    if (ziel.scheme() == QLatin1String("https")) {
      emit a->redirectAllowed();
    } else {
      unsicher = true;
      abgelehnt = ziel;
      a->abort();
    }
  });
  // A size announced beyond the bound ends the transfer before its body.
  QObject::connect(a, &QNetworkReply::metaDataChanged, a, [&] {
    const QVariant laenge = a->header(QNetworkRequest::ContentLengthHeader);
    if (!laenge.isValid()) return;
    angesagt = laenge.toLongLong();
    if (angesagt > grenzen.hoechstens) {
      zuGross = true;
      a->abort();
    }
  });
  QObject::connect(a, &QNetworkReply::readyRead, a, schreiben);
  // However slowly the bytes come, the download ends in time.
  QTimer gesamt;
  gesamt.setSingleShot(true);
  QObject::connect(&gesamt, &QTimer::timeout, a, [&] {
    zuLange = true;
    a->abort();
  });
  gesamt.start(grenzen.gesamtMs);

  std::unique_ptr<QProgressDialog> fortschritt;
  std::unique_ptr<Downloadwache> wache;
  if (grenzen.fenster) {
    fortschritt = std::make_unique<QProgressDialog>(grenzen.fenster);
    fortschritt->setWindowTitle(QGuiApplication::applicationDisplayName());
    fortschritt->setLabelText(QStringLiteral("Download von %1 ...").arg(url.host()));
    fortschritt->setCancelButtonText(QStringLiteral("Abbrechen"));
    fortschritt->setAutoClose(false);
    fortschritt->setAutoReset(false);
    fortschritt->setMinimumDuration(0);
    fortschritt->setRange(0, 0);
    // Cancelling, and closing the progress window, end the download.
    QObject::connect(fortschritt.get(), &QProgressDialog::canceled, a, [&] {
      abgebrochen = true;
      a->abort();
    });
    QObject::connect(a, &QNetworkReply::downloadProgress, fortschritt.get(), [&](qint64 da, qint64 gesamtzahl) {
      constexpr int kStufen = 1000;
      if (gesamtzahl > 0) {
        fortschritt->setMaximum(kStufen);
        fortschritt->setValue(static_cast<int>(std::min<qint64>(da, gesamtzahl) * kStufen / gesamtzahl));
        fortschritt->setLabelText(
            Q("Download: " + std::to_string(da / 1024) + " von " + std::to_string(gesamtzahl / 1024) + " kB"));
      } else {
        fortschritt->setLabelText(Q("Download: " + std::to_string(da / 1024) + " kB"));
      }
    });
    fortschritt->setValue(0);
    fortschritt->show();
    wache = std::make_unique<Downloadwache>(grenzen.fenster, fortschritt.get(), [&] {
      abgebrochen = true;
      a->abort();
    });
  }
  // Without a window to show the progress in, the program waits as for any synchronous call: the
  // window repaints but takes no input. With one, the guard holds the input back. No nested event
  // loop: one returns at once while an end of the program is pending, and the transfer must end
  // in one of its own ways.
  const QEventLoop::ProcessEventsFlags art =
      (wache ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents) | QEventLoop::WaitForMoreEvents;
  while (!a->isFinished()) QCoreApplication::processEvents(art);
  schreiben();
  const bool geschlossen = wache && wache->geschlossen();
  wache.reset();
  fortschritt.reset();

  if (abgebrochen) {
    Abruf abruf{false, "Der Download wurde abgebrochen."};
    abruf.abgebrochen = true;
    abruf.fensterGeschlossen = geschlossen;
    return abruf;
  }
  if (unsicher)
    return {false, "Die Umleitung nach " + S(abgelehnt.toString()) + " wurde abgelehnt: nur https ist erlaubt."};
  if (schreibfehler) return {false, "Die Datei " + zieldatei + " konnte nicht geschrieben werden: " + strom.Fehler()};
  if (zuGross) {
    if (angesagt > grenzen.hoechstens)
      return {false, "Der Server kündigte " + Megabyte(angesagt) + " MB an, mehr als die erlaubten " +
                         Megabyte(grenzen.hoechstens) + " MB."};
    if (angesagt >= 0 && empfangen > angesagt)
      return {false, "Der Server sandte mehr als die angekündigten " + std::to_string(angesagt) + " Bytes."};
    return {false, "Die Datei ist größer als die erlaubten " + Megabyte(grenzen.hoechstens) + " MB."};
  }
  if (zuLange)
    return {false, "Der Download dauerte länger als " + std::to_string((grenzen.gesamtMs + 999) / 1000) +
                       " Sekunden und wurde beendet."};
  if (a->error() == QNetworkReply::OperationCanceledError)
    return {false, "Der Server " + S(url.host()) + " hat " + std::to_string(zeitlimitMs / 1000) +
                       " Sekunden lang keine Daten gesendet."};
  if (a->error() != QNetworkReply::NoError) return {false, S(a->errorString())};
  if (Status(a) != 200)
    return {false, "Der Server antwortete auf " + adresse + " mit dem Status " + std::to_string(Status(a)) + "."};
  if (!strom.Abschliessen())
    return {false, "Die Datei " + zieldatei + " konnte nicht geschrieben werden: " + strom.Fehler()};
  return {true, ""};
}

bool QtProgrammStarten(const std::string& datei) {
  const QString d = Q(datei);
  if (!QFile::setPermissions(d, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                    QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser))
    return false;
  return QProcess::startDetached(d, {}, QFileInfo(d).absolutePath());
}

Abruf QtPlattform::herunterladen(const std::string& adresse, const std::string& zieldatei) {
  if (!http_) http_ = std::make_unique<QNetworkAccessManager>();
  Downloadgrenzen grenzen;
  grenzen.fenster = hauptfenster_;
  return QtHerunterladen(*http_, adresse, zieldatei, {}, kDownloadZeitlimitMs, grenzen);
}

std::string QtPlattform::privatenOrdnerAnlegen() {
  // Made with the mode 0700: no other user can swap a file in it between its check and its start.
  QTemporaryDir ordner(QDir(QDir::tempPath()).filePath("zettora-XXXXXX"));
  if (!ordner.isValid()) return "";
  ordner.setAutoRemove(false);
  return S(ordner.path());
}

bool QtPlattform::programmStarten(const std::string& datei) { return QtProgrammStarten(datei); }

void QtPlattform::endeAnfordern(int code) {
  ende_ = true;
  code_ = std::max(code_, code);
  // Without a running loop there is nothing to end: exit() would only make every later loop,
  // each modal dialog's among them, return at once. main() does not enter the loop then.
  if (QThread::currentThread()->loopLevel() > 0) QCoreApplication::exit(code_);
}

void QtPlattform::sofortBeenden(int code) {
  instanzFreigeben();
  std::fflush(nullptr);
  ::_exit(code);
}

Anwendung::Anwendung(int& argc, char** argv) : QApplication(argc, argv) {}

QTranslator* QtTexteAufDeutsch(QCoreApplication& app) {
  auto* uebersetzer = new QTranslator(&app);
  if (!uebersetzer->load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete uebersetzer;
    return nullptr;
  }
  app.installTranslator(uebersetzer);
  return uebersetzer;
}

void QtPlattform::fehlerMelden(const std::string& text) {
  alleSanduhrenAus();
  QMessageBox box(QMessageBox::Critical, QGuiApplication::applicationDisplayName(), Q(text), QMessageBox::Ok,
                  hauptfenster_);
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

bool Anwendung::notify(QObject* empfaenger, QEvent* ereignis) {
  try {
    return QApplication::notify(empfaenger, ereignis);
  } catch (const std::exception& e) {
    plattform().fehlerMelden(e.what());
  } catch (...) {
    plattform().fehlerMelden("Unbekannter Fehler");
  }
  return false;
}

}  // namespace zt
