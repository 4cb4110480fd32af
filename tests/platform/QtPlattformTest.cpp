// The services of the Qt platform that need no dialog.
#include <gtest/gtest.h>

#include <QDir>
#include <QGuiApplication>
#include <QRegularExpression>

#include "platform/qt/QtPlattform.h"
#include "store/Meldungen.h"

namespace zt {
namespace {

TEST(QtPlattformDienste, SecondInstanceOfTheSameExecutableIsSeen) {
  QtPlattform erste, zweite;
  EXPECT_FALSE(erste.andereInstanzLaeuft());
  EXPECT_FALSE(erste.andereInstanzLaeuft());  // asked once per run
  EXPECT_TRUE(zweite.andereInstanzLaeuft());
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

TEST(QtPlattformDienste, EndRequestedBeforeTheLoopIsRemembered) {
  QtPlattform p;
  EXPECT_FALSE(p.endeAngefordert());
  p.endeAnfordern();
  EXPECT_TRUE(p.endeAngefordert());
}

}  // namespace
}  // namespace zt
