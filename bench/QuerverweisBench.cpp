// The cross-reference page at 100 000 notes and 50 000 sources: one key release in the filter
// field (a scan of every search text), the list of recent records and the sort of a full list.
#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "store/Querverweise.h"
#include "store/Suchtext.h"
#include "store/Tabellen.h"

namespace {

using namespace zt;

constexpr int kNotizen = 100000, kQuellen = 50000;

void DatenAufbauen() {
  static bool fertig = false;
  if (fertig) return;
  fertig = true;
  std::mt19937 zufall(11);
  const char* worte[] = {"Geschichte", "der", "Wirtschaft", "und",  "Politik", "Pflicht", "Grüße", "Theorie",
                         "Methode",    "von", "Konflikt",   "Kant", "Moral",   "Raum",    "Zeit"};
  auto text = [&](int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += std::string(i ? " " : "") + worte[zufall() % std::size(worte)];
    return s;
  };
  TabellenEinrichten(kNotizen + 1000);
  for (int z = 1; z <= kNotizen; ++z) {
    Notizen(z, notiz::nummer) = std::to_string(z);
    Notizen(z, notiz::titel) = text(4);
    Notizen(z, notiz::inhalt) = text(150);
    Notizen(z, notiz::datum) = "2024" + std::to_string(10000000 + static_cast<int>(zufall() % 1000000));
  }
  for (int z = 1; z <= kQuellen; ++z) {
    Literatur(z, lit::Id) = std::to_string(z);
    Literatur(z, lit::Erstautor) = "Autor" + std::to_string(z % 997);
    Literatur(z, lit::Jahr) = "2001";
    Literatur(z, lit::Titel) = text(8);
    Literatur(z, lit::Anmerkung) = text(60);
    Literatur(z, lit::Bearbeitung) = "2024" + std::to_string(10000000 + static_cast<int>(zufall() % 1000000));
  }
  SuchtexteBauen(1, Kapazitaet, 4);
}

// One key release with a query of two words, and with a word that occurs nowhere.
void FilterEinerTaste(benchmark::State& state) {
  DatenAufbauen();
  const char* anfrage = state.range(0) ? "pflicht kant" : "zettelkasten";
  for (auto _ : state) benchmark::DoNotOptimize(KandidatenFiltern(anfrage));
}

void NeuesteEintragen(benchmark::State& state) {
  DatenAufbauen();
  for (auto _ : state) benchmark::DoNotOptimize(NeuesteKandidatenEintragen("202410500000"));
}

void TausendSortieren(benchmark::State& state) {
  DatenAufbauen();
  NeuesteKandidatenEintragen("0");
  const auto vorlage = QListeTabelle;
  for (auto _ : state) {
    QListeTabelle = vorlage;
    KandidatenSortieren(static_cast<int>(QListeTabelle.size()), state.range(0) != 0);
    benchmark::DoNotOptimize(QListeTabelle.data());
  }
}

BENCHMARK(FilterEinerTaste)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(NeuesteEintragen)->Unit(benchmark::kMillisecond);
BENCHMARK(TausendSortieren)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
