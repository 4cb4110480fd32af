// Author and editor lists: "Surname, Given Names; Surname, Given Names; ...". These routines take
// a list apart (count, initials; surname, given names and the short author key are in
// store/Namen.h) and write a whole list in one of the eleven name formats. None of them changes
// any state.
#pragma once

#include <string>
#include <string_view>

#include "store/Namen.h"

namespace zt {

// Number of names: 1 + the number of ";", or 1000 for an open list (one holding "...").
int AutorenAnzahl(std::string_view autoren);
// Initials of the first name's given names: "T. A. ", "T.A." and "TA".
std::string InitialenPunktLeer(std::string_view autoren);
std::string InitialenPunkt(std::string_view autoren);
std::string Initialen(std::string_view autoren);

// Writes a name list in one of the eleven name formats ("Kestrand, Talvin A.", "T. A. Kestrand",
// ...). `umkehren` and `alleAutoren` count as true only when they are "true".
std::string AutorenFormatieren(std::string_view autoren, std::string_view namensmuster, std::string_view trenner,
                               std::string_view letzterTrenner, std::string_view umkehren, std::string_view etAlText,
                               std::string_view alleAutoren);

}  // namespace zt
