#include "platform/qt/QtPlattform.h"

#include <unistd.h>
#include <QClipboard>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFontDialog>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLockFile>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QSysInfo>
#include <QThread>
#include <QUrl>
#include <QUuid>
#include <algorithm>
#include <cstdlib>
#include <exception>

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
  // A lock that cannot even be written (a read-only folder) says nothing about other instances.
  andereInstanz_ = !instanzSperre_->tryLock(0) && instanzSperre_->error() == QLockFile::LockFailedError;
  return andereInstanz_;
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

void QtPlattform::endeAnfordern(int code) {
  ende_ = true;
  code_ = std::max(code_, code);
  QCoreApplication::exit(code_);
}

void QtPlattform::sofortBeenden(int code) {
  std::fflush(nullptr);
  ::_exit(code);
}

Anwendung::Anwendung(int& argc, char** argv) : QApplication(argc, argv) {}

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
