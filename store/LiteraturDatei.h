// literatur.xml: the literature database file, the element-value routine that every reader of the
// program's XML-like files shares, the record count scan of start-up, and the small escape that lets
// any text survive the line-oriented format.
//
// The escape. The format writes values as they stand, one element a line, and a reader recognises
// a line by how it starts. Exactly the texts that such a reader would misread are escaped:
//   - "<" becomes "&lt;" where it would start a continuation line or begins a "</" that would cut
//     the value (in a note text: where a "</i" would cut the last line);
//   - a lone CR or a lone LF becomes "&#13;" or "&#10;" (the file's line ends are CR LF);
//   - a line break at the very start or end of a value becomes "&#13;&#10;" (an empty first line
//     or an empty last line would be lost);
//   - a text that already holds one of these sequences, or one of them preceded by "&amp;" any
//     number of times, gets one more "amp;" after its "&".
// Every other value is written byte for byte, and a file without these sequences reads as before.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace zt {

// Full path of literatur.xml, set at start-up to Datenpfad + "literatur.xml".
extern std::string LiteraturDatei;

// Called by LiteraturSpeichern after the lock check and before the file is built; the main window
// sets it to rewrite literatur.bib when the LaTeX/LyX appendix option is on.
extern std::function<void()> VorLiteraturSpeichern;

// The value of an element line or a continuation line (at most 20000 bytes after the opening tag,
// cut before the first "</"). Used by the exporters that convert the saved file line by line.
void XmlElementInhalt(std::string_view zeile, std::string& wert);
std::string XmlElementInhalt(std::string_view zeile);

// How a value is escaped: Notiztext is the text of a note card, whose continuation lines the
// note reader takes whole; Allgemein is every other value.
enum class Wertart { Allgemein, Notiztext };
// The value as it is written between the tags: its file lines joined by CR LF, escaped as above.
std::string XmlWertKodieren(std::string_view wert, Wertart art = Wertart::Allgemein);
// The same, appended to `aus`.
void XmlWertAnhaengen(std::string& aus, std::string_view wert, Wertart art = Wertart::Allgemein);
// The element line "<name>value</name>" with CR LF, the value escaped as above, appended to `aus`.
void XmlElementAnhaengen(std::string& aus, std::string_view name, std::string_view wert);
// Undoes the escape in the value of one file line.
std::string XmlWertDekodieren(std::string_view wert);

// Reads the file into Literatur (mode "literatur") or into the staging table Literatur2 (mode
// "literatur2"); the mode is lower-cased. A missing file changes nothing. Always true.
bool LiteraturLaden(std::string_view modus, const std::string& pfad);
// The element line of Literatur[zeile][spalte] under the name (without the final line end; a value
// with line breaks spans several lines), empty when the cell is.
void LiteraturElement(int zeile, int spalte, std::string_view name, std::string& zeileAus);
// Writes literatur.xml from Literatur after the lock check. True when the file was written; false
// when the lock was refused, the loaded file came from a newer version or the user kept a file that
// changed on disk (nothing written then).
bool LiteraturSpeichern();
// The whole content LiteraturSpeichern writes (updates AnzahlLiteratur).
std::string LiteraturDateiInhalt();

// The record count of a database file before the tables exist: the stored "<datensatzzahl>"
// decides, else the lines that start with the marker ("<Id>" or "<nummer>"). A stored count above
// the marker lines that the file holds counts as those lines. Throws Fehler when the file cannot be read.
int DatensaetzeZaehlen(const std::string& pfad, std::string_view marker);

// Raises the capacity of the record tables (in steps of 1000, re-sizing Literatur and Notizen) so
// that `anzahl` records fit with the usual 1000 spare rows. Start-up values stay as they were.
void KapazitaetFuerDatensaetze(int anzahl);

// True after a literatur.xml of a newer format version was read (the file is then never written).
extern bool LiteraturVersionZuNeu;

// Back to the state before start-up (for tests).
void LiteraturDateiZuruecksetzen();

// The messages of this file.
extern const char* const kVersionMeldung;
extern const char* const kLiteraturBeschaedigt;

}  // namespace zt
