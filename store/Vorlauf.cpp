#include "store/Vorlauf.h"

#include <memory>

#include "store/Dateien.h"
#include "store/Datenbankdatei.h"
#include "store/Kerne.h"
#include "store/LiteraturDatei.h"
#include "store/NotizDatei.h"
#include "store/Tabellen.h"
#include "store/Zuruecksetzen.h"

namespace zt {

namespace {

// One file of the head start: where it is, how it is counted, and what was read.
struct Vorausdatei {
  std::string pfad;
  std::string marker;
  int (*leserzahl)(std::string_view) = nullptr;
  Dateistand stand;
  std::optional<Vorgelesen> gelesen;

  void lesen() {
    auto inhalt = DateiLesenMitStand(pfad, stand);
    if (!inhalt) return;
    Vorgelesen v;
    v.inhalt = std::move(*inhalt);
    v.anzahl = DatensaetzeZaehlenIn(v.inhalt, marker);
    v.datensaetze = leserzahl(v.inhalt);
    gelesen = std::move(v);
  }
};

struct Vorlauf {
  Vorausdatei ideen, literatur;
  std::optional<Nebenlauf> lauf;  // last: it starts once the files exist
};

std::unique_ptr<Vorlauf> Laufend;
bool Gestartet = false;

}  // namespace

void VorlaufStarten(const std::string& ordner) {
  if (Gestartet) return;
  Gestartet = true;
  auto v = std::make_unique<Vorlauf>();
  v->ideen = {ordner + "ideen.xml", "<nummer>", &NotizkartenZaehlen, {}, {}};
  v->literatur = {ordner + "literatur.xml", "<Id>", &QuellenZaehlen, {}, {}};
  Vorlauf* const w = v.get();
  NebenherStarten(w->lauf, [w] {
    // The heap first, so that both contents lie in the memory prepared for the tables; they are
    // read while that memory is backed.
    TabellenspeicherVorbereiten(DateiGroesse(w->literatur.pfad) + DateiGroesse(w->ideen.pfad), [w] {
      std::optional<Nebenlauf> zweite;
      NebenherStarten(zweite, [w] { w->ideen.lesen(); });
      w->literatur.lesen();
      if (zweite)
        zweite->warten();
      else
        w->ideen.lesen();
    });
  });
  if (w->lauf) Laufend = std::move(v);
}

std::optional<Vorgelesen> VorgelesenNehmen(const std::string& pfad, std::string_view marker) {
  if (!Laufend) return std::nullopt;
  Laufend->lauf->warten();
  for (Vorausdatei* d : {&Laufend->ideen, &Laufend->literatur}) {
    if (d->pfad != pfad || d->marker != marker || !d->gelesen) continue;
    std::optional<Vorgelesen> v = std::move(d->gelesen);
    d->gelesen.reset();
    // Only the very file that was read, unchanged since, is taken.
    if (DateistandLesen(pfad) != d->stand) return std::nullopt;
    return v;
  }
  return std::nullopt;
}

void VorlaufAbschliessen() {
  if (Laufend) Laufend->lauf->warten();
  Laufend.reset();
}

void VorlaufZuruecksetzen() {
  VorlaufAbschliessen();
  Gestartet = false;
}

namespace {
const Zuruecksetzer kZuruecksetzen(&VorlaufZuruecksetzen);
}  // namespace

}  // namespace zt
