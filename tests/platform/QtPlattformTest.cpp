// The services of the Qt platform that need no dialog.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include <QDir>
#include <QEventLoop>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QRegularExpression>
#include <QTimer>
#include <QTranslator>

#include "platform/qt/QtPlattform.h"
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
