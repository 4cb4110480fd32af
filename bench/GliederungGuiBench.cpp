// An outline of 5 000 nodes: read from its file and written back, by the core alone and into and
// out of the main window's tree, beside one plain read of the same file. And the load of one of
// 100 000 and of 1 000 000 nodes into the window's tree, hidden and on the shown outline page,
// beside `cat` of its file (on its own and, as "xCat", against `cat` run just before the loads):
// the load must stay within a few times the time the bytes take to read.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTreeView>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "app/Drucken.h"
#include "app/TFenster.h"
#include "bench/GuiLauf.h"
#include "store/Dateien.h"
#include "store/Gliederung.h"
#include "store/Pfade.h"
#include "store/Zuruecksetzen.h"
#include "support/TempOrdner.h"
#include "support/TestPlattform.h"
#include "tests/app/SeitenFormular.h"

namespace {

using namespace zt;

constexpr int kKnoten = 5000;
constexpr int kGrosseGliederung = 1000000;

// Chapters of sections of notes and sources, four levels deep, with the node texts the program
// writes.
std::vector<Gliederungspunkt> Punkte(int knoten = kKnoten) {
  constexpr int kEbenen[] = {0, 1, 2, 3, 3, 2, 3, 1, 2, 3};
  std::vector<Gliederungspunkt> v;
  for (int i = 0; static_cast<int>(v.size()) < knoten; ++i) {
    const int ebene = kEbenen[i % 10];
    const std::string titel = "Überlegungen zum Abschnitt " + std::to_string(i);
    v.push_back({ebene, i % 3 == 0 ? QuellKnotenText(titel, std::to_string(100000 + i))
                                   : NotizKnotenText(titel, std::to_string(i))});
  }
  return v;
}

struct Umgebung {
  test::TempOrdner ordner;
  test::PlattformRahmen rahmen;
  std::string pfad;
  std::vector<Gliederungspunkt> punkte;
  explicit Umgebung(int knoten = kKnoten) : punkte(Punkte(knoten)) {
    ProgrammZuruecksetzen();
    Datenpfad = ordner.ordner + "/";
    AktGliederungsdatei = "ideen.tree";
    pfad = Datenpfad + AktGliederungsdatei;
    DateiSchreiben(pfad, GliederungText(punkte));
  }
  ~Umgebung() { ProgrammZuruecksetzen(); }
};

void EineDateiLesen(benchmark::State& state) {
  Umgebung u;
  for (auto _ : state) benchmark::DoNotOptimize(DateiLesen(u.pfad));
}

void GliederungLadenKern(benchmark::State& state) {
  Umgebung u;
  for (auto _ : state) benchmark::DoNotOptimize(GliederungLaden(u.pfad));
}

void GliederungSpeichernKern(benchmark::State& state) {
  Umgebung u;
  GliederungLaden(u.pfad);
  for (auto _ : state) benchmark::DoNotOptimize(GliederungSpeichern(u.pfad, u.punkte));
}

// The window's load: the file into the tree, with the expansion rule.
void GliederungInDenBaum(benchmark::State& state) {
  Umgebung u;
  auto f = std::make_unique<TFenster>();
  for (auto _ : state) {
    f->ui.SeiteGliederung->GliederungLesen();
    benchmark::DoNotOptimize(Formular(f->ui.SeiteGliederung).Gliederung->model()->rowCount());
  }
  f.reset();
}

// The window's guarded save: the tree's nodes into the file.
void GliederungAusDemBaum(benchmark::State& state) {
  Umgebung u;
  auto f = std::make_unique<TFenster>();
  f->ui.SeiteGliederung->GliederungLesen();
  for (auto _ : state) benchmark::DoNotOptimize(f->ui.SeiteGliederung->GliederungSichern());
  f.reset();
}

// `cat` of the large outline's file, the yardstick of the load below.
void GrosseGliederungCat(benchmark::State& state) {
  Umgebung u(static_cast<int>(state.range(0)));
  const std::string befehl = "cat '" + u.pfad + "' >/dev/null";
  for (auto _ : state)
    if (std::system(befehl.c_str()) != 0) state.SkipWithError("cat failed");
  state.counters["MB"] = static_cast<double>(DateiGroesse(u.pfad)) / 1e6;
}

// `cat` of the same file, run three times just before a benchmark's loads: "xCat" is the load's
// time in that of `cat` measured with it, which holds on a machine whose load changes during the
// run. (A `cat` between the loads would leave them a machine of cold caches.)
class NebenCat {
 public:
  explicit NebenCat(const std::string& pfad) {
    const std::string befehl = "cat '" + pfad + "' >/dev/null";
    for (int i = 0; i < kCatLaeufe; ++i) {
      const auto a = std::chrono::steady_clock::now();
      if (std::system(befehl.c_str()) != 0) fehler_ = true;
      cat_ += std::chrono::steady_clock::now() - a;
    }
  }
  void Laden(const std::function<void()>& laden) {
    const auto a = std::chrono::steady_clock::now();
    laden();
    laden_ += std::chrono::steady_clock::now() - a;
  }
  void Melden(benchmark::State& state) const {
    if (fehler_) state.SkipWithError("cat failed");
    const std::chrono::duration<double, std::milli> cat = cat_ / kCatLaeufe;
    const std::chrono::duration<double, std::milli> laden = laden_ / static_cast<double>(state.iterations());
    state.counters["cat_ms"] = cat.count();
    state.counters["xCat"] = laden / cat;
  }

 private:
  static constexpr int kCatLaeufe = 3;
  bool fehler_ = false;
  std::chrono::steady_clock::duration cat_{}, laden_{};
};

// The core's part of that load: the file read and its nodes found in its text.
void GrosseGliederungKern(benchmark::State& state) {
  Umgebung u(static_cast<int>(state.range(0)));
  NebenCat cat(u.pfad);
  for (auto _ : state) {
    cat.Laden([&u] { benchmark::DoNotOptimize(GliederungImTextLaden(u.pfad).zeilen.size()); });
  }
  cat.Melden(state);
}

// The start-up's load of the large outline into the window's tree, with the expansion rule.
void GrosseGliederungInDenBaum(benchmark::State& state) {
  Umgebung u(static_cast<int>(state.range(0)));
  auto f = std::make_unique<TFenster>();
  for (auto _ : state) {
    f->ui.SeiteGliederung->GliederungLesen();
    benchmark::DoNotOptimize(Formular(f->ui.SeiteGliederung).Gliederung->model()->rowCount());
  }
  f.reset();
}

// The same load into the outline page on the shown window, until the tree has laid out and
// drawn its rows.
void GrosseGliederungGezeigt(benchmark::State& state) {
  Umgebung u(static_cast<int>(state.range(0)));
  auto f = std::make_unique<TFenster>();
  f->ui.RegisterSuche->setCurrentWidget(f->ui.SeiteGliederung);
  f->show();
  QApplication::processEvents();
  QTreeView* baum = Formular(f->ui.SeiteGliederung).Gliederung;
  NebenCat cat(u.pfad);
  for (auto _ : state) {
    cat.Laden([&] {
      f->ui.SeiteGliederung->GliederungLesen();
      QApplication::processEvents();
      baum->viewport()->repaint();
      benchmark::DoNotOptimize(baum->indexAt(QPoint(1, 1)).row());
    });
  }
  cat.Melden(state);
  f.reset();
}

BENCHMARK(EineDateiLesen)->Unit(benchmark::kMillisecond);
BENCHMARK(GliederungLadenKern)->Unit(benchmark::kMillisecond);
BENCHMARK(GliederungSpeichernKern)->Unit(benchmark::kMillisecond);
BENCHMARK(GliederungInDenBaum)->Unit(benchmark::kMillisecond);
BENCHMARK(GliederungAusDemBaum)->Unit(benchmark::kMillisecond);
// At a tenth, a quarter and the full size: the time grows with the nodes, not with their square.
BENCHMARK(GrosseGliederungCat)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Arg(kGrosseGliederung / 10)
    ->Arg(kGrosseGliederung);
BENCHMARK(GrosseGliederungKern)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Arg(kGrosseGliederung / 10)
    ->Arg(kGrosseGliederung);
BENCHMARK(GrosseGliederungInDenBaum)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Arg(kGrosseGliederung / 10)
    ->Arg(kGrosseGliederung / 4)
    ->Arg(kGrosseGliederung);
BENCHMARK(GrosseGliederungGezeigt)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Arg(kGrosseGliederung / 10)
    ->Arg(kGrosseGliederung);

}  // namespace

int main(int argc, char** argv) { return zt::bench::GuiBenchmarksLaufen(argc, argv); }
