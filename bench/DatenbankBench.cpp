// Reading, indexing and writing a collection of 100 000 notes and 50 000 sources (about 150 MB of
// database files), beside a plain read and a plain copy of the same bytes.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <random>

#include "store/Dateien.h"
#include "store/Einstellungen.h"
#include "store/Journal.h"
#include "store/LiteraturDatei.h"
#include "store/NotizDatei.h"
#include "store/Pfade.h"
#include "store/Suchtext.h"
#include "store/Tabellen.h"
#include "support/TempOrdner.h"
#include "support/TestPlattform.h"

namespace {

using namespace zt;

// One thousand spare rows: notes sit at rows 51 to 100 050, which stays below 101 000.
constexpr int kNotizen = 100000;
constexpr int kQuellen = 50000;
constexpr int kKapazitaet = kNotizen + 1000;

// Includes entries with <, > and &, which XML cannot hold raw, and entries with non-ASCII letters.
const char* const kWoerter[] = {"Wissenschaft", "Zettelkasten", "Gedächtnis", "Theorie", "Methode", "Übersicht",
                                "Kapitel",      "Argument",     "Quelle",     "Zitat",   "Begriff", "Straße",
                                "Ökonomie",     "Analyse",      "<b>",        "a & b",   "Fußnote", "Lehre"};

// Fills the tables, writes both database files into a temporary folder once, and records their
// combined size for the throughput figures.
struct Sammlung {
  test::PlattformRahmen rahmen;
  test::TempOrdner temp;
  std::size_t bytes = 0;

  // The paths are set first because the journal folder and both file names are built from
  // Datenpfad. The tables are filled before saving so the files hold the records, and the size is
  // read only after both files are written.
  Sammlung() {
    Datenpfad = temp.ordner + "/";
    Programmpfad = Datenpfad;
    JournalordnerAnlegen();
    RechnerId = RechnerIdErmitteln();
    LiteraturDatei = Datenpfad + "literatur.xml";
    IdeenDatei = Datenpfad + "ideen.xml";
    Fuellen();
    NotizenSpeichern();
    LiteraturSpeichern();
    bytes = DateiLesen(IdeenDatei)->size() + DateiLesen(LiteraturDatei)->size();
    std::fprintf(stderr, "ideen.xml + literatur.xml: %.1f MB\n", static_cast<double>(bytes) / 1e6);
  }
  // Runs at static destruction, after all benchmarks, and clears the shared tables and journal.
  ~Sammlung() {
    TabellenZuruecksetzen();
    JournalZuruecksetzen();
  }

  static void Fuellen() {
    TabellenEinrichten(kKapazitaet);
    std::mt19937 zufall(11);
    // Separates words with a space or, once in about 12 draws, with "\r\n".
    auto satz = [&](int woerter) {
      std::string s;
      for (int i = 0; i < woerter; ++i) {
        if (i) s += (zufall() % 12 == 0) ? "\r\n" : " ";
        s += kWoerter[zufall() % std::size(kWoerter)];
      }
      return s;
    };
    for (int i = 1; i <= kNotizen; ++i) {
      // Rows 51 to 100 050, the same layout that the capacity above allows for.
      int r = 50 + i;
      Notizen(r, notiz::nummer) = std::to_string(i);
      Notizen(r, notiz::titel) = satz(4);
      Notizen(r, notiz::inhalt) = satz(70);
      // The number 100000000 + i has nine digits, and substr(1, 8) drops the leading 1. For i = 7
      // the result is "2023" + "00000007".
      Notizen(r, notiz::datum) = "2023" + std::to_string(100000000 + i).substr(1, 8);
      Notizen(r, notiz::erstellt) = "15.01.2023";
      // Edit counts cycle through 0 to 16.
      Notizen(r, notiz::bearbeitungen) = std::to_string(i % 17);
    }
    for (int r = 1; r <= kQuellen; ++r) {
      Literatur(r, lit::Id) = std::to_string(r);
      Literatur(r, lit::Titel) = satz(8);
      Literatur(r, lit::Untertitel) = satz(5);
      Literatur(r, lit::Anmerkung) = satz(110);
      Literatur(r, lit::Autor) = "Müller, Anna; Schmidt, Bernd";
      Literatur(r, lit::Erstautor) = "Müller";
      Literatur(r, lit::Jahr) = std::to_string(1950 + r % 70);
      Literatur(r, lit::Verlag) = "Beispielverlag";
      Literatur(r, lit::Ort) = "Berlin";
      Literatur(r, lit::Seiten) = "12-34";
      // Every third source (r divisible by 3) has an empty type. The rest are "Artikel".
      Literatur(r, lit::Typ) = r % 3 ? "Artikel" : "";
      Literatur(r, lit::Zeitschrift) = satz(3);
      Literatur(r, lit::Bearbeitung) = "202301151230";
      Literatur(r, lit::erstellt) = "15.01.2023";
    }
  }
};

// A function-local static: the collection is built by the first benchmark that calls this, and
// every benchmark then shares it.
Sammlung& Daten() {
  static Sammlung s;
  return s;
}

void BeideDateienLesen(benchmark::State& state) {
  Sammlung& s = Daten();
  for (auto _ : state) {
    // The tables are cleared while the timer is paused, so only the loading of the two files is
    // measured.
    state.PauseTiming();
    TabellenEinrichten(kKapazitaet);
    state.ResumeTiming();
    NotizenLaden();
    LiteraturLaden(Tabellenart::Literatur, LiteraturDatei);
    benchmark::DoNotOptimize(Notizen.zeilen.data());
  }
  // The throughput counts the bytes of both files once per iteration.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * s.bytes));
}
BENCHMARK(BeideDateienLesen)->Unit(benchmark::kMillisecond)->Iterations(3);

void AlleSuchtexteBilden(benchmark::State& state) {
  Daten();
  for (auto _ : state) {
    // Progress is reset in each iteration, so every pass builds all search texts again instead of
    // finding them done.
    SuchtextFortschritt = 0;
    SuchtexteAufbauen(Kapazitaet);
    benchmark::DoNotOptimize(Notizen.zeilen.data());
  }
}
BENCHMARK(AlleSuchtexteBilden)->Unit(benchmark::kMillisecond)->Iterations(3);

void BeideDateienSchreiben(benchmark::State& state) {
  Sammlung& s = Daten();
  for (auto _ : state) {
    // Each iteration writes both files over the ones written during setup.
    NotizenSpeichern();
    LiteraturSpeichern();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * s.bytes));
}
BENCHMARK(BeideDateienSchreiben)->Unit(benchmark::kMillisecond)->Iterations(3);

// The part of writing that builds the files' text in memory.
void BeideDateiinhalteBauen(benchmark::State& state) {
  Daten();
  for (auto _ : state) {
    // Only the building of the text in memory, with no disk access. DoNotOptimize keeps the unused
    // strings from being dropped.
    std::string a = IdeenDateiInhalt();
    std::string b = LiteraturDateiInhalt();
    benchmark::DoNotOptimize(a.data());
    benchmark::DoNotOptimize(b.data());
  }
}
BENCHMARK(BeideDateiinhalteBauen)->Unit(benchmark::kMillisecond)->Iterations(3);

// For comparison: the same bytes read into memory, and copied as cp copies them.
void NurLesen(benchmark::State& state) {
  Sammlung& s = Daten();
  for (auto _ : state) {
    auto a = DateiLesen(IdeenDatei);
    auto b = DateiLesen(LiteraturDatei);
    benchmark::DoNotOptimize(a->data());
    benchmark::DoNotOptimize(b->data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * s.bytes));
}
BENCHMARK(NurLesen)->Unit(benchmark::kMillisecond)->Iterations(3);

void NurKopieren(benchmark::State& state) {
  Sammlung& s = Daten();
  namespace fs = std::filesystem;
  for (auto _ : state) {
    // overwrite_existing is needed because from the second iteration on the target exists, and
    // std::filesystem::copy_file would then throw.
    fs::copy_file(IdeenDatei, Datenpfad + "kopie-i.xml", fs::copy_options::overwrite_existing);
    fs::copy_file(LiteraturDatei, Datenpfad + "kopie-l.xml", fs::copy_options::overwrite_existing);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * s.bytes));
}
BENCHMARK(NurKopieren)->Unit(benchmark::kMillisecond)->Iterations(3);

// A copy through the program's own atomic writer (read, write, flush to the disk, rename).
void KopierenAtomar(benchmark::State& state) {
  Sammlung& s = Daten();
  for (auto _ : state) {
    // The same targets as the plain copy above, so the two results compare directly.
    DateiKopieren(IdeenDatei, Datenpfad + "kopie-i.xml");
    DateiKopieren(LiteraturDatei, Datenpfad + "kopie-l.xml");
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * s.bytes));
}
BENCHMARK(KopierenAtomar)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

// Supplies main, which parses the benchmark flags and runs the benchmarks in the order they were
// registered.
BENCHMARK_MAIN();
