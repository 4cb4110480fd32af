/*
 * Splits author lists of "surname, given names" entries joined by ';', and builds a row's short
 * author key from its first surnames.
 */
#include "store/Namen.h"

#include "store/Tabellen.h"
#include "store/Texte.h"

namespace zt {

namespace {

std::string_view Vor(std::string_view s, char c) {
  std::size_t p = s.find(c);
  return p == std::string_view::npos ? s : s.substr(0, p);
}

// The text after the first `c`, empty when there is none.
std::string_view Nach(std::string_view s, char c) {
  std::size_t p = s.find(c);
  return p == std::string_view::npos ? std::string_view() : s.substr(p + 1);
}

}  // namespace

std::string Nachname(std::string_view autoren) {
  std::string_view s = autoren;
  // One leading blank goes before the comma cut, the rest after: " A , B" gives "A".
  if (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  s = Vor(s, ',');
  if (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  return std::string(s);
}

std::string Vorname(std::string_view autoren) {
  std::string_view erster = Vor(autoren, ';');
  // Without a comma in the first author there is no given name: "A, B; C" gives "B".
  if (erster.find(',') == std::string_view::npos) return {};
  std::string_view v = Nach(erster, ',');
  if (!v.empty() && v.front() == ' ') v.remove_prefix(1);
  return std::string(v);
}

std::string KurzAutor(int zeile) {
  const std::string& autor = Literatur.zelle(zeile, lit::Autor);
  std::string_view rest = Nach(autor, ';');
  std::string schluessel(Vor(autor, ','));
  // Two authors join as "A/C" from "A, B; C, D"; a further ';' gives "A et al.".
  if (!rest.empty()) {
    if (rest.find(';') == std::string_view::npos)
      schluessel += "/" + Trimmen(Vor(rest, ','));
    else
      schluessel += " et al.";
  }
  if (schluessel.empty()) schluessel = "o.V.";
  // Keys over 20 bytes are cut by ZeichengenauKuerzen to 18, then get "...".
  if (schluessel.size() > 20) schluessel = ZeichengenauKuerzen(schluessel, 18) + "...";
  return UmlauteUmschreiben(Trimmen(schluessel));
}

}  // namespace zt
