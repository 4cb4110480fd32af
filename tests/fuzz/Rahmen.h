// What every fuzz target shares: the scripted platform, on which an end request becomes an
// exception that the target catches (so a reader that asks to end stops there, as the program
// would); a fresh program state and a data folder of its own for each input; and the check that
// fails the run loudly.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "store/Einstellungen.h"
#include "store/Journal.h"
#include "store/LiteraturDatei.h"
#include "store/Meldungen.h"
#include "store/NotizDatei.h"
#include "store/Pfade.h"
#include "store/Tabellen.h"
#include "store/Zuruecksetzen.h"
#include "support/TestPlattform.h"

namespace zt::fuzz {

struct EndeAngefordert {};

class FuzzPlattform : public test::TestPlattform {
 public:
  // Every question is answered "Ja"; nothing is recorded, so that long runs do not grow.
  Ergebnis frage(const std::string&, const std::string&, Symbol, const std::vector<Knopf>&) override { return antwort; }
  void meldung(const std::string&) override {}
  void setzeFensterTitel(const std::string&) override {}
  void nachrichtenVerarbeiten() override {}
  void schlafen(int) override {}
  void endeAnfordern(int = 0) override { throw EndeAngefordert{}; }
  Ergebnis antwort = Ergebnis::Ja;
};

inline FuzzPlattform& Plattform() {
  static FuzzPlattform p;
  return p;
}

// The data folder of this process, with its journal folders.
inline const std::string& Ordner() {
  static const std::string ordner = [] {
    std::string o = (std::filesystem::temp_directory_path() / ("zt-fuzz-" + std::to_string(::getpid()))).string();
    std::filesystem::create_directories(o + "/tmp/ideen");
    std::filesystem::create_directories(o + "/tmp/literatur");
    return o + "/";
  }();
  return ordner;
}

// A fresh program, as start-up leaves it before the databases are read.
inline void Frisch() {
  setzePlattform(&Plattform());
  ProgrammZuruecksetzen();
  Programmpfad = Datenpfad = Ordner();
  RechnerId = "4711";
  IdeenDatei = Datenpfad + "ideen.xml";
  LiteraturDatei = Datenpfad + "literatur.xml";
  JournalordnerSetzen();
}

[[noreturn]] inline void Fehlschlag(const char* was, std::string_view eins = {}, std::string_view zwei = {}) {
  std::fprintf(stderr, "FEHLSCHLAG: %s\n--- eins (%zu Bytes)\n%.*s\n--- zwei (%zu Bytes)\n%.*s\n", was, eins.size(),
               static_cast<int>(std::min<std::size_t>(eins.size(), 2000)), eins.data(), zwei.size(),
               static_cast<int>(std::min<std::size_t>(zwei.size(), 2000)), zwei.data());
  std::abort();
}

// Runs one input; the ends the program may take (an end request, an immediate end, the
// standard error report of a failed operation) are outcomes, not faults.
template <class F>
void Lauf(F&& f) {
  Frisch();
  try {
    f();
  } catch (const EndeAngefordert&) {
  } catch (const test::ProgrammBeendet&) {
  } catch (const Fehler&) {
  }
}

// The round trip of a database reader: what reads without a damage report is written, read again
// and written again; the second write must equal the first (the writer's normalisations, such as
// trimmed titles and replaced stamps, are done by the first write already).
template <class Lesen, class Schreiben>
void Rundlauf(std::string_view inhalt, Lesen lesen, Schreiben schreiben) {
  Lauf([&] {
    if (!lesen(inhalt)) return;
    const std::string eins = schreiben();
    Frisch();
    if (!lesen(eins)) Fehlschlag("das Geschriebene liest sich als beschädigt", eins);
    const std::string zwei = schreiben();
    if (eins != zwei) Fehlschlag("wieder gelesen anders geschrieben", eins, zwei);
  });
}

}  // namespace zt::fuzz
