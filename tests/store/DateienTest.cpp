#include <gtest/gtest.h>

#include <filesystem>

#include "store/Dateien.h"
#include "store/Meldungen.h"
#include "support/TempOrdner.h"

namespace zt {
namespace {

TEST(Dateien, WritesWholeAndReadsBack) {
  test::TempOrdner t;
  std::string p = t.pfad("a.txt");
  DateiSchreiben(p, "eins\r\nzwei");
  EXPECT_EQ(DateiLesen(p).value(), "eins\r\nzwei");
  DateiSchreiben(p, "");
  EXPECT_EQ(DateiLesen(p).value(), "");
  EXPECT_EQ(DateienImOrdner(t.ordner), std::vector<std::string>{"a.txt"});  // no temporary file left
  EXPECT_FALSE(DateiLesen(t.pfad("fehlt")).has_value());
}

TEST(Dateien, FailedWriteLeavesOldFile) {
  test::TempOrdner t;
  std::string p = t.pfad("ideen.xml");
  DateiSchreiben(p, "alt");
  SchreibFehlerSimulieren = [](const std::string&) { return true; };
  EXPECT_THROW(DateiSchreiben(p, std::string(100000, 'n')), Fehler);
  SchreibFehlerSimulieren = nullptr;
  EXPECT_EQ(DateiLesen(p).value(), "alt");
  EXPECT_EQ(DateienImOrdner(t.ordner), std::vector<std::string>{"ideen.xml"});
  // A folder that does not exist.
  EXPECT_THROW(DateiSchreiben(t.pfad("nicht/da.txt"), "x"), Fehler);
}

TEST(Dateien, FoldersTimesAndCopies) {
  test::TempOrdner t;
  EXPECT_TRUE(OrdnerAnlegen(t.pfad("tmp")));
  EXPECT_TRUE(OrdnerExistiert(t.pfad("tmp")));
  DateiSchreiben(t.pfad("b"), "x");
  EXPECT_TRUE(DateiAenderungszeitSetzen(t.pfad("b"), 1000000000));
  EXPECT_EQ(DateiAenderungszeit(t.pfad("b")).value(), 1000000000);
  EXPECT_TRUE(DateiKopieren(t.pfad("b"), t.pfad("c")));
  EXPECT_EQ(DateiLesen(t.pfad("c")).value(), "x");
  EXPECT_FALSE(DateiKopieren(t.pfad("fehlt"), t.pfad("d")));
  EXPECT_EQ(DateienImOrdner(t.ordner), (std::vector<std::string>{"b", "c"}));
  EXPECT_TRUE(DateiLoeschen(t.pfad("b")));
  EXPECT_FALSE(DateiExistiert(t.pfad("b")));
}

}  // namespace
}  // namespace zt
