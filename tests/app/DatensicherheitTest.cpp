// Faults injected into real program folders: links, damaged files, a second instance, leftovers of
// interrupted saves, a disk that refuses the save, and the exit codes of starts that end early.
#include <QScreen>
#include <QShortcut>
#include <QTextCursor>

#include <algorithm>
#include <filesystem>

#include "app/Oeffnen.h"
#include "platform/qt/QtPlattform.h"
#include "store/Datenbankschutz.h"
#include "store/Einstellungen.h"
#include "store/Sitzungssperre.h"
#include "tests/app/StartHilfe.h"

namespace zt::test {
namespace {

namespace fs = std::filesystem;

using Datensicherheit = Programmordner;

TEST_F(Datensicherheit, AJournalFolderLinkedOutOfTheFolderIsNeitherReadNorEmptied) {
  Datenbanken(3, 3);
  OrdnerAnlegen(pfad("tmp"));
  fs::create_directory_symlink("..", pfad("tmp/ideen"));
  schreiben("zettora", "das Programm");
  TFenster& f = Starten();
  f.show();
  NotizTippen(f, 51, "Geändert");
  EXPECT_TRUE(f.close());
  for (const char* datei : {"ideen.xml", "literatur.xml", "i.xml", "l.xml", "zettora", "ztstyles/AER.ztstyle"})
    EXPECT_TRUE(fs::exists(pfad(datei))) << datei;
  EXPECT_NE(lesen("ideen.xml").find("Geändert"), std::string::npos);
}

TEST_F(Datensicherheit, ADamagedFileIsKeptUnderANewNameBeforeItIsWrittenOver) {
  const std::string muell = "\xFF\xFE<\0k\0a\0r\0t\0e\0>\0 Zufall \x01\x02";
  schreiben("ideen.xml", muell);
  TFenster& f = Starten();
  ASSERT_EQ(p.meldungen.size(), 1u);
  EXPECT_EQ(p.meldungen[0], "ideen.xml ist beschädigt");
  EXPECT_EQ(lesen("ideen.xml"), muell);  // nothing written at start
  // A new note, then save: the damaged content is first kept beside the file.
  Notizen(1, notiz::nummer) = "1";
  Notizen(1, notiz::titel) = "Neu";
  Notizen(1, notiz::datum) = "202612151030";
  NotizenGeaendert = true;
  f.IconAllesSpeichernClick();
  const std::string kopie = "ideen.xml.beschaedigt-202612151030";
  EXPECT_EQ(lesen(kopie), muell);
  ASSERT_EQ(p.meldungen.size(), 2u);
  EXPECT_NE(p.meldungen[1].find(kopie), std::string::npos) << p.meldungen[1];
  EXPECT_NE(lesen("ideen.xml").find("<titel>Neu</titel>"), std::string::npos);
  // Only before the first write: the next save keeps no further copy.
  NotizenGeaendert = true;
  f.IconAllesSpeichernClick();
  EXPECT_EQ(p.meldungen.size(), 2u);
  int kopien = 0;
  for (auto& e : fs::directory_iterator(t.ordner)) kopien += e.path().filename().string().starts_with("ideen.xml.b");
  EXPECT_EQ(kopien, 1);
}

TEST_F(Datensicherheit, AnEmptyDatabaseOfItsOwnFormNeedsNoCopy) {
  Datenbanken(2, 0);
  TFenster& f = Starten();
  EXPECT_EQ(p.meldungen, std::vector<std::string>{"ideen.xml ist beschädigt"});
  Notizen(1, notiz::nummer) = "1";
  NotizenGeaendert = true;
  f.IconAllesSpeichernClick();
  EXPECT_EQ(p.meldungen.size(), 1u);
  for (auto& e : fs::directory_iterator(t.ordner))
    EXPECT_FALSE(e.path().filename().string().starts_with("ideen.xml.b"));
}

TEST_F(Datensicherheit, AFileSavedByASecondInstanceIsNotOverwrittenUnasked) {
  Datenbanken(3, 3);
  TFenster& f = Starten();
  f.show();
  // The other instance saves in between (its own atomic write, as the program writes).
  const std::string anderer = lesen("ideen.xml") + "\r\n";
  schreiben("ideen.xml", anderer);
  NotizTippen(f, 51, "Von dieser Instanz");
  p.antworten = {Ergebnis::Nein};
  f.IconAllesSpeichernClick();
  ASSERT_EQ(p.fragen.size(), 1u);
  EXPECT_NE(p.fragen[0].text.find(pfad("ideen.xml")), std::string::npos);
  EXPECT_EQ(lesen("ideen.xml"), anderer);
  EXPECT_EQ(DateienImOrdner(pfad("tmp/ideen")), std::vector<std::string>{"Notiz .1"});  // kept for the next start
  EXPECT_TRUE(NotizenGeaendert);
  // Asked again at the next save; "Ja" writes, and the save after that asks nothing.
  p.antworten = {Ergebnis::Ja};
  f.IconAllesSpeichernClick();
  EXPECT_EQ(p.fragen.size(), 2u);
  EXPECT_NE(lesen("ideen.xml").find("Von dieser Instanz"), std::string::npos);
  EXPECT_TRUE(DateienImOrdner(pfad("tmp/ideen")).empty());
  NotizTippen(f, 52, "Noch einmal");
  f.IconAllesSpeichernClick();
  EXPECT_EQ(p.fragen.size(), 2u);
  // The same for the literature file, at closing: "Nein" keeps the other file and the journal.
  const std::string literatur = lesen("literatur.xml") + "\r\n";
  schreiben("literatur.xml", literatur);
  LiteraturGeaendert = true;
  p.antworten = {Ergebnis::Nein};
  EXPECT_TRUE(f.close());
  EXPECT_EQ(lesen("literatur.xml"), literatur);
}

TEST_F(Datensicherheit, TheSingleInstanceCheckIsAskedForTheDataFolder) {
  Starten();
  EXPECT_EQ(p.instanzOrdner, t.ordner + "/");
}

TEST_F(Datensicherheit, LeftoversOfAnInterruptedSaveAreRemovedAtStart) {
  Datenbanken(3, 3);
  OrdnerAnlegen(pfad("tmp"));
  OrdnerAnlegen(pfad("tmp/ideen"));
  for (const std::string& name :
       std::vector<std::string>{"ideen.xml.tmp-a1B2c3", "literatur.xml.tmp-ZZZZZZ", einstellungsdatei() + ".tmp-000000",
                                std::string("tmp/ideen/Notiz .1.tmp-q1w2e3")})
    schreiben(name, std::string(1000, 'x'));
  schreiben("meine.xml.tmp-a1B2c3", "fremd");
  Starten();
  EXPECT_EQ(DateienImOrdner(t.ordner), (std::vector<std::string>{"i.xml", "ideen.xml", "l.xml", "literatur.xml",
                                                                 "meine.xml.tmp-a1B2c3", "sessionid.lock"}));
  EXPECT_TRUE(DateienImOrdner(pfad("tmp/ideen")).empty());
}

TEST_F(Datensicherheit, ASymlinkedDatabaseIsWrittenThroughAndKeepsItsMode) {
  Datenbanken(3, 3);
  fs::create_directory(pfad("sync"));
  fs::rename(pfad("ideen.xml"), pfad("sync/ideen.xml"));
  fs::create_symlink("sync/ideen.xml", pfad("ideen.xml"));
  fs::permissions(pfad("literatur.xml"), fs::perms::owner_read | fs::perms::owner_write);
  TFenster& f = Starten();
  f.show();
  NotizTippen(f, 51, "Durch den Link");
  EXPECT_TRUE(f.close());
  EXPECT_TRUE(fs::is_symlink(pfad("ideen.xml")));
  EXPECT_NE(lesen("sync/ideen.xml").find("Durch den Link"), std::string::npos);
  EXPECT_EQ(fs::status(pfad("literatur.xml")).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(Datensicherheit, StoredGeometryOutOfRangeKeepsTheWindowOnTheScreen) {
  schreiben(einstellungsdatei(),
            "[Files]\r\nprozentlinks=\"99999999\"\r\nprozentbreite=\"99999999\"\r\nprozentoben=\"-99999999\"\r\n"
            "prozenthoehe=\"99999999999\"\r\n");
  TFenster& f = Starten();
  f.NachFormCreateTimer();
  const QSize s = TFenster::Bildschirm();
  EXPECT_LE(f.x(), s.width());
  EXPECT_GE(f.x(), 0);
  EXPECT_GE(f.y(), 0);
  EXPECT_LE(f.width(), std::max(s.width(), 800));
  EXPECT_LE(f.height(), std::max(s.height(), 600));
}

// The geometry settings written by a start and a close of the window that did nothing else.
std::vector<int> Fensterlage() {
  std::vector<int> v;
  for (const char* k : {"prozentlinks", "prozentoben", "prozentbreite", "prozenthoehe"})
    v.push_back(EinstellungLesenZahl(k, -1));
  return v;
}

// The stored position keeps the whole window on the screen, a start and a close without a move
// store again what they read (also when the window manager put the window a caption lower), and
// a move of the user is what the close stores.
TEST_F(Datensicherheit, TheStoredPositionKeepsTheWindowOnTheScreenAndDoesNotCreep) {
  const QSize s = TFenster::Bildschirm();
  const struct { int links, oben; } faelle[] = {{100, 100}, {99, 0}, {0, 100}, {10, 10}, {0, 0}, {3, 2}};
  for (const auto& fall : faelle) {
    SCOPED_TRACE(std::to_string(fall.links) + "/" + std::to_string(fall.oben));
    schreiben(einstellungsdatei(), "[Files]\r\nprozentlinks=\"" + std::to_string(fall.links) + "\"\r\nprozentoben=\"" +
                                       std::to_string(fall.oben) +
                                       "\"\r\nprozentbreite=\"40\"\r\nprozenthoehe=\"40\"\r\n");
    std::vector<int> vorher;
    for (int lauf = 0; lauf < 3; ++lauf) {
      TFenster& f = NeuStarten();
      f.show();
      f.NachFormCreateTimer();
      EXPECT_GE(f.x(), 0);
      EXPECT_GE(f.y(), 0);
      EXPECT_LE(f.x() + f.width(), std::max(s.width(), f.width()));
      EXPECT_LE(f.y() + f.height(), std::max(s.height(), f.height()));
      const bool ganzDrauf = fall.links * s.width() / 100 + f.width() <= s.width() &&
                             fall.oben * s.height() / 100 + f.height() <= s.height();
      // The window manager puts the frame where the window was placed: the window a caption lower.
      f.move(f.pos() + QPoint(0, 23));
      f.FensterlageMerken();
      ASSERT_TRUE(f.close());
      const std::vector<int> lage = Fensterlage();
      const int links = lage[0] * s.width() / 100, oben = lage[1] * s.height() / 100;
      EXPECT_LE(links + f.width(), std::max(s.width(), f.width() + s.width() / 100)) << links;
      EXPECT_LE(oben + f.height(), std::max(s.height(), f.height() + s.height() / 100)) << oben;
      if (ganzDrauf) {
        EXPECT_EQ(lage, (std::vector<int>{fall.links, fall.oben, GeometrieProzent(f.width(), s.width()),
                                          GeometrieProzent(f.height(), s.height())}));
      }
      if (lauf > 0) {
        EXPECT_EQ(lage, vorher) << "run " << lauf;
      }
      vorher = lage;
    }
  }
  // A move of the user is stored, relative to where the window manager had put the window.
  schreiben(einstellungsdatei(), "[Files]\r\nprozentlinks=\"0\"\r\nprozentoben=\"0\"\r\n");
  TFenster& f = NeuStarten();
  f.show();
  f.NachFormCreateTimer();
  f.move(f.pos() + QPoint(0, 23));
  f.FensterlageMerken();
  f.resize(f.width() - 100, f.height() - 100);
  f.move(f.pos() + QPoint(60, 40));
  ASSERT_TRUE(f.close());
  EXPECT_EQ(Fensterlage(),
            (std::vector<int>{GeometrieProzent(60, s.width()), GeometrieProzent(40, s.height()),
                              GeometrieProzent(f.width(), s.width()), GeometrieProzent(f.height(), s.height())}));
}

TEST_F(Datensicherheit, EndingAnywayAfterAFailedSaveKeepsTheJournalsForTheNextStart) {
  Datenbanken(3, 3);
  TFenster& f = Starten();
  f.show();
  NotizTippen(f, 52, "Gerettet nach vollem Datenträger");
  const std::string ideen = lesen("ideen.xml");
  SchreibFehlerSimulieren = [](const std::string& pfad) { return pfad.ends_with("ideen.xml"); };
  p.antworten = {Ergebnis::Ja};
  EXPECT_TRUE(f.close());
  EXPECT_TRUE(p.endeAngefordert());
  EXPECT_EQ(p.endeCode(), kEndeMitFehler);
  EXPECT_EQ(lesen("ideen.xml"), ideen);
  EXPECT_FALSE(DateiExistiert(pfad(einstellungsdatei())));
  EXPECT_EQ(DateienImOrdner(pfad("tmp/ideen")), std::vector<std::string>{"Notiz .2"});
  SchreibFehlerSimulieren = nullptr;
  NeuStarten();
  EXPECT_EQ(Notizen(NotizIndexZuId("2"), notiz::inhalt), "Gerettet nach vollem Datenträger");
  EXPECT_TRUE(NotizenGeaendert);
}

TEST_F(Datensicherheit, ExitCodesOfStartsThatEndEarly) {
  Datenbanken(3, 3);
  // The user's own answer: 0.
  p.andereInstanz = true;
  p.antworten = {Ergebnis::Ja};
  Starten();
  EXPECT_TRUE(p.endeAngefordert());
  EXPECT_EQ(p.endeCode(), 0);
  p.andereInstanz = false;
  schreiben("sessionid.lock", "999\r\n");
  p.antworten = {Ergebnis::Ja};  // the button "Nein" of the lock question
  NeuStarten();
  EXPECT_TRUE(p.endeAngefordert());
  EXPECT_EQ(p.endeCode(), 0);
  schreiben("sessionid.lock", "0\r\n");
  // A newer format version: the start ends as on an error.
  const std::string ideen = lesen("ideen.xml");
  std::string neuer = ideen;
  neuer.replace(neuer.find("<version>6"), 10, "<version>7");
  schreiben("ideen.xml", neuer);
  NeuStarten();
  EXPECT_EQ(p.endeCode(), kEndeMitFehler);
  schreiben("ideen.xml", ideen);
  // A lock file that cannot be written.
  fs::remove(pfad("sessionid.lock"));
  fs::create_directory(pfad("sessionid.lock"));
  NeuStarten();
  EXPECT_EQ(p.fehler.size(), 1u);
  EXPECT_EQ(p.endeCode(), kEndeMitFehler);
  fs::remove(pfad("sessionid.lock"));
  // A damaged database ends at once with a non-zero code.
  schreiben("ideen.xml", ideen.substr(0, ideen.find("</karte>")));
  try {
    NeuStarten();
    FAIL() << "no end";
  } catch (const ProgrammBeendet& e) {
    EXPECT_NE(e.code, 0);
  }
}

TEST_F(Datensicherheit, PathsThatAreNoFilesAreNamedInTheMessage) {
  struct Fall {
    std::string ordner, erwartet;
  };
  for (const Fall& fall : {Fall{"ideen.xml", "ideen.xml"}, Fall{"literatur.xml", "literatur.xml"},
                           Fall{einstellungsdatei(), einstellungsdatei()}}) {
    fs::create_directory(pfad(fall.ordner));
    NeuStarten();
    ASSERT_EQ(p.fehler.size(), 1u) << fall.ordner;
    EXPECT_NE(p.fehler[0].find(fall.erwartet), std::string::npos) << p.fehler[0];
    EXPECT_EQ(p.fehler[0].find("bad_alloc"), std::string::npos);
    EXPECT_EQ(p.endeCode(), kEndeMitFehler);
    fs::remove(pfad(fall.ordner));
  }
  // A missing database whose template is missing too.
  fs::remove(pfad("ideen.xml"));
  fs::remove(pfad("i.xml"));
  NeuStarten();
  ASSERT_EQ(p.fehler.size(), 1u);
  EXPECT_NE(p.fehler[0].find("i.xml"), std::string::npos) << p.fehler[0];
}

// Closes the window and returns the paths of the files the close wrote, in order.
std::vector<std::string> SchliessenUndMitschreiben(TFenster& f) {
  std::vector<std::string> geschrieben;
  SchreibFehlerSimulieren = [&](const std::string& pfad) {
    geschrieben.push_back(pfad);
    return false;
  };
  EXPECT_TRUE(f.close());
  SchreibFehlerSimulieren = nullptr;
  return geschrieben;
}

TEST_F(Datensicherheit, WithoutChangesTheSettingsStayAndTheLockIsReleasedOnce) {
  Datenbanken(3, 3);
  TFenster& erste = Starten();
  erste.show();
  EXPECT_TRUE(erste.close());
  const std::string ini = lesen(einstellungsdatei());
  ASSERT_NE(ini, "<fehlt>");
  TFenster& f = NeuStarten();
  f.show();
  const auto kennung = DateiKennung(pfad(einstellungsdatei()));
  const auto dateien = alleDateien();
  const std::vector<std::string> geschrieben = SchliessenUndMitschreiben(f);
  EXPECT_EQ(std::count(geschrieben.begin(), geschrieben.end(), pfad("sessionid.lock")), 1);
  EXPECT_EQ(std::count(geschrieben.begin(), geschrieben.end(), pfad(einstellungsdatei())), 0);
  EXPECT_EQ(DateiKennung(pfad(einstellungsdatei())), kennung);
  EXPECT_EQ(lesen(einstellungsdatei()), ini);
  EXPECT_EQ(lesen("sessionid.lock"), "0\r\n");
  // Apart from the journal of the note shown (the close commit) and the released lock, every
  // file is as it was.
  auto danach = alleDateien();
  for (auto it = danach.begin(); it != danach.end();)
    it = it->first.starts_with("tmp/ideen/") ? danach.erase(it) : std::next(it);
  auto vorher = dateien;
  vorher["sessionid.lock"] = "0\r\n";
  for (auto it = vorher.begin(); it != vorher.end();)
    it = it->first.starts_with("tmp/ideen/") ? vorher.erase(it) : std::next(it);
  EXPECT_EQ(danach, vorher);
}

TEST_F(Datensicherheit, AChangedSettingIsWrittenAtTheClose) {
  Datenbanken(3, 3);
  TFenster& erste = Starten();
  erste.show();
  EXPECT_TRUE(erste.close());
  TFenster& f = NeuStarten();
  f.show();
  const auto kennung = DateiKennung(pfad(einstellungsdatei()));
  EinstellungSetzen("vorlagenordner", "anders");
  const std::vector<std::string> geschrieben = SchliessenUndMitschreiben(f);
  EXPECT_EQ(std::count(geschrieben.begin(), geschrieben.end(), pfad(einstellungsdatei())), 1);
  EXPECT_NE(DateiKennung(pfad(einstellungsdatei())), kennung);
  EXPECT_NE(lesen(einstellungsdatei()).find("vorlagenordner=\"anders\"\r\n"), std::string::npos);
  EXPECT_EQ(lesen("sessionid.lock"), "0\r\n");
}

}  // namespace
}  // namespace zt::test

namespace zt::test {
namespace {

TEST_F(Datensicherheit, TheSaveMenuItemShowsItsKeyOnlyInItsCaption) {
  TFenster& f = Starten();
  EXPECT_EQ(S(f.ui.MenuSpeichern->text()), "Speichern (F5)");
  EXPECT_TRUE(f.ui.MenuSpeichern->shortcuts().isEmpty());
  QStringList tasten;
  for (QShortcut* k : f.findChildren<QShortcut*>()) tasten << k->key().toString();
  EXPECT_TRUE(tasten.contains("F5"));
  EXPECT_TRUE(tasten.contains("Ctrl+S"));
}

}  // namespace
}  // namespace zt::test

namespace zt::test {
namespace {

// The large notes in either editor: the plain one, and the Markdown one with Markdown mode on in
// this computer's settings.
class GrosseNotiz : public Programmordner, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    Programmordner::SetUp();
    if (GetParam()) schreiben(einstellungsdatei(), "[Files]\r\noptionmarkdown=\"true\"\r\n");
  }
  QTextDocument* Dokument(TFenster& f) {
    return GetParam() ? f.ui.Feldinhalt->document() : f.ui.AnmerkungenMemo->document();
  }
};

// A note of megabytes is shown while it still goes into the editor: a save and a close in that
// time keep it whole, and as nothing of it was edited they write no journal and nothing of it.
// (Texts this long are compared with EXPECT_TRUE: a failure prints no megabytes.)
TEST_P(GrosseNotiz, ASaveAndACloseWhileItLoadsKeepItWhole) {
  std::string gross;
  while (gross.size() < 3'000'000)
    gross += "Wissenschaft und Gedächtnis, Zeile " + std::to_string(gross.size()) + "\r\n";
  gross += "Ende";
  TabellenEinrichten(1003);
  for (int i = 1; i <= 3; ++i) {
    Notizen(i, notiz::nummer) = std::to_string(i);
    Notizen(i, notiz::titel) = "Notiz " + std::to_string(i);
    Notizen(i, notiz::inhalt) = i == 3 ? gross : "Text " + std::to_string(i);
    Notizen(i, notiz::datum) = "20240101000" + std::to_string(i);
  }
  schreiben("ideen.xml", IdeenDateiInhalt());
  TabellenZuruecksetzen();
  TFenster& f = Starten();
  f.show();
  ASSERT_EQ(OptionMarkdown, GetParam());
  const std::string geladen = Notizen(NotizIndexZuId("3"), notiz::inhalt);
  auto grosseZeigen = [&] {
    NotizZeileOeffnen(NotizIndexZuId("1"));
    NotizZeileOeffnen(NotizIndexZuId("3"));
    ASSERT_TRUE(EditorLaedtNoch());
    ASSERT_EQ(EditorInGebrauch, GetParam() ? Editor::Markdown : Editor::Memo);
    EditorGeaendert = true;  // a key pressed in the read-only editor
  };
  grosseZeigen();
  // Another note changed, so that the save writes the file.
  Notizen(NotizIndexZuId("2"), notiz::inhalt) = "Anders";
  NotizenGeaendert = true;
  f.IconAllesSpeichernClick();
  const std::string gespeichert = lesen("ideen.xml");
  EXPECT_NE(gespeichert.find("Anders"), std::string::npos);
  EXPECT_NE(gespeichert.find(gross), std::string::npos);
  EXPECT_TRUE(DateienImOrdner(pfad("tmp/ideen")).empty());
  grosseZeigen();
  EXPECT_TRUE(f.close());
  EXPECT_TRUE(lesen("ideen.xml") == gespeichert);
  EXPECT_TRUE(DateienImOrdner(pfad("tmp/ideen")).empty());
  NeuStarten();
  EXPECT_TRUE(Notizen(NotizIndexZuId("3"), notiz::inhalt) == geladen);
}

// A note of megabytes, loaded whole and closed unedited: the close writes no journal and no
// database file. One character typed at its end is committed and kept.
TEST_P(GrosseNotiz, ClosedUneditedItWritesNothingAndAnEditOfItIsKept) {
  std::string gross;
  while (gross.size() < 3'000'000) gross += "Gedächtnis und Notiz, Zeile " + std::to_string(gross.size()) + "\r\n";
  TabellenEinrichten(1003);
  for (int i = 1; i <= 2; ++i) {
    Notizen(i, notiz::nummer) = std::to_string(i);
    Notizen(i, notiz::titel) = "Notiz " + std::to_string(i);
    Notizen(i, notiz::inhalt) = i == 2 ? gross : "Text";
    Notizen(i, notiz::datum) = "20240101000" + std::to_string(i);
  }
  schreiben("ideen.xml", IdeenDateiInhalt());
  TabellenZuruecksetzen();
  Starten().show();
  NotizZeileOeffnen(NotizIndexZuId("2"));
  EditorFertigLaden();
  TFenster& f = NeuStarten();
  f.show();
  NotizZeileOeffnen(NotizIndexZuId("2"));
  EditorFertigLaden();
  const std::string geladen = Notizen(NotizIndexZuId("2"), notiz::inhalt);
  const std::string datei = lesen("ideen.xml");
  const std::vector<std::string> geschrieben = SchliessenUndMitschreiben(f);
  for (const std::string& p : geschrieben) {
    EXPECT_EQ(p.find("tmp/ideen"), std::string::npos) << p;
    EXPECT_NE(p, pfad("ideen.xml"));
  }
  EXPECT_TRUE(DateienImOrdner(pfad("tmp/ideen")).empty());
  EXPECT_TRUE(lesen("ideen.xml") == datei);

  TFenster& g = NeuStarten();
  g.show();
  NotizZeileOeffnen(NotizIndexZuId("2"));
  EditorFertigLaden();
  QTextCursor c(Dokument(g));
  c.movePosition(QTextCursor::End);
  c.insertText("X");
  EditorGeaendert = true;
  EXPECT_TRUE(g.close());
  NeuStarten();
  const std::string& danach = Notizen(NotizIndexZuId("2"), notiz::inhalt);
  EXPECT_EQ(danach.size(), geladen.size() + 1);
  EXPECT_TRUE(danach.starts_with(geladen.substr(0, geladen.size() - 2)));
  EXPECT_TRUE(danach.ends_with("X"));
}

INSTANTIATE_TEST_SUITE_P(Editoren, GrosseNotiz, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "Markdown" : "Schlicht"; });

}  // namespace
}  // namespace zt::test
