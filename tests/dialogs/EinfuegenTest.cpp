// The source dialog's paste button: a record on the clipboard fills eleven fields.
#include <gtest/gtest.h>

#include <memory>

#include "app/Dialoge.h"
#include "app/TFenster.h"
#include "dialogs/TFormTiteldaten.h"
#include "platform/qt/QtPlattform.h"
#include "store/Journal.h"
#include "store/Pfade.h"
#include "store/Tabellen.h"
#include "store/Zuruecksetzen.h"
#include "support/TempOrdner.h"
#include "support/TestPlattform.h"

namespace zt {
namespace {

class Einfuegen : public ::testing::Test {
 protected:
  // The data and program paths point into the temporary folder, so nothing outside it is written.
  // The dialog is prepared for a new source, and three fields get values so the tests can see
  // which ones a paste overwrites.
  void SetUp() override {
    ProgrammZuruecksetzen();
    Datenpfad = Programmpfad = t_.ordner + "/";
    JournalordnerAnlegen();
    TabellenEinrichten(20);
    fenster_ = std::make_unique<TFenster>();
    dialog_ = std::make_unique<TFormTiteldaten>();
    DialogVerbinden(*fenster_, *dialog_);
    dialog_->NeueQuelleVorbereiten();
    ui().EingabeHerausgeber->setText("Holm, Ina");
    ui().EingabeISBN->setText("123");
    ui().EingabeDatum->setText("Mai");
  }
  // The dialog is destroyed before the window it is connected to, and the global pointers are
  // cleared so no later test reaches the destroyed objects.
  void TearDown() override {
    dialog_.reset();
    fenster_.reset();
    FormTiteldaten = nullptr;
    Fenster = nullptr;
    ProgrammZuruecksetzen();
  }
  Ui::TFormTiteldaten& ui() { return dialog_->ui; }
  static std::string Text(QLineEdit* e) { return S(e->text()); }

  test::TempOrdner t_;
  test::PlattformRahmen rahmen_;
  test::TestPlattform& p_ = rahmen_.p;
  std::unique_ptr<TFenster> fenster_;
  std::unique_ptr<TFormTiteldaten> dialog_;
};

TEST_F(Einfuegen, BibtexEntryFillsTheFieldsAndTheOthersStay) {
  // The test platform's clipboard holds a BibTeX record; clicking the button reads it.
  p_.ablage =
      "@article{k,\n  author={Talvin A. Kestrand and Miren D\xC3\xB6rsek},\n  title={\xC3\x9C"
      "ber M\xC3\xA4rkte},\n"
      "  journal={J Econ},\n  year={2001},\n  volume={12},\n  number={3},\n  pages={100-120},\n"
      "  publisher={M\xC3\xBCller},\n  address={M\xC3\xBCnchen}\n}\n";
  ui().ButtonScholar->click();
  // Authors joined by "and" become "family, given" entries joined by "; ".
  EXPECT_EQ(Text(ui().EingabeAutor), "Kestrand, Talvin A.; D\xC3\xB6rsek, Miren");
  EXPECT_EQ(Text(ui().EingabeTitel),
            "\xC3\x9C"
            "ber M\xC3\xA4rkte");
  EXPECT_EQ(Text(ui().EingabeZeitschrift), "J Econ");
  EXPECT_EQ(Text(ui().EingabeJahr), "2001");
  EXPECT_EQ(Text(ui().EingabeBand), "12");
  EXPECT_EQ(Text(ui().EingabeNummer), "3");
  EXPECT_EQ(Text(ui().EingabeSeiten), "100-120");
  EXPECT_EQ(Text(ui().EingabeVerlag), "M\xC3\xBCller");
  EXPECT_EQ(Text(ui().EingabeOrt), "M\xC3\xBCnchen");
  EXPECT_EQ(Text(ui().EingabeDatum), "");  // one of the eleven: emptied
  // Editor and ISBN are not among the eleven fields, so they keep their values.
  EXPECT_EQ(Text(ui().EingabeHerausgeber), "Holm, Ina");
  EXPECT_EQ(Text(ui().EingabeISBN), "123");
  EXPECT_EQ(Literatur2.zeilenzahl(), 1);
}

TEST_F(Einfuegen, ThePasteSetsTheTypeOfTheRecord) {
  struct Fall {
    const char* text;
    QRadioButton* vorher;
    QRadioButton* nachher;
  } faelle[] = {
      {"TY  - JOUR\r\nAU  - Kestrand, T.\r\nTI  - Artikel\r\nER  - \r\n", ui().RadioKapitel, ui().RadioArtikel},
      {"@incollection{k,\n  author = {Kestrand, T.},\n  booktitle = {Buch}\n}\n", ui().RadioArtikel, ui().RadioKapitel},
      {"%0 Book\r\n%A Kestrand, T.\r\n", ui().RadioSammelband, ui().RadioBuch},
      // A type the dialog does not know leaves the radio as it was.
      {"TY  - BOOK\r\nAU  - Kestrand, T.\r\nER  - \r\n", ui().RadioSammelband, ui().RadioSammelband},
      {"TY  - ELEC\r\nAU  - Kestrand, T.\r\nER  - \r\n", ui().RadioKapitel, ui().RadioKapitel},
  };
  // Each case checks a different radio first so that a change of type shows; the author field is
  // filled in every case.
  for (const Fall& f : faelle) {
    f.vorher->setChecked(true);
    p_.ablage = f.text;
    ui().ButtonScholar->click();
    EXPECT_TRUE(f.nachher->isChecked()) << f.text;
    EXPECT_EQ(Text(ui().EingabeAutor), "Kestrand, T.") << f.text;
  }
}

TEST_F(Einfuegen, UnknownTextLeavesTheFields) {
  ui().EingabeTitel->setText("Mein Titel");
  // Text that is not a record changes nothing, not even the date field that a record would empty.
  p_.ablage = "nur ein Satz";
  ui().ButtonScholar->click();
  EXPECT_EQ(Text(ui().EingabeTitel), "Mein Titel");
  EXPECT_EQ(Text(ui().EingabeDatum), "Mai");
}

}  // namespace
}  // namespace zt
