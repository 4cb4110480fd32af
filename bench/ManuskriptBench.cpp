// The manuscript compiler on a 10 MB RTF manuscript with 2 000 marks of 500 sources, among
// 50 000 sources, beside a plain copy of the same file.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <optional>
#include <random>
#include <string>

#include "citations/Manuskript.h"
#include "citations/Stil.h"
#include "store/Dateien.h"
#include "store/Pfade.h"
#include "store/Tabellen.h"
#include "support/TempOrdner.h"
#include "support/TestPlattform.h"

namespace {

using namespace zt;

constexpr int kQuellen = 50000;
constexpr int kZitierte = 500;
constexpr int kMarken = 2000;
constexpr std::size_t kGroesse = 10'000'000;

// Builds, once, a data folder with 50 000 sources, a citation style and the RTF manuscript; the
// destructor undoes the table, style and path setup.
struct Manuskriptordner {
  test::PlattformRahmen rahmen;
  test::TempOrdner temp;
  // This depends on temp being declared before pfad, because members are built in declaration
  // order.
  std::string pfad = temp.pfad("Arbeit.rtf");

  Manuskriptordner() {
    Datenpfad = temp.ordner + "/";
    TabellenEinrichten(kQuellen + 1000);
    // Rows 1 to kQuellen get ids r + 100, so the ids run from 101 to 50100.
    for (int r = 1; r <= kQuellen; ++r) {
      Literatur(r, lit::Id) = std::to_string(r + 100);
      Literatur(r, lit::Autor) = "Kestrand" + std::to_string(r % 700) + ", Talvin A.; Dorsek, B.";
      Literatur(r, lit::Jahr) = std::to_string(1950 + r % 70);
      Literatur(r, lit::Titel) = "Titel der Quelle " + std::to_string(r);
      Literatur(r, lit::Typ) = "Buch";
    }
    StilQuellenHinweisTyp() = "Kestrand (1970)";
    StilAutorFormat() = "Kestrand, Talvin A.";
    for (int t = stil::Buch; t <= stil::Webseite; ++t) {
      Stil[t][stil::Feldname][1] = "Autor";
      Stil[t][stil::Feldname][2] = "Jahr";
      Stil[t][stil::Feldname][3] = "Titel";
      Stil[t][stil::Format][3] = "kursiv";
    }
    // The fixed seed makes every run write the same manuscript.
    std::mt19937 zufall(5);
    std::string text = "{\\rtf1\\ansi\\deff0 {\\fonttbl{\\f0 Times;}}\r\n";
    const std::string absatz =
        "\\par \\pard\\plain \\s0\\f0\\fs24 Ein Absatz des Manuskripts mit [eckigen] Klammern, "
        "{\\b fetten} W\\'f6rtern und einer Fu\\'dfnote [1] dazu.\r\n";
    // Each mark gets 10,000,000 / 2000 = 5000 bytes: paragraphs are appended until the text
    // reaches 5000 × (m + 1), so the marks are spaced about 5000 bytes apart.
    const std::size_t proMarke = kGroesse / kMarken;
    for (int m = 0; m < kMarken; ++m) {
      while (text.size() < proMarke * static_cast<std::size_t>(m + 1)) text += absatz;
      // At most 500 distinct sources are cited: the draw 0..499 times 97 stays below 50000, so the
      // modulo never wraps. A draw of 3 gives row 292 and the mark cites id 392.
      const int quelle = static_cast<int>(zufall() % kZitierte) * 97 % kQuellen + 1;
      text += "vgl. [=" + std::to_string(quelle + 100) + "#" + std::to_string(m % 300) + "-Kestrand (1970)=] ";
    }
    text += "}\r\n";
    DateiSchreiben(pfad, text);
    std::fprintf(stderr, "Manuskript: %.1f MB, %d Marken\n", static_cast<double>(text.size()) / 1e6, kMarken);
  }
  ~Manuskriptordner() {
    TabellenZuruecksetzen();
    StilZuruecksetzen();
    Datenpfad.clear();
  }
};

// The function-local static builds the folder on first use, before any timed loop, and both
// benchmarks share it.
Manuskriptordner& Ordner() {
  static Manuskriptordner o;
  return o;
}

void Kompilieren(benchmark::State& state) {
  Manuskriptordner& o = Ordner();
  for (auto _ : state) {
    KompilierErgebnis e = ManuskriptKompilieren(o.pfad);
    benchmark::DoNotOptimize(e);
  }
}
// A fixed count of 5 iterations, since each compiles a 10 MB file.
BENCHMARK(Kompilieren)->Unit(benchmark::kMillisecond)->Iterations(5);

void NurKopieren(benchmark::State& state) {
  Manuskriptordner& o = Ordner();
  for (auto _ : state) {
    std::optional<std::string> text = DateiLesen(o.pfad);
    // The copy goes into the same temporary folder, so it shares the manuscript's file system.
    DateiSchreiben(o.temp.pfad("Kopie.rtf"), *text);
  }
}
BENCHMARK(NurKopieren)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
