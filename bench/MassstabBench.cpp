// Save, search and memory at 100 000 and at 1 000 000 notes (50 000 sources each, StartBench's
// data), each beside its reference in the same run: the save after one edit beside an atomic copy
// of the same file (write, fsync, rename, fsync of the folder), every query kind beside `grep -F`
// over both files and beside the same scan on one thread, the peak memory of the start-up path
// with a search and a save (a process of its own) beside the files, and as much fresh memory as that
// peak touched on all cores, after a pause and right after (what the system itself takes to give a
// process its memory, beside the start-up's goal of 15 times `cat`). Medians of several runs.
// Usage: MassstabBench [notes ...] (default 100000 1000000); `bench/massstab.sh` adds the start-up,
// memory and shut-down of the real program, measured from outside.
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "store/Dateien.h"
#include "store/Datenbankdatei.h"
#include "store/Datenbanken.h"
#include "store/Datenbankschutz.h"
#include "store/Ergebnistabelle.h"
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

double Ms(Uhr::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

template <class F>
double Median(int laeufe, F&& f) {
  std::vector<double> v;
  for (int i = 0; i < laeufe; ++i) v.push_back(f());
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

template <class F>
double Gemessen(F&& f) {
  const auto a = Uhr::now();
  f();
  return Ms(Uhr::now() - a);
}

void Befehl(const std::string& b) {
  if (std::system(b.c_str()) != 0) {
    std::fprintf(stderr, "fehlgeschlagen: %s\n", b.c_str());
    std::exit(1);
  }
}

// An atomic copy of the file beside itself: read and written in pieces, flushed, renamed over a
// copy target, and the folder flushed.
void AtomarKopieren(const std::string& von, const std::string& nach) {
  const int q = ::open(von.c_str(), O_RDONLY);
  const std::string temp = nach + ".tmp";
  const int z = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (q < 0 || z < 0) std::exit(1);
  std::vector<char> puffer(kStueckpuffer);
  for (ssize_t n; (n = ::read(q, puffer.data(), puffer.size())) > 0;)
    if (::write(z, puffer.data(), static_cast<std::size_t>(n)) != n) std::exit(1);
  if (::fsync(z) != 0) std::exit(1);
  ::close(z);
  ::close(q);
  if (::rename(temp.c_str(), nach.c_str()) != 0) std::exit(1);
  const int ordner = ::open(std::filesystem::path(nach).parent_path().c_str(), O_RDONLY | O_DIRECTORY);
  ::fsync(ordner);
  ::close(ordner);
}

// Touches `bytes` of fresh memory in large pages, one part per core, as the start-up prepares its
// heap: the time the system takes to give a process that much memory. On a virtual machine whose
// host takes back what a guest freed (a few seconds after the free), that time depends on how long
// ago the memory was freed, and neither the program nor `cat` of its files (which reads memory the
// system already holds) changes it.
double FrischerSpeicher(std::size_t bytes) {
  constexpr std::size_t kGrosseSeite = std::size_t{2} << 20;
  const std::size_t laenge = bytes + kGrosseSeite;
  void* const block = mmap(nullptr, laenge, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (block == MAP_FAILED) std::exit(1);
  char* const anfang = reinterpret_cast<char*>((reinterpret_cast<std::uintptr_t>(block) + kGrosseSeite - 1) &
                                               ~std::uintptr_t{kGrosseSeite - 1});
  madvise(anfang, bytes, MADV_HUGEPAGE);
  const std::size_t faeden = std::max(1u, std::thread::hardware_concurrency());
  const std::size_t teil = (bytes / faeden + kGrosseSeite - 1) & ~(kGrosseSeite - 1);
  const double ms = Gemessen([&] {
    std::vector<std::thread> helfer;
    for (std::size_t k = 0; k < faeden; ++k) {
      const std::size_t von = std::min(bytes, k * teil), bis = std::min(bytes, von + teil);
      helfer.emplace_back([=] { std::memset(anfang + von, 1, bis - von); });
    }
    for (std::thread& h : helfer) h.join();
  });
  munmap(block, laenge);
  return ms;
}

// What the start-up does with the data folder (as StartBench's start-up path).
void StartPfad(const std::string& ordner) {
  Datenpfad = ordner + "/";
  LiteraturDatei = Datenpfad + "literatur.xml";
  IdeenDatei = Datenpfad + "ideen.xml";
  TabellenspeicherVorbereiten(DateiGroesse(LiteraturDatei) + DateiGroesse(IdeenDatei));
  DatenbankVorauslesen voraus(IdeenDatei, "<nummer>");
  std::string literatur = DatenbankInhalt(LiteraturDatei);
  AnzahlLiteratur = DatensaetzeZaehlenIn(literatur, "<Id>");
  std::string ideen = voraus.abholen(AnzahlNotizen);
  TabellenEinrichten(std::max(AnzahlLiteratur, AnzahlNotizen) + kReservezeilen);
  const Datenbankbefunde befunde = DatenbankenLesen(ideen, literatur, [](const Dateibefund& b) {
    if (!b.gelesen()) std::abort();
  });
  if (!befunde.literatur.gelesen()) std::abort();
  std::string().swap(ideen);
  std::string().swap(literatur);
  DatenbankGelesen(IdeenDatei);
  DatenbankGelesen(LiteraturDatei);
  SuchtextFortschritt = 0;
  SuchtexteAufbauen(Kapazitaet);
  SuchtextFortschritt = 1;
}

// One edit of a note in the middle, as the editor commits it.
void Bearbeiten(int n) {
  const int r = 51 + AnzahlNotizen / 2;
  Notizen(r, notiz::inhalt) += n % 2 ? "x" : "y";
  NotizenGeaendert = true;
}

struct Anfrage {
  const char* art;
  const char* text;
  const char* grep;  // the word grep -F looks for
};
const Anfrage kAnfragen[] = {
    {"mehrere Woerter mit Ausschluss", "wissenschaft gedächtnis -methode", "Gedächtnis"},
    {"ein seltenes Wort", "zettelwirtschaft", "zettelwirtschaft"},
    {"Wortfolge", "theorie_methode", "Theorie Methode"},
    {"Jahresbereich", "argument >1980 <1990", "Argument"},
};

void Messen(int notizen, const std::string& selbst) {
  test::TempOrdner temp;
  const std::string ordner = temp.ordner;
  Befehl("'" + selbst + "/StartBench' --daten " + std::to_string(notizen) + " '" + ordner + "'");
  const std::string ideen = ordner + "/ideen.xml", literatur = ordner + "/literatur.xml";
  const double mb = static_cast<double>(DateiGroesse(ideen) + DateiGroesse(literatur)) / 1e6;
  const double cat =
      Median(7, [&] { return Gemessen([&] { Befehl("cat '" + ideen + "' '" + literatur + "' >/dev/null"); }); });
  std::printf("== %d Notizen, 50 000 Quellen: %.0f MB (ideen.xml %.0f MB), cat %.1f ms\n", notizen, mb,
              static_cast<double>(DateiGroesse(ideen)) / 1e6, cat);

  // The peak memory in a process of its own: start-up path, a search, an edit and a save.
  long kb = 0;
  {
    FILE* aus = popen(("'" + selbst + "/MassstabBench' --speicher '" + ordner + "'").c_str(), "r");
    if (!aus || std::fscanf(aus, "%ld", &kb) != 1) std::exit(1);
    pclose(aus);
    std::printf(
        "Spitzenspeicher (Start, Suche, Speichern): %.0f MB = %.2f mal die Dateien; Ziel %.0f MB (2,5 mal + 50 MB)\n",
        static_cast<double>(kb) / 1e3, static_cast<double>(kb) / 1e3 / mb, mb * 2.5 + 50);
  }

  test::PlattformRahmen rahmen;
  ProgrammZuruecksetzen();
  const double start = Gemessen([&] { StartPfad(ordner); });
  std::printf("Startpfad ohne Fenster: %.0f ms = %.1f mal cat\n", start, start / cat);

  // The save after one edit, the first included, beside an atomic copy of the file it writes.
  int n = 0;
  // The first copy beside the first save: both put a whole file into fresh pages.
  const double ersteKopie = Gemessen([&] { AtomarKopieren(ideen, ordner + "/kopie.xml"); });
  Bearbeiten(++n);
  const double ersteSpeicherung = Gemessen([] { NotizenSpeichern(); });
  const double speichern = Median(5, [&] {
    Bearbeiten(++n);
    return Gemessen([] { NotizenSpeichern(); });
  });
  const double kopie = Median(5, [&] { return Gemessen([&] { AtomarKopieren(ideen, ordner + "/kopie.xml"); }); });
  std::printf(
      "Speichern ideen.xml: Median %.0f ms, atomare Kopie %.0f ms: %.2f mal; das erste %.0f ms, die erste Kopie %.0f "
      "ms: "
      "%.2f mal; Ziel 2\n",
      speichern, kopie, speichern / kopie, ersteSpeicherung, ersteKopie, ersteSpeicherung / ersteKopie);
  const double litSpeichern = Median(5, [] {
    LiteraturGeaendert = true;
    return Gemessen([] { LiteraturSpeichern(); });
  });
  const double litKopie =
      Median(5, [&] { return Gemessen([&] { AtomarKopieren(literatur, ordner + "/kopie.xml"); }); });
  std::printf("Speichern literatur.xml: %.0f ms; atomare Kopie %.0f ms: %.2f mal, Ziel 2\n", litSpeichern, litKopie,
              litSpeichern / litKopie);

  // Every query kind: the whole search, the scan on one thread, and grep -F.
  for (const Anfrage& a : kAnfragen) {
    int treffer = 0;
    const double suche = Median(9, [&] { return Gemessen([&] { treffer = VolltextSuchen(a.text, false, false); }); });
    auto abtasten = [&](unsigned faeden) {
      return Median(5, [&] {
        ErgebnistabelleZuruecksetzen();
        SuchanfrageZerlegen(a.text);
        return Gemessen([&] { TrefferEintragen(false, faeden); });
      });
    };
    const double einzeln = abtasten(1), alle = abtasten(0);
    if (std::getenv("ZT_FAEDEN"))
      std::printf("  Abtastung auf 2, 4, 8 Faeden: %.1f, %.1f, %.1f ms\n", abtasten(2), abtasten(4), abtasten(8));
    const double grep = Median(5, [&] {
      return Gemessen([&] {
        if (std::system(
                ("grep -F -c '" + std::string(a.grep) + "' '" + ideen + "' '" + literatur + "' >/dev/null").c_str()) <
            0)
          std::exit(1);
      });
    });
    std::printf(
        "Suche %-31s %4d Treffer: %5.1f ms, Ziel %d ms (Abtastung %5.1f ms, auf einem Faden %5.1f ms; grep -F %5.1f "
        "ms: "
        "%.2f mal grep)\n",
        a.art, treffer - 1, suche, notizen >= 1000000 ? 60 : 16, alle, einzeln, grep, suche / grep);
  }
  // As much fresh memory as that peak, last (what it frees would change the figures after it).
  // The pause lets the host take back what was freed before, as between two starts a few seconds
  // apart.
  std::this_thread::sleep_for(std::chrono::seconds(5));
  const std::size_t bytes = static_cast<std::size_t>(kb) * 1024;
  const double nachPause = FrischerSpeicher(bytes);
  const double gleichDanach = FrischerSpeicher(bytes);
  std::printf(
      "Frischer Speicher wie die Spitze (%.0f MB) auf allen Kernen: nach 5 s Pause %.0f ms, gleich danach %.0f ms; "
      "15 mal cat %.0f ms\n",
      static_cast<double>(bytes) / 1e6, nachPause, gleichDanach, 15 * cat);
  std::fflush(stdout);
  ProgrammZuruecksetzen();
}

}  // namespace

// Two data folders with the same bytes of notes: one note of `bytes`, and 100 000 notes; one source.
void GrosseNotizSchreiben(std::size_t bytes, const std::string& eine, const std::string& viele) {
  test::PlattformRahmen rahmen;
  const char* const woerter[] = {"Wissenschaft ", "Gedächtnis ", "Theorie ", "Methode ", "a & b ", "<b>Zitat</b> "};
  std::string text;
  text.reserve(bytes + 64);
  for (std::size_t i = 0; text.size() < bytes; ++i) {
    text += woerter[i % std::size(woerter)];
    if (i % 13 == 12) text += "\r\n";
  }
  for (int fall = 0; fall < 2; ++fall) {
    ProgrammZuruecksetzen();
    const int notizen = fall == 0 ? 1 : 100000;
    TabellenEinrichten(notizen + 1000);
    const std::size_t stueck = text.size() / static_cast<std::size_t>(notizen);
    for (int i = 0; i < notizen; ++i) {
      const int r = 51 + i;
      Notizen(r, notiz::nummer) = std::to_string(i + 1);
      Notizen(r, notiz::titel) = "Notiz " + std::to_string(i + 1);
      Notizen(r, notiz::inhalt) = text.substr(static_cast<std::size_t>(i) * stueck, stueck);
      Notizen(r, notiz::datum) = "202301151230";
      Notizen(r, notiz::erstellt) = "15.01.2023";
    }
    Literatur(1, lit::Id) = "1";
    Literatur(1, lit::Titel) = "Eine Quelle";
    Literatur(1, lit::Bearbeitung) = "202201151230";
    const std::string& ordner = fall == 0 ? eine : viele;
    DateiSchreiben(ordner + "/ideen.xml", IdeenDateiInhalt());
    DateiSchreiben(ordner + "/literatur.xml", LiteraturDateiInhalt());
  }
  ProgrammZuruecksetzen();
}

int main(int argc, char** argv) {
  if (argc == 5 && std::strcmp(argv[1], "--grosse-notiz") == 0) {
    GrosseNotizSchreiben(std::strtoull(argv[2], nullptr, 10), argv[3], argv[4]);
    return 0;
  }
  // "--speichern <folder>": ten saves after an edit each, for profiling.
  if (argc == 3 && std::strcmp(argv[1], "--speichern") == 0) {
    test::PlattformRahmen rahmen;
    StartPfad(argv[2]);
    for (int i = 0; i < 10; ++i) {
      Bearbeiten(i);
      std::printf("%.0f ms\n", Gemessen([] { NotizenSpeichern(); }));
      std::fflush(stdout);
    }
    std::_Exit(0);
  }
  // "--suche <folder>": the scan of every query kind on 1 and on all threads, wall and processor
  // time, for profiling.
  if (argc == 3 && std::strcmp(argv[1], "--suche") == 0) {
    test::PlattformRahmen rahmen;
    StartPfad(argv[2]);
    for (const Anfrage& a : kAnfragen)
      for (unsigned faeden : {1u, 0u}) {
        SuchanfrageZerlegen(a.text);
        timespec c0{}, c1{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &c0);
        const double wand = Median(5, [&] {
          ErgebnistabelleZuruecksetzen();
          return Gemessen([&] { TrefferEintragen(false, faeden); });
        });
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &c1);
        std::printf("%-32s %u Faeden: %6.1f ms, Prozessor %6.1f ms je Lauf\n", a.art, faeden, wand,
                    ((c1.tv_sec - c0.tv_sec) * 1e3 + (c1.tv_nsec - c0.tv_nsec) / 1e6) / 5);
        std::fflush(stdout);
      }
    std::_Exit(0);
  }
  if (argc == 3 && std::strcmp(argv[1], "--speicher") == 0) {
    test::PlattformRahmen rahmen;
    StartPfad(argv[2]);
    VolltextSuchen(kAnfragen[0].text, false, false);
    Bearbeiten(1);
    NotizenSpeichern();
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    std::printf("%ld\n", r.ru_maxrss);
    std::fflush(stdout);
    std::_Exit(0);
  }
  const std::string selbst = std::filesystem::read_symlink("/proc/self/exe").parent_path().string();
  std::vector<int> groessen;
  for (int i = 1; i < argc; ++i)
    if (argv[i][0] != '-') groessen.push_back(std::atoi(argv[i]));
  if (groessen.empty()) groessen = {100000, 1000000};
  for (int n : groessen) Messen(n, selbst);
  return 0;
}
