// The suggestion lists of the source dialog at 50 000 sources, in the worst case: a typed text
// that no source holds, so that every row is scanned and no early stop helps; beside it a text
// that finds its eight entries among the newest rows.
#include <benchmark/benchmark.h>

#include <string>

#include "store/Tabellen.h"
#include "store/Titeldaten.h"

namespace {

using namespace zt;

void DatenAufbauen() {
  static bool fertig = false;
  if (fertig) return;
  fertig = true;
  TabellenEinrichten(51000);
  AnzahlLiteratur = 50000;
  for (int i = 0; i < 50000; ++i) {
    const int z = 1 + i;
    const std::string n = std::to_string(i);
    Literatur(z, lit::Id) = std::to_string(z);
    Literatur(z, lit::Autor) = "Nachname" + n + ", Vorname; Zweiter" + n + ", Anna Maria";
    Literatur(z, lit::Herausgeber) = i % 3 ? "" : "Herausgeberin" + n + ", Clara";
    Literatur(z, lit::Zeitschrift) = i % 2 ? "" : "Zeitschrift für Geschichte " + n;
    Literatur(z, lit::Verlag) = "Verlag Nummer " + n;
    Literatur(z, lit::Ort) = "Stadt " + n;
  }
}

void Vorschlaege(benchmark::State& state, Vorschlagsart art, const std::string& getippt) {
  DatenAufbauen();
  std::size_t n = 0;
  for (auto _ : state) {
    Vorschlagsliste v = VorschlaegeSammeln(art, getippt);
    n = v.eintraege.size();
    benchmark::DoNotOptimize(v);
  }
  state.counters["Eintraege"] = static_cast<double>(n);
}

BENCHMARK_CAPTURE(Vorschlaege, AutorenOhneTreffer, Vorschlagsart::Autoren, "Xylophon")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Vorschlaege, HerausgeberOhneTreffer, Vorschlagsart::Herausgeber, "Xylophon")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Vorschlaege, ZeitschriftenOhneTreffer, Vorschlagsart::Zeitschriften, "xylophon")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Vorschlaege, VerlageOhneTreffer, Vorschlagsart::Verlage, "Xylophon")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Vorschlaege, OrtOhneTreffer, Vorschlagsart::Ort, "Xylophon")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Vorschlaege, AutorenAchtNeueste, Vorschlagsart::Autoren, "Nachname")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
