// Reading BibTeX as other programs write it (internal to exchange/): a field's value braced,
// quoted, bare (a number or a macro such as "dec") or joined from parts by "#", over as many
// lines as its braces or quotes need; any blanks around "="; field names in any case.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace zt {

// Calls `feld` with each field of an entry's text (the part after "@type{", or field lines
// without a head): its name in lower case and its value as written, without its outer braces
// or quotes, a line break with the blanks around it read as one blank. Reading stops at the
// "}" that closes the entry. Returns false when the last value is still open at the text's end (what it holds
// so far is passed on).
bool BibtexFelderLesen(std::string_view text, const std::function<void(std::string, std::string)>& feld);

// A value as the tables hold it: double-encoded umlauts repaired, LaTeX decoded, trimmed, at
// most 10000 bytes.
std::string BibtexFeldwert(std::string_view roh);

}  // namespace zt
