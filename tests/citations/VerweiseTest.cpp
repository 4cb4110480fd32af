/*
 * Tests how link texts found in notes and sources are classified and parsed, how file links
 * resolve below the data folder's files folder, and how mutual links between notes and sources are
 * built and inserted. The classifying and parsing functions take only their text argument.
 * DateiverweisZiel and the linking functions work on the global tables and the data folder, which
 * the fixtures reset and rebuild before each test. GegenseitigVerweisen takes two codes, each a
 * table letter and a row number, and appends each record's link to the other record.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>
#include <string>

#include "citations/Verweise.h"
#include "store/Dateien.h"
#include "store/Pfade.h"
#include "store/Tabellen.h"
#include "store/Texte.h"
#include "store/Zuruecksetzen.h"
#include "support/Datenordner.h"

namespace zt {
namespace {

TEST(Verweise, KindByTheFirstCharacters) {
  const struct {
    const char* text;
    VerweisArt art;
  } faelle[] = {
      {"http://example.org", VerweisArt::Web},
      {"HTTPS://example.org", VerweisArt::Web},
      {"httpfoo", VerweisArt::Web},
      {"file://a.pdf", VerweisArt::Datei},
      {"FILE://a.pdf", VerweisArt::Keiner},
      {"[=12-K (1970)=]", VerweisArt::Zitatmarke},
      {"note://12_Titel", VerweisArt::Notiz},
      {"Note://12_Titel", VerweisArt::Keiner},
      {"ref://123_Autor", VerweisArt::Quelle},
      {"irgendwas", VerweisArt::Keiner},
      {"", VerweisArt::Keiner},
  };
  for (const auto& f : faelle) EXPECT_EQ(VerweisArtVon(f.text), f.art) << f.text;
}

// A Web kind is not yet a valid address. Validity needs http or https in any case, then "://", a
// host, a numeric port if one is given, and no space or backslash. A bracketed IPv6 host and a
// user part both pass.
TEST(Verweise, OnlyHttpAndHttpsUrlsAreOpened) {
  const struct {
    const char* text;
    bool gueltig;
  } faelle[] = {
      {"http://example.org", true},         {"https://example.org/pfad?q=1#teil", true},
      {"HTTPS://Example.org:8443/x", true}, {"http://[::1]:8080/", true},
      {"https://user@example.org/", true},  {"httpfoo", false},
      {"http:/example.org", false},         {"http://", false},
      {"https:///etc/passwd", false},       {"http://example.org:abc/", false},
      {"http://exa mple.org", false},       {"http://example.org\\..\\x", false},
      {"httpx://example.org", false},       {"http;//example.org", false},
  };
  for (const auto& f : faelle) EXPECT_EQ(WebadresseGueltig(f.text), f.gueltig) << f.text;
}

TEST(Verweise, NoteNumberAndSourceId) {
  // The number is the run of digits after the prefix; any non-digit ends it, and no digit at all
  // gives "".
  EXPECT_EQ(NotizVerweisNummer("note://12_Any_Old_Title"), "12");
  EXPECT_EQ(NotizVerweisNummer("note://12 Any Old Title"), "12");
  EXPECT_EQ(NotizVerweisNummer("note://12-x"), "12");
  EXPECT_EQ(NotizVerweisNummer("note://_Titel"), "");
  // For source ids, "_", a space, "#" or "-" may end the digits, but a letter directly after them
  // gives no id.
  const struct {
    const char* text;
    const char* id;
  } faelle[] = {
      {"ref://123_Author_(2001)_Title", "123"},
      {"ref://123 Author (2001) Title", "123"},
      {"ref://77#12", "77"},
      {"ref://5-3_x", "5"},
      {"ref://12345678_Lang", "12345678"},  // an 8-digit Id is read whole
      {"ref://", ""},
      {"ref://_Autor", ""},
      {"ref://12a_Autor", ""},
  };
  for (const auto& f : faelle) EXPECT_EQ(QuellVerweisId(f.text), f.id) << f.text;
}

class Dateiverweis : public ::testing::Test {
 protected:
  // The program is reset before the data folder is made. geheim.txt lies beside the files folder,
  // outside it, as a target that must not be reached.
  void SetUp() override {
    ProgrammZuruecksetzen();
    d.emplace();
    ASSERT_TRUE(OrdnerAnlegen(d->pfad("files")));
    ASSERT_TRUE(OrdnerAnlegen(d->pfad("files/sub")));
    d->schreiben("files/sub/paper.pdf", "%PDF");
    d->schreiben("geheim.txt", "nicht hier");
  }
  // Holding the folder in an optional lets SetUp build it after the reset and lets TearDown remove
  // it.
  void TearDown() override { d.reset(); }
  // canonical resolves symlinks, which gives the same form of path that DateiverweisZiel returns.
  std::string echt(const std::string& name) const { return std::filesystem::canonical(d->pfad(name)).string(); }
  std::optional<test::Datenordner> d;
};

TEST_F(Dateiverweis, FileBelowTheFilesFolder) {
  EXPECT_EQ(DateiverweisZiel("file://sub/paper.pdf"), echt("files/sub/paper.pdf"));
  // Backslashes count as separators, and spaces around the link are trimmed.
  EXPECT_EQ(DateiverweisZiel("file://sub\\paper.pdf"), echt("files/sub/paper.pdf"));
  EXPECT_EQ(DateiverweisZiel("  file://sub/paper.pdf "), echt("files/sub/paper.pdf"));
  EXPECT_EQ(DateiverweisZiel("file://sub/fehlt.pdf"), std::nullopt);
  EXPECT_EQ(DateiverweisZiel("file://sub"), std::nullopt);  // a folder is no file
}

TEST_F(Dateiverweis, NothingOutsideTheFilesFolder) {
  // ".." may not leave the files folder, not even after passing through a subfolder; an absolute
  // path after the prefix is refused too.
  EXPECT_EQ(DateiverweisZiel("file://../geheim.txt"), std::nullopt);
  EXPECT_EQ(DateiverweisZiel("file://sub/../../geheim.txt"), std::nullopt);
  EXPECT_EQ(DateiverweisZiel("file://..\\geheim.txt"), std::nullopt);
  EXPECT_EQ(DateiverweisZiel("file:///etc/passwd"), std::nullopt);
  // A link inside files that points outside is refused, while one that points inside yields its
  // resolved target, so the check is made on the resolved path.
  ASSERT_EQ(::symlink(d->pfad("geheim.txt").c_str(), d->pfad("files/verweis.txt").c_str()), 0);
  EXPECT_EQ(DateiverweisZiel("file://verweis.txt"), std::nullopt);
  ASSERT_EQ(::symlink(d->pfad("files/sub/paper.pdf").c_str(), d->pfad("files/innen.pdf").c_str()), 0);
  EXPECT_EQ(DateiverweisZiel("file://innen.pdf"), echt("files/sub/paper.pdf"));
}

TEST_F(Dateiverweis, ProgramsAndLaunchersAreNeverStarted) {
  d->schreiben("files/start.sh", "#!/bin/sh\n");
  // An executable script and a .desktop file inside the files folder still give no target.
  ASSERT_EQ(::chmod(d->pfad("files/start.sh").c_str(), 0755), 0);
  d->schreiben("files/start.desktop", "[Desktop Entry]\n");
  EXPECT_EQ(DateiverweisZiel("file://start.sh"), std::nullopt);
  EXPECT_EQ(DateiverweisZiel("file://start.desktop"), std::nullopt);
}

class Verknuepfen : public ::testing::Test {
 protected:
  void SetUp() override {
    // Note row 51 and source row 3 carry short texts; source row 4 has a title long enough to be
    // cut.
    ProgrammZuruecksetzen();
    d.emplace(200);
    Notizen(51, notiz::nummer) = "12";
    Notizen(51, notiz::titel) = "Markt der Zitronen";
    Notizen(51, notiz::inhalt) = "Text der Notiz";
    Notizen(51, notiz::datum) = "202001010101";
    Literatur(3, lit::Id) = "1234";
    Literatur(3, lit::Erstautor) = "Kestrand";
    Literatur(3, lit::Jahr) = "1970";
    Literatur(3, lit::Titel) = "Lemons Market";
    Literatur(3, lit::Anmerkung) = "Anmerkung";
    Literatur(3, lit::Bearbeitung) = "202001010101";
    Literatur(4, lit::Id) = "55";
    Literatur(4, lit::Erstautor) = "Kestrand";
    Literatur(4, lit::Jahr) = "1970";
    Literatur(4, lit::Titel) = "The Market for Lemons: Quality Uncertainty and the Market";
  }
  void TearDown() override { d.reset(); }
  std::optional<test::Datenordner> d;
};

TEST_F(Verknuepfen, LinkTextsOfNoteAndSource) {
  // A note link is the number, an underscore, and the title with its spaces turned into
  // underscores.
  EXPECT_EQ(NotizVerweistext(51), "note://12_Markt_der_Zitronen");
  const std::string kurz = QuellVerweistext(3);
  EXPECT_EQ(kurz, "ref://1234_Kestrand_(1970)_Lemons_Market");
  // Forty bytes is within 50, so the text stays whole. For row 4, the full text reaches 48 bytes
  // at "Lemons:_" and the first 53 end in "Quali"; dropping that last word with its underscore
  // leaves 47 bytes.
  EXPECT_EQ(kurz.size(), 40u);
  // Longer than 50 bytes: the first 53, then without their last word.
  EXPECT_EQ(QuellVerweistext(4), "ref://55_Kestrand_(1970)_The_Market_for_Lemons:");
}

TEST_F(Verknuepfen, SourceLinkOfFiftyBytesStaysWhole) {
  Literatur(5, lit::Id) = "1";
  Literatur(5, lit::Erstautor) = "K";
  Literatur(5, lit::Jahr) = "1970";
  Literatur(5, lit::Titel) = "Anfang " + std::string(26, 'x');  // 50 bytes in all
  EXPECT_EQ(QuellVerweistext(5), "ref://1_K_(1970)_Anfang_" + std::string(26, 'x'));
  Literatur(5, lit::Titel) = "Anfang " + std::string(28, 'x');  // 52 bytes: the last word goes
  EXPECT_EQ(QuellVerweistext(5), "ref://1_K_(1970)_Anfang");
}

TEST_F(Verknuepfen, LinksNoteAndSourceBothWays) {
  // "N" codes a note row and "L" a source row.
  Verknuepfung v = GegenseitigVerweisen("N51", "L3");
  EXPECT_TRUE(v.gueltig);
  EXPECT_TRUE(v.aGeaendert);
  EXPECT_TRUE(v.bGeaendert);
  // Each link is appended after "\n\r"; the note link in the source's annotation also gets a
  // trailing space.
  EXPECT_EQ(Notizen(51, notiz::inhalt), "Text der Notiz\n\rref://1234_Kestrand_(1970)_Lemons_Market");
  EXPECT_EQ(Literatur(3, lit::Anmerkung), "Anmerkung\n\rnote://12_Markt_der_Zitronen ");
  // Both stamps are taken from the test platform's clock.
  EXPECT_EQ(Notizen(51, notiz::datum), "202612151030");
  EXPECT_EQ(Literatur(3, lit::Bearbeitung), "202612151030");
  EXPECT_TRUE(Enthaelt(Notizen(51, notiz::Suchtext), "ref://1234_kestrand_(1970)_lemons_market"));
  EXPECT_TRUE(Enthaelt(Literatur(3, lit::Suchtext), "note://12_Markt"));
  // Both tables are flagged as changed and unsorted.
  EXPECT_TRUE(NotizenGeaendert && LiteraturGeaendert && NotizenUnsortiert && LiteraturUnsortiert);

  // The second identical call finds both links and changes nothing, not even a stamp.
  NotizenGeaendert = LiteraturGeaendert = false;
  // The clock moves on an hour, so any rewrite would show as a changed stamp.
  d->p.uhrVorstellen(60 * 60 * 1000);
  v = GegenseitigVerweisen("N51", "L3");
  EXPECT_FALSE(v.aGeaendert || v.bGeaendert);
  EXPECT_EQ(Notizen(51, notiz::datum), "202612151030");
  EXPECT_FALSE(NotizenGeaendert || LiteraturGeaendert);
}

TEST_F(Verknuepfen, SelfLinkIsAppendedOnce) {
  // Both codes name the same note, so its own link is added once and only the first side reports a
  // change.
  Verknuepfung v = GegenseitigVerweisen("N51", "N51");
  EXPECT_TRUE(v.aGeaendert);
  EXPECT_FALSE(v.bGeaendert);
  EXPECT_EQ(Notizen(51, notiz::inhalt), "Text der Notiz\n\rnote://12_Markt_der_Zitronen");
}

TEST_F(Verknuepfen, InvalidCodesDoNothing) {
  // Each code is tried in both positions; the records and the change flags must stay as they were.
  for (const char* code : {"", "X51", "N", "N0", "N52", "L999999", "L-3", "n51"}) {
    Verknuepfung v = GegenseitigVerweisen(code, "L3");
    EXPECT_FALSE(v.gueltig) << code;
    v = GegenseitigVerweisen("L3", code);
    EXPECT_FALSE(v.gueltig) << code;
  }
  EXPECT_EQ(Notizen(51, notiz::inhalt), "Text der Notiz");
  EXPECT_EQ(Literatur(3, lit::Anmerkung), "Anmerkung");
  EXPECT_FALSE(NotizenGeaendert || LiteraturGeaendert);
}

}  // namespace
}  // namespace zt
