// The commit of the shown record and the sort of a table by change stamp.
//
// Typing changes only the editor; the record in its table changes when the editor is
// committed. The commit copies the editor's text into the shown record's row, stamps the
// change time, rebuilds the search text, lowers the table's lowest changed row, marks the
// table for sorting and writes the record's crash journal; no database file is written then.
// A record that lies more than 1000 rows below the capacity moves up into the highest free
// row above it, so that recently changed records sit near the top of the table.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "store/Tabellen.h"

namespace zt {

// What the commit reads of the main window's editors.
struct EditorStand {
  // The text of the editor in use (the visible one of the rich-text and the plain editor),
  // UTF-8, with the line ends the editor gives (LF); the commit stores them as CR LF.
  std::string text;
  // True when the other, hidden editor is empty as well (it normally holds no record text).
  bool andererEditorLeer = true;
};

// Every line end of an editor text (LF, CR LF, a lone CR) as CR LF, the form the tables hold.
std::string MitCrLf(std::string_view s);
// True when MitCrLf(roh) equals `crlf`, found without building it.
bool GleichMitCrLf(std::string_view roh, std::string_view crlf);

// Set once by the main window: gives the state of its editors at the moment of the commit.
// Without it, DatensatzSichern() finds no editor and changes nothing.
extern std::function<EditorStand()> EditorAbfragen;

// Commits the editor into the shown record (Modus Literatur: the source in row AktLiteratur, any
// other Modus: the note in row AktNotiz). Both editors empty, or no record in that row:
// nothing changes. The same when the text is still the one the record had when it was shown
// (DatensatzGezeigt) or last committed, in the editor and in the table, and the title did not change
// (`titelGeaendert`, set by a rename): a record only shown gets no new stamp and no journal. Sets
// neither NotizenGeaendert nor LiteraturGeaendert and does not count the edit. A failed journal
// write throws Fehler after the table was updated; EditorGeaendert then stays set.
void DatensatzSichern();
void DatensatzSichern(const EditorStand& editor);
void DatensatzSichern(const EditorStand& editor, bool titelGeaendert);
// The same with the editor's text given where it lies (no copy of a large note).
void DatensatzSichern(std::string_view editorText, bool andererEditorLeer, bool titelGeaendert);
// Remembers the shown record's text as the opening put it into the editor (its size and checksum);
// the same record shown again keeps the text it had when it was first shown or last committed.
void DatensatzGezeigt();

// Sorts the used rows from row `ab` to the capacity by change stamp, oldest first, compared as
// bytes; free rows stay where they are, records with equal stamps keep their order, and each
// record's cells move together. Sorting Literatur sets LiteraturGeaendert; Literatur2 is not
// sorted. AktLiteratur or AktNotiz moves with the shown record.
void DatenbankSortieren(Tabellenart tabelle, int ab);
// By name: "literatur" (exactly) sorts Literatur, "notizen" (exactly) Notizen; any other name
// sorts nothing.
void DatenbankSortieren(std::string_view tabelle, int ab);

// Every line end of an editor text (LF, CR LF, a lone CR) as CR LF, the form the tables hold.
std::string MitCrLf(std::string_view s);

// Removes the editor hook (for tests).
void DatensatzZuruecksetzen();

}  // namespace zt
