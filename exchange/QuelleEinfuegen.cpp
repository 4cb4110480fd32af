#include "exchange/QuelleEinfuegen.h"

#include <string>

#include "platform/Plattform.h"
#include "store/Dateien.h"
#include "store/Meldungen.h"
#include "store/Pfade.h"
#include "store/Texte.h"

namespace zt {

void QuelleAusZwischenablageEinfuegen(TitelFelder& felder) {
  (void)felder;
  std::string inhalt;
  for (const std::string& zeile : ZeilenTeilen(plattform().zwischenablage())) inhalt += zeile + "\r\n";
  DateiSchreiben(Datenpfad + "import.tmp", inhalt);
  NachrichtenVerarbeiten();
  // The format detection and the readers fill the fields from here; until a format is
  // recognised no reader runs and the fields keep their text.
}

}  // namespace zt
