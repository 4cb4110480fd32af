#include "store/Volltextsuche.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

#include "store/Ergebnistabelle.h"
#include "store/Kerne.h"
#include "store/Suchtext.h"
#include "store/Tabellen.h"
#include "store/Texte.h"
#include "store/Zuruecksetzen.h"

namespace zt {

std::array<std::string, 5> Suchworte;
std::array<std::string, 2> Ausschlussworte;
std::string JahrBis, JahrAb;
std::string LetzteSuche;

namespace {

// Takes the bound after the first `zeichen` out of the query.
std::string JahrAbtrennen(std::string& anfrage, char zeichen) {
  std::size_t p = anfrage.find(zeichen);
  if (p == std::string::npos) return std::string();
  std::string jahr = ErstesWort(Kleinbuchstaben(std::string_view(anfrage).substr(p + 1, 100)));
  anfrage = Ersetzen(anfrage, jahr, " ");
  anfrage = Ersetzen(anfrage, std::string(1, zeichen), " ");
  return jahr;
}

// A term of the query, and whether the lower-case copy keeps it (then the copy alone tells).
struct Pruefmuster {
  Suchmuster muster;
  bool imKleinenErhalten;
  explicit Pruefmuster(const std::string& s) : muster(s), imKleinenErhalten(ImKleinenErhalten(s)) {}
};

// The words of the query, each once, the longest first: all must occur, so the order does not
// change the result, and a long word rules a text out soonest.
std::vector<Pruefmuster> PruefWorte() {
  std::vector<std::string> w;
  for (const std::string& s : Suchworte)
    if (std::find(w.begin(), w.end(), s) == w.end()) w.push_back(s);
  std::stable_sort(w.begin(), w.end(), [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
  return std::vector<Pruefmuster>(w.begin(), w.end());
}

bool AlleWorte(const std::vector<Pruefmuster>& worte, Suchtextsicht& text) {
  for (const Pruefmuster& w : worte)
    if (!text.enthaelt(w.muster, w.imKleinenErhalten)) return false;
  return true;
}

// The exclusion terms that count: at least `mindestlaenge` bytes long.
std::vector<Pruefmuster> Ausschluesse(std::size_t mindestlaenge) {
  std::vector<Pruefmuster> v;
  for (const std::string& a : Ausschlussworte)
    if (a.size() >= mindestlaenge) v.emplace_back(a);
  return v;
}

bool Ausgeschlossen(const std::vector<Pruefmuster>& aus, Suchtextsicht& text) {
  for (const Pruefmuster& a : aus)
    if (text.enthaelt(a.muster, a.imKleinenErhalten)) return true;
  return false;
}

const Suchmuster& Pin() {
  static const Suchmuster m("#pin#");
  return m;
}

}  // namespace

void VolltextsucheZuruecksetzen() {
  for (auto& w : Suchworte) w.clear();
  for (auto& a : Ausschlussworte) a.clear();
  JahrBis.clear();
  JahrAb.clear();
  LetzteSuche.clear();
}

namespace {
const Zuruecksetzer kZuruecksetzen(&VolltextsucheZuruecksetzen);
}  // namespace

bool SuchanfrageZerlegen(std::string_view anfrageText) {
  std::string anfrage(anfrageText);
  JahrBis = JahrAbtrennen(anfrage, '<');
  JahrAb = JahrAbtrennen(anfrage, '>');

  Suchworte[0] = Trimmen(anfrage);
  for (std::size_t k = 1; k < Suchworte.size(); ++k) Suchworte[k].clear();
  for (auto& a : Ausschlussworte) a.clear();

  for (std::size_t k = 0; k + 1 < Suchworte.size(); ++k) {
    std::size_t b = Suchworte[k].find(' ');
    if (b == std::string::npos) continue;
    Suchworte[k + 1] = Trimmen(std::string_view(Suchworte[k]).substr(b + 1, 100));
    Suchworte[k] = Trimmen(std::string_view(Suchworte[k]).substr(0, b));
  }
  std::size_t b = Suchworte[4].find(' ');
  if (b != std::string::npos) Suchworte[4].resize(b);

  // Slots the query left empty repeat word 1. They are no exclusions even when word 1 begins
  // with "-": a "-" before the first word has no special meaning.
  std::array<bool, 5> wiederholt{};
  for (std::size_t k = 1; k < Suchworte.size(); ++k)
    if (Suchworte[k].empty()) {
      Suchworte[k] = Suchworte[0];
      wiederholt[k] = true;
    }
  for (auto& w : Suchworte) w = Trimmen(w);
  for (auto& w : Suchworte) std::replace(w.begin(), w.end(), '_', ' ');

  for (std::size_t k = 1; k <= 3; ++k) {
    if (wiederholt[k] || !BeginntMit(Suchworte[k], "-")) continue;
    std::string rest = Suchworte[k].substr(1, 100);
    (Ausschlussworte[0].empty() ? Ausschlussworte[0] : Ausschlussworte[1]) = rest;
    Suchworte[k] = Suchworte[0];
  }
  return true;
}

namespace {

// Rows ahead of the one tested: their cells, and then the texts the test reads first, are asked
// for from memory early. Each row's cells and texts lie apart on the heap, where the processor
// cannot guess them, and waiting for them one after the other took most of the scan.
constexpr int kZellenVoraus = 16, kTexteVoraus = 8;
constexpr std::size_t kTextVoraus = 1024;  // bytes of each text; the processor follows on from there

// Asks for the memory at p without waiting for it (never faults). The compiler's own prefetch
// is dropped as without effect in these loops, so it is written out where it can be.
inline void Vorausholen(const void* p) {
#if defined(__x86_64__) || defined(__i386__)
  asm volatile("prefetcht0 (%0)" : : "r"(p));
#else
  __builtin_prefetch(p);
#endif
}

void ZellenVorausladen(const Tabelle& t, int z, int spalte) {
  if (z >= t.zeilenzahl()) return;
  const std::vector<std::string>& zeile = t.zeilen[static_cast<std::size_t>(z)];
  if (zeile.size() <= static_cast<std::size_t>(spalte)) return;
  Vorausholen(zeile.data() + 1);
  Vorausholen(zeile.data() + spalte);
}

void TexteVorausladen(const Tabelle& t, int z, int spalte) {
  if (z >= t.zeilenzahl()) return;
  const std::vector<std::string>& zeile = t.zeilen[static_cast<std::size_t>(z)];
  if (zeile.size() <= static_cast<std::size_t>(spalte)) return;
  const std::string& text = zeile[static_cast<std::size_t>(spalte)];
  const std::size_t bis = std::min(text.size() + 1, kTextVoraus);
  for (std::size_t i = 0; i < bis; i += 64) Vorausholen(text.data() + i);
}

// What the scan needs to know of a row, found for all rows at once: a hit of the query (before
// any limit), and the pin mark in its text (a pinned row is listed beyond the limit).
enum Marke : unsigned char { kKeine = 0, kTreffer = 1, kAngeheftet = 2 };
constexpr int kSuchstueck = 1024;

// The marks of rows 1 to Kapazitaet of a table (`textspalte`: the text that holds "#tag#" and
// "#pin#"; `aus`: its exclusion terms), filled by Markieren.
struct Marken {
  const Tabelle& t;
  int textspalte, suchspalte;
  const std::vector<Pruefmuster>& aus;
  std::vector<unsigned char> marken;
  Marken(const Tabelle& tabelle, int text, int such, const std::vector<Pruefmuster>& ausschluesse)
      : t(tabelle), textspalte(text), suchspalte(such), aus(ausschluesse) {}
};

// The marks of the tables' rows, on up to `faeden` threads started once for all of them. Rows
// are independent of each other. Each thread takes the next piece of rows that no thread took
// yet, so that a thread the machine holds up leaves its share to the others; each has its own
// patterns, since they learn about the texts they see.
void Markieren(std::vector<Marken>& arten, const std::vector<Pruefmuster>& worte, bool nurMarkierte, unsigned faeden) {
  const int stuecke = ZeilenStuecke(1, Kapazitaet, kSuchstueck);
  for (Marken& art : arten) {
    art.marken.assign(static_cast<std::size_t>(std::max(Kapazitaet, 0)) + 1, kKeine);
    const Suchtextsicht einrichten(art.t);  // sets the search texts up here, before the threads read them
  }
  const int alle = stuecke * static_cast<int>(arten.size());
  if (faeden == 0) faeden = std::max(1u, std::thread::hardware_concurrency());
  faeden = std::min(faeden, static_cast<unsigned>(std::max(alle, 1)));
  std::atomic<int> naechstes{0};
  ZeilenAufKerne(
      0, static_cast<int>(faeden) - 1, 1,
      [&](int, int, int) {
        // Copies of their own: a pattern counts what it sees, so no two threads may share one.
        std::vector<Pruefmuster> w(worte);  // NOLINT(performance-unnecessary-copy-initialization)
        const Suchmuster pin(Pin());        // NOLINT(performance-unnecessary-copy-initialization)
        std::vector<std::vector<Pruefmuster>> x;
        std::vector<Suchtextsicht> sichten;
        for (const Marken& art : arten) {
          x.push_back(art.aus);
          sichten.emplace_back(art.t);
        }
        for (int s = naechstes.fetch_add(1, std::memory_order_relaxed); s < alle;
             s = naechstes.fetch_add(1, std::memory_order_relaxed)) {
          const auto a = static_cast<std::size_t>(s / stuecke);
          Marken& art = arten[a];
          const Tabelle& t = art.t;
          Suchtextsicht& sicht = sichten[a];
          const int von = 1 + (s % stuecke) * kSuchstueck, bis = std::min(Kapazitaet, von + kSuchstueck - 1);
          for (int z = von; z <= bis; ++z) {
            ZellenVorausladen(t, z + kZellenVoraus, art.suchspalte);
            TexteVorausladen(t, z + kTexteVoraus, art.suchspalte);
            if (t.frei(z)) continue;
            const std::string& text = t.zelle(z, art.textspalte);
            sicht.zeile(z);
            unsigned char m = kKeine;
            if (AlleWorte(w, sicht) && !Ausgeschlossen(x[a], sicht) && (!nurMarkierte || Enthaelt(text, "#tag#")))
              m |= kTreffer;
            // The text cell is part of the text part, and the copy keeps the pin mark: the copy
            // just looked through tells most rows at once.
            if (sicht.imTextteilMoeglich(pin) && pin.in(text)) m |= kAngeheftet;
            art.marken[static_cast<std::size_t>(z)] = m;
          }
        }
      },
      faeden);
}

}  // namespace

int TrefferEintragen(bool nurMarkierte, unsigned faeden) {
  const std::vector<Pruefmuster> worte = PruefWorte();
  const std::vector<Pruefmuster> ausNotiz = Ausschluesse(3), ausQuelle = Ausschluesse(2);
  int r = 1;

  // The marks decide; the rows are listed in their order, the limits counted as they are listed.
  // Notes count only without year bounds.
  const bool mitNotizen = JahrBis.size() + JahrAb.size() < 2;
  std::vector<Marken> arten;
  arten.emplace_back(Literatur, lit::Anmerkung, lit::Suchtext, ausQuelle);
  if (mitNotizen) arten.emplace_back(Notizen, notiz::inhalt, notiz::Suchtext, ausNotiz);
  Markieren(arten, worte, nurMarkierte, faeden);
  if (mitNotizen) {
    const std::vector<unsigned char>& marken = arten[1].marken;
    for (int z = Kapazitaet; z >= 1; --z) {
      const unsigned char m = marken[static_cast<std::size_t>(z)];
      if ((m & kAngeheftet) == 0 && ((m & kTreffer) == 0 || r >= 250)) continue;
      const std::string& text = Notizen.zelle(z, notiz::inhalt);
      ErgebniszeileBereitstellen(r);
      auto& zeile = Ergebnistabelle.zeilen[static_cast<std::size_t>(r)];
      zeile[erg::Stern] = Enthaelt(text, "#tag#") ? "*" : "";
      zeile[erg::Art] = "N";
      zeile[erg::Nummer] = Notizen.zelle(z, notiz::nummer);
      zeile[erg::Zeile] = ZahlAlsText(z);
      zeile[erg::Anzeige] = Notizen.zelle(z, notiz::titel);
      zeile[erg::Vorschau] = ZeichengenauKuerzen(text, 10000);
      zeile[erg::Zeitsort] = Enthaelt(text, "#pin#") ? "999" : Notizen.zelle(z, notiz::datum);
      ++r;
    }
  }

  const std::vector<unsigned char>& marken = arten[0].marken;
  for (int z = Kapazitaet; z >= 1; --z) {
    const unsigned char m = marken[static_cast<std::size_t>(z)];
    if ((m & kAngeheftet) == 0 && ((m & kTreffer) == 0 || r >= 500)) continue;
    const std::string& anmerkung = Literatur.zelle(z, lit::Anmerkung);
    const std::string& jahr = Literatur.zelle(z, lit::Jahr);
    if (JahrAb.size() == 4 && !(jahr > JahrAb)) continue;
    if (JahrBis.size() == 4 && !(jahr < JahrBis)) continue;
    ErgebniszeileBereitstellen(r);
    auto& zeile = Ergebnistabelle.zeilen[static_cast<std::size_t>(r)];
    zeile[erg::Stern] = Enthaelt(anmerkung, "#tag#") ? "*" : "";
    zeile[erg::Art] = "L";
    zeile[erg::Nummer] = Literatur.zelle(z, lit::Id);
    zeile[erg::Zeile] = ZahlAlsText(z);
    zeile[erg::Anzeige] = QuellenAnzeige(z);
    zeile[erg::Vorschau] = ZeichengenauKuerzen(anmerkung, 1000);
    zeile[erg::Zeitsort] = Enthaelt(anmerkung, "#pin#") ? "999" : Literatur.zelle(z, lit::Bearbeitung);
    ++r;
  }
  return r;
}

int VolltextSuchen(std::string_view anfrage, bool nurMarkierte, bool alphaSort) {
  SuchtexteAufbauen(Kapazitaet);
  SuchtextFortschritt = Kapazitaet;
  ErgebnistabelleZuruecksetzen();
  SuchanfrageZerlegen(anfrage);
  LetzteSuche = std::string(anfrage);
  int r = TrefferEintragen(nurMarkierte);
  if (r > 1 && r <= 500) ListeSortieren(alphaSort ? "alphabet" : "zeit");
  return r;
}

}  // namespace zt
