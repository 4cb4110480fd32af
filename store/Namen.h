// The names in an author list ("Surname, Given Names; Surname, Given Names; ...") that the store
// itself needs: the first name's surname and given names, and the short author key a source keeps
// in its Erstautor. The name formats of citations and exports build on these (citations/Autoren.h).
#pragma once

#include <string>
#include <string_view>

namespace zt {

// Surname of the first name of a list.
std::string Nachname(std::string_view autoren);
// Given names of the first name of a list (empty when it has no comma).
std::string Vorname(std::string_view autoren);
// Short author key of the source in row `zeile` of Literatur, as stored in its Erstautor.
std::string KurzAutor(int zeile);

}  // namespace zt
