// A program folder in a temp folder, laid out as the build lays it out, with the scripted
// platform; every module starts from its state before start-up.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>

#include "app/TFenster.h"
#include "citations/Literaturangabe.h"
#include "citations/Stil.h"
#include "store/Dateien.h"
#include "store/Datensatz.h"
#include "store/Datum.h"
#include "store/Einstellungen.h"
#include "store/Ergebnistabelle.h"
#include "store/Journal.h"
#include "store/LiteraturDatei.h"
#include "store/NotizDatei.h"
#include "store/Pfade.h"
#include "store/Suchtext.h"
#include "store/Tabellen.h"
#include "store/Volltextsuche.h"
#include "store/Zuruecksetzen.h"
#include "support/TempOrdner.h"
#include "support/TestPlattform.h"

namespace zt::test {

// The shown note, with a text typed into the plain editor.
inline void NotizTippen(TFenster& f, int zeile, const QString& text) {
  Modus = Tabellenart::Notizen;
  AktNotiz = zeile;
  AktNotizId = Notizen(zeile, notiz::nummer);
  EditorInGebrauch = Editor::Memo;
  f.ui.AnmerkungenMemo->setPlainText(text);
  EditorGeaendert = true;
  GeaendertSetzen("i");
}

class Programmordner : public ::testing::Test {
 protected:
  void SetUp() override {
    ProgrammZuruecksetzen();
    std::filesystem::copy(ZT_QUELLORDNER "/programmordner", t.ordner,
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    p.exe = t.ordner + "/zettora";
  }
  void TearDown() override {
    fenster.reset();
    Fenster = nullptr;
    ProgrammZuruecksetzen();
  }

  // Creates the main window and runs the start-up, as the program does.
  TFenster& Starten() {
    fenster = std::make_unique<TFenster>();
    fenster->FormCreate(t.ordner + "/");
    return *fenster;
  }
  // A new run of the program on the same folder: the window and every module's state go, the
  // scripted answers and what the last run said are cleared.
  TFenster& NeuStarten() {
    fenster.reset();
    Fenster = nullptr;
    ProgrammZuruecksetzen();
    p.ende = false;
    p.endecode = 0;
    p.meldungen.clear();
    p.fehler.clear();
    p.fragen.clear();
    p.beimPumpen = nullptr;
    return Starten();
  }

  std::string pfad(const std::string& name) const { return t.pfad(name); }
  std::string lesen(const std::string& name) const { return DateiLesen(pfad(name)).value_or("<fehlt>"); }
  void schreiben(const std::string& name, const std::string& inhalt) const { DateiSchreiben(pfad(name), inhalt); }
  std::string einstellungsdatei() const { return "zt_" + std::to_string(p.laufwerk) + ".ini"; }

  // Every file below the folder with its content.
  std::map<std::string, std::string> alleDateien() const {
    std::map<std::string, std::string> m;
    for (auto& e : std::filesystem::recursive_directory_iterator(t.ordner))
      if (e.is_regular_file())
        m[std::filesystem::relative(e.path(), t.ordner).string()] = *DateiLesen(e.path().string());
    return m;
  }

  // Builds both database files from rows filled by `fuellen`, through the program's own writers.
  void Datenbanken(int quellen, int notizen) {
    TabellenEinrichten(std::max(quellen, notizen) + 1000);
    for (int i = 1; i <= quellen; ++i) {
      Literatur(i, lit::Id) = std::to_string(i);
      Literatur(i, lit::Titel) = "Quelle " + std::to_string(i);
      Literatur(i, lit::Autor) = "Autor, A.";
      Literatur(i, lit::Erstautor) = "Autor";
      Literatur(i, lit::Jahr) = "2001";
      Literatur(i, lit::Typ) = "Buch";
      Literatur(i, lit::Bearbeitung) = "2024010100" + std::string(i % 10 < 5 ? "00" : "30");
    }
    for (int i = 1; i <= notizen; ++i) {
      Notizen(i, notiz::nummer) = std::to_string(i);
      Notizen(i, notiz::titel) = "Notiz " + std::to_string(i);
      Notizen(i, notiz::inhalt) = "Text der Notiz " + std::to_string(i);
      Notizen(i, notiz::datum) = "202401010000";
    }
    schreiben("literatur.xml", LiteraturDateiInhalt());
    schreiben("ideen.xml", IdeenDateiInhalt());
    TabellenZuruecksetzen();
  }

  TempOrdner t;
  PlattformRahmen rahmen;
  TestPlattform& p = rahmen.p;
  std::unique_ptr<TFenster> fenster;
};

}  // namespace zt::test
