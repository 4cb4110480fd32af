// The record tables in memory, their row conventions, counters, lookups and change flags.
#pragma once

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
class Tabelle {
 public:
  std::vector<std::vector<std::string>> zeilen;

  std::string& operator()(int zeile, int spalte) {
    auto& z = zeilen[static_cast<std::size_t>(zeile)];
    if (z.empty()) z.resize(static_cast<std::size_t>(spalten_));
    return z[static_cast<std::size_t>(spalte)];
  }
  const std::string& zelle(int zeile, int spalte) const;
  bool frei(int zeile) const { return zelle(zeile, 1).empty(); }
  int zeilenzahl() const { return static_cast<int>(zeilen.size()); }
  int spaltenzahl() const { return zeilen.empty() ? 0 : spalten_; }
  // New size; cells that stay keep their text.
  void groesseSetzen(int zeilenzahl, int spaltenzahl);

 private:
  int spalten_ = 0;
};

extern Tabelle Literatur, Notizen, Literatur2;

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

// The shown record: "N" note, "L" source.
extern std::string Modus;
extern int AktNotiz, AktLiteratur;
extern std::string AktNotizId, AktLiteraturId;

// Creates the tables as at start-up: Notizen and Literatur with kapazitaet + 2 rows, Literatur2
// with one cell; the lowest changed rows at the capacity; all flags cleared.
void TabellenEinrichten(int kapazitaet);
// Back to the state before start-up (for tests and a new start).
void TabellenZuruecksetzen();
// At the very end of the program, once every file is written and closed: the record tables are
// handed to the operating system as they are, instead of being freed row by row on the way out.
void TabellenAmEndeNichtFreigeben();

// Table names are "literatur", "literatur2" and "daten", in any letter case.
int ErsterFreierPlatz(std::string_view tabelle);
int AnzahlDatensaetze(std::string_view tabelle);
int HoechsteId(std::string_view tabelle);
bool HoechsteIdSetzen(std::string_view tabelle, int wert);
// Raises the table's highest id by one for a new record. At the top of the number range it
// shows kKeineIdMehr, changes nothing and returns false: the caller creates no record then.
bool NaechsteId(std::string_view tabelle);
extern const char* const kKeineIdMehr;
int LiteraturIndexZuId(std::string_view id);
int NotizIndexZuId(std::string_view nummer);
int NotizIndexZuTitel(std::string_view titel);
void NotizIdZuTitel(std::string_view titel, std::string& nummer);
void NotizTitelZuId(int nummer, std::string& titel);
void GeaendertSetzen(std::string_view art);

// Raises the capacity by 1000 and re-sizes both record tables (not the staging table).
void KapazitaetErhoehen();
// The row for a new record of "literatur" or "daten": the first free row; when no row below
// the capacity is free, the tables grow first, so that no record is ever overwritten.
int PlatzFuerNeuenDatensatz(std::string_view tabelle);

}  // namespace zt
