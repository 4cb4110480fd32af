// The manuscript compiler. A manuscript (RTF, LyX or LaTeX) holds citation marks; the compiler
// gives each cited source an in-text label in the form the current style prescribes, writes a
// copy of the manuscript in which every mark is replaced by its label and page, and writes the
// bibliography of the cited sources as an RTF appendix.
//
// Only real marks change: in RTF a bracket group whose text before its first "=" is nothing but
// control words, control symbols, ignorable groups, braces and blanks; in LaTeX and LyX a group
// that starts with "=" and a digit. A mark whose Id names no source is copied as it stands and
// stays out of the appendix. Every other byte of the manuscript is copied unchanged.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace zt {

enum class ManuskriptArt { Rtf, Lyx, Tex };

// The kind of the output by the file's last extension, in any case: ".lyx", ".tex", else RTF.
ManuskriptArt ManuskriptArtAusPfad(std::string_view pfad);
// The compiled copy Basis + "_compiled." + kind and the appendix Basis + "_appendix.rtf", where
// Basis is the path without the extension of its file name.
std::string KompilatPfad(const std::string& pfad);
std::string AnhangPfad(const std::string& pfad);

// The disambiguation letters of equal labels: 1 gives "b", 25 "z", 26 "aa", 27 "ab", ...
std::string Unterscheidungsbuchstabe(int n);

// Progress positions while compiling, as the progress bar shows them.
using Fortschrittsanzeige = std::function<void(int position)>;

struct Kompilat {
  std::string kopie;   // the manuscript with its marks replaced
  std::string anhang;  // the RTF appendix
  int quellen = 0;     // distinct sources cited
  int marken = 0;      // marks replaced
};

// Compiles a manuscript text after Stil with the sources of Literatur; changes no state.
Kompilat ManuskriptUebersetzen(std::string_view text, ManuskriptArt art, const Fortschrittsanzeige& fortschritt = {});

struct KompilierErgebnis {
  bool geschrieben = false;  // both files were written
  std::string kopie, anhang;
};

// The compile command on the manuscript at `pfad`: warns of umlauts in the path, reports a
// missing manuscript (nothing written then), reads it whole, compiles it and writes the copy
// (one retry after a notice) and the appendix, each whole and atomically. A failure that stays
// throws Fehler; no file counts as written then.
KompilierErgebnis ManuskriptKompilieren(const std::string& pfad, const Fortschrittsanzeige& fortschritt = {});

}  // namespace zt
