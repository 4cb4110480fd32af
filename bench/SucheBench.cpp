// The full-text search over 100 000 notes and 50 000 sources: a query of three words and one
// exclusion, side by side with a plain scan (memmem) of the same search texts for one word.
#include <benchmark/benchmark.h>

#include <cstring>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "store/Ergebnistabelle.h"
#include "store/Suchtext.h"
#include "store/Tabellen.h"
#include "store/Volltextsuche.h"

namespace {

using namespace zt;

// Words made of syllables, some with capitals and umlauts; a word's frequency falls with its
// number, as in real text.
std::vector<std::string> Wortschatz(std::mt19937& zufall) {
  const char* silben[] = {"ge",
                          "schich",
                          "te",
                          "wirt",
                          "schaft",
                          "kli",
                          "ma",
                          "po",
                          "li",
                          "tik",
                          "for",
                          "schung",
                          "ver",
                          "fas",
                          "sung",
                          "recht",
                          "\xC3\xBC"
                          "ber",
                          "staat",
                          "kul",
                          "tur",
                          "ar",
                          "beit",
                          "markt",
                          "theo",
                          "rie",
                          "me",
                          "tho",
                          "de",
                          "kon",
                          "flikt",
                          "zeit",
                          "raum",
                          "b\xC3\xB6",
                          "gen"};
  std::vector<std::string> w;
  for (int i = 0; i < 20000; ++i) {
    std::string s;
    int n = 2 + static_cast<int>(zufall() % 3);
    for (int k = 0; k < n; ++k) s += silben[zufall() % std::size(silben)];
    if (zufall() % 4 == 0) s[0] = static_cast<char>(s[0] - 32 * (s[0] >= 'a' && s[0] <= 'z'));
    w.push_back(s);
  }
  return w;
}

struct Daten {
  std::vector<std::string> worte;
};

// 100 000 notes of about 120 words and 50 000 sources, with their search texts.
const Daten& DatenAufbauen() {
  static Daten d;
  static bool fertig = false;
  if (fertig) return d;
  fertig = true;
  std::mt19937 zufall(11);
  d.worte = Wortschatz(zufall);
  std::geometric_distribution<int> haeufigkeit(0.002);
  auto wort = [&]() -> const std::string& {
    return d.worte[static_cast<std::size_t>(haeufigkeit(zufall)) % d.worte.size()];
  };
  auto satz = [&](int n) {
    std::string s;
    for (int i = 0; i < n; ++i) {
      if (i) s += (i % 12 == 0) ? ". " : " ";
      s += wort();
    }
    return s;
  };
  TabellenEinrichten(101000);
  AnzahlNotizen = 100000;
  AnzahlLiteratur = 50000;
  for (int i = 0; i < 100000; ++i) {
    int z = 51 + i;
    Notizen(z, notiz::nummer) = std::to_string(i + 1);
    Notizen(z, notiz::titel) = satz(4);
    Notizen(z, notiz::inhalt) = satz(80 + static_cast<int>(zufall() % 80)) + (i % 5000 == 0 ? " #pin#" : "");
    Notizen(z, notiz::datum) = "2025" + std::to_string(10000000 + i).substr(0, 8);
  }
  for (int i = 0; i < 50000; ++i) {
    int z = 1 + i;
    Literatur(z, lit::Id) = std::to_string(i + 1);
    Literatur(z, lit::Titel) = satz(8);
    Literatur(z, lit::Anmerkung) = satz(static_cast<int>(zufall() % 40));
    Literatur(z, lit::Erstautor) = wort();
    Literatur(z, lit::Autor) = wort() + ", " + wort();
    Literatur(z, lit::Jahr) = std::to_string(1950 + i % 75);
    Literatur(z, lit::Verlag) = satz(2);
    Literatur(z, lit::Bearbeitung) = "2024" + std::to_string(10000000 + i).substr(0, 8);
  }
  SuchtextFortschritt = 0;
  SuchtexteAufbauen(Kapazitaet);
  return d;
}

// The query words: frequent enough that each occurs in some thousand texts.
std::string Wort(int n) { return DatenAufbauen().worte[static_cast<std::size_t>(n)]; }

int PlainScan(const std::string& wort) {
  int n = 0;
  for (int z = 1; z <= Kapazitaet; ++z) {
    const std::string& a = Notizen.zelle(z, notiz::Suchtext);
    const std::string& b = Literatur.zelle(z, lit::Suchtext);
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
