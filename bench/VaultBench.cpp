// The vault export of 100 000 notes and 50 000 sources, and the import of a vault of 10 000 notes
// with 1 000 attachments, each beside cp of the same files (the counters cp_ms and x_cp: the time
// of `cp -r` of the vault the export wrote or the import read, and how many times that the run took).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

#include "exchange/Vault.h"
#include "store/Dateien.h"
#include "store/Einstellungen.h"
#include "store/Journal.h"
#include "store/Pfade.h"
#include "store/Tabellen.h"
#include "support/TempOrdner.h"
#include "support/TestPlattform.h"

namespace {

using namespace zt;

// The export fills rows 1 to kNotizen and 1 to kQuellen, and its tables get 1 000 rows more than
// the notes.
constexpr int kNotizen = 100000, kQuellen = 50000;

// Points the data and program paths at the temporary folder, then sets up the journal folder, the
// computer id and tables of the given row count; this must run before any table is filled or the
// export writes beneath Datenpfad.
void Einrichten(const test::TempOrdner& temp, int kapazitaet) {
  Datenpfad = temp.ordner + "/";
  Programmpfad = Datenpfad;
  JournalordnerAnlegen();
  RechnerId = RechnerIdErmitteln();
  TabellenEinrichten(kapazitaet);
}

// Milliseconds of cp -r of the folder (into a new folder beside it, removed afterwards).
double KopieMs(const std::string& ordner) {
  const std::string kopie = ordner + "-kopie";
  // A leftover copy is removed first, so that cp -r creates the copy folder instead of copying
  // into an existing one.
  std::system(("rm -rf '" + kopie + "'").c_str());
  const auto anfang = std::chrono::steady_clock::now();
  benchmark::DoNotOptimize(std::system(("cp -r '" + ordner + "' '" + kopie + "'").c_str()));
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - anfang).count();
  std::system(("rm -rf '" + kopie + "'").c_str());
  return ms;
}

void Vergleich(benchmark::State& s, double ms, const std::string& ordner) {
  // x_cp is the run's time over the copy's time: an export of 900 ms beside a cp of 300 ms gives
  // 3.
  const double cp = KopieMs(ordner);
  s.counters["cp_ms"] = cp;
  s.counters["x_cp"] = ms / cp;
}

double Ms(std::chrono::steady_clock::time_point anfang) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - anfang).count();
}

void BM_VaultExport(benchmark::State& s) {
  test::PlattformRahmen rahmen;
  test::TempOrdner temp;
  Einrichten(temp, kNotizen + 1000);
  for (int i = 1; i <= kNotizen; ++i) {
    const std::string n = std::to_string(i);
    Notizen(i, notiz::nummer) = n;
    Notizen(i, notiz::titel) = "Notiz " + n;
    Notizen(i, notiz::inhalt) = std::string(400, 'x') + " file://bild" + n + ".jpg danach";
  }
  for (int i = 1; i <= kQuellen; ++i) {
    const std::string n = std::to_string(i);
    Literatur(i, lit::Id) = n;
    Literatur(i, lit::Autor) = "Kestrand, Talvin A.";
    Literatur(i, lit::Erstautor) = "Kestrand";
    Literatur(i, lit::Jahr) = "2001";
    Literatur(i, lit::Titel) = "Titel " + n;
    Literatur(i, lit::Anmerkung) = std::string(300, 'y');
  }
  double ms = 0;
  // ms keeps only the last iteration's time, which with Iterations(1) is the single run.
  for (auto _ : s) {
    const auto anfang = std::chrono::steady_clock::now();
    VaultExportieren(Datenpfad + "obsidian");
    ms = Ms(anfang);
  }
  // The copy is timed on the vault folder the export just wrote.
  Vergleich(s, ms, Datenpfad + "obsidian");
  TabellenZuruecksetzen();
  JournalZuruecksetzen();
}

void BM_VaultImport(benchmark::State& s) {
  test::PlattformRahmen rahmen;
  test::TempOrdner vault;
  Sammelschreiber stapel;
  // 10 000 notes embed 1 000 images by i % 1000, so each image is linked from ten notes: note 1
  // and note 1001 both link bild1.jpg.
  for (int i = 0; i < 10000; ++i)
    stapel.schreiben(vault.pfad("Notiz " + std::to_string(i) + ".md"),
                     std::string(400, 'x') + "\n![[bild" + std::to_string(i % 1000) + ".jpg]]\n");
  for (int i = 0; i < 1000; ++i)
    stapel.schreiben(vault.pfad("bild" + std::to_string(i) + ".jpg"), std::string(20000, 'j'));
  stapel.abschliessen();
  double ms = 0;
  for (auto _ : s) {
    // A fresh data folder and tables are set up outside the timing, so each import starts empty.
    s.PauseTiming();
    auto temp = std::make_unique<test::TempOrdner>();
    Einrichten(*temp, 1000);
    s.ResumeTiming();
    const auto anfang = std::chrono::steady_clock::now();
    VaultImportieren(vault.ordner);
    ms = Ms(anfang);
    // The teardown is also left out of the timing; only VaultImportieren is measured.
    s.PauseTiming();
    TabellenZuruecksetzen();
    JournalZuruecksetzen();
    temp.reset();
    s.ResumeTiming();
  }
  Vergleich(s, ms, vault.ordner);
}

}  // namespace

BENCHMARK(BM_VaultExport)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_VaultImport)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_MAIN();
