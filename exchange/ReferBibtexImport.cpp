// The Refer/EndNote and the BibTeX reader.
#include <array>

#include "exchange/Import.h"
#include "exchange/Leserahmen.h"
#include "store/Tabellen.h"
#include "store/Texte.h"

namespace zt {

namespace {

// Refer tags, tested in this order; "%A " and "Y1  - " are handled apart.
constexpr std::array<Importtag, 10> kReferTags{{
    {"%D ", lit::Jahr},
    {"%T ", lit::Titel},
    {"%J ", lit::Zeitschrift},
    {"%V ", lit::Band},
    {"%N", lit::Nummer},
    {"%P ", lit::Seiten},
    {"%E ", lit::Herausgeber},
    {"%B ", lit::Sammelband},
    {"%I ", lit::Verlag},
    {"%C ", lit::Ort},
}};

std::string ReferTyp(std::string_view startzeile) {
  std::string typ = "Buch";
  if (Enthaelt(startzeile, "ection")) typ = "Kapitel";
  if (Enthaelt(startzeile, "age")) typ = "Webseite";
  if (Enthaelt(startzeile, "ournal")) typ = "Artikel";
  return typ;
}

void ReferZeile(Leserahmen& satz, std::string_view zeile) {
  if (BeginntMit(zeile, "%A ")) {
    std::string& autor = satz[lit::Autor];
    if (!autor.empty()) autor += "; ";
    autor += ReferWert(zeile);
  }
  if (BeginntMit(zeile, "%D ")) satz[lit::Jahr] = ReferWert(zeile);
  if (BeginntMit(zeile, "Y1  - ")) satz[lit::Jahr] = NachStrich(zeile);
  for (const Importtag& t : kReferTags)
    if (t.spalte != lit::Jahr && BeginntMit(zeile, t.tag)) satz[t.spalte] = ReferWert(zeile);
}

// BibTeX keys and their columns; author and editor are name lists.
constexpr std::array<Importtag, 14> kBibtexSchluessel{{
    {"author", lit::Autor},
    {"year", lit::Jahr},
    {"month", lit::Datum},
    {"title", lit::Titel},
    {"journal", lit::Zeitschrift},
    {"volume", lit::Band},
    {"number", lit::Nummer},
    {"pages", lit::Seiten},
    {"editor", lit::Herausgeber},
    {"series", lit::Sammelband},
    {"publisher", lit::Verlag},
    {"address", lit::Ort},
    {"edition", lit::Auflage},
    {"isbn", lit::ISBN},
}};

// The key of a field line: at the start of the trimmed line, followed by any blanks and "=".
// So the padded and the compact layout both read, and "booktitle" is no "title".
bool IstFeld(std::string_view zeile, std::string_view schluessel) {
  std::size_t i = 0;
  while (i < zeile.size() && static_cast<unsigned char>(zeile[i]) <= 32) ++i;
  zeile.remove_prefix(i);
  if (!BeginntMit(zeile, schluessel)) return false;
  zeile.remove_prefix(schluessel.size());
  i = 0;
  while (i < zeile.size() && (zeile[i] == ' ' || zeile[i] == '\t')) ++i;
  return i < zeile.size() && zeile[i] == '=';
}

std::string BibtexTyp(std::string_view startzeile) {
  std::string typ = "Buch";
  if (Enthaelt(startzeile, "@in")) typ = "Kapitel";
  if (Enthaelt(startzeile, "rticle")) typ = "Artikel";
  return typ;
}

void BibtexZeile(Leserahmen& satz, std::string_view zeile) {
  for (const Importtag& t : kBibtexSchluessel) {
    if (!IstFeld(zeile, t.tag)) continue;
    std::string wert = BibtexWert(zeile);
    if (t.spalte == lit::Autor || t.spalte == lit::Herausgeber) wert = BibtexNamen(wert);
    satz[t.spalte] = std::move(wert);
  }
}

}  // namespace

void ReferImportieren(const std::string& pfad) {
  Leserahmen satz(false);
  ImportZeilenLesen(pfad, [&](std::string_view zeile) {
    if (BeginntMit(zeile, "%0 ")) {
      satz.schliessen(true);
      satz.neuerDatensatz(ReferTyp(zeile));
      satz[lit::Id].clear();  // set when the record is closed
    }
    ReferZeile(satz, zeile);
  });
  satz.schliessen(true);
}

void BibtexImportieren(const std::string& pfad) {
  Leserahmen satz(true);
  ImportZeilenLesen(pfad, [&](std::string_view zeile) {
    if (BeginntMit(zeile, "@")) {
      satz.schliessen();
      satz.neuerDatensatz(BibtexTyp(zeile));
    }
    BibtexZeile(satz, zeile);
  });
  satz.schliessen();
}

}  // namespace zt
