#include "store/Tabellen.h"

#include <algorithm>
#include <limits>

#include "store/Meldungen.h"
#include "store/Texte.h"
#include "store/Zuruecksetzen.h"

namespace zt {

Tabelle Literatur, Notizen, Literatur2;
int Kapazitaet = 0;
int AnzahlLiteratur = 0, AnzahlNotizen = 0;
int MaxLiteraturId = 0, MaxNotizId = 0;
bool EditorGeaendert = false;
bool NotizenGeaendert = false, LiteraturGeaendert = false;
bool NotizenUnsortiert = false, LiteraturUnsortiert = false;
int ErsteGeaenderteNotiz = 0, ErsteGeaenderteLit = 0;
std::string Modus = "N";
int AktNotiz = 0, AktLiteratur = 0;
std::string AktNotizId, AktLiteraturId;

const char* const kKeineIdMehr =
    "Es kann kein neuer Datensatz angelegt werden: die höchste mögliche Nummer ist schon vergeben.";

namespace {

const std::string kLeer;

enum class Name { Literatur, Literatur2, Daten, Andere };

Name NameVon(std::string_view tabelle) {
  std::string n = Kleinbuchstaben(tabelle);
  if (n == "literatur") return Name::Literatur;
  if (n == "literatur2") return Name::Literatur2;
  if (n == "daten") return Name::Daten;
  return Name::Andere;
}

int ErsteZeileMit(const Tabelle& t, int spalte, std::string_view wert) {
  if (wert.empty()) return 0;
  int ende = std::min(Kapazitaet, t.zeilenzahl() - 1);
  for (int r = 1; r <= ende; ++r)
    if (t.zelle(r, spalte) == wert) return r;
  return 0;
}

}  // namespace

const std::string& Tabelle::zelle(int zeile, int spalte) const {
  if (zeile < 0 || zeile >= zeilenzahl()) return kLeer;
  const auto& z = zeilen[zeile];
  if (spalte < 0 || spalte >= static_cast<int>(z.size())) return kLeer;
  return z[spalte];
}

void Tabelle::groesseSetzen(int zeilenzahl, int spaltenzahl) {
  zeilen.resize(static_cast<std::size_t>(zeilenzahl));
  if (spaltenzahl != spalten_)
    for (auto& z : zeilen)
      if (!z.empty()) z.resize(static_cast<std::size_t>(spaltenzahl));
  spalten_ = spaltenzahl;
}

void TabellenEinrichten(int kapazitaet) {
  Kapazitaet = kapazitaet;
  Notizen.zeilen.clear();
  Literatur.zeilen.clear();
  Literatur2.zeilen.clear();
  Notizen.groesseSetzen(kapazitaet + kZeilenUeberKapazitaet, notiz::Spalten);
  Literatur.groesseSetzen(kapazitaet + kZeilenUeberKapazitaet, lit::Spalten);
  Literatur2.groesseSetzen(1, 1);
  ErsteGeaenderteNotiz = kapazitaet;
  ErsteGeaenderteLit = kapazitaet;
  EditorGeaendert = false;
  NotizenGeaendert = LiteraturGeaendert = false;
  NotizenUnsortiert = LiteraturUnsortiert = false;
}

void TabellenZuruecksetzen() {
  Literatur = Tabelle{};
  Notizen = Tabelle{};
  Literatur2 = Tabelle{};
  Kapazitaet = 0;
  AnzahlLiteratur = AnzahlNotizen = 0;
  MaxLiteraturId = MaxNotizId = 0;
  EditorGeaendert = false;
  NotizenGeaendert = LiteraturGeaendert = false;
  NotizenUnsortiert = LiteraturUnsortiert = false;
  ErsteGeaenderteNotiz = ErsteGeaenderteLit = 0;
  Modus = "N";
  AktNotiz = AktLiteratur = 0;
  AktNotizId.clear();
  AktLiteraturId.clear();
}

namespace {
const Zuruecksetzer kZuruecksetzen(&TabellenZuruecksetzen);
}  // namespace

void TabellenAmEndeNichtFreigeben() {
  // Never deleted: the process ends right after this, and its memory goes back whole.
  auto* bleibt = new std::vector<Tabelle>;
  bleibt->push_back(std::move(Notizen));
  bleibt->push_back(std::move(Literatur));
  bleibt->push_back(std::move(Literatur2));
}

int ErsterFreierPlatz(std::string_view tabelle) {
  const Tabelle* t = nullptr;
  switch (NameVon(tabelle)) {
    case Name::Literatur:
      t = &Literatur;
      break;
    case Name::Literatur2:
      t = &Literatur2;
      break;
    case Name::Daten:
      t = &Notizen;
      break;
    case Name::Andere:
      return -1;
  }
  int r = 1;
  while (r < Kapazitaet && !t->frei(r)) ++r;
  return r;
}

int AnzahlDatensaetze(std::string_view tabelle) {
  Name n = NameVon(tabelle);
  if (n != Name::Literatur && n != Name::Daten) return 0;
  const Tabelle& t = n == Name::Literatur ? Literatur : Notizen;
  int anzahl = 0;
  for (int r = 1; r <= Kapazitaet; ++r)
    if (!t.frei(r)) ++anzahl;
  (n == Name::Literatur ? AnzahlLiteratur : AnzahlNotizen) = anzahl;
  return anzahl;
}

int HoechsteId(std::string_view tabelle) {
  switch (NameVon(tabelle)) {
    case Name::Literatur:
      if (MaxLiteraturId < 1) {
        int hoechste = 0;
        for (int r = 1; r <= Kapazitaet; ++r)
          if (!Literatur.frei(r)) hoechste = std::max(hoechste, ZahlAusText(Literatur.zelle(r, lit::Id)));
        MaxLiteraturId = hoechste;
      }
      return MaxLiteraturId;
    case Name::Daten:
      return MaxNotizId;
    default:
      return 0;
  }
}

bool HoechsteIdSetzen(std::string_view tabelle, int wert) {
  switch (NameVon(tabelle)) {
    case Name::Literatur:
      MaxLiteraturId = wert;
      break;
    case Name::Daten:
      MaxNotizId = wert;
      break;
    default:
      break;
  }
  return true;
}

bool NaechsteId(std::string_view tabelle) {
  int* hoechste = nullptr;
  switch (NameVon(tabelle)) {
    case Name::Literatur:
      HoechsteId("literatur");
      hoechste = &MaxLiteraturId;
      break;
    case Name::Daten:
      hoechste = &MaxNotizId;
      break;
    default:
      return true;
  }
  // An id at the top of the number range has no next one: the new record is refused.
  if (*hoechste >= std::numeric_limits<int>::max()) {
    Meldung(kKeineIdMehr);
    return false;
  }
  ++*hoechste;
  return true;
}

int LiteraturIndexZuId(std::string_view id) { return ErsteZeileMit(Literatur, lit::Id, id); }
int NotizIndexZuId(std::string_view nummer) { return ErsteZeileMit(Notizen, notiz::nummer, nummer); }
int NotizIndexZuTitel(std::string_view titel) { return ErsteZeileMit(Notizen, notiz::titel, titel); }

void NotizIdZuTitel(std::string_view titel, std::string& nummer) {
  nummer = "-1";
  if (titel.empty()) return;
  for (int r = 1; r <= Kapazitaet; ++r) {
    const std::string& t = Notizen.zelle(r, notiz::titel);
    if (!t.empty() && Trimmen(t) == titel) {
      nummer = Notizen.zelle(r, notiz::nummer);
      return;
    }
  }
}

void NotizTitelZuId(int nummer, std::string& titel) {
  int r = ErsteZeileMit(Notizen, notiz::nummer, std::to_string(nummer));
  titel = r > 0 ? Notizen.zelle(r, notiz::titel) : "<gelöscht ...>";
}

void GeaendertSetzen(std::string_view art) {
  std::string a = Kleinbuchstaben(art);
  if (a == "i") NotizenGeaendert = true;
  if (a == "l") LiteraturGeaendert = true;
}

void KapazitaetErhoehen() {
  Kapazitaet += kReservezeilen;
  Notizen.groesseSetzen(Kapazitaet + kZeilenUeberKapazitaet, notiz::Spalten);
  Literatur.groesseSetzen(Kapazitaet + kZeilenUeberKapazitaet, lit::Spalten);
}

int PlatzFuerNeuenDatensatz(std::string_view tabelle) {
  int r = ErsterFreierPlatz(tabelle);
  if (r < 0) return r;
  while (r >= Kapazitaet) {
    KapazitaetErhoehen();
    r = ErsterFreierPlatz(tabelle);
  }
  return r;
}

}  // namespace zt
