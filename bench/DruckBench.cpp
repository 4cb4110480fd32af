// The list print of 1 000 records (500 notes, 500 sources with their references) and the test
// print of 1 000 sources, side by side with a plain copy of the same bytes.
#include <benchmark/benchmark.h>

#include <string>

#include "citations/Druck.h"
#include "citations/Stil.h"
#include "store/Tabellen.h"

namespace {

using namespace zt;

// Every benchmark uses 1000 records, numbered 1 to 1000 in both tables.
constexpr int kDatensaetze = 1000;

// Each benchmark calls this again and rebuilds the tables with 2000 rows. The book style gets four
// slots: author followed by " (", year followed by "). ", the title set in italics, and the place
// preceded by ". ".
void Einrichten() {
  TabellenEinrichten(kDatensaetze + 1000);
  AnzahlLiteratur = kDatensaetze;
  StilAutorFormat() = "Kestrand, Talvin A.";
  StilTrenner() = "; ";
  StilLetzterTrenner() = " & ";
  Stil[stil::Buch][stil::Feldname][1] = "Autor";
  Stil[stil::Buch][stil::Suffix][1] = " (";
  Stil[stil::Buch][stil::Feldname][2] = "Jahr";
  Stil[stil::Buch][stil::Suffix][2] = "). ";
  Stil[stil::Buch][stil::Format][3] = "kursiv";
  Stil[stil::Buch][stil::Feldname][3] = "Titel";
  Stil[stil::Buch][stil::Feldname][4] = "Ort";
  Stil[stil::Buch][stil::Praefix][4] = ". ";
  for (int i = 1; i <= kDatensaetze; ++i) {
    const std::string n = std::to_string(i);
    Literatur(i, lit::Id) = n;
    // The literal is split into adjacent parts so a hex escape cannot absorb the following letter.
    Literatur(i, lit::Autor) =
        "M\xC3\xBCller, Hans; \xC5\x81\xC3\xB3"
        "d\xC5\xBA, Anna";
    Literatur(i, lit::Jahr) = "2001";
    Literatur(i, lit::Titel) =
        "Die {Gr\xC3\xBC\xC3\x9F"
        "e} der Quelle " +
        n;
    Literatur(i, lit::Ort) = "K\xC3\xB6ln";
    Literatur(i, lit::Typ) = "Buch";
    // Holds CRLF and a backslash. In RTF the backslash and the braces are control characters, so
    // the print must handle them.
    Literatur(i, lit::Anmerkung) = "Erste Zeile\r\nzweite Zeile mit \\ und \xE2\x80\x94";
    Notizen(i, notiz::nummer) = n;
    Notizen(i, notiz::titel) = "Notiz " + n;
    // 300 'x', then a line with braces and a backslash between CRLFs, then 200 'y'.
    Notizen(i, notiz::inhalt) =
        std::string(300, 'x') + "\r\n\xC3\xA4\xC3\xB6\xC3\xBC {} \\\r\n" + std::string(200, 'y');
  }
}

std::string ListeDrucken() {
  // Full citations are rebuilt inside each call, so their cost is part of every timed list print.
  VollzitateBilden(Kapazitaet);
  RtfAusgabe aus;
  // Odd rows print as notes and even rows as sources with references, 500 of each.
  for (int i = 1; i <= kDatensaetze; ++i)
    if (i % 2)
      aus.notiz(Notizen(i, notiz::titel), Notizen(i, notiz::inhalt));
    else
      aus.quelle(i, true);
  return aus.schliessen();
}

void BM_ListenDruck(benchmark::State& state) {
  Einrichten();
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::string text = ListeDrucken();
    // Only the size from the last iteration is kept. Every iteration produces the same text.
    bytes = text.size();
    benchmark::DoNotOptimize(text);
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_ListenDruck)->Unit(benchmark::kMillisecond);

void BM_KopieDerListe(benchmark::State& state) {
  Einrichten();
  const std::string vorlage = ListeDrucken();
  for (auto _ : state) {
    std::string kopie;
    kopie.reserve(vorlage.size());
    // Copies the finished print in 64-byte pieces into a buffer already reserved. The last piece
    // is cut short at the end of the string.
    for (std::size_t i = 0; i < vorlage.size(); i += 64) kopie.append(vorlage, i, 64);
    benchmark::DoNotOptimize(kopie);
  }
}
BENCHMARK(BM_KopieDerListe)->Unit(benchmark::kMillisecond);

void BM_Probedruck(benchmark::State& state) {
  Einrichten();
  for (auto _ : state) {
    std::string text = ProbedruckText("Buch");
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(BM_Probedruck)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
