// The tool of the crash test (bench/absturz/laufen.sh): writes the note database of 100 000 notes
// again and again, each generation with other titles, as saves do; and checks a folder after a
// kill: the database is one complete generation, the one last reported or the next, and the
// start-up clean-up leaves no temporary file.
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "store/Dateien.h"
#include "store/Journal.h"
#include "store/NotizDatei.h"
#include "store/Pfade.h"
#include "store/Tabellen.h"
#include "store/Texte.h"
#include "support/TestPlattform.h"

namespace {

constexpr int kNotizen = 100000;
constexpr int kErsteZeile = 51;

void Fuellen(long generation) {
  zt::TabellenEinrichten(kNotizen + 1000);
  for (int i = 1; i <= kNotizen; ++i) {
    const int r = kErsteZeile - 1 + i;
    zt::Notizen(r, zt::notiz::nummer) = std::to_string(i);
    zt::Notizen(r, zt::notiz::titel) = "Lauf " + std::to_string(generation) + " Notiz " + std::to_string(i);
    zt::Notizen(r, zt::notiz::inhalt) = "Text der Notiz " + std::to_string(i) + "\r\nzweite Zeile";
    zt::Notizen(r, zt::notiz::datum) = "202612151030";
  }
}

std::string Inhalt(long generation) {
  Fuellen(generation);
  return zt::IdeenDateiInhalt();
}

long Generation(const std::string& inhalt) {
  const std::size_t p = inhalt.find("<titel>Lauf ");
  if (p == std::string::npos) return -1;
  return std::atol(inhalt.c_str() + p + 12);
}

int Schreiben(const std::string& ordner, long ab, long anzahl) {
  zt::IdeenDatei = ordner + "/ideen.xml";
  for (long g = ab; anzahl < 0 || g < ab + anzahl; ++g) {
    Fuellen(g);
    zt::NotizenSpeichern();
    zt::DateiSchreiben(ordner + "/fertig", std::to_string(g));
  }
  return 0;
}

int Pruefen(const std::string& ordner) {
  const std::string datei = ordner + "/ideen.xml";
  const auto inhalt = zt::DateiLesen(datei);
  const long fertig = std::atol(zt::DateiLesen(ordner + "/fertig").value_or("-1").c_str());
  if (!inhalt) {
    std::cout << "FEHLER: ideen.xml fehlt\n";
    return 1;
  }
  const long g = Generation(*inhalt);
  if (g != fertig && g != fertig + 1) {
    std::cout << "FEHLER: Generation " << g << ", gemeldet " << fertig << "\n";
    return 1;
  }
  if (*inhalt != Inhalt(g)) {
    std::cout << "FEHLER: Generation " << g << " unvollständig oder verändert (" << inhalt->size() << " Bytes)\n";
    return 1;
  }
  int temp = 0;
  for (auto& e : std::filesystem::directory_iterator(ordner))
    temp += zt::Enthaelt(e.path().filename().string(), ".tmp-");
  // What the next start does before it reads anything.
  zt::TempDateienEntfernen(datei);
  zt::TempDateienEntfernen(ordner + "/fertig");
  for (auto& e : std::filesystem::directory_iterator(ordner))
    if (zt::Enthaelt(e.path().filename().string(), ".tmp-")) {
      std::cout << "FEHLER: " << e.path() << " überlebt den Start\n";
      return 1;
    }
  std::cout << "gut: Generation " << g << (g == fertig ? " (alt)" : " (neu)") << ", " << temp
            << " Temporärdatei(en) entfernt\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  zt::test::TestPlattform plattform;
  zt::setzePlattform(&plattform);
  const std::string modus = argc > 1 ? argv[1] : "";
  if (modus == "schreiben" && argc >= 4)
    return Schreiben(argv[2], std::atol(argv[3]), argc > 4 ? std::atol(argv[4]) : -1);
  if (modus == "pruefen" && argc == 3) return Pruefen(argv[2]);
  std::cerr << "absturzprobe schreiben ORDNER AB [ANZAHL] | pruefen ORDNER\n";
  return 2;
}
