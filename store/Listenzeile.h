// What a row of the main list shows: the numbered title cut to the list's width, the detail
// line taken from the preview near the first word of the query, and the picture in the first
// column. Lengths and cuts count bytes; no cut ends inside a character.
#pragma once

#include <string>
#include <string_view>

namespace zt {

// The width limit of a title, in bytes: the list's width in pixels × 1.35 ÷ its font size in
// points, cut to a whole number (0 for a size below 1).
int ListenZeichengrenze(int breitePixel, int schriftgroesse);

// The title line of list row `zeile` (counted from 0): the row number from 1, ". " and the
// text. Longer than `grenze`: its first grenze − 1 bytes, without the last (cut) word, then "...".
std::string ListenTitel(int zeile, std::string_view text, int grenze);

// The detail line under a title: near the first word of `suchtext` when that has at least two
// bytes and occurs in the preview (the preview from 40 bytes before it, 120 bytes, without a
// first or last word cut off that does not hold the search word), else the preview's first 200
// bytes; "..." for an empty preview. Markdown marks removed, trimmed.
std::string Detailzeile(std::string_view vorschau, std::string_view suchtext);

// The picture in the first column: a pin for a pinned row (its sort key begins with "999"), a
// star for a marked one; a pinned row shows no star.
enum class Listenbild { Keins, Pin, Stern };
Listenbild ListenbildFuer(std::string_view stern, std::string_view zeitsort);

}  // namespace zt
