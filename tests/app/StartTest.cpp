// Start-up, save all and shut-down of the main window on real program folders, offscreen.
#include <QMenuBar>
#include <QTabBar>
#include <QWheelEvent>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "app/Suche.h"
#include "platform/qt/QtPlattform.h"
#include "store/Sitzungssperre.h"
#include "store/Vorlauf.h"
#include "tests/app/SeitenFormular.h"
#include "tests/app/StartHilfe.h"

namespace zt::test {
namespace {

using StartTest = Programmordner;

TEST_F(StartTest, LoadsBothDatabasesIntoSizedTables) {
  Datenbanken(120, 40);
  TFenster& f = Starten();
  EXPECT_FALSE(p.endeAngefordert());
  EXPECT_TRUE(p.fehler.empty());
  EXPECT_EQ(Kapazitaet, 1120);
  EXPECT_EQ(Programmpfad, t.ordner + "/");
  EXPECT_EQ(Datenpfad, Programmpfad);
  EXPECT_EQ(RechnerId, "256060514304");
  EXPECT_EQ(p.titel, "Zettora " + Datenpfad);
  EXPECT_EQ(Literatur(120, lit::Titel), "Quelle 120");
  EXPECT_EQ(Notizen(51, notiz::titel), "Notiz 1");
  EXPECT_EQ(Notizen(90, notiz::titel), "Notiz 40");
  EXPECT_TRUE(Notizen.frei(50));
  EXPECT_NE(Notizen(51, notiz::Suchtext).find("notiz 1"), std::string::npos);
  EXPECT_EQ(SuchtextFortschritt, 1);
  EXPECT_EQ(S(Formular(f.ui.OptionenSeite).AnzeigeVersion->text()), "     Einstellungen   (Version: 2025.01)");
  EXPECT_TRUE(OrdnerExistiert(pfad("tmp/ideen")));
  EXPECT_TRUE(OrdnerExistiert(pfad("tmp/literatur")));
  EXPECT_EQ(lesen("sessionid.lock"), "256060514304\r\n");
  EXPECT_EQ(f.ui.Registerkarten->currentWidget(), f.ui.IdeenSeite);
  EXPECT_TRUE(f.ui.Registerkarten->tabBar()->isHidden());
  EXPECT_GT(f.ui.Liste->rowCount(), 0);  // the first list fill ran
  EXPECT_FALSE(NotizenGeaendert || LiteraturGeaendert || NotizenUnsortiert || LiteraturUnsortiert);
  // The default style was loaded from the program folder.
  EXPECT_EQ(StilQuellenHinweisTyp(), "Kestrand (1970)");
}

TEST_F(StartTest, HeadStartServesOnlyFilesStillAsItReadThem) {
  Datenbanken(120, 40);
  VorlaufStarten(t.ordner + "/");
  ASSERT_FALSE(VorgelesenNehmen(pfad("-"), "<nummer>"));  // the head start has read both
  // ideen.xml is written anew after the head start read it: the start-up reads it itself.
  std::string ideen = lesen("ideen.xml");
  ideen.replace(ideen.find("Notiz 40<"), 8, "Notiz 40 neu");
  schreiben("ideen.xml", ideen);
  Starten();
  EXPECT_TRUE(p.fehler.empty());
  EXPECT_EQ(Kapazitaet, 1120);
  EXPECT_EQ(Literatur(120, lit::Titel), "Quelle 120");
  EXPECT_EQ(Notizen(90, notiz::titel), "Notiz 40 neu");
  EXPECT_EQ(AnzahlNotizen, 40);
  EXPECT_FALSE(VorgelesenNehmen(pfad("literatur.xml"), "<Id>"));  // taken by the start-up
}

TEST_F(StartTest, FirstStartCopiesTheTemplates) {
  TFenster& f = Starten();
  (void)f;
  EXPECT_EQ(lesen("ideen.xml"), lesen("i.xml"));
  EXPECT_EQ(lesen("literatur.xml"), lesen("l.xml"));
  EXPECT_TRUE(p.meldungen.empty());  // no damage message
  EXPECT_EQ(AnzahlNotizen, 1);
  EXPECT_EQ(Kapazitaet, 1001);
  EXPECT_EQ(Notizen(51, notiz::titel), "Willkommen bei Zettora");
}

TEST_F(StartTest, DefaultsWithoutSettingsFile) {
  TFenster& f = Starten();
  EXPECT_TRUE(OptionMenue);
  EXPECT_FALSE(f.menuBar()->isHidden());
  EXPECT_FALSE(OptionMarkdown);
  EXPECT_TRUE(Formular(f.ui.OptionenSeite).OptionRTF->isChecked());
  EXPECT_FALSE(Formular(f.ui.OptionenSeite).OptionBibTeX->isChecked());
  EXPECT_EQ(EditorSchriftgroesse, 12);
  EXPECT_EQ(S(f.ui.Feldinhalt->font().family()), "Arial");
  EXPECT_FALSE(OptionAlphaSort);
  EXPECT_TRUE(OptionListeDetails);
  EXPECT_FALSE(OptionDarkMode);
  EXPECT_EQ(S(Formular(f.ui.StyleSeite).LabelOriginaldatei->text()), "Manuskript: ");
  EXPECT_EQ(AktGliederungsdatei, "ideen.tree");
  EXPECT_EQ(Schlagwoerter, std::vector<std::string>{"dummy"});
  f.NachFormCreateTimer();
  const QSize s = TFenster::Bildschirm();
  EXPECT_EQ(f.width(), std::max(800, 60 * s.width() / 100));
  EXPECT_EQ(f.height(), std::max(600, 60 * s.height() / 100));
  // At 10 % / 10 %, as far as the whole window stays on the screen.
  EXPECT_EQ(f.x(), std::min(10 * s.width() / 100, std::max(0, s.width() - f.width())));
  EXPECT_EQ(f.y(), std::min(10 * s.height() / 100, std::max(0, s.height() - f.height())));
}

TEST_F(StartTest, StoredOptionsAndFontSizeClamps) {
  struct Fall {
    const char* wert;
    int groesse;
  } faelle[] = {{"30", 18}, {"5", 8}, {"abc", 8}, {"14", 14}};
  for (const auto& fall : faelle) {
    TearDown();
    SetUp();
    schreiben(einstellungsdatei(),
              std::string("[Files]\r\nfontsize=\"") + fall.wert +
                  "\"\r\noptionanhang=\"bibtex\"\r\noptionmenu=\"false\"\r\n"
                  "Manuskriptdatei=\"/home/a/Texte/Kapitel 1.rtf\"\r\nfeldinhaltfont=\"Courier\"\r\n"
                  "optionalphasortidee=\"true\"\r\ngliederungsdatei=\"buch.tree\"\r\n");
    schreiben("key.dat", "Zeit und Raum\r\nalpha\r\nBeta\r\n");
    TFenster& f = Starten();
    EXPECT_EQ(EditorSchriftgroesse, fall.groesse) << fall.wert;
    EXPECT_EQ(f.ui.Feldinhalt->font().pointSize(), fall.groesse);
    EXPECT_EQ(f.ui.Liste->font().pointSize(), fall.groesse);
    EXPECT_TRUE(Formular(f.ui.OptionenSeite).OptionBibTeX->isChecked());
    EXPECT_FALSE(OptionMenue);
    EXPECT_TRUE(f.menuBar()->isHidden());
    EXPECT_TRUE(OptionAlphaSort);
    EXPECT_EQ(S(f.ui.Feldinhalt->font().family()), "Courier");
    EXPECT_EQ(S(Formular(f.ui.StyleSeite).LabelOriginaldatei->text()), "Manuskript: Kapitel 1.rtf");
    EXPECT_EQ(AktGliederungsdatei, "buch.tree");
    EXPECT_EQ(Schlagwoerter, (std::vector<std::string>{"alpha", "Beta", "Zeit"}));
  }
}

TEST_F(StartTest, RefusedLockTouchesNoFile) {
  Datenbanken(3, 3);
  schreiben(einstellungsdatei(), "[Files]\r\nfontsize=\"14\"\r\n");
  OrdnerAnlegen(pfad("tmp"));
  OrdnerAnlegen(pfad("tmp/ideen"));
  schreiben("tmp/ideen/Notiz .2", "gerettet\r\n");
  // Another computer wrote the lock just now.
  schreiben("sessionid.lock", "999\r\n");
  const auto vorher = alleDateien();
  p.antworten = {Ergebnis::Ja};  // the button "Nein"
  Starten();
  EXPECT_TRUE(p.endeAngefordert());
  ASSERT_EQ(p.fragen.size(), 1u);
  EXPECT_EQ(p.fragen[0].text, std::string(kSperreFrage) + "\r\r");
  EXPECT_TRUE(Notizen.frei(51));  // nothing loaded
  EXPECT_EQ(alleDateien(), vorher);
}

TEST_F(StartTest, SecondInstanceAnsweredJaTouchesNoFile) {
  // The start runs on, but ends before the window is used.
  Datenbanken(3, 3);
  schreiben("sessionid.lock", "256060514304\r\n");
  const auto vorher2 = alleDateien();
  p.andereInstanz = true;
  p.antworten = {Ergebnis::Ja};
  Starten();
  EXPECT_TRUE(p.endeAngefordert());
  ASSERT_EQ(p.fragen.size(), 1u);
  EXPECT_EQ(p.fragen[0].text, "Es sieht so aus, als würde die Anwendung schon laufen. Abbrechen?\r\r");
  // The close handler does nothing after an aborted start.
  fenster->close();
  EXPECT_EQ(alleDateien(), vorher2);
}

TEST_F(StartTest, FailingStepReportsAndEndsWithoutSaving) {
  std::filesystem::create_directory(pfad("ideen.xml"));  // cannot be read as a file
  Starten();
  ASSERT_EQ(p.fehler.size(), 1u);
  EXPECT_TRUE(p.endeAngefordert());
  fenster->close();
  EXPECT_FALSE(DateiExistiert(pfad(einstellungsdatei())));
}

// What the start-up makes of a reader's finding: nothing for a file read as written; a newer
// version is told and the end asked for; a damage is told (after the version) and ends at once.
TEST_F(StartTest, FindingsAreToldVersionFirstThenDamageEnds) {
  const std::string version =
      "Diese Datenbank ist mit einer neueren Version von Zettora erstellt worden und enth\xC3\xA4lt "
      "Informationen, die mit dieser (\xC3\xA4lteren) Version verloren gehen w\xC3\xBCrden. "
      "Bitte aktualisieren Sie die Installation";
  const std::string ideen =
      "Die Datenbank ideen.xml ist besch\xC3\xA4"
      "digt.\n\rBitte verwenden Sie eine Sicherungskopie.";
  const std::string literatur =
      "Die Datenbank literatur.xml ist besch\xC3\xA4"
      "digt. \n\rBitte verwenden Sie eine Sicherungskopie.";
  struct Fall {
    Dateibefund befund;
    const char* beschaedigt;
    std::vector<std::string> meldungen;
    bool ende;
    std::optional<int> beendet;
  } faelle[] = {
      {{}, kIdeenBeschaedigt, {}, false, std::nullopt},
      {{.neuereVersion = true}, kLiteraturBeschaedigt, {version}, true, std::nullopt},
      {{.beschaedigt = true}, kIdeenBeschaedigt, {ideen}, false, 1},
      {{.beschaedigt = true}, kLiteraturBeschaedigt, {literatur}, false, 1},
      {{.neuereVersion = true, .beschaedigt = true}, kIdeenBeschaedigt, {version, ideen}, true, 1},
  };
  for (const Fall& f : faelle) {
    p.meldungen.clear();
    p.ende = false;
    std::optional<int> beendet;
    try {
      DateibefundMelden(f.befund, f.beschaedigt);
    } catch (const ProgrammBeendet& e) {
      beendet = e.code;
    }
    EXPECT_EQ(p.meldungen, f.meldungen) << f.beschaedigt;
    EXPECT_EQ(p.ende, f.ende) << f.beschaedigt;
    EXPECT_EQ(beendet, f.beendet) << f.beschaedigt;
  }
  EXPECT_EQ(kVersionMeldung, version);
}

// A damaged database is told, ends the start with code 1 and leaves every file as it was:
// a record that starts inside a record, or a file that holds fewer records than it says.
TEST_F(StartTest, DamagedDatabaseEndsTheStartAndTouchesNoFile) {
  struct Fall {
    const char* datei;
    std::string ersetzen, durch;
    const char* meldung;
  } faelle[] = {
      {"ideen.xml", "</karte>\r\n<karte>\r\n<nummer>2<", "<karte>\r\n<nummer>2<", kIdeenBeschaedigt},
      {"ideen.xml", "<datensatzzahl>3<", "<datensatzzahl>4<", kIdeenBeschaedigt},
      {"literatur.xml", "</Quelle>\r\n\r\n<Quelle>\r\n<Id>2<", "\r\n<Quelle>\r\n<Id>2<", kLiteraturBeschaedigt},
      {"literatur.xml", "<datensatzzahl>3<", "<datensatzzahl>9<", kLiteraturBeschaedigt},
  };
  for (const Fall& f : faelle) {
    Datenbanken(3, 3);
    std::string inhalt = lesen(f.datei);
    const std::size_t stelle = inhalt.find(f.ersetzen);
    ASSERT_NE(stelle, std::string::npos) << f.ersetzen;
    schreiben(f.datei, inhalt.replace(stelle, f.ersetzen.size(), f.durch));
    auto vorher = alleDateien();
    p.meldungen.clear();
    try {
      Starten();
      FAIL() << "the start went on: " << f.durch;
    } catch (const ProgrammBeendet& e) {
      EXPECT_EQ(e.code, 1);
    }
    ASSERT_FALSE(p.meldungen.empty());
    EXPECT_EQ(p.meldungen.back(), f.meldung);
    fenster.reset();
    // Only the write lock of this start was written, as before reading.
    auto nachher = alleDateien();
    nachher.erase("sessionid.lock");
    vorher.erase("sessionid.lock");
    EXPECT_EQ(nachher, vorher) << f.durch;
    ProgrammZuruecksetzen();
  }
}

TEST_F(StartTest, SaveAllWritesOnlyWhatChanged) {
  Datenbanken(3, 3);
  TFenster& f = Starten();
  int geschrieben = 0;
  std::vector<std::string> dateien;
  SchreibFehlerSimulieren = [&](const std::string& pfad) {
    ++geschrieben;
    dateien.push_back(pfad.substr(pfad.rfind('/') + 1));
    return false;
  };
  f.IconAllesSpeichernClick();
  EXPECT_EQ(geschrieben, 0);

  const std::string literaturVorher = lesen("literatur.xml");
  NotizTippen(f, 52, "Neuer Text\nzweite Zeile");
  // A second F5 delivered by an event pump inside the save does not save again.
  p.beimPumpen = [&] { f.IconAllesSpeichernClick(); };
  f.IconAllesSpeichernClick();
  p.beimPumpen = nullptr;
  EXPECT_EQ(dateien, (std::vector<std::string>{"Notiz .2", "sessionid.lock", "ideen.xml"}));
  EXPECT_NE(lesen("ideen.xml").find("<inhalt>Neuer Text\r\nzweite Zeile"), std::string::npos);
  EXPECT_TRUE(DateienImOrdner(pfad("tmp/ideen")).empty());
  EXPECT_EQ(lesen("literatur.xml"), literaturVorher);
  EXPECT_FALSE(DateiExistiert(pfad(einstellungsdatei())));
  EXPECT_FALSE(NotizenGeaendert);
  EXPECT_FALSE(EditorGeaendert);
}

TEST_F(StartTest, ClosingSavesInOrderAndWritesTheSettings) {
  Datenbanken(3, 3);
  TFenster& f = Starten();
  f.NachFormCreateTimer();
  f.show();
  NotizTippen(f, 51, "Geändert");
  p.titelVerlauf.clear();
  std::vector<std::string> dateien;
  SchreibFehlerSimulieren = [&](const std::string& pfad) {
    dateien.push_back(pfad.substr(pfad.rfind('/') + 1));
    return false;
  };
  EXPECT_TRUE(f.close());
  std::vector<std::string> schritte;
  for (const auto& titel : p.titelVerlauf)
    if (titel.starts_with("... ")) schritte.push_back(titel);
  // The sort shows its own caption and puts the routine's back.
  EXPECT_EQ(schritte, (std::vector<std::string>{"... sortiere Datenbank ...", "... sortiere Datenbank ...",
                                                "... Notizen speichern ...", "... Literatur speichern ...",
                                                "... Programmeinstellungen speichern ..."}));
  // Commit (journal), the notes file's lock check, notes file, lock release, settings file. The
  // shut-down's own check finds the lock already this computer's and the release once more finds
  // it released: neither writes the same bytes again.
  EXPECT_EQ(dateien, (std::vector<std::string>{"Notiz .1", "sessionid.lock", "ideen.xml", "sessionid.lock",
                                               einstellungsdatei()}));
  EXPECT_EQ(lesen("sessionid.lock"), "0\r\n");
  EXPECT_NE(lesen("ideen.xml").find("<inhalt>Geändert"), std::string::npos);
  const QSize s = TFenster::Bildschirm();
  auto prozent = [](int a, int b) { return std::to_string(GeometrieProzent(a, b)); };
  EXPECT_EQ(lesen(einstellungsdatei()),
            "[Files]\r\n"
            "optionanhang=\"rtf\"\r\n"
            "optiondarkmode=\"false\"\r\n"
            "optionlistedetails=\"true\"\r\n"
            "optionmarkdown=\"false\"\r\n"
            "optionalphasortidee=\"false\"\r\n"
            "langestmpzitat=\"false\"\r\n"
            "fontsize=\"12\"\r\n"
            "optionmenu=\"true\"\r\n"
            "prozenthoehe=\"" +
                prozent(f.height(), s.height()) +
                "\"\r\n"
                "prozentbreite=\"" +
                prozent(f.width(), s.width()) +
                "\"\r\n"
                "prozentoben=\"" +
                prozent(f.y(), s.height()) +
                "\"\r\n"
                "prozentlinks=\"" +
                prozent(f.x(), s.width()) + "\"\r\n");
}

// Ctrl with the wheel zooms the read-only editor (the window is inactive then) by its own font;
// the size the shut-down stores is the one chosen, and Ctrl with the wheel over the list, beyond
// the list's sizes too, brings the editor back to zoom 1.0.
TEST_F(StartTest, ZoomOfTheReadOnlyEditorIsNotStoredAsItsFontSize) {
  Datenbanken(3, 3);
  schreiben(einstellungsdatei(), "[Files]\r\nfontsize=\"14\"\r\n");
  TFenster& f = Starten();
  f.resize(1200, 800);
  f.show();
  QApplication::processEvents();
  auto rad = [](QWidget* w, int notches) {
    const QPointF mitte(w->width() / 2.0, w->height() / 2.0);
    for (int i = 0; i < std::abs(notches); ++i) {
      QWheelEvent e(mitte, w->mapToGlobal(mitte), QPoint(), QPoint(0, notches > 0 ? 120 : -120), Qt::NoButton,
                    Qt::ControlModifier, Qt::NoScrollPhase, false);
      QApplication::sendEvent(w, &e);
    }
  };
  f.AppDeactivate();
  ASSERT_TRUE(f.ui.Feldinhalt->isReadOnly());
  rad(f.ui.Feldinhalt->viewport(), 4);
  EXPECT_GT(f.ui.Feldinhalt->font().pointSizeF(), 14.0);  // zoomed
  f.ui.Liste->setFont([&] {
    QFont k = f.ui.Liste->font();
    k.setPointSize(8);
    return k;
  }());
  rad(f.ui.Liste->viewport(), -1);  // 7 is no list size, the zoom goes all the same
  EXPECT_EQ(f.ui.Liste->font().pointSize(), 8);
  EXPECT_EQ(f.ui.Feldinhalt->font().pointSizeF(), 14.0);
  rad(f.ui.Feldinhalt->viewport(), 4);
  EXPECT_TRUE(f.close());
  EXPECT_NE(lesen(einstellungsdatei()).find("fontsize=\"14\"\r\n"), std::string::npos) << lesen(einstellungsdatei());
}

TEST_F(StartTest, OnlyACommittedSourceStillRewritesTheLiteratureFile) {
  Datenbanken(3, 3);
  TFenster& f = Starten();
  Modus = Tabellenart::Literatur;
  AktLiteratur = 2;
  AktLiteraturId = "2";
  EditorInGebrauch = Editor::Memo;
  f.ui.AnmerkungenMemo->setPlainText("Anmerkung");
  f.DatensatzSichern();
  EXPECT_FALSE(LiteraturGeaendert);
  EXPECT_TRUE(f.close());
  EXPECT_NE(lesen("literatur.xml").find("<Anmerkung>Anmerkung</Anmerkung>"), std::string::npos);
  EXPECT_TRUE(DateienImOrdner(pfad("tmp/literatur")).empty());
}

TEST_F(StartTest, FailedWriteAtClosingKeepsTheWindowOpen) {
  Datenbanken(3, 3);
  TFenster& f = Starten();
  f.show();
  const std::string titel = p.titel;
  NotizTippen(f, 51, "Nicht verlieren");
  const std::string ideenVorher = lesen("ideen.xml");
  SchreibFehlerSimulieren = [](const std::string& pfad) { return pfad.ends_with("ideen.xml"); };
  p.antworten = {Ergebnis::Nein};  // not ending anyway
  EXPECT_FALSE(f.close());
  EXPECT_TRUE(f.isVisible());
  ASSERT_EQ(p.fehler.size(), 1u);
  EXPECT_EQ(p.fragen.back().text, std::string(kTrotzdemBeenden) + "\r\r");
  EXPECT_EQ(p.titel, titel);  // not "... Notizen speichern ..."
  EXPECT_EQ(lesen("ideen.xml"), ideenVorher);
  EXPECT_FALSE(DateiExistiert(pfad(einstellungsdatei())));
  EXPECT_EQ(DateienImOrdner(pfad("tmp/ideen")).size(), 1u);  // the journal stays
  // Once the disk has room again, closing saves.
  SchreibFehlerSimulieren = nullptr;
  EXPECT_TRUE(f.close());
  EXPECT_NE(lesen("ideen.xml").find("Nicht verlieren"), std::string::npos);
}

TEST_F(StartTest, EndOfLogonCommitsTypedTextAndSaves) {
  Datenbanken(3, 3);
  TFenster& f = Starten();
  NotizTippen(f, 53, "Beim Abmelden getippt");
  f.ApplicationSessionEnded();
  EXPECT_TRUE(p.endeAngefordert());
  EXPECT_NE(lesen("ideen.xml").find("Beim Abmelden getippt"), std::string::npos);
  EXPECT_EQ(lesen("sessionid.lock"), "0\r\n");
  EXPECT_TRUE(DateiExistiert(pfad(einstellungsdatei())));
}

TEST(Geometrie, PercentOfTheScreenRounded) {
  struct Fall {
    int pixel, schirm, prozent;
  } faelle[] = {{960, 1920, 50}, {1000, 1366, 73}, {0, 1080, 0}, {1079, 1080, 100}, {683, 1366, 50}, {5, 0, 0}};
  for (const auto& f : faelle) EXPECT_EQ(GeometrieProzent(f.pixel, f.schirm), f.prozent) << f.pixel;
}

}  // namespace
}  // namespace zt::test
