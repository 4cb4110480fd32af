// LaTeX text as BibTeX files carry it, turned into the plain UTF-8 that the tables hold: the
// accent commands and the special letters become their characters, and braces that only protect
// a word from case changes go. Everything else (math, other commands, their groups) is kept as
// it stands, so a value that a user wrote in LaTeX on purpose reaches the dialog unchanged.
#pragma once

#include <string>
#include <string_view>

namespace zt {

// The accent commands \" \' \` \^ \~ \= \. \c \v \H \u \r \k (with or without braces, also
// "{\"O}"), \ss \i \j \o \aa \ae \oe \l and their upper-case forms, \& as "&", protecting
// braces dropped. With `striche`, "--" becomes "–" and "---" "—" (values; never in keys).
std::string LatexDekodieren(std::string_view text, bool striche = true);

}  // namespace zt
