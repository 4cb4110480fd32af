// The exchange page: the selected export runs, and the vault import ends in a saved database.
#include "exchange/Vault.h"
#include "store/Dateien.h"
#include "tests/app/StartHilfe.h"

namespace zt::test {
namespace {

using Datenaustausch = Programmordner;

bool Gezeigt(const TestPlattform& p, const std::string& text) {
  for (const std::string& t : p.titelVerlauf)
    if (t.find(text) != std::string::npos) return true;
  return false;
}

TEST_F(Datenaustausch, StartRunsTheSelectedExportOnly) {
  Datenbanken(1, 2);
  TFenster& f = Starten();
  ASSERT_FALSE(p.ende);
  ASSERT_TRUE(f.ui.OptionRISExport->isChecked());
  f.ui.Panel25->click();
  EXPECT_NE(lesen("literatur.ris"), "<fehlt>");
  EXPECT_FALSE(OrdnerExistiert(pfad("obsidian")));
  EXPECT_EQ(lesen("literatur.bib"), "<fehlt>");
  EXPECT_TRUE(Gezeigt(p, "Datenbank exportiert"));

  p.titelVerlauf.clear();
  f.ui.OptionObsidianExport->click();
  EXPECT_FALSE(f.ui.OptionRISExport->isChecked());
  f.ui.Panel25->click();
  const int zeile = NotizIndexZuTitel("Notiz 2");
  ASSERT_GT(zeile, 0);
  EXPECT_EQ(lesen("obsidian/Notiz 2.md"), Notizen(zeile, notiz::inhalt) + "\r\n");
  EXPECT_NE(lesen("obsidian/Autor (2001) Quelle.md"), "<fehlt>");
  EXPECT_TRUE(Gezeigt(p, "Datenbank exportiert"));
}

TEST_F(Datenaustausch, ImportSavesTheNotesAndEndsTheProgram) {
  Datenbanken(1, 2);
  TFenster& f = Starten();
  ASSERT_FALSE(p.ende);
  TempOrdner vault;
  DateiSchreiben(vault.pfad("Importiert.md"), "aus dem Vault ![[bild.jpg]]\n");
  DateiSchreiben(vault.pfad("bild.jpg"), "JPG");
  p.ordner = {vault.ordner};
  f.ui.Panel24->click();
  EXPECT_TRUE(p.ende);
  EXPECT_EQ(lesen("files/bild.jpg"), "JPG");
  const std::string ideen = lesen("ideen.xml");
  EXPECT_NE(ideen.find("Importiert"), std::string::npos);
  EXPECT_NE(ideen.find("file://bild.jpg"), std::string::npos);
  EXPECT_EQ(p.meldungen.back(), "Fertig. Bitte neu starten...");
}

TEST_F(Datenaustausch, CancelledFolderDialogChangesNothing) {
  Datenbanken(1, 2);
  TFenster& f = Starten();
  const std::string ideen = lesen("ideen.xml");
  p.ordner = {""};
  f.ui.Panel24->click();
  EXPECT_FALSE(p.ende);
  EXPECT_EQ(lesen("ideen.xml"), ideen);
  EXPECT_FALSE(NotizenGeaendert);
}

}  // namespace
}  // namespace zt::test
