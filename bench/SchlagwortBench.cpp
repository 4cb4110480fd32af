// The keywords of 1 000 listed sources out of 2 000 keywords, and a replacement across 100 000
// notes and 50 000 sources, each beside a plain scan (memmem) of the same texts.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "Bestand.h"
#include "store/Ergebnistabelle.h"
#include "store/Schlagwoerter.h"
#include "store/SuchenErsetzen.h"
#include "store/Suchtext.h"
#include "store/Tabellen.h"

namespace {

using namespace zt;
using namespace zt::bench;

constexpr int kTreffer = 1000;

// 2 000 keywords: the 1 000 most frequent words and 1 000 that occur nowhere (the slow case of a
// search keyword by keyword), and 1 000 listed sources.
void TrefferUndSchlagwoerter() {
  const Daten& d = DatenAufbauen();
  Schlagwoerter.clear();
  for (int i = 0; i < 1000; ++i) {
    Schlagwoerter.push_back(d.worte[static_cast<std::size_t>(i)]);
    Schlagwoerter.push_back("fehlt" + std::to_string(i) + "wort");
  }
  ErgebnistabelleZuruecksetzen();
  for (int i = 0; i < kTreffer; ++i) {
    Ergebnistabelle(i, erg::Art) = "L";
    Ergebnistabelle(i, erg::Zeile) = std::to_string(1 + i * 50);
  }
}

void SchlagwoerterDerTrefferListe(benchmark::State& state) {
  TrefferUndSchlagwoerter();
  std::size_t n = 0;
  for (auto _ : state) benchmark::DoNotOptimize(n = SchlagwoerterDerTreffer("", kTreffer).size());
  state.counters["Schlagwoerter"] = static_cast<double>(n);
}

// The same question answered keyword by keyword with memmem, as a measure.
void SchlagwoerterEinzelnMemmem(benchmark::State& state) {
  TrefferUndSchlagwoerter();
  std::size_t n = 0;
  for (auto _ : state) {
    n = 0;
    for (const auto& w : Schlagwoerter) {
      for (int i = 0; i < kTreffer; ++i) {
        const std::string t = SuchtextVon(Literatur, 1 + i * 50);
        if (memmem(t.data(), t.size(), w.data(), w.size())) {
          ++n;
          break;
        }
      }
    }
    benchmark::DoNotOptimize(n);
  }
  state.counters["Schlagwoerter"] = static_cast<double>(n);
}

// One word replaced across all notes and sources ("alle"), and back again, so that every
// iteration changes the same rows.
void ErsetzenUeberAlles(benchmark::State& state) {
  const std::string wort = DatenAufbauen().worte[static_cast<std::size_t>(state.range(0))];
  const std::string ersatz = "ERSETZT";
  int zeilen = 0;
  for (auto _ : state) {
    zeilen = InNotizenErsetzen(wort, ersatz) + InQuellenErsetzen(wort, ersatz, "alle");
    InNotizenErsetzen(ersatz, wort);
    InQuellenErsetzen(ersatz, wort, "alle");
  }
  state.SetLabel(wort);
  state.counters["Zeilen"] = zeilen;
}

// The measure for it: memmem over the same cells, plus building the changed rows' search texts,
// twice (there and back).
void ErsetzenMemmemUndSuchtexte(benchmark::State& state) {
  const std::string wort = DatenAufbauen().worte[static_cast<std::size_t>(state.range(0))];
  int zeilen = 0;
  for (auto _ : state) {
    for (int runde = 0; runde < 2; ++runde) {
      zeilen = 0;
      for (int z = 1; z <= Kapazitaet; ++z) {
        bool n = false, q = false;
        for (int c : {int(notiz::titel), int(notiz::inhalt)}) {
          const std::string& t = Notizen.zelle(z, c);
          n = n || memmem(t.data(), t.size(), wort.data(), wort.size());
        }
        for (int c : ErsetzSpalten("alle")) {
          const std::string& t = Literatur.zelle(z, c);
          q = q || memmem(t.data(), t.size(), wort.data(), wort.size());
        }
        if (n) NotizSuchtext(z);
        if (q) LiteraturSuchtext(z);
        zeilen += n + q;
      }
    }
  }
  state.SetLabel(wort);
  state.counters["Zeilen"] = zeilen;
}

BENCHMARK(SchlagwoerterDerTrefferListe)->Unit(benchmark::kMillisecond);
BENCHMARK(SchlagwoerterEinzelnMemmem)->Unit(benchmark::kMillisecond);
BENCHMARK(ErsetzenUeberAlles)->Arg(40)->Arg(400)->Unit(benchmark::kMillisecond);
BENCHMARK(ErsetzenMemmemUndSuchtexte)->Arg(40)->Arg(400)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
