// The vault export of 100 000 notes and 50 000 sources beside a plain copy of the same files, and
// the import of a vault of 10 000 notes with 1 000 attachments.
#include <benchmark/benchmark.h>

#include <cstdlib>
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

constexpr int kNotizen = 100000, kQuellen = 50000;

void Einrichten(const test::TempOrdner& temp, int kapazitaet) {
  Datenpfad = temp.ordner + "/";
  Programmpfad = Datenpfad;
  JournalordnerAnlegen();
  RechnerId = RechnerIdErmitteln();
  TabellenEinrichten(kapazitaet);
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
  for (auto _ : s) VaultExportieren(Datenpfad + "obsidian");
  TabellenZuruecksetzen();
  JournalZuruecksetzen();
}

// cp of the vault the export wrote, as the measure beside it.
void BM_VaultKopie(benchmark::State& s) {
  test::TempOrdner temp;
  for (int i = 0; i < kNotizen + kQuellen; ++i)
    DateiSchreiben(temp.pfad("n" + std::to_string(i) + ".md"), std::string(420, 'x'));
  for (auto _ : s)
    benchmark::DoNotOptimize(std::system(
        ("rm -rf '" + temp.ordner + "-kopie' && cp -r '" + temp.ordner + "' '" + temp.ordner + "-kopie'").c_str()));
  std::system(("rm -rf '" + temp.ordner + "-kopie'").c_str());
}

void BM_VaultImport(benchmark::State& s) {
  test::PlattformRahmen rahmen;
  test::TempOrdner vault;
  for (int i = 0; i < 10000; ++i)
    DateiSchreiben(vault.pfad("Notiz " + std::to_string(i) + ".md"),
                   std::string(400, 'x') + "\n![[bild" + std::to_string(i % 1000) + ".jpg]]\n");
  for (int i = 0; i < 1000; ++i)
    DateiSchreiben(vault.pfad("bild" + std::to_string(i) + ".jpg"), std::string(20000, 'j'));
  for (auto _ : s) {
    s.PauseTiming();
    test::TempOrdner temp;
    Einrichten(temp, 1000);
    s.ResumeTiming();
    VaultImportieren(vault.ordner);
    s.PauseTiming();
    TabellenZuruecksetzen();
    JournalZuruecksetzen();
    s.ResumeTiming();
  }
}

}  // namespace

BENCHMARK(BM_VaultExport)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_VaultKopie)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_VaultImport)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_MAIN();
