// The start-up path from the database files to the filled list (read and count both files, set up
// the tables, both readers, all search texts, the recent records), then the first and the second
// search, at 100 000 and at 300 000 notes, each beside `cat` of the same files. Every figure is
// also given as a multiple of the `cat` time; the peak memory of one start-up path (run in a
// process of its own) as a multiple of the files' size.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <random>
#include <string>

#include "store/Dateien.h"
#include "store/Datenbankdatei.h"
#include "store/Datenbanken.h"
#include "store/Einstellungen.h"
#include "store/Ergebnistabelle.h"
#include "store/Journal.h"
#include "store/LiteraturDatei.h"
#include "store/NotizDatei.h"
#include "store/Pfade.h"
#include "store/Suchtext.h"
#include "store/Tabellen.h"
#include "store/Volltextsuche.h"
#include "store/Zuruecksetzen.h"
#include "support/TempOrdner.h"
#include "support/TestPlattform.h"

namespace {

using namespace zt;
using Uhr = std::chrono::steady_clock;

constexpr int kQuellen = 50000;
const char* const kAnfrage = "wissenschaft gedächtnis -methode";

const char* const kWoerter[] = {"Wissenschaft", "Zettelkasten", "Gedächtnis", "Theorie", "Methode", "Übersicht",
                                "Kapitel",      "Argument",     "Quelle",     "Zitat",   "Begriff", "Straße",
                                "Ökonomie",     "Analyse",      "<b>",        "a & b",   "Fußnote", "Lehre"};

double Sekunden(Uhr::duration d) { return std::chrono::duration<double>(d).count(); }

// A data folder with `notizen` notes and 50 000 sources, written by the program's own writers.
struct Sammlung {
  test::TempOrdner temp;
  std::size_t bytes = 0;
  double catSekunden = 0;

  explicit Sammlung(int notizen) {
    ProgrammZuruecksetzen();
    Datenpfad = temp.ordner + "/";
    Programmpfad = Datenpfad;
    JournalordnerAnlegen();
    LiteraturDatei = Datenpfad + "literatur.xml";
    IdeenDatei = Datenpfad + "ideen.xml";
    TabellenEinrichten(std::max(notizen, kQuellen) + 1000);
    std::mt19937 zufall(11);
    auto satz = [&](int woerter) {
      std::string s;
      for (int i = 0; i < woerter; ++i) {
        if (i) s += (zufall() % 12 == 0) ? "\r\n" : " ";
        s += kWoerter[zufall() % std::size(kWoerter)];
      }
      return s;
    };
    for (int i = 1; i <= notizen; ++i) {
      const int r = 50 + i;
      Notizen(r, notiz::nummer) = std::to_string(i);
      Notizen(r, notiz::titel) = satz(4);
      Notizen(r, notiz::inhalt) = satz(70) + (i % 50 == 0 ? " #tag#" : "");
      Notizen(r, notiz::datum) = "2023" + std::to_string(100000000 + i).substr(1, 8);
      Notizen(r, notiz::erstellt) = "15.01.2023";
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
      Literatur(r, lit::Typ) = r % 3 ? "Artikel" : "";
      Literatur(r, lit::Bearbeitung) = "202201151230";  // older than the notes: a note is shown first
      Literatur(r, lit::erstellt) = "15.01.2023";
    }
    DateiSchreiben(IdeenDatei, IdeenDateiInhalt());
    DateiSchreiben(LiteraturDatei, LiteraturDateiInhalt());
    bytes = DateiLesen(IdeenDatei)->size() + DateiLesen(LiteraturDatei)->size();
    ProgrammZuruecksetzen();
    // cat of both files, the best of five runs (the files are in the page cache by now).
    const std::string befehl = "cat '" + temp.pfad("ideen.xml") + "' '" + temp.pfad("literatur.xml") + "' >/dev/null";
    catSekunden = 1e9;
    for (int i = 0; i < 5; ++i) {
      const auto a = Uhr::now();
      if (std::system(befehl.c_str()) != 0) std::abort();
      catSekunden = std::min(catSekunden, Sekunden(Uhr::now() - a));
    }
  }
};

Sammlung& Daten(int notizen) {
  static std::map<int, std::unique_ptr<Sammlung>> m;
  auto& s = m[notizen];
  if (!s) s = std::make_unique<Sammlung>(notizen);
  return *s;
}

// The phases of the start-up path, printed with "--phasen".
bool PhasenZeigen = false;
void Phase(const char* name, Uhr::time_point& seit) {
  const auto jetzt = Uhr::now();
  if (PhasenZeigen) {
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    std::fprintf(stderr, "%-22s %7.1f ms  Heap %6.1f MB  Spitze %6.1f MB\n", name, Sekunden(jetzt - seit) * 1e3,
                 static_cast<double>(mallinfo2().uordblks) / 1e6, static_cast<double>(r.ru_maxrss) / 1e3);
  }
  seit = jetzt;
}

// What the start-up does with the data folder, as the main window runs it.
void StartPfad(const std::string& ordner) {
  auto t = Uhr::now();
  Datenpfad = ordner + "/";
  LiteraturDatei = Datenpfad + "literatur.xml";
  IdeenDatei = Datenpfad + "ideen.xml";
  TabellenspeicherVorbereiten(DateiGroesse(LiteraturDatei) + DateiGroesse(IdeenDatei));
  DatenbankVorauslesen voraus(IdeenDatei, "<nummer>");
  std::string literatur = DatenbankInhalt(LiteraturDatei);
  AnzahlLiteratur = DatensaetzeZaehlenIn(literatur, "<Id>");
  std::string ideen = voraus.abholen(AnzahlNotizen);
  Phase("lesen und zaehlen", t);
  TabellenEinrichten(std::max(AnzahlLiteratur, AnzahlNotizen) + kReservezeilen);
  Phase("Tabellen", t);
  const Datenbankbefunde befunde = DatenbankenLesen(ideen, literatur, [](const Dateibefund& b) {
    if (!b.gelesen()) std::abort();
  });
  if (!befunde.literatur.gelesen()) std::abort();
  std::string().swap(ideen);
  std::string().swap(literatur);
  Phase("beide Dateien", t);
  SuchtextFortschritt = 0;
  SuchtexteAufbauen(Kapazitaet);
  SuchtextFortschritt = 1;
  Phase("Suchtexte", t);
  std::string stichtag;
  NeuesteEintragen(stichtag, false);
  ListeSortieren("zeit");
  Phase("Liste", t);
}

void Kennzahlen(benchmark::State& state, const Sammlung& s, double sekunden) {
  state.counters["MB"] = static_cast<double>(s.bytes) / 1e6;
  state.counters["cat_ms"] = s.catSekunden * 1e3;
  state.counters["mal_cat"] = sekunden / s.catSekunden;
}

// Phase 0: the start-up path; 1: the first search after it; 2: the second search.
void Messen(benchmark::State& state, int phase) {
  test::PlattformRahmen rahmen;
  const int notizen = static_cast<int>(state.range(0));
  Sammlung& s = Daten(notizen);
  double summe = 0;
  for (auto _ : state) {
    ProgrammZuruecksetzen();
    if (phase > 0) StartPfad(s.temp.ordner);
    if (phase > 1) VolltextSuchen(kAnfrage, false, false);
    const auto a = Uhr::now();
    if (phase == 0)
      StartPfad(s.temp.ordner);
    else
      benchmark::DoNotOptimize(VolltextSuchen(kAnfrage, false, false));
    const double d = Sekunden(Uhr::now() - a);
    summe += d;
    state.SetIterationTime(d);
  }
  Kennzahlen(state, s, summe / static_cast<double>(state.iterations()));
  ProgrammZuruecksetzen();
}

void Start(benchmark::State& state) { Messen(state, 0); }
void ErsteSuche(benchmark::State& state) { Messen(state, 1); }
void ZweiteSuche(benchmark::State& state) { Messen(state, 2); }

#define ZT_GROESSEN ->Arg(100000)->Arg(300000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3)
BENCHMARK(Start) ZT_GROESSEN;
BENCHMARK(ErsteSuche) ZT_GROESSEN;
BENCHMARK(ZweiteSuche) ZT_GROESSEN;

// The peak memory of one start-up path, in a process of its own: the program runs it again with
// "--speicher <folder>" and prints its own peak.
void Spitzenspeicher() {
  for (int notizen : {100000, 300000}) {
    Sammlung& s = Daten(notizen);
    const std::string befehl =
        "'" + std::filesystem::read_symlink("/proc/self/exe").string() + "' --speicher '" + s.temp.ordner + "'";
    FILE* aus = popen(befehl.c_str(), "r");
    long kb = 0;
    if (!aus || std::fscanf(aus, "%ld", &kb) != 1) std::abort();
    pclose(aus);
    std::printf("Spitzenspeicher bei %d Notizen: %.0f MB, %.2f mal die Dateien (%.0f MB)\n", notizen, kb / 1e3,
                kb * 1e3 / static_cast<double>(s.bytes), static_cast<double>(s.bytes) / 1e6);
    std::fflush(stdout);
  }
}

}  // namespace

int main(int argc, char** argv) {
  // "--daten <notes> <folder>": writes the generated database files into the folder and ends
  // (for the shut-down measurement of the built program and for profiling).
  if (argc == 4 && std::strcmp(argv[1], "--daten") == 0) {
    test::PlattformRahmen rahmen;
    Sammlung s(std::atoi(argv[2]));
    for (const char* name : {"ideen.xml", "literatur.xml"})
      std::filesystem::copy_file(s.temp.pfad(name), std::string(argv[3]) + "/" + name,
                                 std::filesystem::copy_options::overwrite_existing);
    return 0;
  }
  if (argc == 3 && (std::strcmp(argv[1], "--speicher") == 0 || std::strcmp(argv[1], "--phasen") == 0)) {
    PhasenZeigen = argv[1][2] == 'p';
    test::PlattformRahmen rahmen;
    StartPfad(argv[2]);
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    std::printf("%ld\n", r.ru_maxrss);
    if (PhasenZeigen) {
      if (std::system(("grep -i huge /proc/" + std::to_string(getpid()) + "/smaps_rollup; grep -c heap /proc/" +
                       std::to_string(getpid()) + "/maps")
                          .c_str()) != 0) {
      }
    }
    std::fflush(stdout);
    std::_Exit(0);
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  Spitzenspeicher();
  benchmark::Shutdown();
  return 0;
}
