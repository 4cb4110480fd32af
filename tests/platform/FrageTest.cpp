// The question dialog on the real Qt message box, offscreen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>

#include "app/DialogHilfe.h"
#include "platform/qt/QtPlattform.h"
#include "store/Meldungen.h"

namespace zt {
namespace {

using test::Enter;
using test::Escape;
using test::Schliessen;
using test::WennOffen;

// Each test installs this QtPlattform as the current platform and removes it in TearDown, which
// runs before p is destroyed, so no test leaves a pointer to a dead platform behind.
class FrageTest : public ::testing::Test {
 protected:
  void SetUp() override { setzePlattform(&p); }
  void TearDown() override { setzePlattform(nullptr); }
  QtPlattform p;
};

// Enter takes the default button, here Ja; closing the window and Escape both answer Nein.
TEST_F(FrageTest, FrageJaEnterIsYesClosingIsNo) {
  WennOffen(Enter);
  EXPECT_TRUE(FrageJa("Weiter?"));
  WennOffen(Schliessen);
  EXPECT_FALSE(FrageJa("Weiter?"));
  WennOffen(Escape);
  EXPECT_FALSE(FrageJa("Weiter?"));
}

// The reverse of FrageJa: the default is Nein, while closing answers Ja.
TEST_F(FrageTest, FrageJaStandardEnterIsNoClosingIsYes) {
  WennOffen(Enter);
  EXPECT_FALSE(FrageJaStandard("Sicher?"));
  WennOffen(Schliessen);
  EXPECT_TRUE(FrageJaStandard("Sicher?"));
}

TEST_F(FrageTest, DialogShowsCaptionTextAndButtonsAsPlainText) {
  QString titel, text;
  QStringList knoepfe;
  Qt::TextFormat format{};
  // Everything is read inside the open box, before Ja is clicked; only visible buttons are
  // counted.
  WennOffen([&](QMessageBox* box) {
    titel = box->windowTitle();
    text = box->text();
    format = box->textFormat();
    for (auto* b : box->buttons())
      if (b->isVisible()) knoepfe << b->text();
    for (auto* b : box->buttons())
      if (b->text() == "Ja") b->click();
  });
  EXPECT_TRUE(FrageJa("<b>fett</b>?"));
  EXPECT_EQ(titel, "Achtung");
  // The markup stays literal because the format is plain text, and two carriage returns follow the
  // question.
  EXPECT_EQ(text, "<b>fett</b>?\r\r");
  EXPECT_EQ(format, Qt::PlainText);
  EXPECT_TRUE(knoepfe.contains("Ja"));
  EXPECT_TRUE(knoepfe.contains("Nein"));
  EXPECT_EQ(knoepfe.size(), 2);
}

TEST_F(FrageTest, DefaultFollowsResultOrder) {
  WennOffen(Enter);
  // The default follows the results' order, not the buttons' order: Enter here gives Wiederholen,
  // the last one listed.
  EXPECT_EQ(QtFrage(nullptr, "t", "x", Symbol::Warnung,
                    {{Ergebnis::Nein, "N"}, {Ergebnis::Abbrechen, "A"}, {Ergebnis::Wiederholen, "W"}}),
            Ergebnis::Wiederholen);
  WennOffen(Schliessen);
  // Closing a box that offers only Ok gives Abbrechen, a result none of its buttons has.
  EXPECT_EQ(QtFrage(nullptr, "t", "x", Symbol::Warnung, {{Ergebnis::Ok, "OK"}}), Ergebnis::Abbrechen);
}

// The end requested inside the running loop ends that loop and every loop inside it: a question
// asked afterwards in the same handler returns at once, unseen, and is no answer at all.
TEST_F(FrageTest, AQuestionThatCannotBeShownIsNoAnswer) {
  // These start true and non-Unbeantwortet, so the expectations below show that each question
  // really returned.
  bool standard = true, ja = true;
  Ergebnis e{};
  QTimer handler;
  handler.setSingleShot(true);
  QObject::connect(&handler, &QTimer::timeout, [&] {
    p.endeAnfordern();
    standard = FrageJaStandard("Sicher?");
    ja = FrageJa("Weiter?");
    e = QtFrage(nullptr, "t", "x", Symbol::Frage, {{Ergebnis::Ok, "OK"}});
  });
  // Only when the request would not end the loop.
  QTimer notbremse;
  notbremse.setSingleShot(true);
  // The emergency stop exits with 1 after ten seconds, so exec returning 0 shows that the end
  // request stopped the loop.
  QObject::connect(&notbremse, &QTimer::timeout, [] { QCoreApplication::exit(1); });
  handler.start(0);
  notbremse.start(10000);
  EXPECT_EQ(QApplication::exec(), 0);
  EXPECT_FALSE(standard);
  EXPECT_FALSE(ja);
  EXPECT_EQ(e, Ergebnis::Unbeantwortet);
}

TEST(Filter, LclFilterToQt) {
  // Each pair of description and patterns becomes Qt's "name (patterns)", and semicolons between
  // patterns become spaces.
  EXPECT_EQ(QtFilter("RTF-Dateien|*.rtf|Alle|*.rtf;*.lyx"), "RTF-Dateien (*.rtf);;Alle (*.rtf *.lyx)");
}

}  // namespace
}  // namespace zt
