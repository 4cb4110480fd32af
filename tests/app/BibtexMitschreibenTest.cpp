// literatur.bib follows the database writes of the main window while the LaTeX/LyX option is set.
#include "exchange/Export.h"
#include "store/Dateien.h"
#include "tests/app/SeitenFormular.h"
#include "tests/app/StartHilfe.h"

namespace zt::test {
namespace {

using BibtexMitschreiben = Programmordner;

TEST_F(BibtexMitschreiben, SaveWritesTheBibFileAndAFailureDoesNotStopIt) {
  Datenbanken(2, 1);
  TFenster& f = Starten();
  ASSERT_FALSE(p.ende);
  Formular(f.ui.OptionenSeite).OptionRTF->setChecked(true);
  LiteraturGeaendert = true;
  f.IconAllesSpeichernClick();
  EXPECT_EQ(lesen("literatur.bib"), "<fehlt>");

  Formular(f.ui.OptionenSeite).OptionBibTeX->setChecked(true);
  LiteraturGeaendert = true;
  f.IconAllesSpeichernClick();
  EXPECT_NE(lesen("literatur.bib").find("title     = {Quelle 2},"), std::string::npos);

  // A literatur.bib that cannot be written: the database is saved all the same, the user is told.
  const std::string bib = lesen("literatur.bib");
  Literatur(1, lit::Titel) = "Neu";
  LiteraturGeaendert = true;
  SchreibFehlerSimulieren = [this](const std::string& pfad) { return pfad == this->pfad("literatur.bib"); };
  f.IconAllesSpeichernClick();
  SchreibFehlerSimulieren = nullptr;
  EXPECT_FALSE(LiteraturGeaendert);
  EXPECT_NE(lesen("literatur.xml").find("<Titel>Neu</Titel>"), std::string::npos);
  EXPECT_EQ(lesen("literatur.bib"), bib);
  EXPECT_EQ(p.meldungen.back(), kBibtexNichtGeschrieben);
}

}  // namespace
}  // namespace zt::test
