/*
 * Tests how the window's link handler follows note, source, file and web links, and how the
 * backlink trees and a shift-click in the result list create or follow links. Each test starts
 * from Gestartet, whose fixed state is note 1 shown, source 4 carrying the Id 77 and note 3 a new
 * title. After that, the test checks the records shown or the messages and opened paths recorded
 * in p.
 */
#include <QTreeWidget>
#include <filesystem>

#include "app/Oeffnen.h"
#include "app/StartHilfe.h"
#include "platform/qt/QtPlattform.h"
#include "store/Rueckverweise.h"
#include "store/Texte.h"

namespace zt {
namespace {

class Verweise : public test::Programmordner {
 protected:
  TFenster& Gestartet() {
    Datenbanken(5, 3);
    TFenster& f = Starten();
    // Source 4 carries the Id 77 and note 3 a new title.
    Literatur(LiteraturIndexZuId("4"), lit::Id) = "77";
    Notizen(NotizIndexZuId("3"), notiz::titel) = "Ganz neuer Titel";
    // Note 1 is opened before the clears, so messages and opened paths from startup and from this
    // opening are not counted by any test.
    NotizZeileOeffnen(NotizIndexZuId("1"));
    p.meldungen.clear();
    p.geoeffnet.clear();
    return f;
  }
  // canonical resolves links and relative parts, so the expected path matches an opened file
  // reached through the files folder; it throws if the path does not exist.
  std::string echt(const std::string& name) const { return std::filesystem::canonical(pfad(name)).string(); }
};

TEST_F(Verweise, NoteAndSourceLinksOpenTheirRecord) {
  TFenster& f = Gestartet();
  // The title part after the underscore differs from note 3's new title, yet note 3 opens: the
  // number before it decides.
  f.verweise.VerweisFolgen("note://3_Alter_Titel");
  EXPECT_EQ(Modus, Tabellenart::Notizen);
  EXPECT_EQ(AktNotizId, "3");
  EXPECT_EQ(AktNotiz, NotizIndexZuId("3"));

  const struct {
    const char *link, *id;
  } faelle[] = {{"ref://2_Autor_(2001)_Quelle_2", "2"},
                {"ref://5 Autor (2001) Quelle 5", "5"},
                {"ref://77#12", "77"},
                {"ref://5-3_x", "5"},
                {"[=2#4-Autor (2001)=]", "2"},
                {"\tref://77_x ", "77"}};
  // Note 1 is reopened each time, so every case must switch from the notes view to the sources.
  // The id may end at "_", a blank, "#" or "-", and it may sit in a bracketed mark or between tab
  // and blank. "77" finds source 4 through its Id field, not its row.
  for (const auto& fall : faelle) {
    NotizZeileOeffnen(NotizIndexZuId("1"));
    f.verweise.VerweisFolgen(fall.link);
    EXPECT_EQ(Modus, Tabellenart::Literatur) << fall.link;
    EXPECT_EQ(AktLiteraturId, fall.id) << fall.link;
    EXPECT_EQ(AktLiteratur, LiteraturIndexZuId(fall.id)) << fall.link;
  }
  EXPECT_TRUE(p.meldungen.empty());
  EXPECT_TRUE(f.Timer.isActive());
}

TEST_F(Verweise, MissingTargetsAreReportedAndNothingShownChanges) {
  TFenster& f = Gestartet();
  const int zeile = AktNotiz;
  for (const char* link : {"note://999_Weg", "ref://999_Weg", "[=999-Weg (2000)=]", "ref://_Weg", "[=Weg=]",
                           "file://fehlt.pdf", "file://../literatur.xml"})
    f.verweise.VerweisFolgen(link);
  EXPECT_EQ(p.meldungen, (std::vector<std::string>{
                             "Die Notiz existiert nicht (mehr)", "Die Literaturquelle existiert nicht (mehr)",
                             "Die Literaturquelle existiert nicht (mehr)", "Die Literaturquelle existiert nicht (mehr)",
                             "Die Literaturquelle existiert nicht (mehr)", "Die Datei existiert nicht (mehr)",
                             "Die Datei existiert nicht (mehr)"}));
  // None of the failures changes the mode, the shown row or the shown id.
  EXPECT_EQ(Modus, Tabellenart::Notizen);
  EXPECT_EQ(AktNotiz, zeile);
  EXPECT_EQ(AktNotizId, "1");
  EXPECT_TRUE(p.geoeffnet.empty());
}

TEST_F(Verweise, FileAndWebLinks) {
  TFenster& f = Gestartet();
  std::filesystem::create_directories(pfad("files/sub"));
  schreiben("files/sub/paper.pdf", "%PDF");
  std::filesystem::create_symlink(pfad("literatur.xml"), pfad("files/raus.xml"));
  // File links are taken relative to the files folder. The symlink that leads back out of it gives
  // the only message. A scheme other than exactly "http(s)://", or plain text, is dropped without
  // a message.
  f.verweise.VerweisFolgen("file://sub/paper.pdf");
  f.verweise.VerweisFolgen("file://raus.xml");
  f.verweise.VerweisFolgen("https://example.org/a?b=1");
  f.verweise.VerweisFolgen("httpx://example.org");
  f.verweise.VerweisFolgen("http;//example.org");
  f.verweise.VerweisFolgen("irgendwas");
  EXPECT_EQ(p.geoeffnet, (std::vector<std::string>{echt("files/sub/paper.pdf"), "https://example.org/a?b=1"}));
  EXPECT_EQ(p.meldungen, std::vector<std::string>{"Die Datei existiert nicht (mehr)"});
}

TEST_F(Verweise, BacklinkTreesFollowTheEntryTheNodeShows) {
  TFenster& f = Gestartet();
  // The entries as the refresh lays them out over the trees; opening a record computes new ones.
  auto eintragen = [] {
    RueckverweiseLeeren();
    const char* ziele[] = {"note://2 Notiz 2", "ref://2 Autor (2001) Quelle 2", "ref://5 Autor (2001) Quelle 5",
                           "note://3 Ganz neuer Titel"};
    for (int i = 0; i < 4; ++i) {
      Rueckverweistabelle[i + 1].ziel = ziele[i];
      Rueckverweistabelle[i + 1].label = OhneErstesWort(ziele[i]);
    }
  };
  eintragen();
  auto knoten = [](QTreeWidget* baum, const std::string& text) {
    auto* k = new QTreeWidgetItem(QStringList{Q(text)});
    baum->addTopLevelItem(k);
    return k;
  };
  // The four nodes across the three trees line up with table entries 1 to 4, in the same order as
  // the entries. So the third tree's only node follows entry 4 (note 3), and the second tree's
  // node follows entry 3 (source 5).
  knoten(f.ui.BaumVerweise, "Notiz 2");
  knoten(f.ui.BaumVerweise, "Autor (2001) Quelle 2");
  knoten(f.ui.BaumVerweise2, "Autor (2001) Quelle 5");
  QTreeWidgetItem* dritter = knoten(f.ui.BaumVerweise3, "Ganz neuer Titel");
  f.ui.BaumVerweise3->setCurrentItem(dritter);
  f.verweise.BaumVerweise3Click();
  EXPECT_EQ(Modus, Tabellenart::Notizen);
  EXPECT_EQ(AktNotizId, "3");
  // Opening note 3 computed a new table, so the entries are laid out again before the second
  // click.
  eintragen();
  f.ui.BaumVerweise2->setCurrentItem(f.ui.BaumVerweise2->topLevelItem(0));
  f.verweise.BaumVerweise2Click();
  EXPECT_EQ(Modus, Tabellenart::Literatur);
  EXPECT_EQ(AktLiteraturId, "5");
}

TEST_F(Verweise, ShiftClickLinksTheShownRecordAndItsEditorShowsTheLink) {
  TFenster& f = Gestartet();
  const int quelle = LiteraturIndexZuId("2");
  // Result row 0 is made to point at source 2, so the shift-click below links note 1 with that
  // source.
  Ergebnistabelle(0, erg::Art) = "L";
  Ergebnistabelle(0, erg::Nummer) = "2";
  Ergebnistabelle(0, erg::Zeile) = std::to_string(quelle);
  p.shift = true;
  f.ui.Liste->setCurrentCell(0, 3);
  f.liste.ListeClick(true);
  // The link goes both ways. The note gets the source link after "\n\r", and the source's remark
  // gets the note link, ending in a blank.
  EXPECT_TRUE(EndetMit(Notizen(AktNotiz, notiz::inhalt), "\n\rref://2_Autor_(2001)_Quelle_2"));
  EXPECT_TRUE(EndetMit(Literatur(quelle, lit::Anmerkung), "\n\rnote://1_Notiz_1 "));
  EXPECT_TRUE(Enthaelt(S(f.editor.EditorWidget() == f.ui.AnmerkungenMemo ? f.ui.AnmerkungenMemo->toPlainText()
                                                                         : f.ui.Feldinhalt->toPlainText()),
                       "ref://2_Autor_(2001)_Quelle_2"));
  // The editor was reloaded from the record rather than typed into, so it is not marked as
  // changed.
  EXPECT_FALSE(EditorGeaendert);
  // The committed editor text does not take the link out again.
  f.DatensatzSichern();
  EXPECT_TRUE(Enthaelt(Notizen(AktNotiz, notiz::inhalt), "ref://2_Autor_(2001)_Quelle_2"));
}

}  // namespace
}  // namespace zt
