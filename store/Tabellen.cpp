#include "store/Tabellen.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>

#if defined(__linux__) && defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
#define ZT_GROSSE_SEITEN 1
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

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
  if (z.empty()) return spalte == suchtextSpalte_ && leerGebaut(zeile) ? leererSuchtext_ : kLeer;
  if (spalte < 0 || spalte >= static_cast<int>(z.size())) return kLeer;
  return z[spalte];
}

void Tabelle::zellenAnlegen(int zeile) {
  auto& z = zeilen[static_cast<std::size_t>(zeile)];
  z.resize(static_cast<std::size_t>(spalten_));
  if (leerGebaut(zeile)) {
    leerGebaut_[static_cast<std::size_t>(zeile)] = 0;
    if (suchtextSpalte_ >= 0 && suchtextSpalte_ < spalten_)
      z[static_cast<std::size_t>(suchtextSpalte_)] = leererSuchtext_;
  }
}

void Tabelle::groesseSetzen(int zeilenzahl, int spaltenzahl) {
  zeilen.resize(static_cast<std::size_t>(zeilenzahl));
  leerGebaut_.resize(static_cast<std::size_t>(zeilenzahl));
  if (spaltenzahl != spalten_)
    for (auto& z : zeilen)
      if (!z.empty()) z.resize(static_cast<std::size_t>(spaltenzahl));
  spalten_ = spaltenzahl;
}

void Tabelle::leerenSuchtextSetzen(int spalte, std::string text) {
  suchtextSpalte_ = spalte;
  leererSuchtext_ = std::move(text);
  // Rows set up through `zeilen` directly get their marks here, before any thread marks one.
  leerGebaut_.resize(zeilen.size());
}

bool Tabelle::leerenSuchtextMerken(int zeile) {
  if (zeile < 0 || static_cast<std::size_t>(zeile) >= leerGebaut_.size() || suchtextSpalte_ < 0) return false;
  leerGebaut_[static_cast<std::size_t>(zeile)] = 1;
  return true;
}

void TabellenEinrichten(int kapazitaet) {
  Kapazitaet = kapazitaet;
  Notizen = Tabelle{};
  Literatur = Tabelle{};
  Literatur2 = Tabelle{};
  Notizen.groesseSetzen(kapazitaet + kZeilenUeberKapazitaet, notiz::Spalten);
  Literatur.groesseSetzen(kapazitaet + kZeilenUeberKapazitaet, lit::Spalten);
  Literatur2.groesseSetzen(1, 1);
  ErsteGeaenderteNotiz = kapazitaet;
  ErsteGeaenderteLit = kapazitaet;
  EditorGeaendert = false;
  NotizenGeaendert = LiteraturGeaendert = false;
  NotizenUnsortiert = LiteraturUnsortiert = false;
}

void TabellenspeicherVorbereiten(std::size_t dateibytes) {
#ifdef ZT_GROSSE_SEITEN
  static bool vorbereitet = false;
  if (vorbereitet) return;
  vorbereitet = true;
  // The cells, search texts and lists take about four times the files; what is reserved and never
  // touched costs no memory.
  constexpr std::size_t kGrosseSeite = std::size_t{2} << 20;
  constexpr std::size_t kMindestens = std::size_t{64} << 20;
  const std::size_t platz = std::max(kMindestens, dateibytes * 5);
  if (platz > static_cast<std::size_t>(std::numeric_limits<int>::max())) return;
  // All threads in the one heap (the search texts are built on every core); blocks up to 32 MB
  // from the heap; the heap grows by the whole room at once and never gives it back in pieces, so
  // that it stays one region of large pages.
  mallopt(M_ARENA_MAX, 1);
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TRIM_THRESHOLD, std::numeric_limits<int>::max());
  mallopt(M_TOP_PAD, static_cast<int>(platz));
  char* const vorher = static_cast<char*>(sbrk(0));
  // A block larger than what is left at the top, and than any free piece below it, makes the heap
  // grow now, by the room above. (volatile: a block freed unused would be optimised away.)
  constexpr std::size_t kAnstoss = std::size_t{31} << 20;
  void* volatile block = std::malloc(std::max(kAnstoss, mallinfo2().keepcost + 4096));
  char* const nachher = static_cast<char*>(sbrk(0));
  std::free(block);
  if (vorher == reinterpret_cast<char*>(-1) || nachher <= vorher) return;
  const auto anfang = (reinterpret_cast<std::uintptr_t>(vorher) + kGrosseSeite - 1) & ~(kGrosseSeite - 1);
  const auto ende = reinterpret_cast<std::uintptr_t>(nachher) & ~(kGrosseSeite - 1);
  if (anfang < ende) madvise(reinterpret_cast<void*>(anfang), ende - anfang, MADV_HUGEPAGE);
#else
  (void)dateibytes;
#endif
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
