// What the two database files (ideen.xml and literatur.xml) share: the format version and its
// header, the element-value routines of every reader of the program's XML-like files, the escape
// that lets any text survive the line-oriented format, the record count scan of start-up and
// what a reader found in a file.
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

#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store/Kerne.h"

namespace zt {

// The format version this program writes; a file of a higher one is read but never written.
constexpr int kFormatVersion = 6;
// The change stamp written for a record whose stamp is missing or too short.
inline constexpr const char* kOhneStempel = "190001010101";
// Stamps shorter than this are replaced by kOhneStempel.
constexpr std::size_t kStempelMindestlaenge = 10;

// What a reader found in a database file. A file may be both of a newer version and damaged.
// The reader only returns it: the start-up decides what the user is told and whether the program
// ends.
struct Dateibefund {
  bool neuereVersion = false;  // the version line names a higher version than kFormatVersion
  bool beschaedigt = false;    // the file cannot be what the program wrote: nothing must overwrite it
  bool gelesen() const { return !neuereVersion && !beschaedigt; }
};

// "<?xml ...?>", the version line (from kFormatVersion), the record count and the opening line of
// the root element `wurzel`, each ending in CR LF, appended to `aus`.
void DateikopfAnhaengen(std::string& aus, int anzahl, std::string_view wurzel);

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
// Appends the unescaped value of one file line to `ziel` (a plain value without a copy).
void XmlWertDekodiertAnhaengen(std::string_view roh, std::string& ziel);
// Where the value in a part of a line ends: at the end of the part; before its first "</" (the
// value of an element, VorSchluss); or, when the part holds "</inhalt>", before its first "</i"
// (a line of a note's text).
enum class Wertende { Zeilenende, Schluss, Textschluss };
// Appends the unescaped value of `teil` up to where it ends to `ziel`, in one pass over the
// bytes; returns the length of the raw value (teil.size() when it runs to the end of the part).
std::size_t XmlWertDekodiertAnhaengen(std::string_view teil, std::string& ziel, Wertende bis);

// The part of a line before its first "</" (the whole line when it has none).
std::string_view VorSchluss(std::string_view zeile);
// The part of an element line after its opening tag (the whole line when it has no ">").
std::string_view NachTag(std::string_view zeile);
// "vor/am dd.mm.yyyy" from a stamp "yyyymmddhhnn": the creation text of a record from a file
// that had none.
std::string VorAm(const std::string& stempel);

// The whole content of a database file; throws Fehler when the file cannot be read.
std::string DatenbankInhalt(const std::string& pfad);

// Reads a database file and counts its records (DatenbankInhalt, DatensaetzeZaehlenIn) on a thread
// of its own while the caller goes on. Nothing of it is seen before `abholen`, which gives the
// content and the count, or throws what the read threw. Waits for the thread when destroyed.
class DatenbankVorauslesen {
 public:
  DatenbankVorauslesen(std::string pfad, std::string marker);
  ~DatenbankVorauslesen();
  DatenbankVorauslesen(const DatenbankVorauslesen&) = delete;
  DatenbankVorauslesen& operator=(const DatenbankVorauslesen&) = delete;
  // Waits until the file is read (throws nothing).
  void warten();
  std::string abholen(int& anzahl);

 private:
  std::string inhalt_;
  int anzahl_ = 0;
  std::exception_ptr fehler_;
  std::optional<Nebenlauf> lauf_;  // last: it starts once the members it fills exist
};

// The record count of a database file before the tables exist: the stored "<datensatzzahl>"
// decides, else the lines that start with the marker ("<Id>" or "<nummer>"). A stored count above
// the marker lines that the file holds counts as those lines. Throws Fehler when the file cannot be read.
int DatensaetzeZaehlen(const std::string& pfad, std::string_view marker);
// The same on the file's content.
int DatensaetzeZaehlenIn(std::string_view inhalt, std::string_view marker);
// The lines of the content that start with `anfang`.
int ZeilenMitAnfang(std::string_view inhalt, std::string_view anfang);
// Where a database file is cut to be read in pieces at once: the offset each piece begins at and,
// last, the content's end. Each piece but the first begins with a line that begins with `anfang`
// (a record's first line), so that no record spans two pieces. At most `faeden` pieces of at
// least `kleinstes` bytes (0: 64 KB); `faeden` 0: one a core, in pieces of at least 4 MB and only
// for a file of 16 MB or more. {0, size} when the file stays whole.
std::vector<std::size_t> Stueckgrenzen(std::string_view inhalt, std::string_view anfang, unsigned faeden,
                                       std::size_t kleinstes = 0);
// The highest number that a line starting with `anfang` gives after it (the value up to the line's
// end or its next "<", read by ZahlAusText); 0 when there is none.
int HoechsteZahlDerZeilen(std::string_view inhalt, std::string_view anfang);

// Raises the capacity of the record tables (in steps of 1000, re-sizing Literatur and Notizen) so
// that `anzahl` records fit with the usual 1000 spare rows. Start-up values stay as they were.
void KapazitaetFuerDatensaetze(int anzahl);

}  // namespace zt
