// literatur.xml: the literature database file, its reader, its writer and its save step. What
// both database files share (the escape, the element values, the record count) is in Datenbankdatei.h.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "store/Datenbankdatei.h"
#include "store/Tabellen.h"

namespace zt {

// Full path of literatur.xml, set at start-up to Datenpfad + "literatur.xml".
extern std::string LiteraturDatei;

// Called by LiteraturSpeichern after the lock check and before the file is built; the main window
// sets it to rewrite literatur.bib when the LaTeX/LyX appendix option is on.
extern std::function<void()> VorLiteraturSpeichern;

// Reads the file into Literatur or into the staging table Literatur2. A missing file changes
// nothing. Tells what it found in Literatur: a newer version (the file is then never written), or damage: no "</Daten>"
// line, a source that starts inside a source, or fewer sources than the stored count. The
// staging read of a pasted text finds nothing of the kind. The start-up tells the user
// (DateibefundMelden).
Dateibefund LiteraturLaden(Tabellenart ziel, const std::string& pfad);
// The same on the file's content, read by the caller.
Dateibefund LiteraturLesen(Tabellenart ziel, std::string_view inhalt);
// By mode, lower-cased: "literatur2" reads into Literatur2, another mode ("literatur") into Literatur.
Dateibefund LiteraturLaden(std::string_view modus, const std::string& pfad);
Dateibefund LiteraturLesen(std::string_view modus, std::string_view inhalt);
// For a caller that reads ideen.xml beside the sources: the sources of the content (the lines
// that start with "<Quelle>"); the sources read into a store instead of Literatur (on any thread:
// it touches only the store and LiteraturVersionZuNeu, shows nothing and lets no events run); and
// the store put into Literatur. Both together, once the capacity fits the sources
// (KapazitaetFuerDatensaetze), do what LiteraturLesen(Tabellenart::Literatur, inhalt) does.
int QuellenZaehlen(std::string_view inhalt);
struct Quellenvorrat {
  std::string werte;               // the values of every source, one after the other
  std::vector<std::size_t> enden;  // where each value ends in `werte`, LetzteSpalte per source
  std::vector<int> zeilen;         // the row of each source
  // A content read in pieces: the stores of the pieces after the first, in file order.
  std::vector<Quellenvorrat> weitere;
};
// `faeden` and `kleinstesStueck` cut the content into pieces read at once as Stueckgrenzen does
// (by default a large file on every core), with what one reader of the whole content gives.
Dateibefund QuellenVormerken(std::string_view inhalt, Quellenvorrat& vorrat, unsigned faeden = 0,
                             std::size_t kleinstesStueck = 0);
// The store is emptied as its sources go in: each piece's memory is given back once its sources
// are in the rows, so that the rows after it take that room instead of fresh memory.
Dateibefund QuellenEintragen(const Dateibefund& befund, Quellenvorrat& vorrat);
// The element line of Literatur[zeile][spalte] under the name (without the final line end; a value
// with line breaks spans several lines), empty when the cell is.
void LiteraturElement(int zeile, int spalte, std::string_view name, std::string& zeileAus);
// Writes literatur.xml from Literatur after the lock check. True when the file was written; false
// when the lock was refused, the loaded file came from a newer version or the user kept a file that
// changed on disk (nothing written then).
bool LiteraturSpeichern();
// The whole content LiteraturSpeichern writes (updates AnzahlLiteratur).
std::string LiteraturDateiInhalt();

// True after a literatur.xml of a newer format version was read (the file is then never written).
extern bool LiteraturVersionZuNeu;

// Back to the state before start-up (for tests).
void LiteraturDateiZuruecksetzen();

extern const char* const kLiteraturBeschaedigt;

}  // namespace zt
