// Outlines: the files "*.tree" in the data folder and the node texts they hold.
//
// A file holds one line per node in tree order (a node, its children, then its next sibling),
// each line ended by CR LF and made of one TAB per depth level followed by the node text. On
// reading, every leading TAB or blank counts one level; the first line is a top-level node
// whatever its level; a line two or more levels deeper than the one before ends the reading
// with an error, and the nodes read before it are kept.
//
// The guarded save never loses edits silently: the line count of the file at the last load or
// save is remembered, and a save whose node count differs from the file's line count by 50 or
// more is refused only when the file has changed since (someone else wrote it, or it was read
// short). A file that could not be read whole is overwritten only after an explicit "Ja".
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "store/Dateipuffer.h"

namespace zt {

// One node: its depth (0 for a top-level node) and its text.
struct Gliederungspunkt {
  int ebene = 0;
  std::string text;
  bool operator==(const Gliederungspunkt&) const = default;
};

// A line count that far from the tree's node count marks a file that is not the tree's.
inline constexpr long kGliederungsWaechter = 50;
// The run of blanks between a record's title and its marker.
inline constexpr std::size_t kKnotenLuecke = 108;

struct GliederungGelesen {
  std::vector<Gliederungspunkt> punkte;
  bool fehler = false;
  int fehlerEbene = 0;  // the level of the bad line
  int fehlerZeile = 0;  // its line number, from 1
};

// Reads a file's text into nodes.
GliederungGelesen GliederungAusText(std::string_view inhalt);

// A node as a place in the text it was read from: its depth and the bytes of its text.
struct Gliederungszeile {
  int ebene = 0;
  std::size_t anfang = 0;
  std::size_t laenge = 0;
};
// A file's text with its nodes as places in it: a large outline read without a copy of each text.
struct GliederungImText {
  Dateipuffer inhalt;
  std::vector<Gliederungszeile> zeilen;
  bool fehler = false;
  int fehlerEbene = 0;
  int fehlerZeile = 0;
};
// Reads a file's text as GliederungAusText does, keeping the text.
GliederungImText GliederungsZeilen(std::string_view inhalt);
// The file text of the nodes.
std::string GliederungText(const std::vector<Gliederungspunkt>& punkte);
// The message for a reading error, naming the level and the line.
std::string GliederungLesefehlerMeldung(const GliederungGelesen& gelesen);

// --- node texts ----------------------------------------------------------------------------
// A node text without leading blanks and TABs, so a title never becomes extra levels on reload.
std::string KnotenTextBereinigen(std::string_view text);
std::string NotizKnotenText(std::string_view titel, std::string_view nummer);
std::string QuellKnotenText(std::string_view titel, std::string_view id);
// "[=" + Id + "-" + the display text cut to 55 bytes and shortened by its last word + "=]".
std::string ZitatKnotenText(std::string_view id, std::string_view anzeige);

enum class KnotenArt { Keine, Zitatmarke, Quelle, Notiz };
// The kind of a node by its trimmed text; a later test overrides an earlier one.
KnotenArt KnotenArtVon(std::string_view text);
// The source's Id: every digit after the last "(LI".
std::string QuellIdAusKnoten(std::string_view text);
// The note's number: the digits of the trimmed text's last word.
std::string NotizNummerAusKnoten(std::string_view text);
// The title: the text before " (#", trimmed.
std::string NotizTitelAusKnoten(std::string_view text);

// --- files ---------------------------------------------------------------------------------
// True when the name may become a file name in the data folder: more than 2 bytes, no path
// delimiter, not "..", and no character that no file name may hold.
bool GliederungsnameGueltig(std::string_view name);
// True when `datei` may be the current outline of the data folder `ordner`, wherever the name
// came from (the settings, the file list, the dialog): a valid name ending in ".tree", and where
// something is there, a regular ".tree" file inside the folder also when followed through a
// symlink. A database, a template, the settings or a file outside never pass.
bool GliederungsdateiGueltig(const std::string& ordner, std::string_view datei);
// The names (file name without ".tree") of the outline files in the folder, in the order of
// the file names; names shorter than 2 bytes are left out.
std::vector<std::string> GliederungsNamen(const std::string& ordner);

// Loads the file and remembers its line count for the guard; a read error is remembered too.
// Nothing (and no error) when the file does not exist.
GliederungGelesen GliederungLaden(const std::string& pfad);
// The same load, the nodes as places in the file's text.
GliederungImText GliederungImTextLaden(const std::string& pfad);

enum class GliederungGespeichert { Geschrieben, Verweigert, Abgelehnt };
// The guarded save. Refused (Verweigert) when the guard holds; Abgelehnt when the user said no
// to overwriting a file read short. A write failure is retried once after Warten; a second one
// throws Fehler.
GliederungGespeichert GliederungSpeichern(const std::string& pfad, const std::vector<Gliederungspunkt>& punkte);
// The message shown when the guard refused a save.
std::string GliederungVerweigertMeldung(const std::string& pfad);

// Back to the state before start-up: nothing remembered.
void GliederungZuruecksetzen();

}  // namespace zt
