// The record tables in memory, their row conventions, counters, lookups and change flags.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zt {

// Columns of Literatur and Literatur2.
namespace lit {
enum Spalte : int {
  Id = 1,
  Titel,
  Anmerkung,
  Suchtext,
  erstellt,
  Bearbeitung,
  bearbeitungen,
  Cursorposition,
  Autor,
  Datum,
  Jahr,
  Untertitel,
  Band,
  Nummer,
  Seiten,
  Herausgeber,
  Sammelband,
  Verlag,
  Ort,
  Auflage,
  ISBN,
  Zeitschrift,
  Erstautor,
  Kurzzitat,
  Typ,
  Vollzitat
};
// The last text column; cell 0 of a row is not a column.
constexpr int LetzteSpalte = Vollzitat;
// Cells of a row: cell 0 and the columns.
constexpr int Spalten = LetzteSpalte + 1;
}  // namespace lit

// Columns of Notizen.
namespace notiz {
enum Spalte : int { nummer = 1, titel, inhalt, Suchtext, erstellt, datum, bearbeitungen, Cursorposition };
// The last column.
constexpr int LetzteSpalte = Cursorposition;
constexpr int Spalten = 9;
}  // namespace notiz

// A growable table of text cells, table(row, column). Reading a cell that the table does not
// have gives an empty text, so such a row counts as free. A row gets its cells when one of them
// is first reached through operator() (a row without cells is an empty inner vector), so that the
// spare rows of start-up cost next to nothing until they are used.
//
// The search text of a row is its text part (put together from some of its cells) followed by a
// blank and a lower-case copy. The builder stores only what follows the text part; the row is
// "split" then, and readers put the text part in front from the cells (suchtextLesen). So that a
// search still finds what the text was when its search text was built, a split row is joined
// (the whole search text stored again) before one of its text cells or its search text is handed
// out for writing. The search text of a row without cells is the same fixed text for every such
// row: the builder only marks the row, and the text is read from the table (or put into the
// row's cells when it gets them).
class Tabelle {
 public:
  std::vector<std::vector<std::string>> zeilen;

  // Puts the text part of a row's search text together from its cells.
  using Textteil = void (*)(const Tabelle&, int zeile, std::string& aus);

  std::string& operator()(int zeile, int spalte) {
    auto& z = zeilen[static_cast<std::size_t>(zeile)];
    if (z.empty())
      zellenAnlegen(zeile);
    else if ((textspalten_ >> spalte & 1u) != 0 && geteilt(zeile))
      suchtextZusammenfuehren(zeile);
    return z[static_cast<std::size_t>(spalte)];
  }
  const std::string& zelle(int zeile, int spalte) const;
  bool frei(int zeile) const { return zelle(zeile, 1).empty(); }
  bool hatZellen(int zeile) const {
    return zeile >= 0 && zeile < zeilenzahl() && !zeilen[static_cast<std::size_t>(zeile)].empty();
  }
  int zeilenzahl() const { return static_cast<int>(zeilen.size()); }
  int spaltenzahl() const { return zeilen.empty() ? 0 : spalten_; }
  // New size; cells that stay keep their text.
  void groesseSetzen(int zeilenzahl, int spaltenzahl);
  // Rows folge[k] move to the positions plaetze[k] (each a permutation of the other), with their
  // search texts as they are; cell 0 belongs to the position and stays.
  void zeilenUmordnen(const std::vector<int>& plaetze, const std::vector<int>& folge);

  // The search text column, the search text of a row whose cells are all empty, how the text
  // part is put together, and the columns it is made of (bit c for column c).
  void suchtextEinrichten(int spalte, std::string leererText, Textteil textteil, std::uint32_t textspalten);
  bool suchtextEingerichtet() const { return textteil_ != nullptr; }
  // The search text of a row without cells was built: the row stays without cells and reads the
  // fixed text. Rows of different numbers may be marked from different threads at once. False
  // when the row cannot be marked so (the caller builds its text into its cells then).
  bool leerenSuchtextMerken(int zeile);
  // For the builder: the row's search text cell, to receive what follows the text part; the row
  // is split from now on. Rows of different numbers may be built from different threads at once.
  std::string& suchtextRest(int zeile);
  // Gives the search text cell of a row with cells room for `bytes` (its text and how it is kept
  // stay as they are).
  void suchtextPlatzSchaffen(int zeile, std::size_t bytes);
  // The whole search text of a row (empty when none was built).
  void suchtextLesen(int zeile, std::string& aus) const;
  // What the search text cell holds: the whole search text, or for a split row what follows the
  // text part, which textteilLesen gives.
  const std::string& suchtextGespeichert(int zeile) const { return zelle(zeile, suchtextSpalte_); }
  bool geteilt(int zeile) const {
    return zeile >= 0 && static_cast<std::size_t>(zeile) < zustand_.size() &&
           zustand_[static_cast<std::size_t>(zeile)] == kGeteilt;
  }
  void textteilLesen(int zeile, std::string& aus) const;
  // Rows whose search text is stored whole although it was built split (they were written to).
  int zusammengefuehrteZeilen() const { return zusammengefuehrt_; }

 private:
  enum Zustand : unsigned char { kGanz = 0, kLeerGebaut = 1, kGeteilt = 2 };
  void zellenAnlegen(int zeile);
  void suchtextZusammenfuehren(int zeile);

  int spalten_ = 0;
  int suchtextSpalte_ = -1;
  std::string leererSuchtext_;
  Textteil textteil_ = nullptr;
  std::uint32_t textspalten_ = 0;
  int zusammengefuehrt_ = 0;
  // Per row, how its search text is kept (one byte a row, so that threads building different
  // rows never share one).
  std::vector<unsigned char> zustand_;
};

extern Tabelle Literatur, Notizen, Literatur2;

// Which of the three tables. The program names a table by its kind; the table names that the
// routines below also take ("daten", "literatur", ...) and the kind letters of the result list
// are texts only where they are read or written.
enum class Tabellenart { Notizen, Literatur, Literatur2 };
// The letter that marks a record's kind in the result list and in link codes: "L" a source, "N" a note.
inline const char* Artbuchstabe(Tabellenart art) { return art == Tabellenart::Literatur ? "L" : "N"; }
// The table of a kind.
inline Tabelle& TabelleZu(Tabellenart art) {
  return art == Tabellenart::Literatur ? Literatur : art == Tabellenart::Literatur2 ? Literatur2 : Notizen;
}

// A cell text that grew piece by piece (a text read line by line, a search text whose lower case
// grew) gives back the room beyond its length when that is more than a few bytes.
inline void ZelleStraffen(std::string& s) {
  constexpr std::size_t kUeberhang = 64;
  if (s.capacity() > s.size() + kUeberhang) s.shrink_to_fit();
}

// Spare rows beyond the records, and the step in which the capacity grows.
constexpr int kReservezeilen = 1000;
// Rows of Notizen and Literatur beyond the capacity.
constexpr int kZeilenUeberKapazitaet = 2;

extern int Kapazitaet;
extern int AnzahlLiteratur, AnzahlNotizen;
extern int MaxLiteraturId, MaxNotizId;

extern bool EditorGeaendert;
extern bool NotizenGeaendert, LiteraturGeaendert;
extern bool NotizenUnsortiert, LiteraturUnsortiert;
extern int ErsteGeaenderteNotiz, ErsteGeaenderteLit;

// The kind of the shown record: a note or a source.
extern Tabellenart Modus;
extern int AktNotiz, AktLiteratur;
extern std::string AktNotizId, AktLiteraturId;

// Creates the tables as at start-up: Notizen and Literatur with kapazitaet + 2 rows, Literatur2
// with one cell; the lowest changed rows at the capacity; all flags cleared.
void TabellenEinrichten(int kapazitaet);
// Before the database files of `dateibytes` bytes together are read and the tables filled (once
// per process; later calls change nothing): the heap reserves room for them in large pages, all
// threads allocate from it, the file contents too, and the first part is backed at once on all
// cores. Touching fresh memory page by page costs more than reading the files; so the tables
// fill, and the process ends, many times faster. Where the system has no large pages this
// changes nothing. `nebenher`, when given, runs on this thread while that part is backed (its
// blocks come from the prepared heap then); it runs in any case, once.
void TabellenspeicherVorbereiten(std::size_t dateibytes, const std::function<void()>& nebenher = {});
// The tables are about to take `bytes` more (a build of all search texts): where the heap has not
// that much free, the memory they will grow into is backed now, on all cores. Small amounts, and
// a heap that was not prepared, are left to come page by page.
void TabellenspeicherAnlegen(std::size_t bytes);
// Back to the state before start-up (for tests and a new start).
void TabellenZuruecksetzen();
// At the very end of the program, once every file is written and closed: the record tables are
// handed to the operating system as they are, instead of being freed row by row on the way out.
void TabellenAmEndeNichtFreigeben();

// By kind. Counts and ids are kept for Notizen and Literatur; for Literatur2 these give 0, and
// change nothing.
int ErsterFreierPlatz(Tabellenart tabelle);
int AnzahlDatensaetze(Tabellenart tabelle);
int HoechsteId(Tabellenart tabelle);
bool HoechsteIdSetzen(Tabellenart tabelle, int wert);
// Raises the table's highest id by one for a new record. At the top of the number range it
// shows kKeineIdMehr, changes nothing and returns false: the caller creates no record then.
bool NaechsteId(Tabellenart tabelle);
// Marks Notizen or Literatur modified (to be written at the next save).
void GeaendertSetzen(Tabellenart tabelle);
// By name: table names are "literatur", "literatur2" and "daten", in any letter case; another
// name gives -1 (ErsterFreierPlatz), 0 (AnzahlDatensaetze, HoechsteId) or changes nothing.
int ErsterFreierPlatz(std::string_view tabelle);
int AnzahlDatensaetze(std::string_view tabelle);
int HoechsteId(std::string_view tabelle);
bool HoechsteIdSetzen(std::string_view tabelle, int wert);
bool NaechsteId(std::string_view tabelle);
// The kind "i" marks Notizen, "l" Literatur, in either case; other kinds change nothing.
void GeaendertSetzen(std::string_view art);
extern const char* const kKeineIdMehr;
int LiteraturIndexZuId(std::string_view id);
int NotizIndexZuId(std::string_view nummer);
int NotizIndexZuTitel(std::string_view titel);
void NotizIdZuTitel(std::string_view titel, std::string& nummer);
void NotizTitelZuId(int nummer, std::string& titel);

// Raises the capacity by 1000 and re-sizes both record tables (not the staging table).
void KapazitaetErhoehen();
// The row for a new record of Literatur or Notizen: the first free row; when no row below the
// capacity is free, the tables grow first, so that no record is ever overwritten. -1 for
// Literatur2, which takes no new records.
int PlatzFuerNeuenDatensatz(Tabellenart tabelle);

}  // namespace zt
