// The paste into the source dialog on any text: the format detection with the reader it picks,
// or one exchange reader forced on the text. The first byte chooses which.
#include "Rahmen.h"
#include "exchange/Einfuegen.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  using namespace zt;
  if (groesse == 0) return 0;
  static const char* const kFormate[] = {"refer", "bibtex", "pubmed", "ris", "z3950", "zt"};
  constexpr unsigned kWahlen = std::size(kFormate) + 1;
  const unsigned wahl = daten[0] % kWahlen;
  const std::string_view text(reinterpret_cast<const char*>(daten) + 1, groesse - 1);
  fuzz::Lauf([&] {
    TabellenEinrichten(60);
    if (wahl == kWahlen - 1) {
      TextEinfuegen(text);
      return;
    }
    const std::string pfad = Datenpfad + "import.tmp";
    ImportDateiSchreiben(pfad, text);
    ImportLesen(kFormate[wahl], pfad);
  });
  return 0;
}
