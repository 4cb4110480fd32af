// Reading a pasted text of 1000 records (about 1 MB) with each exchange reader, beside a plain
// read of the same file. The test platform's event pump costs nothing here.
#include <benchmark/benchmark.h>

#include <string>

#include "exchange/Import.h"
#include "store/Dateien.h"
#include "store/Tabellen.h"
#include "support/TempOrdner.h"
#include "support/TestPlattform.h"

namespace {

using namespace zt;

// The number of records each generated text holds; with a record of about 1 KB this makes the text
// about 1 MB.
constexpr int kSaetze = 1000;

// A record of about 1 KB in the format's layout.
std::string Text(const std::string& format) {
  // The 700-byte note field carries most of each record's size; the other fields differ only by
  // the record number.
  const std::string anmerkung(700, 'x');
  std::string t;
  for (int i = 0; i < kSaetze; ++i) {
    const std::string n = std::to_string(i);
    // The format string picks the layout, and any name other than the four tested here, "mab"
    // included, gets the last layout; every layout uses CRLF line ends.
    if (format == "bibtex")
      t += "@article{Kestrand2001-" + n + ",\r\nauthor    = {Talvin A. Kestrand and Miren D\xC3\xB6rsek},\r\n" +
           "year      = {2001},\r\ntitle     = {\xC3\x9C"
           "ber M\xC3\xA4rkte " +
           n + "},\r\njournal   = {J Econ},\r\n" + "volume    = {12},\r\npages     = {100-120},\r\nnote      = {" +
           anmerkung + "},\r\n}\r\n\r\n";
    else if (format == "ris")
      t += "TY  - JOUR\r\nAU  - Kestrand, Talvin A.\r\nAU  - D\xC3\xB6rsek, Miren\r\nPY  - 2001\r\nTI  - Titel " + n +
           "\r\nJO  - J Econ\r\nVL  - 12\r\nSP  - 100\r\nEP  - 120\r\nN2  - " + anmerkung + "\r\nER  - \r\n\r\n";
    else if (format == "refer")
      t += "%0 Journal Article\r\n%A Kestrand, Talvin A.\r\n%A D\xC3\xB6rsek, Miren\r\n%D 2001\r\n%T Titel " + n +
           "\r\n%J J Econ\r\n%V 12\r\n%P 100-120\r\n%X " + anmerkung + "\r\n\r\n";
    else if (format == "pubmed")
      t += "PMID- " + n + "\r\nDP  - 2001 Jan\r\nTI  - Titel " + n + "\r\nFAU - Kestrand, Talvin A.\r\n" +
           "FAU - D\xC3\xB6rsek, Miren\r\nJT  - J Econ\r\nVI  - 12\r\nPG  - 100-20\r\nAB  - " + anmerkung + "\r\n\r\n";
    else
      t += "### " + n + "\r\n100 1  $a Kestrand, Talvin A. $d 1950-\r\n245 10 $a Titel " + n +
           " : $b Zusatz\r\n260    $a M\xC3\xBCnchen : $b Verlag, $c 2001.\r\n500    $a " + anmerkung + "\r\n";
  }
  return t;
}

// With a null reader the loop only reads the file back, which gives the baseline the importers are
// set against. The file is written and the tables are set up before the loop, so only reading or
// importing is timed.
void Lesen(benchmark::State& state, const std::string& format, void (*leser)(const std::string&)) {
  test::PlattformRahmen rahmen;
  test::TempOrdner temp;
  const std::string pfad = temp.pfad("import.tmp");
  const std::string text = Text(format);
  DateiSchreiben(pfad, text);
  // Tables with room for 1000 rows are set up outside the timed loop; TabellenZuruecksetzen after
  // the loop pairs with this setup.
  TabellenEinrichten(1000);
  for (auto _ : state) {
    if (leser)
      leser(pfad);
    else
      benchmark::DoNotOptimize(DateiLesen(pfad));
  }
  // Throughput comes from iterations times text size: for example 200 iterations of a text of
  // 1,000,000 bytes report 200,000,000 bytes processed.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
  TabellenZuruecksetzen();
}

// The baseline reads the bibtex text, so its bytes match those of BM_Bibtex.
void BM_NurLesen(benchmark::State& s) { Lesen(s, "bibtex", nullptr); }
void BM_Bibtex(benchmark::State& s) { Lesen(s, "bibtex", BibtexImportieren); }
void BM_Ris(benchmark::State& s) { Lesen(s, "ris", RisImportieren); }
void BM_Refer(benchmark::State& s) { Lesen(s, "refer", ReferImportieren); }
void BM_Pubmed(benchmark::State& s) { Lesen(s, "pubmed", PubmedImportieren); }
void BM_Mab(benchmark::State& s) { Lesen(s, "mab", MabImportieren); }

BENCHMARK(BM_NurLesen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Bibtex)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ris)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Refer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Pubmed)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Mab)->Unit(benchmark::kMillisecond);

}  // namespace

// Supplies main, which runs every benchmark registered above.
BENCHMARK_MAIN();
