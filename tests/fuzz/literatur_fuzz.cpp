// literatur.xml as start-up reads it, with the same round trip as the notes; and the staging read
// of a pasted text, which fills its own table.
#include <algorithm>

#include "Rahmen.h"
#include "store/Datenbankdatei.h"

namespace {

using namespace zt;

bool Lesen(std::string_view inhalt) {
  TabellenEinrichten(std::max(DatensaetzeZaehlenIn(inhalt, "<Id>"), 0) + kReservezeilen);
  return LiteraturLesen("Literatur", inhalt).gelesen();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  const std::string_view inhalt(reinterpret_cast<const char*>(daten), groesse);
  fuzz::Rundlauf(inhalt, Lesen, [] { return LiteraturDateiInhalt(); });
  fuzz::Lauf([&] {
    TabellenEinrichten(kReservezeilen);
    LiteraturLesen("literatur2", inhalt);
  });
  return 0;
}
