// The services of the Qt platform that need no dialog.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QRegularExpression>
#include <QSysInfo>
#include <QTimer>
#include <QTranslator>

#include "platform/qt/QtPlattform.h"
#include "store/Dateien.h"
#include "store/Meldungen.h"
#include "support/TempOrdner.h"

namespace zt {
namespace {

TEST(QtPlattformDienste, SecondInstanceOnTheSameDataFolderIsSeen) {
  test::TempOrdner a, b;
  QtPlattform erste, zweite, andererOrdner;
  EXPECT_FALSE(erste.andereInstanzLaeuft(a.ordner + "/"));
  EXPECT_FALSE(erste.andereInstanzLaeuft(a.ordner + "/"));  // asked once per run
  // Another runtime folder changes nothing: the check is kept in the data folder.
  qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(b.ordner));
  EXPECT_TRUE(zweite.andereInstanzLaeuft(a.ordner + "/"));
  qunsetenv("XDG_RUNTIME_DIR");
  EXPECT_FALSE(andererOrdner.andereInstanzLaeuft(b.ordner + "/"));
}

TEST(QtPlattformDienste, ReadOnlyDataFolderMeansNoOtherInstance) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes everywhere";
  test::TempOrdner a;
  std::filesystem::permissions(a.ordner, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  QtPlattform p;
  EXPECT_FALSE(p.andereInstanzLaeuft(a.ordner + "/"));
  std::filesystem::permissions(a.ordner, std::filesystem::perms::owner_all);
}

// Runs `schritt` in a child process of its own and gives its exit code (-1 when it did not end
// normally). The child ends inside the step, as a killed instance ends: what it made stays.
int ImKind(const std::function<void()>& schritt) {
  const pid_t kind = ::fork();
  if (kind == 0) {
    schritt();
    ::_exit(99);
  }
  int status = 0;
  if (kind < 0 || ::waitpid(kind, &status, 0) != kind || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

std::vector<std::string> Sperrdateien(const std::string& ordner) {
  std::vector<std::string> namen;
  for (const auto& e : std::filesystem::directory_iterator(ordner))
    if (e.path().filename().string().starts_with("zt_instanz_")) namen.push_back(e.path().string());
  return namen;
}

// No question unless another instance really runs: a lock file left by an instance that ended
// (in a folder that became read-only, so that it cannot be replaced), one naming a live process
// that does not hold it, and a disk on which the lock cannot be written all mean no other one.
TEST(QtPlattformDienste, ALeftLockOrAFullDiskIsNoOtherInstance) {
  test::TempOrdner a;
  const std::string ordner = a.ordner + "/";
  // An instance that ends without its platform's end: its lock file stays.
  ASSERT_EQ(ImKind([&] {
              QtPlattform p;
              ::_exit(p.andereInstanzLaeuft(ordner) ? 1 : 0);
            }),
            0);
  const std::vector<std::string> links = Sperrdateien(a.ordner);
  ASSERT_EQ(links.size(), 1u);
  const QString sperre = Q(links.front());
  EXPECT_FALSE(InstanzSperreGehalten(sperre));
  if (::geteuid() != 0) {
    std::filesystem::permissions(a.ordner, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    QtPlattform p;
    EXPECT_FALSE(p.andereInstanzLaeuft(ordner));
    EXPECT_EQ(Sperrdateien(a.ordner).size(), 1u);
    std::filesystem::permissions(a.ordner, std::filesystem::perms::owner_all);
  }
  // A lock file naming this very process, which does not hold it.
  DateiSchreiben(links.front(), std::to_string(::getpid()) + "\n" +
                                    QFileInfo(QCoreApplication::applicationFilePath()).fileName().toStdString() + "\n" +
                                    QSysInfo::machineHostName().toStdString() + "\n");
  EXPECT_FALSE(InstanzSperreGehalten(sperre));
  {
    QtPlattform p;
    EXPECT_FALSE(p.andereInstanzLaeuft(ordner));
  }
  // A full disk: no byte of the lock can be written, with and without a file left before.
  for (bool uebrig : {false, true}) {
    std::filesystem::remove(links.front());
    if (uebrig) DateiSchreiben(links.front(), "4000000\nzettora\n" + QSysInfo::machineHostName().toStdString() + "\n");
    EXPECT_EQ(ImKind([&] {
                std::signal(SIGXFSZ, SIG_IGN);
                const rlimit voll{0, 0};
                ::setrlimit(RLIMIT_FSIZE, &voll);
                QtPlattform p;
                ::_exit(p.andereInstanzLaeuft(ordner) ? 1 : 0);
              }),
              0)
        << uebrig;
  }
  // The one case that asks: an instance that runs and holds its lock.
  QtPlattform laeuft, zweite;
  EXPECT_FALSE(laeuft.andereInstanzLaeuft(ordner));
  EXPECT_TRUE(InstanzSperreGehalten(sperre));
  EXPECT_TRUE(zweite.andereInstanzLaeuft(ordner));
  // Given up at the end, it is gone.
  laeuft.instanzFreigeben();
  EXPECT_TRUE(Sperrdateien(a.ordner).empty());
}

TEST(QtPlattformDienste, GuidDriveFolderAndExecutable) {
  QtPlattform p;
  std::string g = p.neueGuid();
  QRegularExpression form(R"(^\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\}$)");
  EXPECT_TRUE(form.match(Q(g)).hasMatch()) << g;
  EXPECT_NE(p.neueGuid(), g);
  EXPECT_GT(p.laufwerksGroesse("/"), 0u);
  EXPECT_TRUE(QDir(Q(p.anwendungsdatenOrdner())).exists());
  EXPECT_EQ(p.programmDatei(), S(QCoreApplication::applicationFilePath()));
}

// The standard dialogs and buttons speak German, whatever the runner's locale.
TEST(QtPlattformDienste, QtsOwnTextsAreGerman) {
  QTranslator* uebersetzer = QtTexteAufDeutsch(*QCoreApplication::instance());
  ASSERT_NE(uebersetzer, nullptr) << "qtbase_de.qm fehlt in " << S(QLibraryInfo::path(QLibraryInfo::TranslationsPath));
  EXPECT_EQ(S(QCoreApplication::translate("QPlatformTheme", "Cancel")), "Abbrechen");
  EXPECT_EQ(S(QCoreApplication::translate("QFileDialog", "Open")), "Öffnen");
  EXPECT_EQ(S(QCoreApplication::translate("QFontDialog", "Select Font")), "Schriftart auswählen");
  QCoreApplication::removeTranslator(uebersetzer);
  delete uebersetzer;
  EXPECT_EQ(S(QCoreApplication::translate("QPlatformTheme", "Cancel")), "Cancel");
}

TEST(QtPlattformDienste, CaptionBusyCursorAndClipboard) {
  QtPlattform p;
  QWidget fenster;
  p.setzeFensterTitel("vorher");
  p.setzeHauptfenster(&fenster);
  EXPECT_EQ(S(fenster.windowTitle()), "vorher");
  p.setzeFensterTitel("Zettora /daten/");
  EXPECT_EQ(p.fensterTitel(), "Zettora /daten/");
  {
    setzePlattform(&p);
    Sanduhr a;
    Sanduhr b;
    EXPECT_NE(QGuiApplication::overrideCursor(), nullptr);
  }
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  p.sanduhrAn();
  p.alleSanduhrenAus();
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  setzePlattform(nullptr);
  p.setzeZwischenablage(
      "Gr\xC3\xBC\xC3\x9F"
      "e");
  EXPECT_EQ(p.zwischenablage(),
            "Gr\xC3\xBC\xC3\x9F"
            "e");
}

TEST(QtPlattformDienste, PreloadingTheBusyCursorLeavesNoWindowAndNoCursorBehind) {
  const auto vorher = QGuiApplication::allWindows().size();
  QtPlattform::sanduhrVorladen();
  EXPECT_EQ(QGuiApplication::allWindows().size(), vorher);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(QtPlattformDienste, EndRequestedBeforeTheLoopIsRemembered) {
  QtPlattform p;
  EXPECT_FALSE(p.endeAngefordert());
  p.endeAnfordern();
  EXPECT_TRUE(p.endeAngefordert());
  EXPECT_EQ(p.endeCode(), 0);
  p.endeAnfordern(1);
  p.endeAnfordern(0);  // an error's code is not lost by a later end
  EXPECT_EQ(p.endeCode(), 1);
  // Without a loop to end, a later loop (a modal dialog's) still runs until it is ended.
  QEventLoop schleife;
  QTimer::singleShot(0, &schleife, [&schleife] { schleife.exit(7); });
  EXPECT_EQ(schleife.exec(), 7);
}

}  // namespace
}  // namespace zt
