// The paste into the source dialog: the clipboard's text is kept in import.tmp while the paste
// runs (a symlink in its place is replaced, never followed; the file goes afterwards), its exchange
// format recognised, its records staged in Literatur2 by the matching reader, and the fields of
// the first staged record with an author handed to the dialog. Nothing reaches Literatur; the
// staging table is one cell again afterwards.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "store/Tabellen.h"

namespace zt {

// The columns the paste takes, in the order the dialog's edit fields are set: EingabeAutor,
// EingabeTitel, EingabeUntertitel, EingabeJahr, EingabeDatum, EingabeSeiten, EingabeZeitschrift,
// EingabeBand, EingabeNummer, EingabeVerlag, EingabeOrt.
constexpr std::array<int, 11> kEinfuegeSpalten{lit::Autor,  lit::Titel,  lit::Untertitel,  lit::Jahr,
                                               lit::Datum,  lit::Seiten, lit::Zeitschrift, lit::Band,
                                               lit::Nummer, lit::Verlag, lit::Ort};

struct Einfuegung {
  enum Art {
    Uebernommen,  // `felder` hold the fields (all empty when no staged record had an author)
    KeinFormat,   // no format recognised: the dialog keeps its fields
    Abgelehnt,    // a database record of a newer version: refused, the user was told
    Laeuft,       // another paste is running: nothing done
  };
  Art art = KeinFormat;
  std::string format;
  std::array<std::string, 11> felder;
  std::string typ;  // Typ of the record the fields came from
};

// Writes the text to the file, each of its lines ended by CR LF; a symlink at the path is replaced.
void ImportDateiSchreiben(const std::string& pfad, std::string_view text);
// Runs the reader of the format on the file ("zt": the staging read of literatur.xml records).
void ImportLesen(std::string_view format, const std::string& pfad);
// The paste of `text` through Datenpfad + "import.tmp".
Einfuegung TextEinfuegen(std::string_view text);

// The message when a pasted database record comes from a newer version.
extern const char* const kEinfuegenVersionMeldung;

// Back to the state before start-up (tests).
void EinfuegenZuruecksetzen();

}  // namespace zt
