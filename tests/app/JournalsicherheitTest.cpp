// Crash journals on real program folders, with what a second instance on the same folder, a
// symlink or a damaged name does to them: a shown note writes none, a save deletes only the journals
// it wrote into its file, and no committed edit is lost or put into another record.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QTest>

#include <algorithm>
#include <filesystem>

#include "app/Oeffnen.h"
#include "platform/qt/QtPlattform.h"
#include "store/NeueNotiz.h"
#include "store/Nummern.h"
#include "store/Titeldaten.h"
#include "tests/app/StartHilfe.h"

namespace zt::test {
namespace {

namespace fs = std::filesystem;

class Journalsicherheit : public Programmordner {
 protected:
  // What another instance does to the folder meanwhile: a save of its own (its atomic write).
  void AndereInstanzSpeichert(const std::string& alt, const std::string& neu) {
    const std::string ideen = lesen("ideen.xml");
    const std::size_t p = ideen.find(alt);
    ASSERT_NE(p, std::string::npos);
    schreiben("ideen.xml", ideen.substr(0, p) + neu + ideen.substr(p + alt.size()));
  }
  std::string Text(const std::string& id) {
    const int r = NotizIndexZuId(id);
    // The reader gives a text read from the file with the blank the writer put behind it.
    return r > 0 ? Trimmen(Notizen.zelle(r, notiz::inhalt)) : "<keine Notiz " + id + ">";
  }
  std::vector<std::string> Journale() { return DateienImOrdner(pfad("tmp/ideen")); }
};

TEST_F(Journalsicherheit, AShownUnchangedNoteWritesNoJournalAndUndoesNoOtherSave) {
  Datenbanken(3, 3);
  TFenster& f = Starten();
  f.show();
  ASSERT_TRUE(NotizZeileOeffnen(NotizIndexZuId("2")));
  EXPECT_EQ(S(f.ui.AnmerkungenMemo->toPlainText()), "Text der Notiz 2 ");
  // Meanwhile the other instance edits note 2 and saves.
  AndereInstanzSpeichert("Text der Notiz 2", "Anderswo gespeichert");
  const std::string stempel = Notizen(NotizIndexZuId("2"), notiz::datum);
  EXPECT_TRUE(f.close());
  EXPECT_TRUE(p.fragen.empty());
  EXPECT_TRUE(Journale().empty());
  EXPECT_EQ(Notizen(NotizIndexZuId("2"), notiz::datum), stempel);  // no new stamp either
  NeuStarten();
  EXPECT_EQ(Text("2"), "Anderswo gespeichert");

  // A real change of the text, and a rename alone, still write their journals.
  TFenster& g = NeuStarten();
  g.show();
  ASSERT_TRUE(NotizZeileOeffnen(NotizIndexZuId("1")));
  g.ui.AnmerkungenMemo->setPlainText("Neu");
  EditorGeaendert = true;
  g.DatensatzSichern();
  EXPECT_EQ(Journale(), std::vector<std::string>{"Notiz .1"});
  ASSERT_TRUE(NotizZeileOeffnen(NotizIndexZuId("3")));
  g.ui.LabelTitel->setText(Q("Umbenannt"));
  g.aktionen.FeldTitelDblClick();
  EXPECT_EQ(Journale(), (std::vector<std::string>{"Notiz .1", "Umbenannt.3"}));
}

TEST_F(Journalsicherheit, ASaveDeletesOnlyTheJournalsItWroteIntoItsFile) {
  Datenbanken(3, 3);
  TFenster& f = Starten();
  f.show();
  // The other instance committed note 2 (its journal) and note 3 under the same name as ours.
  NotizTippen(f, NotizIndexZuId("3"), "Von hier");
  f.DatensatzSichern();
  ASSERT_EQ(Journale(), std::vector<std::string>{"Notiz .3"});
  schreiben("tmp/ideen/Notiz .2", "Von der anderen Instanz\r\n");
  schreiben("tmp/ideen/Notiz .3", "Die andere Instanz zuletzt\r\n");
  NotizTippen(f, NotizIndexZuId("1"), "Auch von hier");
  QTest::keyClick(f.ui.AnmerkungenMemo, Qt::Key_F5);
  EXPECT_NE(lesen("ideen.xml").find("Auch von hier"), std::string::npos);
  EXPECT_EQ(Journale(), (std::vector<std::string>{"Notiz .2", "Notiz .3"}));
  EXPECT_EQ(lesen("tmp/ideen/Notiz .3"), "Die andere Instanz zuletzt\r\n");
  // The other instance is killed: its commits come back at the next start.
  NeuStarten();
  EXPECT_EQ(Text("1"), "Auch von hier");
  EXPECT_EQ(Text("2"), "Von der anderen Instanz");
  EXPECT_EQ(Text("3"), "Die andere Instanz zuletzt");
  // What a start merged is in its next save's file: those journals go then.
  EXPECT_TRUE(fenster->close());
  EXPECT_TRUE(Journale().empty());
  NeuStarten();
  EXPECT_EQ(Text("2"), "Von der anderen Instanz");
}

TEST_F(Journalsicherheit, AnEditCommittedDuringTheSaveIsWrittenByTheNextSave) {
  Datenbanken(3, 3);
  // How many times the save lets events run; an edit is committed at each of these moments in turn.
  int pumpen = 0;
  {
    TFenster& f = Starten();
    f.show();
    NotizTippen(f, NotizIndexZuId("1"), "Vorher");
    const int vor = p.pumpen;
    f.IconAllesSpeichernClick();
    pumpen = p.pumpen - vor;
  }
  ASSERT_GT(pumpen, 2);
  for (int moment = 1; moment <= pumpen; ++moment) {
    TFenster& f = NeuStarten();
    f.show();
    NotizTippen(f, NotizIndexZuId("1"), "Vorher " + QString::number(moment));
    int gepumpt = 0;
    const QString waehrend = "Während des Speicherns " + QString::number(moment);
    p.beimPumpen = [&] {
      if (++gepumpt != moment) return;
      NotizTippen(f, NotizIndexZuId("2"), waehrend);
      f.DatensatzSichern();
    };
    f.IconAllesSpeichernClick();
    p.beimPumpen = nullptr;
    const bool geschrieben = Enthaelt(lesen("ideen.xml"), S(waehrend));
    // Either in the file, or still flagged with its journal.
    if (!geschrieben) {
      EXPECT_TRUE(NotizenGeaendert) << moment;
      EXPECT_EQ(lesen("tmp/ideen/Notiz .2"), S(waehrend) + "\r\n") << moment;
    }
    f.IconAllesSpeichernClick();
    EXPECT_TRUE(Enthaelt(lesen("ideen.xml"), S(waehrend))) << moment;
    EXPECT_TRUE(Journale().empty()) << moment;
    // Killed now: the edit is in the file.
    NeuStarten();
    EXPECT_EQ(Text("2"), S(waehrend)) << moment;
    EXPECT_EQ(Text("1"), "Vorher " + std::to_string(moment)) << moment;
  }
}

// A killed run left the journal of note 2. The other instance merged it at its start and saves at
// some moment of this run's start-up: its save writes note 2 into ideen.xml and deletes the journal,
// as a save does while it holds the lock of the data folder. This run, which takes the other's file
// as overwritten by its own ("Ja"), must have note 2 either way: from the journal or from the file.
TEST_F(Journalsicherheit, AStartUpNeverMissesAJournalThatAnotherInstancesSaveTookAway) {
  Datenbanken(3, 3);
  OrdnerAnlegen(pfad("tmp"));
  OrdnerAnlegen(pfad("tmp/ideen"));
  const std::string zustand = lesen("ideen.xml");
  // The other instance's save; false while this run holds the lock (the save waits then).
  const auto andereSpeichert = [&] {
    const int fd = ::open(t.ordner.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const bool frei = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    if (frei) {
      AndereInstanzSpeichert("Text der Notiz 2", "Vom abgestürzten Lauf");
      DateiLoeschen(pfad("tmp/ideen/Notiz .2"));
    }
    if (fd >= 0) ::close(fd);
    return frei;
  };
  int pumpen = 0;
  {
    schreiben("tmp/ideen/Notiz .2", "Vom abgestürzten Lauf\r\n");
    const int vor = p.pumpen;
    Starten();
    pumpen = p.pumpen - vor;
  }
  ASSERT_GT(pumpen, 3);
  for (int moment = 1; moment <= pumpen; ++moment) {
    schreiben("ideen.xml", zustand);
    schreiben("tmp/ideen/Notiz .2", "Vom abgestürzten Lauf\r\n");
    bool gespeichert = false;
    int gepumpt = 0;
    fenster.reset();
    Fenster = nullptr;
    ProgrammZuruecksetzen();
    p.meldungen.clear();
    p.fragen.clear();
    p.beimPumpen = [&] {
      if (++gepumpt == moment) gespeichert = andereSpeichert();
    };
    TFenster& f = Starten();
    p.beimPumpen = nullptr;
    // Once the start-up let the lock go, the waiting save is done.
    if (!gespeichert) {
      ASSERT_TRUE(andereSpeichert()) << moment;
    }
    f.show();
    NotizTippen(f, NotizIndexZuId("1"), "Von hier");
    p.antworten.push_back(Ergebnis::Ja);
    QTest::keyClick(f.ui.AnmerkungenMemo, Qt::Key_F5);
    p.antworten.clear();
    ASSERT_TRUE(Enthaelt(lesen("ideen.xml"), "Von hier")) << moment;
    EXPECT_TRUE(Enthaelt(lesen("ideen.xml"), "Vom abgestürzten Lauf")) << moment;
    // Killed now: the next start finds note 2 all the same.
    NeuStarten();
    EXPECT_EQ(Text("2"), "Vom abgestürzten Lauf") << moment;
    EXPECT_EQ(Text("1"), "Von hier") << moment;
  }
}

TEST_F(Journalsicherheit, TwoNotesMadeWithTheSameIdInTwoInstancesBothSurvive) {
  Datenbanken(3, 3);
  OrdnerAnlegen(pfad("tmp"));
  OrdnerAnlegen(pfad("tmp/ideen"));
  // Both instances made note 4 and were killed; the other's journal is the later one.
  schreiben("tmp/ideen/Erste Neue.4", "von der ersten\r\n");
  schreiben("tmp/ideen/Zweite Neue.4", "von der zweiten\r\n");
  DateiAenderungszeitSetzen(pfad("tmp/ideen/Erste Neue.4"), 1700000000);
  DateiAenderungszeitSetzen(pfad("tmp/ideen/Zweite Neue.4"), 1700000100);
  TFenster& f = Starten();
  EXPECT_EQ(Text("4"), "von der ersten");
  EXPECT_EQ(Notizen(NotizIndexZuId("4"), notiz::titel), "Erste Neue");
  EXPECT_EQ(Text("5"), "von der zweiten");
  EXPECT_EQ(Notizen(NotizIndexZuId("5"), notiz::titel), "Zweite Neue");
  ASSERT_EQ(p.meldungen.size(), 1u);
  EXPECT_EQ(p.meldungen[0],
            "Diese Datensätze hatten keine eigene Nummer und haben eine neue bekommen:\n\r"
            "Notiz \"Zweite Neue\": Nummer 5\n\r");
  // The next note gets an id above both.
  EXPECT_EQ(Notizen(NeueNotizAnlegen("Dritte Neue", false), notiz::nummer), "6");
  EXPECT_TRUE(f.close());
  EXPECT_TRUE(Journale().empty());
  NeuStarten();
  EXPECT_TRUE(p.meldungen.empty());
  EXPECT_EQ(Text("4"), "von der ersten");
  EXPECT_EQ(Text("5"), "von der zweiten");
  EXPECT_EQ(AnzahlNotizen, 6);

  // A note renamed in one run leaves one journal: at the next start it is one note.
  TFenster& g = NeuStarten();
  g.show();
  const int neu = NeueNotizAnlegen("Neu", false);
  ASSERT_TRUE(NotizZeileOeffnen(neu));
  g.ui.AnmerkungenMemo->setPlainText("Text");
  EditorGeaendert = true;
  g.DatensatzSichern();
  g.ui.LabelTitel->setText(Q("Anders"));
  g.aktionen.FeldTitelDblClick();
  EXPECT_EQ(Journale(), std::vector<std::string>{"Anders.7"});
}

// The other instance made note 4 "Alpha" and committed it (its journal); this run, started before,
// makes its own note. What the other does meanwhile and who is killed varies; at the next start
// both notes are there, with different ids, and a rename from a journal is still a rename.
TEST_F(Journalsicherheit, NotesThatTwoInstancesMakeKeepDifferentIds) {
  // The other instance's save: ideen.xml with its note 4, its journal gone. False while this run
  // holds the lock of the data folder or of the journal folder (the save waits then).
  const auto andereSpeichert = [&] {
    const auto sperren = [](const std::string& ordner) {
      const int fd = ::open(ordner.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0) return fd;
      if (fd >= 0) ::close(fd);
      return -1;
    };
    const int daten = sperren(t.ordner), journale = sperren(pfad("tmp/ideen"));
    const bool frei = daten >= 0 && journale >= 0;
    if (frei) {
      std::string ideen = lesen("ideen.xml");
      ideen.replace(ideen.find("<datensatzzahl>3<"), 17, "<datensatzzahl>4<");
      ideen.insert(ideen.rfind("</daten>"),
                   "<karte>\r\n<nummer>4</nummer>\r\n<datum>202401020000</datum>\r\n<titel>Alpha</titel>\r\n"
                   "<inhalt>von der anderen </inhalt>\r\n</karte>\r\n");
      schreiben("ideen.xml", ideen);
      DateiLoeschen(pfad("tmp/ideen/Alpha.4"));
    }
    for (int fd : {daten, journale})
      if (fd >= 0) ::close(fd);
    return frei;
  };
  struct Fall {
    std::string name;
    int andereSpeichertBeiPumpe;  // 0: before this run makes its note; -1: never
    bool hierSpeichern;           // this run saves, then the other is killed; else this run is killed
  };
  std::vector<Fall> faelle = {
      {"die andere nur im Journal, diese speichert", -1, true},
      {"die andere nur im Journal, beide getötet", -1, false},
      {"die andere hat gespeichert, diese getötet", 0, false},
  };
  int pumpen = 0;
  for (std::size_t i = 0; i < faelle.size(); ++i) {
    const Fall fall = faelle[i];
    SCOPED_TRACE(fall.name);
    fs::remove_all(pfad("tmp"));
    Datenbanken(3, 3);
    OrdnerAnlegen(pfad("tmp"));
    OrdnerAnlegen(pfad("tmp/ideen"));
    TFenster& f = NeuStarten();
    f.show();
    schreiben("tmp/ideen/Alpha.4", "von der anderen\r\n");
    if (fall.andereSpeichertBeiPumpe == 0) {
      ASSERT_TRUE(andereSpeichert());
    }
    bool gespeichert = fall.andereSpeichertBeiPumpe == 0;
    int gepumpt = 0;
    p.beimPumpen = [&] {
      if (++gepumpt == fall.andereSpeichertBeiPumpe) gespeichert = andereSpeichert();
    };
    const int zeile = NeueNotizAnlegen("Beta", false);
    ASSERT_GT(zeile, 0);
    const std::string nummer = Notizen(zeile, notiz::nummer);
    EXPECT_EQ(nummer, "5");
    // Its journal is there at once, for the id choice of the other instance.
    EXPECT_EQ(lesen("tmp/ideen/Beta.5"), "\r\n");
    NotizTippen(f, NotizIndexZuId(nummer), "von hier");
    f.DatensatzSichern();
    p.beimPumpen = nullptr;
    // Then the other's save at each moment at which this run let events run.
    if (i == 0) {
      pumpen = gepumpt;
      ASSERT_GT(pumpen, 0);
      for (int moment = 1; moment <= pumpen; ++moment)
        faelle.push_back({"die andere speichert bei Ereignis " + std::to_string(moment), moment, false});
    }
    if (fall.andereSpeichertBeiPumpe > 0 && !gespeichert) {
      ASSERT_TRUE(andereSpeichert());
    }
    if (fall.hierSpeichern) {
      f.IconAllesSpeichernClick();
      EXPECT_TRUE(p.fragen.empty());
      EXPECT_TRUE(Enthaelt(lesen("ideen.xml"), "<nummer>5</nummer>\r\n<datum>"));
      EXPECT_EQ(Journale(), std::vector<std::string>{"Alpha.4"});
    }
    NeuStarten();
    EXPECT_TRUE(p.meldungen.empty());
    EXPECT_EQ(AnzahlNotizen, 5);
    EXPECT_EQ(Notizen(NotizIndexZuId("4"), notiz::titel), "Alpha");
    EXPECT_EQ(Text("4"), "von der anderen");
    EXPECT_EQ(Notizen(NotizIndexZuId("5"), notiz::titel), "Beta");
    EXPECT_EQ(Text("5"), "von hier");
  }

  // A rename in a run that was killed is still a rename, while another instance saved meanwhile.
  fs::remove_all(pfad("tmp"));
  Datenbanken(3, 3);
  TFenster& f = NeuStarten();
  f.show();
  ASSERT_TRUE(NotizZeileOeffnen(NotizIndexZuId("2")));
  f.ui.LabelTitel->setText(Q("Umbenannt"));
  f.aktionen.FeldTitelDblClick();
  AndereInstanzSpeichert("Text der Notiz 3", "Anderswo gespeichert");
  NeuStarten();
  EXPECT_EQ(AnzahlNotizen, 3);
  EXPECT_EQ(Notizen(NotizIndexZuId("2"), notiz::titel), "Umbenannt");
  EXPECT_EQ(Text("2"), "Text der Notiz 2");
  EXPECT_EQ(Text("3"), "Anderswo gespeichert");
}

// The other instance made source 4 "Alpha" with a note of its own, only in its journal or saved
// into literatur.xml after this run read it; this run makes a source of the same title (the source
// dialog's save), commits a note to it and is killed. At the next start both sources are there,
// with different ids and each with its own note.
TEST_F(Journalsicherheit, SourcesThatTwoInstancesMakeKeepDifferentIds) {
  for (const bool gespeichert : {false, true}) {
    SCOPED_TRACE(gespeichert ? "die andere hat gespeichert" : "die andere nur im Journal");
    fs::remove_all(pfad("tmp"));
    Datenbanken(3, 3);
    TFenster& f = NeuStarten();
    f.show();
    if (gespeichert) {
      std::string literatur = lesen("literatur.xml");
      literatur.replace(literatur.find("<datensatzzahl>3<"), 17, "<datensatzzahl>4<");
      literatur.insert(
          literatur.rfind("</Daten>"),
          "\r\n<Quelle>\r\n<Id>4</Id>\r\n<Titel>Alpha</Titel>\r\n<Anmerkung>von der anderen</Anmerkung>\r\n"
          "<Autor>Autor, C.</Autor>\r\n</Quelle>\r\n");
      schreiben("literatur.xml", literatur);
    } else {
      schreiben("tmp/literatur/Alpha.4", "von der anderen\r\n");
    }
    Titeldatensatz d;
    d.felder[titel::Titel] = "Alpha";
    d.felder[titel::Autor] = "Autor, B.";
    const int zeile = TiteldatenSpeichern(d);
    ASSERT_GT(zeile, 0);
    EXPECT_EQ(Literatur(zeile, lit::Id), "5");
    // Its journal is there at once, for the id choice of the other instance.
    EXPECT_EQ(lesen("tmp/literatur/Alpha.5"), "\r\n");
    Modus = Tabellenart::Literatur;
    AktLiteratur = zeile;
    AktLiteraturId = Literatur(zeile, lit::Id);
    EditorInGebrauch = Editor::Memo;
    f.ui.AnmerkungenMemo->setPlainText("von hier");
    EditorGeaendert = true;
    f.DatensatzSichern();
    NeuStarten();
    EXPECT_TRUE(p.meldungen.empty());
    EXPECT_EQ(AnzahlLiteratur, 5);
    EXPECT_EQ(Literatur(LiteraturIndexZuId("4"), lit::Titel), "Alpha");
    EXPECT_EQ(Trimmen(Literatur(LiteraturIndexZuId("4"), lit::Anmerkung)), "von der anderen");
    EXPECT_EQ(Literatur(LiteraturIndexZuId("5"), lit::Titel), "Alpha");
    EXPECT_EQ(Trimmen(Literatur(LiteraturIndexZuId("5"), lit::Anmerkung)), "von hier");
  }
}

TEST_F(Journalsicherheit, RecordsWithoutAnIdKeepTheirDataAndGetNewIds) {
  Datenbanken(2, 2);
  std::string ideen = lesen("ideen.xml");
  const std::string ende = "</daten>\r\n";
  ideen.insert(ideen.rfind(ende),
               "<karte>\r\n<datum>202401010000</datum>\r\n<titel>Ohne Nummer</titel>\r\n<inhalt>erster Text"
               " </inhalt>\r\n</karte>\r\n<karte>\r\n<nummer></nummer>\r\n<titel>Leere Nummer</titel>\r\n"
               "<inhalt>zweiter Text </inhalt>\r\n</karte>\r\n");
  schreiben("ideen.xml", ideen);
  std::string literatur = lesen("literatur.xml");
  literatur.insert(literatur.rfind("</Daten>"),
                   "\r\n<Quelle>\r\n<Titel>Quelle ohne Id</Titel>\r\n<Autor>Autor, B.</Autor>\r\n<Jahr>1999</Jahr>\r\n"
                   "</Quelle>\r\n");
  schreiben("literatur.xml", literatur);
  // A journal of a note made after the last save: the new ids stay above it.
  OrdnerAnlegen(pfad("tmp"));
  OrdnerAnlegen(pfad("tmp/ideen"));
  schreiben("tmp/ideen/Ungespeichert.3", "noch nicht in der Datei\r\n");
  TFenster& f = Starten();
  ASSERT_EQ(p.meldungen.size(), 1u);
  EXPECT_EQ(p.meldungen[0],
            "Diese Datensätze hatten keine eigene Nummer und haben eine neue bekommen:\n\r"
            "Notiz \"Ohne Nummer\": Nummer 4\n\rNotiz \"Leere Nummer\": Nummer 5\n\r"
            "Quelle \"Quelle ohne Id\": Nummer 3\n\r");
  EXPECT_EQ(Text("3"), "noch nicht in der Datei");
  EXPECT_EQ(Text("4"), "erster Text");
  EXPECT_EQ(Text("5"), "zweiter Text");
  EXPECT_EQ(Literatur(LiteraturIndexZuId("3"), lit::Autor), "Autor, B.");
  EXPECT_EQ(AnzahlNotizen, 5);
  EXPECT_EQ(AnzahlLiteratur, 3);
  EXPECT_TRUE(f.close());
  NeuStarten();
  EXPECT_TRUE(p.meldungen.empty());
  EXPECT_EQ(Notizen(NotizIndexZuId("4"), notiz::titel), "Ohne Nummer");
  EXPECT_EQ(Notizen(NotizIndexZuId("5"), notiz::titel), "Leere Nummer");
  EXPECT_EQ(Literatur(LiteraturIndexZuId("3"), lit::Titel), "Quelle ohne Id");
  EXPECT_EQ(Literatur(LiteraturIndexZuId("3"), lit::Jahr), "1999");
}

TEST_F(Journalsicherheit, AJournalFolderThatIsNoFolderIsNotUsedAndTheStartSaysSo) {
  struct Fall {
    const char* name;
    std::function<void(const TempOrdner&)> anlegen;
    const char* ordner;
  };
  const Fall faelle[] = {
      {"tmp als Verweis",
       [](const TempOrdner& t) {
         OrdnerAnlegen(t.pfad("draussen"));
         fs::create_directory_symlink(t.pfad("draussen"), t.pfad("tmp"));
       },
       "tmp"},
      {"tmp/ideen als Verweis",
       [](const TempOrdner& t) {
         OrdnerAnlegen(t.pfad("draussen"));
         OrdnerAnlegen(t.pfad("tmp"));
         fs::create_directory_symlink(t.pfad("draussen"), t.pfad("tmp/ideen"));
       },
       "tmp/ideen"},
      {"tmp als Datei", [](const TempOrdner& t) { DateiSchreiben(t.pfad("tmp"), "eine Datei"); }, "tmp"},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.name);
    fs::remove_all(pfad("tmp"));
    fs::remove_all(pfad("draussen"));
    Datenbanken(3, 3);
    fall.anlegen(t);
    TFenster& f = NeuStarten();
    ASSERT_EQ(p.meldungen.size(), 1u);
    EXPECT_EQ(p.meldungen[0], "Der Ordner " + std::string(fall.ordner) +
                                  " im Datenordner ist kein Ordner (vielleicht ein Verweis oder eine Datei). Bis er "
                                  "ein Ordner ist, schreibt Zettora keine Sicherungsdateien: nach einem Absturz ist "
                                  "verloren, was seit dem letzten Speichern geändert wurde.");
    f.show();
    NotizTippen(f, NotizIndexZuId("1"), "Ohne Sicherungsdatei");
    f.DatensatzSichern();
    if (OrdnerExistiert(pfad("draussen"))) {
      std::vector<std::string> draussen;
      for (auto& e : fs::recursive_directory_iterator(pfad("draussen"))) draussen.push_back(e.path().string());
      EXPECT_TRUE(draussen.empty()) << draussen.front();
    }
    EXPECT_TRUE(f.close());
    EXPECT_NE(lesen("ideen.xml").find("Ohne Sicherungsdatei"), std::string::npos);
  }
}

TEST_F(Journalsicherheit, AJournalThatIsASymlinkIsReplacedNotFollowed) {
  Datenbanken(3, 3);
  OrdnerAnlegen(pfad("tmp"));
  OrdnerAnlegen(pfad("tmp/ideen"));
  schreiben("draussen.txt", "bleibt");
  fs::create_symlink(pfad("draussen.txt"), pfad("tmp/ideen/Notiz .1"));
  TFenster& f = Starten();
  f.show();
  NotizTippen(f, NotizIndexZuId("1"), "Eigene Sicherung");
  f.DatensatzSichern();
  EXPECT_EQ(lesen("draussen.txt"), "bleibt");
  EXPECT_FALSE(fs::is_symlink(pfad("tmp/ideen/Notiz .1")));
  EXPECT_EQ(lesen("tmp/ideen/Notiz .1"), "Eigene Sicherung\r\n");
}

TEST_F(Journalsicherheit, TheEndAnywayQuestionNamesTheEditsThatAreInNoFile) {
  Datenbanken(3, 3);
  schreiben("tmp", "eine Datei");  // journals are off
  TFenster& f = Starten();
  f.show();
  NotizTippen(f, NotizIndexZuId("2"), "Nirgends gesichert");
  SchreibFehlerSimulieren = [](const std::string& pfad) { return pfad.ends_with("ideen.xml"); };
  p.antworten = {Ergebnis::Nein};
  EXPECT_FALSE(f.close());
  ASSERT_EQ(p.fragen.size(), 1u);
  EXPECT_EQ(p.fragen[0].text,
            "Die Daten konnten nicht gespeichert werden.\n\r"
            "Diese Änderungen stehen in keiner Datei, auch in keiner Sicherungsdatei, und gehen verloren, wenn Sie "
            "\"Ja\" klicken:\n\rNotiz \"Notiz 2\"\n\rBei \"Nein\" bleibt das Programm offen, und die Änderungen "
            "bleiben erhalten.\n\rTrotzdem beenden?\r\r");
  EXPECT_FALSE(p.endeAngefordert());
  EXPECT_EQ(Text("2"), "Nirgends gesichert");
  // The disk has room again: the close saves the edit.
  SchreibFehlerSimulieren = nullptr;
  EXPECT_TRUE(f.close());
  EXPECT_NE(lesen("ideen.xml").find("Nirgends gesichert"), std::string::npos);

  // With every edit in a journal the question says so.
  fs::remove(pfad("tmp"));
  TFenster& g = NeuStarten();
  g.show();
  NotizTippen(g, NotizIndexZuId("3"), "In der Sicherungsdatei");
  SchreibFehlerSimulieren = [](const std::string& pfad) { return pfad.ends_with("ideen.xml"); };
  p.antworten = {Ergebnis::Ja};
  EXPECT_TRUE(g.close());
  SchreibFehlerSimulieren = nullptr;
  EXPECT_EQ(p.fragen.back().text, std::string(kTrotzdemBeenden) + "\r\r");
  NeuStarten();
  EXPECT_EQ(Text("3"), "In der Sicherungsdatei");
}

// "Nein" to overwriting a file another instance saved keeps that file, and what this run would
// have written beside it: the journals keep only the texts. One such file a run, written anew.
TEST_F(Journalsicherheit, KeepingTheOtherInstancesFileKeepsThisRunsDataBesideIt) {
  Datenbanken(3, 3);
  TFenster& f = Starten();
  f.show();
  AndereInstanzSpeichert("Text der Notiz 2", "Von der anderen");
  NotizTippen(f, NotizIndexZuId("1"), "Von hier");
  p.antworten = {Ergebnis::Nein};
  QTest::keyClick(f.ui.AnmerkungenMemo, Qt::Key_F5);
  ASSERT_EQ(p.fragen.size(), 1u);
  const std::string name = "ideen.xml.nicht-gespeichert-" + JetztStempel();
  EXPECT_TRUE(Enthaelt(p.fragen[0].text, "daneben als " + name + " aufbewahrt")) << p.fragen[0].text;
  EXPECT_TRUE(Enthaelt(lesen("ideen.xml"), "Von der anderen"));
  EXPECT_FALSE(Enthaelt(lesen("ideen.xml"), "Von hier"));
  EXPECT_TRUE(Enthaelt(lesen(name), "Von hier"));
  EXPECT_TRUE(Enthaelt(lesen(name), "Text der Notiz 2"));

  NotizTippen(f, NotizIndexZuId("3"), "Noch einmal");
  p.antworten = {Ergebnis::Nein};
  QTest::keyClick(f.ui.AnmerkungenMemo, Qt::Key_F5);
  EXPECT_TRUE(Enthaelt(lesen(name), "Noch einmal"));
  const std::vector<std::string> dateien = DateienImOrdner(t.ordner);
  EXPECT_EQ(std::count_if(dateien.begin(), dateien.end(),
                          [](const std::string& d) { return Enthaelt(d, "nicht-gespeichert"); }),
            1);
  EXPECT_FALSE(Enthaelt(lesen("ideen.xml"), "Noch einmal"));
}

TEST_F(Journalsicherheit, AFailedSaveShowsItsErrorOnce) {
  Datenbanken(3, 3);
  TFenster& f = Starten();
  f.show();
  NotizTippen(f, NotizIndexZuId("1"), "Nicht gespeichert");
  SchreibFehlerSimulieren = [](const std::string& pfad) { return pfad.ends_with("ideen.xml"); };
  QTest::keyClick(f.ui.AnmerkungenMemo, Qt::Key_F5);
  SchreibFehlerSimulieren = nullptr;
  ASSERT_EQ(p.fehler.size(), 1u);
  EXPECT_TRUE(Enthaelt(p.fehler[0], "ideen.xml")) << p.fehler[0];
  EXPECT_TRUE(NotizenGeaendert);
  EXPECT_EQ(Journale(), std::vector<std::string>{"Notiz .1"});
  QTest::keyClick(f.ui.AnmerkungenMemo, Qt::Key_F5);
  EXPECT_EQ(p.fehler.size(), 1u);
  EXPECT_NE(lesen("ideen.xml").find("Nicht gespeichert"), std::string::npos);
}

TEST_F(Journalsicherheit, AJournalIdOutOfRangeIsDamageNotARecord) {
  Datenbanken(3, 3);
  OrdnerAnlegen(pfad("tmp"));
  OrdnerAnlegen(pfad("tmp/ideen"));
  for (const char* name : {"X.99999999999999999999", "Y.2147483647", "Z.0", "W.1000000000"})
    schreiben(std::string("tmp/ideen/") + name, "Schaden\r\n");
  TFenster& f = Starten();
  EXPECT_EQ(AnzahlNotizen, 3);
  EXPECT_EQ(HoechsteId("daten"), 3);
  EXPECT_EQ(Notizen(NeueNotizAnlegen("Neue", false), notiz::nummer), "4");
  EXPECT_TRUE(f.close());
  // Left where it is, for the user to look at.
  EXPECT_EQ(Journale(), (std::vector<std::string>{"W.1000000000", "X.99999999999999999999", "Y.2147483647", "Z.0"}));
  EXPECT_EQ(lesen("ideen.xml").find("Schaden"), std::string::npos);
}

}  // namespace
}  // namespace zt::test
