// ideen.xml as start-up reads it: the count, the tables sized by it, the note reader; whatever
// reads without a damage report is written and read again, and must then be written the same.
#include <algorithm>

#include "Rahmen.h"
#include "store/Datenbankdatei.h"

namespace {

using namespace zt;

bool Lesen(std::string_view inhalt) {
  TabellenEinrichten(std::max(DatensaetzeZaehlenIn(inhalt, "<nummer>"), 0) + kReservezeilen);
  return NotizenLesen(inhalt).gelesen();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  const std::string_view inhalt(reinterpret_cast<const char*>(daten), groesse);
  fuzz::Rundlauf(inhalt, Lesen, [] { return IdeenDateiInhalt(); });
  return 0;
}
