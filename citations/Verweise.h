// Link texts inside record texts and the parts of following them that need no window:
//   note link   "note://" + number + "_" + title          (blanks written as "_")
//   source link "ref://" + Id + "_" + author + "_(" + year + ")_" + title
//   file link   "file://" + a path below the data folder's "files" folder
//   web address a word beginning with "http" (any case), followed only as an http(s) URL
//   citation mark "[=" + Id + ... + "=]"
// Following a link uses the number or Id alone, so a link stays valid when the title changes.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zt {

enum class VerweisArt { Keiner, Web, Datei, Zitatmarke, Notiz, Quelle };

// The kind of a link text (tabs already blanks, trimmed): by its first characters, the web
// address in any case, the other kinds in exact case.
VerweisArt VerweisArtVon(std::string_view text);

// True when the text is an http or https URL with a host: only such a web address is opened.
bool WebadresseGueltig(std::string_view text);

// The file a file link names: the path after "file://" ("/" and "\" both separate folders)
// below Datenpfad + "files". The canonical path of an existing regular file that lies inside
// that folder (also after following symbolic links) and is neither executable nor a desktop
// launcher; nothing otherwise.
std::optional<std::string> DateiverweisZiel(std::string_view text);

// The number of a note link: the digits of its first word once "_" became blanks (empty when
// there are none).
std::string NotizVerweisNummer(std::string_view text);
// The Id of a source link: the bytes after "ref://" up to the first "_", "-", "#" or blank;
// empty when they are empty or not all digits.
std::string QuellVerweisId(std::string_view text);

// The link text of a record as linking two records writes it: a note's "note://" + number +
// "_" + title, a source's "ref://" + Id + " " + author + " (" + year + ") " + title cut to its
// last whole word when longer than 50 bytes; every blank written as "_".
std::string NotizVerweistext(int zeile);
std::string QuellVerweistext(int zeile);

// What linking two records changed.
struct Verknuepfung {
  bool gueltig = false;  // both codes named a record
  char artA = 0, artB = 0;
  int zeileA = 0, zeileB = 0;
  bool aGeaendert = false, bGeaendert = false;
};

// Links two records to each other. A code is the kind letter ("N" note, "L" source) and the
// table row. Each record's text gets the other's link text on a new line unless it holds it
// already; a changed record gets a new change stamp and search text, and its table is marked
// modified and for sorting (no journal, the lowest changed row stays). Codes that name no
// record in use change nothing.
Verknuepfung GegenseitigVerweisen(std::string_view codeA, std::string_view codeB);

}  // namespace zt
