// Sorting 100 000 notes by change stamp, as the shut-down does after a long session.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>

#include "store/Datensatz.h"
#include "store/Tabellen.h"

namespace {

using namespace zt;

// 100 000 notes with random stamps in 101 000 rows, one row in a hundred left free.
Tabelle NotizenFuellen() {
  TabellenEinrichten(101000);
  std::mt19937 zufall(7);
  auto zahl = [&](unsigned n) { return static_cast<unsigned>(zufall() % n); };
  int id = 0;
  for (int z = 1; z <= Kapazitaet && id < 100000; ++z) {
    if (zahl(100) == 0) continue;
    ++id;
    char stempel[13];
    unsigned jahr = zahl(30), monat = 1 + zahl(12), tag = 1 + zahl(28), stunde = zahl(24), minute = zahl(60);
    std::snprintf(stempel, sizeof stempel, "20%02u%02u%02u%02u%02u", jahr, monat, tag, stunde, minute);
    Notizen(z, notiz::nummer) = std::to_string(id);
    Notizen(z, notiz::titel) = "Notiz " + std::to_string(id);
    Notizen(z, notiz::inhalt) = std::string(200, 'x');
    Notizen(z, notiz::datum) = stempel;
    Notizen(z, notiz::erstellt) = stempel;
  }
  return Notizen;
}

void HunderttausendNotizenSortieren(benchmark::State& state) {
  const Tabelle vorlage = NotizenFuellen();
  for (auto _ : state) {
    state.PauseTiming();
    Notizen = vorlage;
    state.ResumeTiming();
    DatenbankSortieren(Tabellenart::Notizen, 1);
    benchmark::DoNotOptimize(Notizen.zeilen.data());
  }
  TabellenZuruecksetzen();
}
BENCHMARK(HunderttausendNotizenSortieren)->Unit(benchmark::kMillisecond);

// Only the upper part of the table changed: the sort starts at the lowest changed row.
void ObererTeilSortieren(benchmark::State& state) {
  const Tabelle vorlage = NotizenFuellen();
  for (auto _ : state) {
    state.PauseTiming();
    Notizen = vorlage;
    state.ResumeTiming();
    DatenbankSortieren(Tabellenart::Notizen, Kapazitaet - 1000);
    benchmark::DoNotOptimize(Notizen.zeilen.data());
  }
  TabellenZuruecksetzen();
}
BENCHMARK(ObererTeilSortieren)->Unit(benchmark::kMillisecond);

// A new note, the newest, in a free row near the start: every row after it moves by one.
void NeueNotizObenSortieren(benchmark::State& state) {
  Notizen = NotizenFuellen();
  DatenbankSortieren(Tabellenart::Notizen, 1);
  Tabelle vorlage = Notizen;
  int frei = 1;
  while (!vorlage.frei(frei)) ++frei;
  vorlage(frei, notiz::nummer) = "100001";
  vorlage(frei, notiz::titel) = "Neu";
  vorlage(frei, notiz::datum) = "209912312359";
  for (auto _ : state) {
    state.PauseTiming();
    Notizen = vorlage;
    state.ResumeTiming();
    DatenbankSortieren(Tabellenart::Notizen, frei);
    benchmark::DoNotOptimize(Notizen.zeilen.data());
  }
  TabellenZuruecksetzen();
}
BENCHMARK(NeueNotizObenSortieren)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
