#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "store/Dateien.h"
#include "store/Dateipuffer.h"
#include "store/Meldungen.h"
#include "support/TempOrdner.h"

namespace zt {
namespace {

namespace fs = std::filesystem;

TEST(Dateien, WritesWholeAndReadsBack) {
  test::TempOrdner t;
  std::string p = t.pfad("a.txt");
  DateiSchreiben(p, "eins\r\nzwei");
  EXPECT_EQ(DateiLesen(p).value(), "eins\r\nzwei");
  EXPECT_EQ(DateiInPufferLesen(p).value().text(), "eins\r\nzwei");
  DateiSchreiben(p, "");
  EXPECT_EQ(DateiLesen(p).value(), "");
  EXPECT_EQ(DateiInPufferLesen(p).value().text(), "");
  EXPECT_EQ(DateienImOrdner(t.ordner), std::vector<std::string>{"a.txt"});  // no temporary file left
  EXPECT_FALSE(DateiLesen(t.pfad("fehlt")).has_value());
  EXPECT_FALSE(DateiInPufferLesen(t.pfad("fehlt")).has_value());
}

// The buffer of a file that grows while it is read keeps what was read.
TEST(Dateien, AGrowingBufferKeepsItsBytes) {
  Dateipuffer p("eins\r\n");
  p.wachsen(std::size_t{5} << 20);
  EXPECT_EQ(p.size(), std::size_t{5} << 20);
  p.kuerzen(6);
  EXPECT_EQ(p.text(), "eins\r\n");
}

// A large file is read in pieces at once: every byte in its place, at every size around a piece.
TEST(Dateien, LargeFileReadsBackWhole) {
  test::TempOrdner t;
  const std::string p = t.pfad("gross.xml");
  std::string inhalt;
  for (std::size_t i = 0; inhalt.size() < (std::size_t{49} << 20); ++i) inhalt += std::to_string(i * 7919) + "\r\n";
  for (const std::size_t groesse : {std::size_t{32} << 20, (std::size_t{48} << 20) + 1, inhalt.size()}) {
    const std::string text = inhalt.substr(0, groesse);
    DateiSchreiben(p, text);
    EXPECT_TRUE(DateiLesen(p).value() == text) << groesse;
    EXPECT_TRUE(DateiInPufferLesen(p).value().text() == text) << groesse;
    Dateistand stand;
    EXPECT_TRUE(DateiLesenMitStand(p, stand).value() == text) << groesse;
  }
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

// A content made piece by piece gets exactly the pieces' bytes in order: pieces larger and
// smaller than the buffers, an empty one, a save right after another (kept buffers), a save
// made inside a piece of another one, and a large file replaced; a failed one leaves the old file.
TEST(Dateien, PiecesGiveTheirBytesInOrderOverKeptBuffers) {
  test::TempOrdner t;
  const std::string p = t.pfad("ideen.xml"), innen = t.pfad("innen.xml");
  auto stuecke = [](char c) {
    std::vector<std::string> v;
    for (std::size_t n : {std::size_t{10}, kStueckpuffer * 2 + 3, std::size_t{0}, kStueckpuffer - 1, std::size_t{7}})
      v.push_back(std::string(n, c) + std::to_string(n));
    return v;
  };
  auto schreiben = [](const std::string& pfad, const std::vector<std::string>& v, const std::function<void()>& dabei) {
    std::size_t k = 0;
    DateiSchreibenStueckweise(pfad, [&](std::string& puffer) {
      EXPECT_TRUE(puffer.empty());
      puffer += v[k];
      if (k == 1 && dabei) dabei();
      return ++k < v.size();
    });
  };
  auto ganz = [](const std::vector<std::string>& v) {
    std::string s;
    for (const std::string& x : v) s += x;
    return s;
  };
  for (char c : {'a', 'b'}) {
    schreiben(p, stuecke(c), [&] { schreiben(innen, stuecke('i'), {}); });
    EXPECT_EQ(DateiLesen(p).value(), ganz(stuecke(c))) << c;
    EXPECT_EQ(DateiLesen(innen).value(), ganz(stuecke('i'))) << c;
  }
  SchreibFehlerSimulieren = [](const std::string&) { return true; };
  EXPECT_THROW(schreiben(p, stuecke('c'), {}), Fehler);
  SchreibFehlerSimulieren = nullptr;
  EXPECT_EQ(DateiLesen(p).value(), ganz(stuecke('b')));
  EXPECT_EQ(DateienImOrdner(t.ordner), (std::vector<std::string>{"ideen.xml", "innen.xml"}));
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

TEST(Dateien, SymlinkIsWrittenThroughAndModeIsKept) {
  test::TempOrdner t;
  fs::create_directory(t.pfad("echt"));
  const std::string ziel = t.pfad("echt/ideen.xml");
  DateiSchreiben(ziel, "alt");
  fs::create_symlink("echt/ideen.xml", t.pfad("ideen.xml"));  // relative to the link's folder
  fs::permissions(ziel, fs::perms::owner_read | fs::perms::owner_write);
  DateiSchreiben(t.pfad("ideen.xml"), "neu");
  EXPECT_TRUE(fs::is_symlink(t.pfad("ideen.xml")));
  EXPECT_EQ(DateiLesen(ziel).value(), "neu");
  EXPECT_EQ(fs::status(ziel).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(DateienImOrdner(t.pfad("echt")), std::vector<std::string>{"ideen.xml"});
  // A file of its own keeps its mode too; a new file gets the usual one.
  DateiSchreiben(t.pfad("literatur.xml"), "a");
  fs::permissions(t.pfad("literatur.xml"), fs::perms::owner_read | fs::perms::owner_write);
  DateiSchreiben(t.pfad("literatur.xml"), "b");
  EXPECT_EQ(fs::status(t.pfad("literatur.xml")).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
}

TEST(Dateien, LeftoverTemporaryFilesAreRemovedOnlyWhenTheyAreTheirOwn) {
  test::TempOrdner t;
  const std::string p = t.pfad("ideen.xml");
  DateiSchreiben(p, "db");
  for (const char* name : {"ideen.xml.tmp-Ab12Cd", "ideen.xml.tmp-zzzzzz"}) DateiSchreiben(t.pfad(name), "halb");
  // Not of the writer's pattern, not regular, or another file's: left alone.
  for (const char* name :
       {"ideen.xml.tmp-Ab12C", "ideen.xml.tmp-Ab12Cd.bak", "ideen.xml.tmp-Ab_2Cd", "andere.tmp-Ab12Cd"})
    DateiSchreiben(t.pfad(name), "fremd");
  fs::create_directory(t.pfad("ideen.xml.tmp-Ordner"));
  fs::create_symlink("ideen.xml", t.pfad("ideen.xml.tmp-Link12"));
  // One that a running write holds is not removed.
  DateiSchreiben(t.pfad("ideen.xml.tmp-Laeuft"), "schreibt");
  int fd = ::open(t.pfad("ideen.xml.tmp-Laeuft").c_str(), O_RDONLY);
  ASSERT_EQ(::flock(fd, LOCK_EX), 0);
  EXPECT_EQ(TempDateienEntfernen(p), 2);
  ::close(fd);
  EXPECT_EQ(DateienImOrdner(t.ordner),
            (std::vector<std::string>{"andere.tmp-Ab12Cd", "ideen.xml", "ideen.xml.tmp-Ab12C",
                                      "ideen.xml.tmp-Ab12Cd.bak", "ideen.xml.tmp-Ab_2Cd", "ideen.xml.tmp-Laeuft"}));
  EXPECT_TRUE(fs::is_symlink(t.pfad("ideen.xml.tmp-Link12")));
  EXPECT_EQ(TempDateienEntfernen(p), 1);  // no longer held
}

TEST(Dateien, WhatIsNoFileIsNeitherReadNorEmptiedThrough) {
  test::TempOrdner t;
  fs::create_directory(t.pfad("ordner"));
  EXPECT_FALSE(DateiLesen(t.pfad("ordner")).has_value());  // no std::bad_alloc
  EXPECT_FALSE(DateiInPufferLesen(t.pfad("ordner")).has_value());
  EXPECT_TRUE(KeineDatei(t.pfad("ordner")));
  EXPECT_FALSE(KeineDatei(t.pfad("fehlt")));
  fs::create_symlink("fehlt", t.pfad("haengt"));
  EXPECT_TRUE(KeineDatei(t.pfad("haengt")));
  DateiSchreiben(t.pfad("datei"), "x");
  EXPECT_FALSE(KeineDatei(t.pfad("datei")));
  // Emptying a folder deletes neither through a symlinked folder nor the target of a symlink.
  fs::create_directory(t.pfad("leeren"));
  DateiSchreiben(t.pfad("leeren/a.1"), "a");
  DateiSchreiben(t.pfad("leeren/b.2"), "b");
  fs::create_symlink("../datei", t.pfad("leeren/link.3"));
  fs::create_directory(t.pfad("leeren/unter"));
  DateiSchreiben(t.pfad("leeren/unter/c.4"), "c");
  fs::create_directory_symlink("leeren", t.pfad("verweis"));
  EXPECT_EQ(DateienImOrdnerLoeschen(t.pfad("verweis")), 0);
  EXPECT_TRUE(EchterOrdner(t.pfad("leeren")));
  EXPECT_FALSE(EchterOrdner(t.pfad("verweis")));
  EXPECT_EQ(DateienImOrdnerLoeschen(t.pfad("leeren"), [](std::string_view n) { return n != "b.2"; }), 1);
  EXPECT_EQ(DateienImOrdner(t.pfad("leeren")), std::vector<std::string>{"b.2"});  // symlinks are not listed
  EXPECT_TRUE(fs::is_symlink(t.pfad("leeren/link.3")));
  EXPECT_EQ(DateiLesen(t.pfad("datei")).value(), "x");
  EXPECT_EQ(DateiLesen(t.pfad("leeren/unter/c.4")).value(), "c");
}

}  // namespace
}  // namespace zt
