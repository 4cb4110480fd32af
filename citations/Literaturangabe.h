// The reference formatter: a source written as a full reference after the current style.
#pragma once

#include <array>
#include <string>

#include "store/Tabellen.h"

namespace zt {

// The record buffer of the formatter: 27 texts indexed like a Literatur row (slot 0 unused).
// Callers fill it before each call; the formatter reads it and leaves it unchanged.
using Datensatz = std::array<std::string, lit::Spalten>;
extern Datensatz AktDaten;

// Copies columns 1 to 26 of a Literatur row into AktDaten.
void AktDatenFuellen(int zeile);
// Empties every slot of AktDaten.
void AktDatenZuruecksetzen();

// The publication type (stil::Buch to stil::Webseite) of a source's Typ column.
int TypAusText(const std::string& typ);
// The slot of a style field name ("Titel", "Autor", ...), or 0 for a name the formatter does
// not know.
int SlotZuFeldname(const std::string& name);

// The full reference of the source in AktDaten after Stil: plain text, or with `rtf` an RTF
// fragment of groups, type-face control words and escaped text.
std::string LiteraturangabeFormatieren(bool rtf);
// The plain reference of the fixed sample article; leaves AktDaten holding the sample.
std::string BeispielzitatFormatieren();

}  // namespace zt
