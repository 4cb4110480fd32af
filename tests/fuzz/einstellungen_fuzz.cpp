// The settings file as start-up loads it; what was loaded is written and loaded again, and must
// then be written the same.
#include "Rahmen.h"
#include "store/Dateien.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  using namespace zt;
  const std::string_view inhalt(reinterpret_cast<const char*>(daten), groesse);
  fuzz::Lauf([&] {
    DateiSchreiben(EinstellungenDatei(), inhalt);
    EinstellungenLadenWdh();
    EinstellungLesenZahl("fontsize", 12, 8, 18);
    EinstellungLesenZahl("prozentlinks", 10, 0, 100);
    EinstellungLesenBool("optionmenu", true);
    EinstellungLesen("ztstyle=", "AER.ztstyle");
    const std::string eins = EinstellungenDateiInhalt();
    DateiSchreiben(EinstellungenDatei(), eins);
    EinstellungenLaden();
    const std::string zwei = EinstellungenDateiInhalt();
    if (eins != zwei) fuzz::Fehlschlag("wieder geladen anders geschrieben", eins, zwei);
  });
  return 0;
}
