// File links on a real program folder, offscreen: the dialog and the drop put the link into the
// shown note, and the note's search text finds it at once.
#include "app/Oeffnen.h"
#include "store/Texte.h"
#include "tests/app/StartHilfe.h"

namespace zt::test {
namespace {

class Dateiverweise : public Programmordner {
 protected:
  TFenster& Start() {
    Datenbanken(3, 3);
    TFenster& f = Starten();
    NotizOeffnen("Notiz 2");
    return f;
  }
  TempOrdner draussen;
};

TEST_F(Dateiverweise, TheDropLinksTheFirstFileIntoTheShownNote) {
  TFenster& f = Start();
  for (const char* name : {"a.pdf", "b.pdf", "c.pdf"}) DateiSchreiben(draussen.pfad(name), name);
  p.shift = true;
  f.ui.Registerkarten->setCurrentWidget(f.ui.OptionenSeite);
  f.verweise.FormDropFiles({draussen.pfad("a.pdf"), draussen.pfad("b.pdf"), draussen.pfad("c.pdf")});
  EXPECT_EQ(f.ui.Registerkarten->currentWidget(), f.ui.IdeenSeite);
  EXPECT_EQ(lesen("files/a.pdf"), "a.pdf");
  EXPECT_FALSE(DateiExistiert(draussen.pfad("a.pdf")));
  EXPECT_TRUE(DateiExistiert(draussen.pfad("b.pdf")));
  EXPECT_FALSE(DateiExistiert(pfad("files/b.pdf")));
  EXPECT_TRUE(Enthaelt(Notizen(AktNotiz, notiz::inhalt), "file://a.pdf "));
  EXPECT_TRUE(Enthaelt(Notizen(AktNotiz, notiz::Suchtext), "file://a.pdf"));
}

TEST_F(Dateiverweise, TheDialogCancelledChangesNothing) {
  TFenster& f = Start();
  const std::string vorher = Notizen(AktNotiz, notiz::inhalt);
  f.verweise.DateiverweisClick();
  EXPECT_TRUE(OrdnerExistiert(pfad("files")));
  EXPECT_EQ(Notizen(AktNotiz, notiz::inhalt), vorher);
  EXPECT_TRUE(p.fragen.empty());
  // The dialog opens in the folder "files", captioned as the command.
  EXPECT_EQ(p.dateiDialoge, std::vector<std::string>{"Dateiverweis|*.*|*.*|" + Datenpfad + "files/"});
  DateiSchreiben(draussen.pfad("d.pdf"), "d");
  p.dateien.push_back(draussen.pfad("d.pdf"));
  p.antworten.push_back(Ergebnis::Ja);
  f.verweise.DateiverweisClick();
  EXPECT_TRUE(Enthaelt(Notizen(AktNotiz, notiz::inhalt), "file://d.pdf "));
  EXPECT_EQ(EinstellungLesen("letztesverzeichnis", ""), draussen.ordner + "/");
}

}  // namespace
}  // namespace zt::test
