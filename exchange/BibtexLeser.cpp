#include "exchange/BibtexLeser.h"

#include "exchange/Latex.h"
#include "store/Texte.h"

namespace zt {

namespace {

constexpr std::size_t kWertGrenze = 10000;

bool IstLeer(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::size_t LeerUeberspringen(std::string_view s, std::size_t i) {
  while (i < s.size() && IstLeer(s[i])) ++i;
  return i;
}

bool IstNamenszeichen(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
         c == ':' || c == '.' || c == '+' || c == '/';
}

char Klein(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Appends s to the value; a line break and the blanks around it become one blank.
void Anhaengen(std::string& wert, std::string_view s) {
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\r' || s[i] == '\n') {
      while (!wert.empty() && (wert.back() == ' ' || wert.back() == '\t')) wert.pop_back();
      while (i + 1 < s.size() && IstLeer(s[i + 1])) ++i;
      wert += ' ';
    } else {
      wert += s[i];
    }
  }
}

// One part of a value from s[i]: the index after it, or npos when it does not end in s.
std::size_t TeilLesen(std::string_view s, std::size_t i, std::string& wert) {
  if (s[i] == '{' || s[i] == '"') {
    const char zu = s[i] == '{' ? '}' : '"';
    int tiefe = 0;
    for (std::size_t j = i + 1; j < s.size(); ++j) {
      const char c = s[j];
      // Braces count as BibTeX counts them, also after a backslash ("{C:\Daten\}" ends at its
      // last brace); a backslash keeps only a quote in a quoted value from ending it ("M\"uller").
      if (c == '\\' && zu == '"' && j + 1 < s.size() && s[j + 1] == '"') {
        ++j;
      } else if (c == '{') {
        ++tiefe;
      } else if (c == '}' && tiefe > 0) {
        --tiefe;
      } else if (c == zu && tiefe == 0) {
        Anhaengen(wert, s.substr(i + 1, j - i - 1));
        return j + 1;
      }
    }
    // Cut off before its end (a text that was not copied whole): what there is counts.
    Anhaengen(wert, s.substr(i + 1));
    return std::string_view::npos;
  }
  // A number or a macro: up to a blank, a "," or the end of the entry.
  std::size_t j = i;
  while (j < s.size() && !IstLeer(s[j]) && s[j] != ',' && s[j] != '}' && s[j] != ')' && s[j] != '#') ++j;
  wert.append(s.substr(i, j - i));
  return j;
}

}  // namespace

bool BibtexFelderLesen(std::string_view s, const std::function<void(std::string, std::string)>& feld) {
  std::size_t i = 0;
  for (;;) {
    while (i < s.size() && (IstLeer(s[i]) || s[i] == ',')) ++i;
    if (i >= s.size() || s[i] == '}' || s[i] == ')') return true;
    if (s[i] == '%') {
      // A comment, as biber reads it, runs to the end of its line: a field in it is no field,
      // and its braces close nothing.
      while (i < s.size() && s[i] != '\n' && s[i] != '\r') ++i;
      continue;
    }
    std::size_t a = i;
    while (i < s.size() && IstNamenszeichen(s[i])) ++i;
    std::string name;
    for (char c : s.substr(a, i - a)) name += Klein(c);
    i = LeerUeberspringen(s, i);
    if (name.empty() || i >= s.size() || s[i] != '=') {
      // No field here (a stray character or a word without "="): on to the next ",".
      if (i == a) ++i;
      while (i < s.size() && s[i] != ',' && s[i] != '}') ++i;
      continue;
    }
    std::string wert;
    bool offen = false;
    for (i = LeerUeberspringen(s, i + 1);;) {
      if (i >= s.size()) {
        offen = true;
        break;
      }
      const std::size_t e = TeilLesen(s, i, wert);
      if (e == std::string_view::npos) {
        offen = true;
        break;
      }
      i = LeerUeberspringen(s, e);
      if (i >= s.size() || s[i] != '#') break;
      i = LeerUeberspringen(s, i + 1);
    }
    feld(std::move(name), std::move(wert));
    if (offen) return false;
  }
}

std::string BibtexFeldwert(std::string_view roh) {
  return ZeichengenauKuerzen(Trimmen(LatexDekodieren(Utf8Reparieren(roh))), kWertGrenze);
}

}  // namespace zt
