#include "store/Dateiverweis.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "store/Dateien.h"
#include "store/Pfade.h"
#include "store/Zuruecksetzen.h"
#include "support/TempOrdner.h"
#include "support/TestPlattform.h"

namespace zt {
namespace {

class DateiverweisTest : public ::testing::Test {
 protected:
  // Each test starts from reset program state, with Datenpfad pointing at a fresh temp folder that
  // already holds files and files/kapitel.
  void SetUp() override {
    ProgrammZuruecksetzen();
    Datenpfad = daten.ordner + "/";
    OrdnerAnlegen(daten.pfad("files"));
    OrdnerAnlegen(daten.pfad("files/kapitel"));
  }
  void TearDown() override { ProgrammZuruecksetzen(); }
  // Writes a file in the outside temp folder and returns its full path.
  std::string aussen(const std::string& name, const std::string& inhalt = "Inhalt") {
    DateiSchreiben(draussen.pfad(name), inhalt);
    return draussen.pfad(name);
  }
  // "<fehlt>" marks a file that is absent from the files folder.
  std::string files(const std::string& name) { return DateiLesen(daten.pfad("files/" + name)).value_or("<fehlt>"); }
  test::TempOrdner daten, draussen;
  test::PlattformRahmen r;
};

TEST_F(DateiverweisTest, CopyOrMoveIntoTheFilesFolder) {
  const std::string kopie = aussen("a.pdf", "A");
  // Queued answers are used in order; Ja selects the first button, "Kopie anlegen".
  r.p.antworten.push_back(Ergebnis::Ja);  // "Kopie anlegen"
  EXPECT_EQ(DateiVerweisBilden(kopie), "file://a.pdf ");
  EXPECT_EQ(files("a.pdf"), "A");
  EXPECT_TRUE(DateiExistiert(kopie));
  ASSERT_EQ(r.p.fragen.size(), 1u);
  EXPECT_EQ(r.p.fragen[0].titel, "Achtung");
  EXPECT_EQ(r.p.fragen[0].text, "Die Datei befindet sich nicht im /files - Unterverzeichnis\r");
  ASSERT_EQ(r.p.fragen[0].knoepfe.size(), 3u);
  EXPECT_EQ(r.p.fragen[0].knoepfe[0].beschriftung, "Kopie anlegen");

  const std::string weg = aussen("b.pdf", "B");
  // Ok moves the file, so the outside original is gone.
  r.p.antworten.push_back(Ergebnis::Ok);  // "verschieben"
  EXPECT_EQ(DateiVerweisBilden(weg), "file://b.pdf ");
  EXPECT_EQ(files("b.pdf"), "B");
  EXPECT_FALSE(DateiExistiert(weg));
  // Shift held moves without a question.
  r.p.shift = true;
  const std::string shift = aussen("c.pdf", "C");
  EXPECT_EQ(DateiVerweisBilden(shift), "file://c.pdf ");
  EXPECT_FALSE(DateiExistiert(shift));
  // The count stays at 2 because the shift move asked nothing.
  EXPECT_EQ(r.p.fragen.size(), 2u);
}

TEST_F(DateiverweisTest, ClosingTheQuestionDoesNothing) {
  const std::string datei = aussen("a.pdf");
  // Both ways of closing the dialog give an empty link and touch neither file.
  for (const Ergebnis e : {Ergebnis::Abbrechen, Ergebnis::Abbruch}) {
    r.p.antworten.push_back(e);
    EXPECT_EQ(DateiVerweisBilden(datei), "");
    EXPECT_TRUE(DateiExistiert(datei));
    EXPECT_EQ(files("a.pdf"), "<fehlt>");
  }
}

// The link is still returned for both copy and move, but the old content stays and the outside
// file is kept, with one message per attempt.
TEST_F(DateiverweisTest, AFileAlreadyThereIsNeverOverwritten) {
  DateiSchreiben(daten.pfad("files/a.pdf"), "alt");
  const std::string datei = aussen("a.pdf", "neu");
  for (const Ergebnis e : {Ergebnis::Ja, Ergebnis::Ok}) {
    r.p.antworten.push_back(e);
    EXPECT_EQ(DateiVerweisBilden(datei), "file://a.pdf ");
    EXPECT_EQ(files("a.pdf"), "alt");
    EXPECT_TRUE(DateiExistiert(datei));
  }
  EXPECT_EQ(r.p.meldungen, (std::vector<std::string>(2, "Diese Datei (eine Datei dieses Namens) existiert bereits")));
}

TEST_F(DateiverweisTest, AFileInTheFolderIsLinkedByItsPathBelowIt) {
  DateiSchreiben(daten.pfad("files/kapitel/x.pdf"), "x");
  EXPECT_EQ(DateiVerweisBilden(daten.pfad("files/kapitel/x.pdf")), "file://kapitel/x.pdf");
  // The dot segments are resolved before the relative part is taken.
  EXPECT_EQ(DateiVerweisBilden(daten.pfad("files/./kapitel/../kapitel/x.pdf")), "file://kapitel/x.pdf");
  // Through a symlink to the folder as well.
  std::filesystem::create_directory_symlink(daten.pfad("files"), draussen.pfad("verweis"));
  EXPECT_EQ(DateiVerweisBilden(draussen.pfad("verweis/kapitel/x.pdf")), "file://kapitel/x.pdf");
  EXPECT_TRUE(r.p.fragen.empty());
}

TEST_F(DateiverweisTest, TheBlankFix) {
  const std::string datei = aussen("mein text.pdf", "T");
  // The first answer is for the blank question and the second for copy or move; Ja renames the
  // outside file before it is moved in.
  r.p.antworten = {Ergebnis::Ja, Ergebnis::Ja};
  EXPECT_EQ(DateiVerweisBilden(datei), "file://mein_text.pdf ");
  EXPECT_FALSE(DateiExistiert(datei));
  EXPECT_TRUE(DateiExistiert(draussen.pfad("mein_text.pdf")));
  EXPECT_EQ(files("mein_text.pdf"), "T");
  // "Nein" keeps the blank, and the link is still made.
  const std::string bleibt = aussen("noch ein.pdf");
  r.p.antworten = {Ergebnis::Nein, Ergebnis::Ja};
  EXPECT_EQ(DateiVerweisBilden(bleibt), "file://noch ein.pdf ");
  // A file of the new name in that folder: nothing is renamed.
  aussen("x_y.pdf", "alt");
  const std::string belegt = aussen("x y.pdf", "neu");
  r.p.antworten = {Ergebnis::Ja, Ergebnis::Ja};
  EXPECT_EQ(DateiVerweisBilden(belegt), "file://x y.pdf ");
  // The existing x_y.pdf keeps its content "alt".
  EXPECT_EQ(*DateiLesen(draussen.pfad("x_y.pdf")), "alt");
}

TEST_F(DateiverweisTest, AMoveAcrossFileSystemsRemovesTheOriginalOnlyAfterACompleteCopy) {
  if (!std::filesystem::is_directory("/dev/shm")) GTEST_SKIP() << "no tmpfs";
  const std::string ordner = "/dev/shm/zt-verweis-" + std::to_string(getpid());
  std::filesystem::create_directory(ordner);
  struct stat hier {
  }, dort{};
  // Skips unless /dev/shm exists and lies on a different device (st_dev) from the data folder.
  if (stat(ordner.c_str(), &dort) != 0 || stat(daten.ordner.c_str(), &hier) != 0 || hier.st_dev == dort.st_dev) {
    std::filesystem::remove_all(ordner);
    GTEST_SKIP() << "no second file system";
  }
  const std::string datei = ordner + "/gross.bin";
  // A 1 MiB file (1 << 20 bytes), so the move has to be a real copy followed by a delete.
  DateiSchreiben(datei, std::string(1 << 20, 'x'));
  r.p.shift = true;
  EXPECT_EQ(DateiVerweisBilden(datei), "file://gross.bin ");
  EXPECT_EQ(files("gross.bin").size(), 1u << 20);
  EXPECT_FALSE(DateiExistiert(datei));
  // A failing copy leaves the original in place.
  DateiSchreiben(datei, "y");
  std::filesystem::permissions(daten.pfad("files"),
                               std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  // The failure case is checked only when write access is actually refused, which is not the case
  // for a user who bypasses permissions.
  if (access(daten.pfad("files").c_str(), W_OK) != 0) {
    EXPECT_EQ(DateiVerweisBilden(datei), "");
    EXPECT_TRUE(DateiExistiert(datei));
  }
  // Write permission is restored so the folder's contents can be removed afterwards.
  std::filesystem::permissions(daten.pfad("files"), std::filesystem::perms::owner_all);
  std::filesystem::remove_all(ordner);
}

}  // namespace
}  // namespace zt
