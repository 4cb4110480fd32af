// Citation marks: "[=" + Id + optional "#" + page + "-" + author key + " (" + year + ")" + "=]".
// Only the Id and the page carry meaning; the rest is for the reader. These routines build the
// mark and the LaTeX citation of a source and read the Id and the page back out of a mark, also
// out of the text that a word processor writes around a mark in an RTF manuscript.
#pragma once

#include <string>
#include <string_view>

namespace zt {

// The Id of a mark, or of a text that begins with one: the digits of its first word once "-"
// and "#" became blanks; "0" when that word holds no digit.
std::string IdAusZitatmarke(std::string_view text);

// A bracket group of a manuscript: the bytes after a "[" up to and including the next "]".
// The Id it cites, or an empty text when the group is no mark (no "=" among its first 50
// bytes, a leading zero, an escaped character before it). A group that holds the creation
// time of an old word processor's revision mark is shown as a fault and gives nothing.
std::string IdAusRtfZitat(std::string_view gruppe);
// The cited page of a bracket group, without "#" and up to the first "-"; empty when the group
// cites no page (or page "0").
std::string IdAusRtfRaute(std::string_view gruppe);

// The mark of the source in row `zeile` of Literatur, as the source panel copies it:
// "[=" + Id + "-" + author key with umlauts transliterated + " (" + year + ")=]".
std::string ZitatmarkeBilden(int zeile);

}  // namespace zt
