// Small tables for the tests of the main list and the search: records written straight into
// their rows, and a main window whose list can be read back.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/Liste.h"
#include "app/Suche.h"
#include "app/TFenster.h"
#include "platform/qt/QtPlattform.h"
#include "store/Ergebnistabelle.h"
#include "store/Suchtext.h"
#include "store/Tabellen.h"
#include "store/Volltextsuche.h"
#include "store/Zuruecksetzen.h"
#include "support/TestPlattform.h"

namespace zt::test {

inline void NotizSetzen(int z, const std::string& nummer, const std::string& titel, const std::string& text,
                        const std::string& stempel = "202601011200") {
  Notizen(z, notiz::nummer) = nummer;
  Notizen(z, notiz::titel) = titel;
  Notizen(z, notiz::inhalt) = text;
  Notizen(z, notiz::datum) = stempel;
  ++AnzahlNotizen;
}

inline void QuelleSetzen(int z, const std::string& id, const std::string& autor, const std::string& jahr,
                         const std::string& titel, const std::string& anmerkung = "",
                         const std::string& stempel = "202601011200") {
  Literatur(z, lit::Id) = id;
  Literatur(z, lit::Erstautor) = autor;
  Literatur(z, lit::Jahr) = jahr;
  Literatur(z, lit::Titel) = titel;
  Literatur(z, lit::Anmerkung) = anmerkung;
  Literatur(z, lit::Bearbeitung) = stempel;
  ++AnzahlLiteratur;
}

// Cell c of the result rows 0 to bis - 1.
inline std::vector<std::string> Spalte(int c, int bis) {
  std::vector<std::string> v;
  for (int i = 0; i < bis; ++i) v.push_back(Ergebnistabelle.zelle(i, c));
  return v;
}

// Fresh tables of the given capacity, a fresh result table and query state.
class ListenRahmen : public ::testing::Test {
 protected:
  void SetUp() override {
    ProgrammZuruecksetzen();
    TabellenEinrichten(kapazitaet_);
  }
  void TearDown() override {
    fenster_.reset();
    Fenster = nullptr;
    ProgrammZuruecksetzen();
  }

  // The main window with its search page connected.
  TFenster& F() {
    if (!fenster_) {
      fenster_ = std::make_unique<TFenster>();
    }
    return *fenster_;
  }

  // The texts of the list's column 3, row by row.
  std::vector<std::string> Listenzeilen() {
    std::vector<std::string> v;
    QTableWidget* l = F().ui.Liste;
    for (int i = 0; i < l->rowCount(); ++i) v.push_back(l->item(i, 3) ? S(l->item(i, 3)->text()) : std::string());
    return v;
  }

  PlattformRahmen rahmen_;
  int kapazitaet_ = 300;
  std::unique_ptr<TFenster> fenster_;
};

}  // namespace zt::test
