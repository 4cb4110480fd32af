// Many files written as one batch: nothing changes before the batch is finished, then every
// target holds its whole new content; a file that must not replace anything leaves what is there.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "store/Dateien.h"
#include "support/TempOrdner.h"

namespace zt {
namespace {

namespace fs = std::filesystem;

TEST(Sammelschreiber, TargetsChangeOnlyWhenTheBatchIsFinished) {
  test::TempOrdner t;
  DateiSchreiben(t.pfad("alt.md"), "alt");
  ::chmod(t.pfad("alt.md").c_str(), 0600);
  fs::create_directory(t.pfad("echt"));
  DateiSchreiben(t.pfad("echt/ziel.md"), "vorher");
  // link.md points into the subfolder; writing to it must change that file and leave the link in
  // place.
  fs::create_symlink(t.pfad("echt/ziel.md"), t.pfad("link.md"));
  DateiSchreiben(t.pfad("quelle.pdf"), "PDF");

  Sammelschreiber s;
  // Each call only prepares the file and returns true; nothing appears at the target yet.
  EXPECT_TRUE(s.schreiben(t.pfad("neu.md"), "neu"));
  EXPECT_TRUE(s.schreiben(t.pfad("alt.md"), "ersetzt"));
  EXPECT_TRUE(s.schreiben(t.pfad("link.md"), "durch den Link"));
  EXPECT_TRUE(s.kopieren(t.pfad("quelle.pdf"), t.pfad("kopie.pdf")));
  // A missing source fails at once, as does a target whose folder does not exist.
  EXPECT_FALSE(s.kopieren(t.pfad("fehlt.pdf"), t.pfad("nie.pdf")));
  EXPECT_FALSE(s.schreiben(t.pfad("kein/ordner.md"), "x"));
  // Before abschliessen, new files are absent and old ones unchanged.
  EXPECT_FALSE(DateiExistiert(t.pfad("neu.md")));
  EXPECT_EQ(DateiLesen(t.pfad("alt.md")).value(), "alt");

  // An empty list from abschliessen means no prepared file was refused.
  EXPECT_TRUE(s.abschliessen().empty());
  EXPECT_EQ(DateiLesen(t.pfad("neu.md")).value(), "neu");
  EXPECT_EQ(DateiLesen(t.pfad("alt.md")).value(), "ersetzt");
  EXPECT_EQ(DateiLesen(t.pfad("echt/ziel.md")).value(), "durch den Link");
  EXPECT_TRUE(fs::is_symlink(t.pfad("link.md")));
  EXPECT_EQ(DateiLesen(t.pfad("kopie.pdf")).value(), "PDF");
  struct stat st;
  ASSERT_EQ(::stat(t.pfad("alt.md").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0600u);
  // The folder holds exactly four regular files: nothing for the failed calls and no leftover
  // temporary files. The link and the subfolder are not listed.
  EXPECT_EQ(DateienImOrdner(t.ordner), (std::vector<std::string>{"alt.md", "kopie.pdf", "neu.md", "quelle.pdf"}));
  EXPECT_EQ(DateienImOrdner(t.pfad("echt")), std::vector<std::string>{"ziel.md"});
}

TEST(Sammelschreiber, WithoutReplacingWhatIsThereStays) {
  test::TempOrdner t;
  test::TempOrdner draussen;
  DateiSchreiben(t.pfad("scan.pdf"), "alt");
  // A link at the name, to a file that does not exist yet: it is not written through.
  fs::create_symlink(draussen.pfad("x.pdf"), t.pfad("link.pdf"));
  fs::create_directory(t.pfad("ordner.pdf"));

  Sammelschreiber s;
  for (const char* n : {"scan.pdf", "link.pdf", "ordner.pdf", "frei.pdf"})
    EXPECT_TRUE(s.schreiben(t.pfad(n), "neu", false)) << n;
  // The three names already taken, by a file, a dangling link and a folder, come back in call
  // order; only frei.pdf is written.
  EXPECT_EQ(s.abschliessen(), (std::vector<std::string>{t.pfad("scan.pdf"), t.pfad("link.pdf"), t.pfad("ordner.pdf")}));
  EXPECT_EQ(DateiLesen(t.pfad("scan.pdf")).value(), "alt");
  EXPECT_EQ(DateiLesen(t.pfad("frei.pdf")).value(), "neu");
  // The link was not followed, so its target outside the folder still does not exist.
  EXPECT_FALSE(fs::exists(draussen.pfad("x.pdf")));
  EXPECT_TRUE(fs::is_symlink(t.pfad("link.pdf")));
  EXPECT_TRUE(fs::is_empty(t.pfad("ordner.pdf")));
  EXPECT_EQ(DateienImOrdner(t.ordner), (std::vector<std::string>{"frei.pdf", "scan.pdf"}));
}

TEST(Sammelschreiber, AFailedWriteAndAnUnfinishedBatchLeaveNothing) {
  test::TempOrdner t;
  DateiSchreiben(t.pfad("a.md"), "alt");
  // Write failures are simulated for every path containing "voll".
  SchreibFehlerSimulieren = [](const std::string& p) { return p.find("voll") != std::string::npos; };
  {
    Sammelschreiber s;
    // The failed write returns false, yet the rest of the batch finishes with no path reported.
    EXPECT_FALSE(s.schreiben(t.pfad("voll.md"), std::string(100000, 'n')));
    EXPECT_TRUE(s.schreiben(t.pfad("b.md"), "b"));
    EXPECT_TRUE(s.abschliessen().empty());
  }
  {
    // This batch is destroyed without abschliessen, so neither a.md nor c.md changes.
    Sammelschreiber s;
    EXPECT_TRUE(s.schreiben(t.pfad("a.md"), "nie"));
    EXPECT_TRUE(s.schreiben(t.pfad("c.md"), "nie"));
  }
  // The hook is global; clearing it keeps later tests from failing their writes.
  SchreibFehlerSimulieren = nullptr;
  EXPECT_EQ(DateiLesen(t.pfad("a.md")).value(), "alt");
  // Only b.md is new: nothing of voll.md or c.md is left.
  EXPECT_EQ(DateienImOrdner(t.ordner), (std::vector<std::string>{"a.md", "b.md"}));
}

}  // namespace
}  // namespace zt
