// Opening a note or a source on the right-hand side of the main page: the editor in use gets
// its text, the title, the dates, the edit count and, for a source, the formatted reference;
// the backlinks are computed into Rueckverweistabelle (store/Rueckverweise.h).
//
// Every open first commits a pending edit of the record shown so far, so typed text is never
// lost by a reload, and afterwards AktNotizId (or AktLiteraturId) is the id of the row shown.
#pragma once

#include <QPlainTextEdit>
#include <QTextEdit>
#include <functional>
#include <string>
#include <string_view>

namespace zt {

class TFenster;

// State of the shown record besides Modus and the rows (store/Tabellen.h).
extern std::string AktDatensatzId;  // number or Id of the shown record
extern std::string AktTitel;        // the note's title, or a source's title as displayed
extern int CursorMerker;            // caret to restore when the editor leaves read-only mode
extern std::string CiteSchluessel;  // "\cite{...}" of the shown source
extern std::string UndoText;        // the Markdown editor's text as the last refresh showed it

// Loads the shown record's text into the editor it chooses: the plain editor in "Courier"
// without word wrap for "#nowordwrap#", else the Markdown editor in Markdown mode (for a text of
// at most 8 MiB), else the plain editor in the editor font. The other editor is hidden and emptied.
void EditorWaehlen(TFenster& f);

// The plain and the Markdown editor's text as UTF-8; read from the editor again only after its
// contents changed (a rendering changes none). While a large text is still going into the editor,
// the whole of that text.
const std::string& MemoTextLesen(const QPlainTextEdit& memo);
const std::string& FeldinhaltTextLesen(const QTextEdit& rich);

// Characters of an editor's document as its toPlainText gives them: the marks of paragraphs,
// lines and frames as line feeds, a no-break space as a blank.
void WieKlartext(QString& t);

// A text of more than a megabyte goes into either editor piece by piece while the event loop
// runs; the editor is read-only until it is whole. EditorLaedtNoch: pieces are still to come.
// EditorFertigLaden: puts the rest in now (before anything is changed in the text).
bool EditorLaedtNoch();
void EditorFertigLaden();

// The Markdown editor's read-only state as the program sets and sees it (while the application
// is inactive, say): during a load it stays read-only and takes the state set at the load's end.
void EditorNurLesen(QTextEdit& rich, bool an);
bool EditorNurLesen(const QTextEdit& rich);

// While one exists, changes of the editors' documents are taken as changes of formats only
// (the rendering): the text read from them stays valid.
struct NurFormat {
  NurFormat();
  ~NurFormat();
  NurFormat(const NurFormat&) = delete;
  NurFormat& operator=(const NurFormat&) = delete;
};

// Puts the editor's text `text` (line feeds) into the Markdown editor as the opening does: a
// large one piece by piece. The caret is at the start.
void FeldinhaltSetzen(QTextEdit& rich, std::string text);

// Opens the note whose title equals `titel` exactly (an empty title changes nothing; an
// unknown one shows the empty row 0). Always true.
bool NotizOeffnen(const std::string& titel);
// Opens the note in row `zeile` of Notizen (the list and the outline know the row).
bool NotizZeileOeffnen(int zeile);
// Opens the source whose Id equals the digits of `id`; an unknown Id changes nothing that is
// shown. Always true.
bool QuelleOeffnen(const std::string& id);

// The row of a result-table row's record: cell 4 when the record there still has the number of
// cell 3, else the row found by that number (0 when there is none).
int ErgebniszeileZuDatensatz(int ergebniszeile);

// Shortens `text` word by word, each time with "..." appended, while `zuLang` holds; stops when
// a step does not make it shorter.
std::string TextKuerzen(std::string text, const std::function<bool(const std::string&)>& zuLang);
// Number of characters (not bytes) of a UTF-8 text.
int Zeichenzahl(std::string_view text);

// Back to the state before start-up (for tests).
void OeffnenZuruecksetzen();

}  // namespace zt
