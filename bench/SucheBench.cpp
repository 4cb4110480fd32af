// The full-text search over 100 000 notes and 50 000 sources: a query of three words and one
// exclusion, side by side with a plain scan (memmem) of the same search texts for one word.
#include <benchmark/benchmark.h>

#include <cstring>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "Bestand.h"
#include "store/Ergebnistabelle.h"
#include "store/Suchtext.h"
#include "store/Tabellen.h"
#include "store/Volltextsuche.h"

namespace {

using namespace zt;
using namespace zt::bench;

// The query words: frequent enough that each occurs in some thousand texts.
std::string Wort(int n) { return DatenAufbauen().worte[static_cast<std::size_t>(n)]; }

int PlainScan(const std::string& wort) {
  int n = 0;
  std::string a, b;
  for (int z = 1; z <= Kapazitaet; ++z) {
    SuchtextLesen(Notizen, z, a);
    SuchtextLesen(Literatur, z, b);
    if (memmem(a.data(), a.size(), wort.data(), wort.size())) ++n;
    if (memmem(b.data(), b.size(), wort.data(), wort.size())) ++n;
  }
  return n;
}

void EinWortMemmem(benchmark::State& state) {
  DatenAufbauen();
  const std::string w = Wort(static_cast<int>(state.range(0)));
  state.SetLabel(w);
  int treffer = 0;
  for (auto _ : state) benchmark::DoNotOptimize(treffer = PlainScan(w));
  state.counters["Treffer"] = treffer;
}

void DreiWorteEinAusschluss(benchmark::State& state) {
  DatenAufbauen();
  const int n = static_cast<int>(state.range(0));
  const std::string anfrage = Wort(n) + " " + Wort(n + 1) + " " + Wort(n + 2) + " -" + Wort(n + 3);
  state.SetLabel(anfrage);
  int r = 0;
  for (auto _ : state) benchmark::DoNotOptimize(r = VolltextSuchen(anfrage, false, false));
  state.counters["Zeilen"] = r - 1;
}

// The list of recent records (show-all) on the same tables, sorted by time.
void NeuesteEintragenUndSortieren(benchmark::State& state) {
  DatenAufbauen();
  std::string stichtag;
  int r = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(r = NeuesteEintragen(stichtag, false));
    ListeSortieren("zeit");
  }
  state.counters["Zeilen"] = r;
}
BENCHMARK(NeuesteEintragenUndSortieren)->Unit(benchmark::kMillisecond);

// Queries from word 3, 40 and 400 on; the plain scan for the first word of each, and for the
// words after 400 (the search tests the longest word first).
BENCHMARK(EinWortMemmem)->Arg(3)->Arg(40)->Arg(400)->Arg(401)->Arg(402)->Unit(benchmark::kMillisecond);
BENCHMARK(DreiWorteEinAusschluss)->Arg(3)->Arg(40)->Arg(400)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
