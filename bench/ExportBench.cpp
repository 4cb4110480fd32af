// The four exports of 50 000 sources beside a plain copy of literatur.xml, and the database write
// with and without keeping literatur.bib current.
#include <benchmark/benchmark.h>

#include <string>

#include "exchange/Export.h"
#include "store/Dateien.h"
#include "store/Einstellungen.h"
#include "store/Journal.h"
#include "store/LiteraturDatei.h"
#include "store/Pfade.h"
#include "store/Sitzungssperre.h"
#include "store/Tabellen.h"
#include "support/TempOrdner.h"
#include "support/TestPlattform.h"

namespace {

using namespace zt;

// 50 000 sources in rows 1 to 50 000, within 51 000 rows.
constexpr int kQuellen = 50000;
// Picked by i % 5, so each type occurs 10 000 times.
const char* const kTypen[] = {"Artikel", "Buch", "Kapitel", "Sammelband", "Webseite"};

// Fills the sources and writes literatur.xml once. It is shared by all benchmarks through B().
struct Bestand {
  test::PlattformRahmen rahmen;
  test::TempOrdner temp;
  Bestand() {
    Datenpfad = temp.ordner + "/";
    Programmpfad = Datenpfad;
    JournalordnerAnlegen();
    RechnerId = RechnerIdErmitteln();
    LiteraturDatei = Datenpfad + "literatur.xml";
    TabellenEinrichten(kQuellen + 1000);
    for (int i = 1; i <= kQuellen; ++i) {
      const std::string n = std::to_string(i);
      Literatur(i, lit::Id) = n;
      Literatur(i, lit::Typ) = kTypen[i % 5];
      // Three authors separated by "; ".
      Literatur(i, lit::Autor) = "Kestrand, Talvin A.; D\xC3\xB6rsek, Miren; Holm, Ina";
      Literatur(i, lit::Erstautor) = "Kestrand et al.";
      // Split into adjacent literals so the hex escape stops before the following letters.
      Literatur(i, lit::Titel) =
          "\xC3\x9C"
          "ber M\xC3\xA4rkte & Institutionen " +
          n;
      Literatur(i, lit::Jahr) = "2001";
      Literatur(i, lit::Zeitschrift) = "J Econ";
      Literatur(i, lit::Seiten) = "100-120";
      // Each annotation is 300 'x' followed by CRLF and a second line.
      Literatur(i, lit::Anmerkung) = std::string(300, 'x') + "\r\nZweite Zeile";
      Literatur(i, lit::Bearbeitung) = "202401011200";
    }
    LiteraturSpeichern();
  }
  ~Bestand() {
    // The hook is cleared before teardown so no save during cleanup runs it.
    VorLiteraturSpeichern = nullptr;
    TabellenZuruecksetzen();
    JournalZuruecksetzen();
  }
};

Bestand& B() {
  static Bestand b;
  return b;
}

void BM_Kopie(benchmark::State& s) {
  B();
  // The baseline: literatur.xml copied through the program's own copy routine.
  for (auto _ : s) DateiKopieren(LiteraturDatei, Datenpfad + "kopie.xml");
}
void BM_Refer(benchmark::State& s) {
  B();
  for (auto _ : s) ReferExportieren("alle");
}
void BM_Bibtex(benchmark::State& s) {
  B();
  for (auto _ : s) BibtexExportieren("alle");
}
void BM_Ris(benchmark::State& s) {
  B();
  for (auto _ : s) RisExportieren();
}
void BM_WordXml(benchmark::State& s) {
  B();
  for (auto _ : s) WordXmlExportieren();
}
void BM_Speichern(benchmark::State& s) {
  B();
  // The hook is cleared so this measures the plain save, whatever ran before it.
  VorLiteraturSpeichern = nullptr;
  for (auto _ : s) LiteraturSpeichern();
}
void BM_SpeichernMitBibtex(benchmark::State& s) {
  B();
  // Installs the hook that keeps literatur.bib written along with each save, with a callback that
  // always returns true.
  BibtexMitschreibenEinrichten([] { return true; });
  for (auto _ : s) LiteraturSpeichern();
  // The hook is removed again so later saves run without it.
  VorLiteraturSpeichern = nullptr;
}

BENCHMARK(BM_Kopie)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Refer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Bibtex)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ris)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WordXml)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Speichern)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SpeichernMitBibtex)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
