// A main window with small tables, a data folder for the journals and list rows that point at
// records, for the tests of opening, the refresh and the editor commands.
#pragma once

#include <QApplication>

#include "app/Auffrischen.h"
#include "app/Darstellung.h"
#include "app/Editorbefehle.h"
#include "app/ListenHilfe.h"
#include "app/Oeffnen.h"
#include "store/Datum.h"
#include "store/Einstellungen.h"
#include "store/Journal.h"
#include "store/Pfade.h"
#include "store/Rueckverweise.h"
#include "store/Texte.h"
#include "store/Zuruecksetzen.h"
#include "support/TempOrdner.h"

namespace zt::test {

class EditorRahmen : public ListenRahmen {
 protected:
  void SetUp() override {
    ProgrammZuruecksetzen();
    ListenRahmen::SetUp();
    OS = Betriebssystem();
    Datenpfad = Programmpfad = t_.ordner + "/";
    JournalordnerAnlegen();
    JournalordnerSetzen();
  }
  void TearDown() override {
    ListenRahmen::TearDown();
    ProgrammZuruecksetzen();
  }

  // The window shown offscreen at a given size, so that its editors have their widths.
  TFenster& Gezeigt(int breite = 1400, int hoehe = 900) {
    TFenster& f = F();
    f.resize(breite, hoehe);
    f.show();
    QApplication::processEvents();
    return f;
  }

  // List row i points at a note or a source (kind, number or Id, table row, display text).
  void Listenzeile(int i, const std::string& art, const std::string& nummer, int zeile, const std::string& anzeige) {
    ErgebniszeileBereitstellen(i);
    Ergebnistabelle(i, erg::Art) = art;
    Ergebnistabelle(i, erg::Nummer) = nummer;
    Ergebnistabelle(i, erg::Zeile) = std::to_string(zeile);
    Ergebnistabelle(i, erg::Anzeige) = anzeige;
  }
  void ZeileWaehlen(int i, int zeilen) {
    ListenzeilenZeigen(F(), zeilen);
    F().ui.Liste->setCurrentCell(i, 3);
  }

  TestPlattform& p_() { return rahmen_.p; }
  std::string Memo() { return S(F().ui.AnmerkungenMemo->toPlainText()); }
  std::string Rich() { return S(F().ui.Feldinhalt->toPlainText()); }
  std::string Text(QLabel* l) { return S(l->text()); }
  std::string Text(QLineEdit* l) { return S(l->text()); }

  TempOrdner t_;
};

}  // namespace zt::test
