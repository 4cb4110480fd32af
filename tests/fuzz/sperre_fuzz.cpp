// The write lock file as the lock check reads it, with the databases changed long ago or just now
// and either answer to the take-over question.
#include "Rahmen.h"
#include "store/Dateien.h"
#include "store/Sitzungssperre.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  using namespace zt;
  if (groesse == 0) return 0;
  const unsigned steuer = daten[0];
  const std::string_view inhalt(reinterpret_cast<const char*>(daten) + 1, groesse - 1);
  fuzz::Lauf([&] {
    fuzz::Plattform().antwort = steuer & 1 ? Ergebnis::Nein : Ergebnis::Ja;
    for (const std::string& datei : {IdeenDatei, LiteraturDatei}) {
      DateiSchreiben(datei, "x");
      if (steuer & 2) DateiAenderungszeitSetzen(datei, 1000000000);
    }
    DateiSchreiben(SitzungssperreDatei(), inhalt);
    if (SitzungssperrePruefen()) SitzungssperreSchreiben("0");
  });
  return 0;
}
