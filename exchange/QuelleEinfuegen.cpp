#include "exchange/QuelleEinfuegen.h"

#include <array>

#include "exchange/Einfuegen.h"
#include "platform/Plattform.h"

namespace zt {

namespace {

// The dialog's fields in the order of kEinfuegeSpalten.
constexpr std::array<titel::Feld, kEinfuegeSpalten.size()> kEinfuegeFelder{
    titel::Autor,       titel::Titel, titel::Untertitel, titel::Jahr,   titel::Datum, titel::Seiten,
    titel::Zeitschrift, titel::Band,  titel::Nummer,     titel::Verlag, titel::Ort};

}  // namespace

std::optional<Publikationstyp> QuelleAusZwischenablageEinfuegen(TitelFelder& felder) {
  const Einfuegung e = TextEinfuegen(plattform().zwischenablage());
  // An unknown text, a refused record or a paste already running leaves the fields as they are.
  if (e.art != Einfuegung::Uebernommen) return std::nullopt;
  for (std::size_t i = 0; i < kEinfuegeFelder.size(); ++i) felder[kEinfuegeFelder[i]] = e.felder[i];
  if (FremderTyp(e.typ)) return std::nullopt;
  return TypBeimFuellen(e.typ);
}

}  // namespace zt
