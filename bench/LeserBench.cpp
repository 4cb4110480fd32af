// The two database readers one at a time: counting, reading the cards, reading the sources into
// their store (on every core as the start-up does, and on one thread) and putting the store into
// the rows, on the files that
// "StartBench --daten <notes> <folder>" writes. Run as "LeserBench <folder>"; without a folder it
// has StartBench write those of 100 000 notes into a temporary one.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "store/Dateien.h"
#include "store/LiteraturDatei.h"
#include "store/NotizDatei.h"
#include "store/Tabellen.h"
#include "store/Zuruecksetzen.h"
#include "support/TempOrdner.h"
#include "support/TestPlattform.h"

namespace {

using namespace zt;

std::string Ideen, Literaturtext;
int Platz = 0;

// Fresh tables as start-up sets them up for both files, outside the measured time.
void Einrichten(benchmark::State& state) {
  state.PauseTiming();
  ProgrammZuruecksetzen();
  TabellenEinrichten(Platz);
  state.ResumeTiming();
}

void Zaehlen(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(NotizkartenZaehlen(Ideen));
    benchmark::DoNotOptimize(QuellenZaehlen(Literaturtext));
  }
}

void KartenLesen(benchmark::State& state) {
  for (auto _ : state) {
    Einrichten(state);
    benchmark::DoNotOptimize(NotizkartenLesen(Ideen));
  }
}

void QuellenVormerkenBench(benchmark::State& state) {
  for (auto _ : state) {
    Einrichten(state);
    Quellenvorrat vorrat;
    benchmark::DoNotOptimize(QuellenVormerken(Literaturtext, vorrat, static_cast<unsigned>(state.range(0))));
    state.PauseTiming();
    vorrat = {};
    state.ResumeTiming();
  }
}

void QuellenEintragenBench(benchmark::State& state) {
  Quellenvorrat vorrat;
  const Dateibefund befund = QuellenVormerken(Literaturtext, vorrat);
  for (auto _ : state) {
    Einrichten(state);
    state.PauseTiming();
    Quellenvorrat eintragen = vorrat;
    state.ResumeTiming();
    benchmark::DoNotOptimize(QuellenEintragen(befund, eintragen));
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (argc > 2) {
    std::fprintf(stderr, "LeserBench [Ordner mit ideen.xml und literatur.xml]\n");
    return 1;
  }
  std::optional<test::TempOrdner> temp;
  if (argc == 1) {
    temp.emplace();
    const std::string startbench =
        (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "StartBench").string();
    if (std::system(("'" + startbench + "' --daten 100000 '" + temp->ordner + "'").c_str()) != 0) return 1;
  }
  test::PlattformRahmen rahmen;
  const std::string ordner = (temp ? temp->ordner : std::string(argv[1])) + "/";
  // The heap as start-up prepares it for files of this size.
  TabellenspeicherVorbereiten(std::filesystem::file_size(ordner + "ideen.xml") +
                              std::filesystem::file_size(ordner + "literatur.xml"));
  Ideen = DateiLesen(ordner + "ideen.xml").value_or("");
  Literaturtext = DateiLesen(ordner + "literatur.xml").value_or("");
  Platz = std::max(NotizkartenZaehlen(Ideen), QuellenZaehlen(Literaturtext)) + 2 * kReservezeilen;
  for (auto* b :
       {benchmark::RegisterBenchmark("Zaehlen", Zaehlen), benchmark::RegisterBenchmark("KartenLesen", KartenLesen),
        benchmark::RegisterBenchmark("QuellenVormerken", QuellenVormerkenBench)->Arg(0),
        benchmark::RegisterBenchmark("QuellenVormerkenEinFaden", QuellenVormerkenBench)->Arg(1),
        benchmark::RegisterBenchmark("QuellenEintragen", QuellenEintragenBench)})
    b->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3)->ReportAggregatesOnly(false);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
