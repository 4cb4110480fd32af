// The main list at 1 000 listed records with detail lines: filling the list from the result
// table beside one full repaint of what the list shows (only the rows on screen are drawn, and
// the table is not rebuilt), and the repaint after a scroll by the wheel.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QScrollBar>
#include <string>

#include "app/Liste.h"
#include "app/ListeAnzeige.h"
#include "app/TFenster.h"
#include "bench/GuiLauf.h"
#include "store/Ergebnistabelle.h"
#include "store/Journal.h"
#include "store/Pfade.h"
#include "store/Tabellen.h"
#include "store/Texte.h"
#include "support/TempOrdner.h"
#include "support/TestPlattform.h"

namespace {

using namespace zt;

constexpr int kZeilen = 1000;

// 1 000 result rows with long umlaut titles and previews of a few thousand bytes.
void ErgebnisseAufbauen() {
  std::string vorschau;
  while (vorschau.size() < 5000) vorschau += "Über die Ölkrise und ihre Folgen für Wirtschaft und Politik. ";
  ErgebniszeileBereitstellen(kZeilen);
  for (int i = 0; i < kZeilen; ++i)
    Ergebnistabelle.zeilen[i] = {i % 5 ? "" : "*",
                                 "",
                                 "N",
                                 std::to_string(i + 1),
                                 std::to_string(51 + i),
                                 "Ökonomische Überlegungen zur Größe der Märkte, Teil " + std::to_string(i + 1),
                                 vorschau,
                                 i % 50 ? "202501011200" : "999",
                                 "",
                                 ""};
}

struct Fenster {
  test::TempOrdner ordner;
  test::PlattformRahmen rahmen;
  TFenster f;
  Fenster() {
    OS = Betriebssystem();
    Datenpfad = Programmpfad = ordner.ordner + "/";
    JournalordnerAnlegen();
    TabellenEinrichten(kZeilen + 1000);
    OptionListeDetails = true;
    f.resize(1400, 900);
    f.show();
    ErgebnisseAufbauen();
    ListenzeilenZeigen(f, kZeilen);
    f.LayoutAnpassen();
    QApplication::processEvents();
  }
};

void ListeFuellen(benchmark::State& state) {
  Fenster fenster;
  for (auto _ : state) ListenzeilenZeigen(fenster.f, kZeilen);
}

void ListeNeuZeichnen(benchmark::State& state) {
  Fenster fenster;
  auto* delegat = dynamic_cast<ListenDelegate*>(fenster.f.ui.Liste->itemDelegate());
  std::vector<ListenZelle> gezeichnet;
  for (auto _ : state) {
    gezeichnet.clear();
    delegat->protokoll = &gezeichnet;
    fenster.f.ui.Liste->viewport()->repaint();
    delegat->protokoll = nullptr;
  }
  state.counters["Zellen"] = static_cast<double>(gezeichnet.size());
}

// A search word near the middle of each preview: every drawn row cuts its detail line there.
void ListeNeuZeichnenMitSuchwort(benchmark::State& state) {
  Fenster fenster;
  fenster.f.ui.SuchEingabe->setText("folgen");
  fenster.f.ui.Liste->verticalScrollBar()->setValue(fenster.f.ui.Liste->verticalScrollBar()->maximum() / 2);
  for (auto _ : state) fenster.f.ui.Liste->viewport()->repaint();
}

BENCHMARK(ListeFuellen)->Unit(benchmark::kMillisecond);
BENCHMARK(ListeNeuZeichnen)->Unit(benchmark::kMillisecond);
BENCHMARK(ListeNeuZeichnenMitSuchwort)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return zt::bench::GuiBenchmarksLaufen(argc, argv); }
