// The keyword list `Schlagwoerter` and its file "key.dat" in the data folder: one keyword a line,
// UTF-8, every line ended by CR LF, written whole from the list in its current order.
//
// A keyword is a word the user writes into a record's text; it counts as assigned to a text when
// its lower-case form occurs anywhere in the lower-case text (a plain substring test, so it also
// matches inside longer words; an empty keyword never occurs). Lower case is the full Unicode
// mapping. After loading every entry is one word; a keyword added during the run is kept as typed
// and shown by its first word.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zt {

extern std::vector<std::string> Schlagwoerter;

// Back to the state before start-up: no keywords.
void SchlagwoerterZuruecksetzen();

// Sorts case-insensitively in German collation order (umlauts with their base letters), the same
// on every computer whatever locale its environment sets; entries that compare equal keep their
// order. Without the collation data the lower-case bytes decide.
void SchlagwoerterSortieren(std::vector<std::string>& liste);

// Datenpfad + "key.dat".
std::string SchlagwortDatei();
// The lines of a key.dat text cut to their first words, in file order.
std::vector<std::string> SchlagwoerterAusText(std::string_view inhalt);
std::string SchlagwortDateiInhalt(const std::vector<std::string>& liste);

// The start-up load: the file's lines cut to their first words and sorted; "dummy" alone when the
// file does not exist (nothing is written then). An unreadable file is tried once more after the
// retry wait; a second failure throws Fehler.
void SchlagwoerterLaden();
// Writes key.dat whole from the list; throws Fehler when that fails.
void SchlagwoerterSpeichern();

// Appends the keyword as typed and writes key.dat, when it has more than one byte and equals no
// entry in lower case; false (and nothing written) otherwise.
bool SchlagwortHinzufuegen(std::string_view wort);
// Removes the first entry whose lower-case first word equals the lower-case answer, then writes
// key.dat also when none did; true when one was removed.
bool SchlagwortEntfernen(std::string_view antwort);

// True when the keyword is assigned to the text.
bool SchlagwortImText(std::string_view wort, std::string_view text);
// The first character (code point, as its UTF-8 bytes) of a text; empty for an empty text.
std::string ErstesZeichen(std::string_view s);

// The cells of the keyword matrix in list order: each entry's first word, upper-cased when the
// entry is assigned to `text`. With a `filter` text only the entries whose lower-case first word
// begins with the first character of the lower-case filter.
std::vector<std::string> SchlagwortmatrixZellen(std::string_view text, std::string_view filter = {});
// Rows that `zellen` cells take in a grid of `spalten` columns; at least one.
int MatrixZeilen(std::size_t zellen, int spalten);
// The quarter of a number: n × 0.25 cut to a whole number.
int Viertel(std::size_t n);

// The keywords of the current hits: in list order, the first word (capitals as written) of every
// entry whose lower-case first word occurs in the search text of a source among result rows 0 to
// listenzeilen - 1 (cell 2 "L", table row in cell 4) and does not occur in the lower-case query.
std::vector<std::string> SchlagwoerterDerTreffer(std::string_view anfrage, int listenzeilen);

// The message shown when the text holds the keyword already.
std::string SchlagwortSchonImTextMeldung(std::string_view wort);
// Stores the shown record's new text (editor text, line ends as the editor gives them) after a
// keyword went into it: text, change stamp and search text of its row, the table marked modified
// and for sorting, EditorGeaendert set. No journal is written. Nothing when no record is shown.
void SchlagwortTextSpeichern(std::string_view editorText);

}  // namespace zt
