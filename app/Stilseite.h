// The citation style page: the grid of the current style's fields by publication type, the
// style options, opening, saving and starting styles, and the test print. The grid is a
// QTableWidget whose headers stand for the fixed row and column: grid row r is position r + 1,
// grid column c is part c + 1 of Stil. Below its head the page scrolls, so that every row of the
// grid and every option can be reached at the window's smallest size.
#pragma once

#include <QWidget>
#include <string>

#include "ui_Stilseite.h"

class QMenu;
class QShowEvent;

namespace zt {

struct Farbschema;

// The grid has been written into Stil since the style was last loaded.
extern bool StilGeaendert;
// The state of the long citation mark's check box, kept across runs.
extern bool LangesTMPZitat;

// Back to the state before start-up (for tests).
void StilseiteZuruecksetzen();

class Stilseite : public QWidget {
  Q_OBJECT
  // The tests reach the page's controls through it (tests/app/SeitenFormular.h).
  friend struct SeitenFormular;

 public:
  // Builds the page from its form and binds its controls and the grid's two popup menus.
  explicit Stilseite(QWidget* eltern = nullptr);
  // The grid's popup menus: the type face of column 1 and the field names of column 3.
  QMenu* MenuFormat = nullptr;
  QMenu* MenuFelder = nullptr;

  // The publication type shown in the grid, after the checked type radio: "Buch", "Artikel",
  // "Kapitel" or "Webseite"; empty when none is checked.
  std::string StilseiteTypwort() const;

  // The manuscript panel names the file of manuscript `pfad`.
  void ManuskriptZeigen(const std::string& pfad);
  // The check box of the long citation mark.
  bool LangesTMPZitatGewaehlt() const;
  void LangesTMPZitatSetzen(bool an);
  // The progress bar of a manuscript run: shown at `wert`, and gone when the run ends.
  void FortschrittZeigen(int wert);
  void FortschrittVerbergen();
  // Paints the page, its grid and its panels in scheme `s`.
  void SchemaAnwenden(const Farbschema& s);

 signals:
  // The close picture of the page's head was clicked.
  void zurueck();
  // The buttons of the manuscript panel, whose handlers are the window's: choose the manuscript
  // (Panel28), open it (Panel29), compile it (Panel30).
  void manuskriptWaehlen();
  void manuskriptOeffnen();
  void manuskriptKompilieren();

 public slots:
  void StyleSeiteShow();
  void StyleSeiteExit();
  void SeiteBuchShow();
  void SeiteArtikelShow();
  void SeiteKapitelShow();
  void SeiteWebseiteShow();
  void TabelleClick(int zeile, int spalte);
  void TabelleKeyUp();
  void FeldAutorClick();
  void FeldTitel1Click();
  void FeldUntertitelClick();
  void FeldJahrClick();
  void FeldDatumClick();
  void FeldZeitschriftClick();
  void FeldBandClick();
  void FeldNummer1Click();
  void FeldSeitenClick();
  void FeldHerausgeberClick();
  void FeldSammelbandClick();
  void FeldVerlagClick();
  void FeldOrtClick();
  void FeldAuflageClick();
  void FeldLeerClick();
  void EditorLeerzeileClick();
  void FormatNormalClick();
  void FormatFettClick();
  void FormatKursivClick();
  void FormatUnterstrichenClick();
  void NamensFormatChange();
  void HerausgeberformatChange();
  void QuellenHinweisTypChange();
  void OptionLangesTMPZitatChange();
  void Image18Click();
  void ButtonspeichernClick();
  void ButtonFelderleerenClick();
  void RichtLinieInternSpeichernClick();
  void ButtonAusgabeClick();

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  Ui::Stilseite ui;
  // Sets a cell of the grid's current row and writes the grid into Stil.
  void AktuelleZelleSetzen(int teil, const std::string& text);
  // The grid is as high as its ten rows and its header, so none is hidden inside it.
  void TabellenhoeheSetzen();
};

}  // namespace zt
