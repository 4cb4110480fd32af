#include "exchange/Import.h"

#include <array>

#include "citations/Autoren.h"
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
constexpr std::array<Formatmarke, 8> kMarken{{
    {"TY  ", "ris"},
    {"%A ", "refer"},
    {"<Quelle>", "zt"},
    {"FAU -", "pubmed"},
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
  // The first marked line decides; the lines after it are not looked at.
  while (format.empty() && !rest.empty()) {
    std::size_t ende = rest.find_first_of("\r\n");
    std::string_view zeile = rest.substr(0, ende);
    for (const Formatmarke& m : kMarken)
      if (Enthaelt(zeile, m.marke)) format = m.format;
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
  std::size_t p = zeile.find("= {");
  std::size_t lang = 3;
  if (p == std::string_view::npos) {
    // The compact layout; a value that itself holds "={" is taken whole by the rule above.
    p = zeile.find("={");
    lang = 2;
  }
  if (p == std::string_view::npos) return std::string();
  std::string wert = Trimmen(ZeichengenauKuerzen(zeile.substr(p + lang), kWertGrenze));
  // A field line ends in "}," or, as the last field of an entry, in "}".
  if (EndetMit(wert, ",")) wert.pop_back();
  if (EndetMit(wert, "}")) wert.pop_back();
  return Utf8Reparieren(wert);
}

std::string BibtexNamen(std::string_view wert) {
  // Names with a comma are in the program's order already.
  if (Enthaelt(wert, ",")) return Trimmen(Ersetzen(wert, " and ", "; "));
  std::string ergebnis;
  bool erster = true;
  std::string_view rest = wert;
  for (;;) {
    const std::size_t p = rest.find(" and ");
    const std::string_view name = rest.substr(0, p);
    const std::string nach = LetztesWort(name);
    // The given names keep the blank that stood before the surname.
    std::string umgestellt =
        nach + ", " + std::string(name.substr(0, name.size() - std::min(name.size(), nach.size())));
    if (erster) {
      ergebnis = Trimmen(umgestellt);
      erster = false;
    } else {
      ergebnis += "; ";
      ergebnis += umgestellt;
    }
    if (p == std::string_view::npos) break;
    rest.remove_prefix(p + 5);
  }
  return ergebnis;
}

}  // namespace zt
