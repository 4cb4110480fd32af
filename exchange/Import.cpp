#include "exchange/Import.h"

#include <array>
#include <vector>

#include "citations/Autoren.h"
#include "exchange/BibtexLeser.h"
#include "exchange/Latex.h"
#include "exchange/Leserahmen.h"
#include "store/Dateien.h"
#include "store/Meldungen.h"
#include "store/Tabellen.h"
#include "store/Texte.h"

namespace zt {

namespace {

constexpr std::size_t kWertGrenze = 10000;

struct Formatmarke {
  const char* marke;
  const char* format;
};
// Tested in this order on each line; a later mark on the same line overrides an earlier one.
constexpr std::array<Formatmarke, 9> kMarken{{
    {"TY  ", "ris"},
    {"%A ", "refer"},
    {"<Quelle>", "zt"},
    {"FAU -", "pubmed"},
    {"PMID- ", "pubmed"},  // older records name their authors in "AU  - " lines only
    {"= {", "bibtex"},
    {"={", "bibtex"},
    {" $a", "z3950"},
    {"### ", "z3950"},
}};

// The staging table with room for row r and the empty row after it.
void PlatzFuer(int r) {
  if (Literatur2.zeilenzahl() < r + 2) {
    const int neu = std::max(r + 2, Literatur2.zeilenzahl() * 2);
    Literatur2.groesseSetzen(neu, lit::Spalten);
  }
}

// "@" at the start of the line, the entry type's letters, then "{" or "(": "@InCollection{k2,".
bool IstBibtexKopf(std::string_view zeile) {
  if (!BeginntMit(zeile, "@")) return false;
  std::size_t i = 1;
  while (i < zeile.size() && ((zeile[i] >= 'a' && zeile[i] <= 'z') || (zeile[i] >= 'A' && zeile[i] <= 'Z'))) ++i;
  return i > 1 && i < zeile.size() && (zeile[i] == '{' || zeile[i] == '(');
}

}  // namespace

std::string Bytes(std::string_view s, std::size_t von, std::size_t n) {
  if (von < 1) von = 1;
  if (von > s.size()) return std::string();
  return ZeichengenauKuerzen(s.substr(von - 1), n);
}

std::string NachText(std::string_view s, std::string_view x, std::size_t n) {
  const std::size_t p = s.find(x);
  return Bytes(s, p == std::string_view::npos ? x.size() : p + 1 + x.size(), n);
}

std::string VorText(std::string_view s, std::string_view x) {
  const std::size_t p = s.find(x);
  return p == std::string_view::npos ? std::string() : std::string(s.substr(0, p));
}

void ImportZeilenLesen(const std::string& pfad, const std::function<void(std::string_view)>& zeile) {
  auto inhalt = DateiLesen(pfad);
  if (!inhalt) throw Fehler("Die Datei " + pfad + " konnte nicht gelesen werden.");
  // Texts saved by other programs may begin with a byte order mark, which would hide the first tag.
  std::string_view text = *inhalt;
  if (BeginntMit(text, "\xEF\xBB\xBF")) text.remove_prefix(3);
  ZeilenDurchlaufen(text, [&](std::string_view z) {
    zeile(z);
    NachrichtenVerarbeiten();
  });
}

Leserahmen::Leserahmen(bool idSofort) {
  Literatur2.zeilen.clear();
  Literatur2.groesseSetzen(3, lit::Spalten);
  if (idSofort) Literatur2(1, lit::Id) = "1";
}

std::string& Leserahmen::operator[](int spalte) { return Literatur2(r, spalte); }

void Leserahmen::neuerDatensatz(std::string_view typ) {
  ++r;
  PlatzFuer(r);
  Literatur2(r, lit::Id) = std::to_string(r);
  Literatur2(r, lit::Typ) = typ;
}

void Leserahmen::schliessen(bool mitId) {
  Literatur2(r, lit::Erstautor) = Nachname(Literatur2(r, lit::Autor));
  if (mitId) Literatur2(r, lit::Id) = std::to_string(r);
}

std::string ImportformatErkennen(const std::string& pfad) {
  auto inhalt = DateiLesen(pfad);
  if (!inhalt) throw Fehler("Die Datei " + pfad + " konnte nicht gelesen werden.");
  NachrichtenVerarbeiten();
  std::string format;
  std::string_view rest = *inhalt;
  if (BeginntMit(rest, "\xEF\xBB\xBF")) rest.remove_prefix(3);
  // The first marked line decides; the lines after it are not looked at.
  while (format.empty() && !rest.empty()) {
    std::size_t ende = rest.find_first_of("\r\n");
    std::string_view zeile = rest.substr(0, ende);
    for (const Formatmarke& m : kMarken)
      if (Enthaelt(zeile, m.marke)) format = m.format;
    // An entry head marks BibTeX whose values stand in quotes or after aligned blanks.
    if (format.empty() && IstBibtexKopf(zeile)) format = "bibtex";
    if (ende == std::string_view::npos) break;
    if (rest[ende] == '\r' && ende + 1 < rest.size() && rest[ende + 1] == '\n') ++ende;
    rest.remove_prefix(ende + 1);
  }
  return format;
}

std::string NachStrich(std::string_view zeile) {
  const std::size_t p = zeile.find('-');
  if (p == std::string_view::npos) return std::string();
  return Trimmen(ZeichengenauKuerzen(zeile.substr(p + 1), kWertGrenze));
}

std::string ReferWert(std::string_view zeile) {
  if (!BeginntMit(zeile, "%")) return std::string();
  return Utf8Reparieren(Trimmen(Bytes(zeile, 4, kWertGrenze)));
}

std::string BibtexWert(std::string_view zeile) {
  std::string wert;
  bool gelesen = false;
  BibtexFelderLesen(zeile, [&](const std::string&, std::string roh) {
    if (!gelesen) wert = std::move(roh);
    gelesen = true;
  });
  return BibtexFeldwert(wert);
}

namespace {

bool IstLeer(char c) { return c == ' ' || c == '\t'; }

// Splits a BibTeX name list at each " and " outside braces.
std::vector<std::string_view> NamenTeilen(std::string_view wert) {
  std::vector<std::string_view> namen;
  int tiefe = 0;
  std::size_t a = 0;
  for (std::size_t i = 0; i < wert.size(); ++i) {
    const char c = wert[i];
    if (c == '\\') {
      ++i;
    } else if (c == '{') {
      ++tiefe;
    } else if (c == '}') {
      --tiefe;
    } else if (tiefe == 0 && wert.compare(i, 5, " and ") == 0) {
      namen.push_back(wert.substr(a, i - a));
      a = i + 5;
      i += 4;
    }
  }
  namen.push_back(wert.substr(a));
  return namen;
}

bool KommaAussen(std::string_view s) {
  int tiefe = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\\')
      ++i;
    else if (s[i] == '{')
      ++tiefe;
    else if (s[i] == '}')
      --tiefe;
    else if (s[i] == ',' && tiefe == 0)
      return true;
  }
  return false;
}

// A name given names first as the program's "surname, given names". The given names keep the
// blank that stood before the surname. A surname in braces ("Luis {V\'azques de Parga}") is taken
// whole, and a name that is one braced group ("{World Bank}") is a body: it stays without comma.
std::string NameUmstellen(std::string_view name) {
  if (name.find('{') == std::string_view::npos) {
    const std::string nach = LetztesWort(name);
    return LatexDekodieren(nach) + ", " +
           LatexDekodieren(name.substr(0, name.size() - std::min(name.size(), nach.size())));
  }
  std::size_t e = name.size();
  while (e > 0 && IstLeer(name[e - 1])) --e;
  std::size_t a = e;
  int tiefe = 0;
  while (a > 0) {
    const char c = name[a - 1];
    if (c == '}') ++tiefe;
    if (c == '{') --tiefe;
    if (tiefe == 0 && IstLeer(c)) break;
    --a;
  }
  const std::string vor = LatexDekodieren(name.substr(0, a));
  std::string nach = LatexDekodieren(name.substr(a, e - a));
  if (Trimmen(vor).empty() && name[a] == '{' && Enthaelt(nach, " ")) return nach;
  return nach + ", " + vor;
}

}  // namespace

std::string BibtexNamen(std::string_view roh) {
  const std::string wert = Utf8Reparieren(roh);
  std::vector<std::string_view> namen = NamenTeilen(wert);
  // " and others" closes an open list, the program's "; ..." (bibutils writes "and {others}").
  const bool offen = namen.size() > 1 && LatexDekodieren(Trimmen(namen.back())) == "others";
  if (offen) namen.pop_back();
  std::string ergebnis;
  if (KommaAussen(wert)) {
    // Names with a comma are in the program's order already.
    for (std::size_t i = 0; i < namen.size(); ++i) ergebnis += (i ? "; " : "") + LatexDekodieren(namen[i]);
    ergebnis = Trimmen(ergebnis);
  } else {
    for (std::size_t i = 0; i < namen.size(); ++i)
      ergebnis += i ? "; " + NameUmstellen(namen[i]) : Trimmen(NameUmstellen(namen[i]));
  }
  if (offen) ergebnis += "; ...";
  return ergebnis;
}

}  // namespace zt
