/*
 * Holds the current style table and the eight option cells in its fifth row, and reads and writes
 * style files. StilLaden clears the table, then fills cells in file order. StilSpeichern writes
 * them back in that same t, p, k order, so a saved file loads into the same cells.
 */
#include "citations/Stil.h"

#include <optional>

#include "store/Dateien.h"
#include "store/Meldungen.h"
#include "store/Pfade.h"
#include "store/Texte.h"
#include "store/Zuruecksetzen.h"

namespace zt {

StilTabelle Stil;

// Each accessor returns a reference into Stil[5][1], so callers can assign an option in place.
std::string& StilQuellenHinweisTyp() { return Stil[stil::Optionen][1][1]; }
std::string& StilAutorFormat() { return Stil[stil::Optionen][1][2]; }
std::string& StilTrenner() { return Stil[stil::Optionen][1][3]; }
std::string& StilLetzterTrenner() { return Stil[stil::Optionen][1][4]; }
std::string& StilUmkehren() { return Stil[stil::Optionen][1][5]; }
std::string& StilEtAl() { return Stil[stil::Optionen][1][6]; }
std::string& StilHgFormat() { return Stil[stil::Optionen][1][7]; }
std::string& StilAlleAutoren() { return Stil[stil::Optionen][1][8]; }

void StilZuruecksetzen() { Stil = StilTabelle{}; }

namespace {
const Zuruecksetzer kZuruecksetzen(&StilZuruecksetzen);
}  // namespace

bool StilLaden(const std::string& pfad) {
  std::optional<std::string> inhalt = DateiLesen(pfad);
  if (!inhalt) throw Fehler("Die Datei " + pfad + " konnte nicht gelesen werden.");
  // Clearing first keeps cells empty when the file has fewer than 200 lines.
  StilZuruecksetzen();
  int nr = 0;
  ZeilenDurchlaufen(*inhalt, [&nr](std::string_view zeile) {
    if (nr >= stil::Zeilen) return;
    // Line nr+1 maps to its cell. For example, nr 56 gives t = 56/40+1 = 2, p = 5%4+1 = 2 and k =
    // 6+1 = 7.
    int t = nr / 40 + 1, p = nr / 10 % 4 + 1, k = nr % 10 + 1;
    Stil[t][p][k] = std::string(zeile);
    ++nr;
  });
  return true;
}

void StilSpeichern(const std::string& pfad) {
  std::string text;
  for (int t = 1; t <= 5; ++t)
    for (int p = 1; p <= 4; ++p)
      for (int k = 1; k <= stil::Positionen; ++k) {
        // A line break inside a cell would shift every later line of the file.
        for (char c : Stil[t][p][k]) text += c == '\r' || c == '\n' ? ' ' : c;
        text += "\r\n";
      }
  DateiSchreiben(pfad, text);
}

std::string StilDateiPfad(const std::string& name) { return Programmpfad + "ztstyles" + Pfadtrenner(OS) + name; }

}  // namespace zt
