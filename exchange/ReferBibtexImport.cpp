// The Refer/EndNote and the BibTeX reader.
#include <array>

#include "exchange/BibtexLeser.h"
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

// BibTeX fields and their columns; author and editor are name lists, "booktitle" and "series"
// are chosen between when the entry is closed.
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

std::string BibtexTyp(std::string_view startzeile) {
  std::string typ = "Buch";
  if (Enthaelt(startzeile, "@in")) typ = "Kapitel";
  if (Enthaelt(startzeile, "rticle")) typ = "Artikel";
  return typ;
}

// A part of a collection (@incollection, @inbook, @inproceedings in any case): its book is the
// "booktitle"; every other entry's collection is its "series".
bool TeilEinesBandes(std::string_view startzeile) {
  return Kleinbuchstaben(startzeile.substr(0, std::min<std::size_t>(startzeile.size(), 3))) == "@in";
}

// One entry: its lines are gathered (a value may run over several) and read when it closes.
struct BibtexEintrag {
  Leserahmen& satz;
  std::string text;
  bool teil = false;

  void beginnen(std::string_view startzeile) {
    satz.neuerDatensatz(BibtexTyp(startzeile));
    teil = TeilEinesBandes(startzeile);
    // The fields follow the key, which ends at the first ",".
    const std::size_t komma = startzeile.find(',');
    text = komma == std::string_view::npos ? std::string() : std::string(startzeile.substr(komma + 1));
  }
  void zeile(std::string_view z) {
    text += '\n';
    text.append(z);
  }
  void schliessen() {
    std::string reihe, buchtitel;
    bool hatBuchtitel = false;
    BibtexFelderLesen(text, [&](const std::string& name, const std::string& roh) {
      if (name == "booktitle") {
        buchtitel = BibtexFeldwert(roh);
        hatBuchtitel = true;
        return;
      }
      for (const Importtag& t : kBibtexSchluessel) {
        if (name != t.tag) continue;
        if (t.spalte == lit::Autor || t.spalte == lit::Herausgeber)
          satz[t.spalte] = BibtexNamen(roh);
        else if (t.spalte == lit::Sammelband)
          reihe = BibtexFeldwert(roh);
        else
          satz[t.spalte] = BibtexFeldwert(roh);
      }
    });
    if (teil && hatBuchtitel)
      satz[lit::Sammelband] = buchtitel;
    else if (!reihe.empty())
      satz[lit::Sammelband] = reihe;
    text.clear();
    satz.schliessen();
  }
};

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
  BibtexEintrag eintrag{satz, std::string(), false};
  ImportZeilenLesen(pfad, [&](std::string_view zeile) {
    if (BeginntMit(zeile, "@")) {
      eintrag.schliessen();
      eintrag.beginnen(zeile);
    } else {
      eintrag.zeile(zeile);
    }
  });
  eintrag.schliessen();
}

}  // namespace zt
