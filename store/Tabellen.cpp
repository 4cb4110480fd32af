#include "store/Tabellen.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <functional>
#include <limits>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

#if defined(__linux__) && defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
#define ZT_GROSSE_SEITEN 1
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

#include "store/Kerne.h"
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
Tabellenart Modus = Tabellenart::Notizen;
int AktNotiz = 0, AktLiteratur = 0;
std::string AktNotizId, AktLiteraturId;

const char* const kKeineIdMehr =
    "Es kann kein neuer Datensatz angelegt werden: die höchste mögliche Nummer ist schon vergeben.";

namespace {

const std::string kLeer;

// The table of a name the database routines take; none for another name.
std::optional<Tabellenart> ArtVon(std::string_view tabelle) {
  std::string n = Kleinbuchstaben(tabelle);
  if (n == "literatur") return Tabellenart::Literatur;
  if (n == "literatur2") return Tabellenart::Literatur2;
  if (n == "daten") return Tabellenart::Notizen;
  return std::nullopt;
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
  const auto& z = zeilen[static_cast<std::size_t>(zeile)];
  if (z.empty())
    return spalte == suchtextSpalte_ && static_cast<std::size_t>(zeile) < zustand_.size() &&
                   zustand_[static_cast<std::size_t>(zeile)] == kLeerGebaut
               ? leererSuchtext_
               : kLeer;
  if (spalte < 0 || spalte >= static_cast<int>(z.size())) return kLeer;
  return z[static_cast<std::size_t>(spalte)];
}

void Tabelle::zellenAnlegen(int zeile) {
  auto& z = zeilen[static_cast<std::size_t>(zeile)];
  z.resize(static_cast<std::size_t>(spalten_));
  if (static_cast<std::size_t>(zeile) < zustand_.size() && zustand_[static_cast<std::size_t>(zeile)] == kLeerGebaut) {
    zustand_[static_cast<std::size_t>(zeile)] = kGanz;
    if (suchtextSpalte_ >= 0 && suchtextSpalte_ < spalten_)
      z[static_cast<std::size_t>(suchtextSpalte_)] = leererSuchtext_;
  }
}

void Tabelle::suchtextZusammenfuehren(int zeile) {
  auto& z = zeilen[static_cast<std::size_t>(zeile)];
  zustand_[static_cast<std::size_t>(zeile)] = kGanz;
  if (!textteil_ || suchtextSpalte_ < 0 || suchtextSpalte_ >= static_cast<int>(z.size())) return;
  std::string ganz;
  textteil_(*this, zeile, ganz);
  std::string& rest = z[static_cast<std::size_t>(suchtextSpalte_)];
  ganz += rest;
  rest = std::move(ganz);
  ++zusammengefuehrt_;
}

void Tabelle::groesseSetzen(int zeilenzahl, int spaltenzahl) {
  zeilen.resize(static_cast<std::size_t>(zeilenzahl));
  zustand_.resize(static_cast<std::size_t>(zeilenzahl));
  if (spaltenzahl != spalten_)
    for (auto& z : zeilen)
      if (!z.empty()) z.resize(static_cast<std::size_t>(spaltenzahl));
  spalten_ = spaltenzahl;
}

void Tabelle::zeilenUmordnen(const std::vector<int>& plaetze, const std::vector<int>& folge) {
  zustand_.resize(zeilen.size());
  if (plaetze.empty()) return;
  // The rows go round their cycles in place: each place takes the row it gets from the place that
  // row leaves, which is filled next. Rows that keep their place are not touched, and no copy of
  // the table's rows is made (a new note moves every row after its own by one).
  constexpr std::size_t kVoraus = 16;
  const int erste = plaetze.front();
  std::vector<int> stelleVon(static_cast<std::size_t>(plaetze.back() - erste + 1), -1);
  for (std::size_t k = 0; k < plaetze.size(); ++k)
    stelleVon[static_cast<std::size_t>(plaetze[k] - erste)] = static_cast<int>(k);
  std::vector<bool> gesetzt(plaetze.size());
  // Column 0 belongs to the row position, not to the record: the row that comes takes it over.
  auto ankommen = [&](std::size_t p, std::string spalte0) {
    if (zeilen[p].empty() && !spalte0.empty()) zellenAnlegen(static_cast<int>(p));
    if (!zeilen[p].empty()) zeilen[p][0] = std::move(spalte0);
  };
  auto spalte0Nehmen = [](std::vector<std::string>& z) { return z.empty() ? std::string() : std::move(z[0]); };
  for (std::size_t k0 = 0; k0 < plaetze.size(); ++k0) {
    if (gesetzt[k0] || folge[k0] == plaetze[k0]) continue;
    const auto anfang = static_cast<std::size_t>(plaetze[k0]);
    std::vector<std::string> kreisAnfang = std::move(zeilen[anfang]);
    const unsigned char anfangsZustand = zustand_[anfang];
    std::string spalte0 = spalte0Nehmen(kreisAnfang);
    for (std::size_t k = k0;;) {
      gesetzt[k] = true;
      const auto p = static_cast<std::size_t>(plaetze[k]), von = static_cast<std::size_t>(folge[k]);
      if (von == anfang) {
        zeilen[p] = std::move(kreisAnfang);
        zustand_[p] = anfangsZustand;
        ankommen(p, std::move(spalte0));
        break;
      }
      // A new note moves the rows after it by one, the next ones in a cycle lie just ahead: their
      // cells are asked for now, so that the moves do not wait for each row in turn.
      if (von + kVoraus < zeilen.size() && !zeilen[von + kVoraus].empty())
        __builtin_prefetch(zeilen[von + kVoraus].data());
      std::string naechste = spalte0Nehmen(zeilen[von]);
      zeilen[p] = std::move(zeilen[von]);
      zeilen[von].clear();
      zustand_[p] = zustand_[von];
      ankommen(p, std::move(spalte0));
      spalte0 = std::move(naechste);
      k = static_cast<std::size_t>(stelleVon[von - static_cast<std::size_t>(erste)]);
    }
  }
}

void Tabelle::suchtextEinrichten(int spalte, std::string leererText, Textteil textteil, std::uint32_t textspalten) {
  suchtextSpalte_ = spalte;
  leererSuchtext_ = std::move(leererText);
  textteil_ = textteil;
  textspalten_ = textspalten | (std::uint32_t{1} << spalte);
  // Rows set up through `zeilen` directly get their marks here, before any thread marks one.
  zustand_.resize(zeilen.size());
}

bool Tabelle::leerenSuchtextMerken(int zeile) {
  if (zeile < 0 || static_cast<std::size_t>(zeile) >= zustand_.size() || suchtextSpalte_ < 0) return false;
  zustand_[static_cast<std::size_t>(zeile)] = kLeerGebaut;
  return true;
}

std::string& Tabelle::suchtextRest(int zeile) {
  auto& z = zeilen[static_cast<std::size_t>(zeile)];
  if (static_cast<std::size_t>(zeile) >= zustand_.size()) zustand_.resize(zeilen.size());
  if (z.empty()) zellenAnlegen(zeile);
  zustand_[static_cast<std::size_t>(zeile)] = kGeteilt;
  return z[static_cast<std::size_t>(suchtextSpalte_)];
}

void Tabelle::suchtextPlatzSchaffen(int zeile, std::size_t bytes) {
  auto& z = zeilen[static_cast<std::size_t>(zeile)];
  if (suchtextSpalte_ >= 0 && suchtextSpalte_ < static_cast<int>(z.size()))
    z[static_cast<std::size_t>(suchtextSpalte_)].reserve(bytes);
}

void Tabelle::textteilLesen(int zeile, std::string& aus) const {
  aus.clear();
  if (textteil_) textteil_(*this, zeile, aus);
}

void Tabelle::suchtextLesen(int zeile, std::string& aus) const {
  if (geteilt(zeile)) {
    textteilLesen(zeile, aus);
    aus += suchtextGespeichert(zeile);
  } else {
    aus = suchtextGespeichert(zeile);
  }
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

#ifdef ZT_GROSSE_SEITEN
namespace {

// The heap was made one region of large pages; up to here its memory is known to be backed.
bool HeapVorbereitet = false;
std::uintptr_t VorbelegtBis = 0;

// Backs the pages of [von, bis) with memory now, on all cores: the system clears fresh pages
// as they are first touched, and clearing them one core after the other costs many times more
// than the work that then fills them. Contents stay as they are. `nebenher`, when given, runs on
// this thread meanwhile (always, also where nothing is backed).
void SeitenBelegen(std::uintptr_t von, std::uintptr_t bis, const std::function<void()>& nebenher) {
#if defined(__x86_64__) || defined(MADV_POPULATE_WRITE)
  constexpr std::uintptr_t kStueck = std::uintptr_t{8} << 20;
  const std::uintptr_t seite = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  von = (von + seite - 1) & ~(seite - 1);
  bis &= ~(seite - 1);
  if (von >= bis) {
    if (nebenher) nebenher();
    return;
  }
  const unsigned faeden = std::max(
      1u, std::min(std::thread::hardware_concurrency(), static_cast<unsigned>((bis - von + kStueck - 1) / kStueck)));
  const std::uintptr_t teil = ((bis - von) / faeden + seite - 1) & ~(seite - 1);
#if defined(__x86_64__)
  // Each page is written once by an instruction that puts back, atomically, the byte it read:
  // whatever another thread writes into a block it was given there meanwhile stays. The write's
  // page fault backs the page (a large one at once) and locks only this region of the memory
  // map, so a thread that maps something meanwhile (the window's start loads fonts, plugins and
  // code) does not wait for it; and where the host must first provide the memory, faults get it
  // faster than a request to populate the range, which also holds the whole map for each call.
  auto belegen = [seite](std::uintptr_t a, std::uintptr_t e) {
    for (; a < e; a += seite) asm volatile("lock orb $0, %0" : "+m"(*reinterpret_cast<unsigned char*>(a)));
  };
#else
  // One large page per call: the system keeps the process's memory map locked for a whole call,
  // and every thread that maps or faults in anything meanwhile (the window's start loads fonts,
  // plugins and code) waits until the call is done.
  auto belegen = [](std::uintptr_t a, std::uintptr_t e) {
    constexpr std::uintptr_t kProAufruf = std::uintptr_t{2} << 20;
    for (; a < e; a += kProAufruf)
      madvise(reinterpret_cast<void*>(a), std::min(kProAufruf, e - a), MADV_POPULATE_WRITE);
  };
#endif
  auto teilBelegen = [&](unsigned f) { belegen(std::min(bis, von + f * teil), std::min(bis, von + (f + 1) * teil)); };
  // With work beside it, this thread leaves every part to the helpers.
  unsigned f = nebenher ? 0 : 1;
  std::vector<std::thread> helfer;
  try {
    for (; f < faeden; ++f) helfer.emplace_back(teilBelegen, f);
  } catch (const std::system_error&) {
    // Where no further thread can be started, this one backs the parts left.
  }
  std::exception_ptr fehler;
  if (nebenher) {
    try {
      nebenher();
    } catch (...) {
      fehler = std::current_exception();
    }
  } else {
    teilBelegen(0);
  }
  for (; f < faeden; ++f) teilBelegen(f);
  for (auto& h : helfer) h.join();
  if (fehler) std::rethrow_exception(fehler);
#else
  (void)von;
  (void)bis;
  if (nebenher) nebenher();
#endif
}

// TabellenspeicherAnlegen with work beside it.
void Anlegen(std::size_t bytes, const std::function<void()>& nebenher) {
  if (!HeapVorbereitet || bytes < (std::size_t{16} << 20)) {
    if (nebenher) nebenher();
    return;
  }
  // What the heap holds free below its top serves first; the rest comes from the top.
  const struct mallinfo2 m = mallinfo2();
  const std::size_t frei = m.fordblks > m.keepcost ? m.fordblks - m.keepcost : 0;
  if (bytes <= frei) {
    if (nebenher) nebenher();
    return;
  }
  const auto heapende = reinterpret_cast<std::uintptr_t>(sbrk(0));
  const std::uintptr_t benutztBis = heapende - m.keepcost;
  const std::uintptr_t bis = std::min(heapende, benutztBis + (bytes - frei));
  const std::uintptr_t von = std::max(benutztBis, VorbelegtBis);
  VorbelegtBis = std::max(VorbelegtBis, bis);
  SeitenBelegen(von, bis, nebenher);
}

}  // namespace
#endif

void TabellenspeicherVorbereiten(std::size_t dateibytes, const std::function<void()>& nebenher) {
#ifdef ZT_GROSSE_SEITEN
  auto ohneBelegen = [&] {
    if (nebenher) nebenher();
  };
  static bool vorbereitet = false;
  if (vorbereitet) return ohneBelegen();
  vorbereitet = true;
  // The file contents, cells, search texts and lists take about two and a half times the files;
  // what is reserved and never touched costs no memory.
  constexpr std::size_t kGrosseSeite = std::size_t{2} << 20;
  constexpr std::size_t kMindestens = std::size_t{64} << 20;
  const std::size_t platz = std::max(kMindestens, dateibytes * 5);
  // The allocator's settings take an int: beyond that, the room above the first block makes up
  // the rest, since the heap grows by the block and the room above it together.
  constexpr std::size_t kGroessterAufschlag = std::size_t{1} << 30;
  const std::size_t aufschlag = std::min(platz, kGroessterAufschlag);
  // All threads in the one heap (the search texts are built on every core); every block, the
  // file contents too, from the heap, so that what a freed block held is used again; the heap
  // grows by the whole room at once and never gives it back in pieces, so that it stays one
  // region of large pages.
  mallopt(M_ARENA_MAX, 1);
  mallopt(M_MMAP_MAX, 0);
  // -1: the top of the heap is never given back, however much of it is free.
  mallopt(M_TRIM_THRESHOLD, -1);
  mallopt(M_TOP_PAD, static_cast<int>(aufschlag));
  char* const vorher = static_cast<char*>(sbrk(0));
  // A block larger than what is left at the top, and than any free piece below it, makes the heap
  // grow now, by the room above. (volatile: a block freed unused would be optimised away.)
  constexpr std::size_t kAnstoss = std::size_t{31} << 20;
  void* volatile block = std::malloc(std::max({kAnstoss, mallinfo2().keepcost + 4096, platz - aufschlag}));
  char* const nachher = static_cast<char*>(sbrk(0));
  std::free(block);
  if (vorher == reinterpret_cast<char*>(-1) || nachher <= vorher) return ohneBelegen();
  const auto anfang = (reinterpret_cast<std::uintptr_t>(vorher) + kGrosseSeite - 1) & ~(kGrosseSeite - 1);
  const auto ende = reinterpret_cast<std::uintptr_t>(nachher) & ~(kGrosseSeite - 1);
  if (anfang < ende) madvise(reinterpret_cast<void*>(anfang), ende - anfang, MADV_HUGEPAGE);
  HeapVorbereitet = true;
  // The file contents and then the tables, which take about as much again, come first.
  Anlegen(dateibytes * 2, nebenher);
#else
  (void)dateibytes;
  if (nebenher) nebenher();
#endif
}

void TabellenspeicherAnlegen(std::size_t bytes) {
#ifdef ZT_GROSSE_SEITEN
  Anlegen(bytes, {});
#else
  (void)bytes;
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
  Modus = Tabellenart::Notizen;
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

int ErsterFreierPlatz(Tabellenart tabelle) {
  const Tabelle& t = TabelleZu(tabelle);
  int r = 1;
  while (r < Kapazitaet && !t.frei(r)) ++r;
  return r;
}

int AnzahlDatensaetze(Tabellenart tabelle) {
  if (tabelle == Tabellenart::Literatur2) return 0;
  const bool quelle = tabelle == Tabellenart::Literatur;
  const Tabelle& t = quelle ? Literatur : Notizen;
  // Counted in pieces on all cores: each row is a look into memory of its own, and the list shows
  // the count after every change of all it lists.
  constexpr int kStueck = 16384;
  std::vector<int> stuecke(static_cast<std::size_t>(ZeilenStuecke(1, Kapazitaet, kStueck)));
  ZeilenAufKerne(1, Kapazitaet, kStueck, [&](int stueck, int a, int b) {
    int n = 0;
    for (int r = a; r <= b; ++r)
      if (!t.frei(r)) ++n;
    stuecke[static_cast<std::size_t>(stueck)] = n;
  });
  int anzahl = 0;
  for (int n : stuecke) anzahl += n;
  (quelle ? AnzahlLiteratur : AnzahlNotizen) = anzahl;
  return anzahl;
}

int HoechsteId(Tabellenart tabelle) {
  switch (tabelle) {
    case Tabellenart::Literatur:
      if (MaxLiteraturId < 1) {
        int hoechste = 0;
        for (int r = 1; r <= Kapazitaet; ++r)
          if (!Literatur.frei(r)) hoechste = std::max(hoechste, ZahlAusText(Literatur.zelle(r, lit::Id)));
        MaxLiteraturId = hoechste;
      }
      return MaxLiteraturId;
    case Tabellenart::Notizen:
      return MaxNotizId;
    case Tabellenart::Literatur2:
      break;
  }
  return 0;
}

bool HoechsteIdSetzen(Tabellenart tabelle, int wert) {
  switch (tabelle) {
    case Tabellenart::Literatur:
      MaxLiteraturId = wert;
      break;
    case Tabellenart::Notizen:
      MaxNotizId = wert;
      break;
    case Tabellenart::Literatur2:
      break;
  }
  return true;
}

bool NaechsteId(Tabellenart tabelle) {
  int* hoechste = nullptr;
  switch (tabelle) {
    case Tabellenart::Literatur:
      HoechsteId(Tabellenart::Literatur);
      hoechste = &MaxLiteraturId;
      break;
    case Tabellenart::Notizen:
      hoechste = &MaxNotizId;
      break;
    case Tabellenart::Literatur2:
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

void GeaendertSetzen(Tabellenart tabelle) {
  if (tabelle == Tabellenart::Notizen) NotizenGeaendert = true;
  if (tabelle == Tabellenart::Literatur) LiteraturGeaendert = true;
}

int ErsterFreierPlatz(std::string_view tabelle) {
  const auto art = ArtVon(tabelle);
  return art ? ErsterFreierPlatz(*art) : -1;
}

int AnzahlDatensaetze(std::string_view tabelle) {
  const auto art = ArtVon(tabelle);
  return art ? AnzahlDatensaetze(*art) : 0;
}

int HoechsteId(std::string_view tabelle) {
  const auto art = ArtVon(tabelle);
  return art ? HoechsteId(*art) : 0;
}

bool HoechsteIdSetzen(std::string_view tabelle, int wert) {
  if (const auto art = ArtVon(tabelle)) HoechsteIdSetzen(*art, wert);
  return true;
}

bool NaechsteId(std::string_view tabelle) {
  const auto art = ArtVon(tabelle);
  return art ? NaechsteId(*art) : true;
}

void GeaendertSetzen(std::string_view art) {
  std::string a = Kleinbuchstaben(art);
  if (a == "i") GeaendertSetzen(Tabellenart::Notizen);
  if (a == "l") GeaendertSetzen(Tabellenart::Literatur);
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

void KapazitaetErhoehen() {
  Kapazitaet += kReservezeilen;
  Notizen.groesseSetzen(Kapazitaet + kZeilenUeberKapazitaet, notiz::Spalten);
  Literatur.groesseSetzen(Kapazitaet + kZeilenUeberKapazitaet, lit::Spalten);
}

int PlatzFuerNeuenDatensatz(Tabellenart tabelle) {
  if (tabelle == Tabellenart::Literatur2) return -1;
  int r = ErsterFreierPlatz(tabelle);
  while (r >= Kapazitaet) {
    KapazitaetErhoehen();
    r = ErsterFreierPlatz(tabelle);
  }
  return r;
}

}  // namespace zt
