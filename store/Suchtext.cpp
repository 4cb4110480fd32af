#include "store/Suchtext.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <system_error>
#include <thread>
#include <vector>

#include "store/Kerne.h"
#include "store/Tabellen.h"
#include "store/Texte.h"
#include "store/Zuruecksetzen.h"

namespace zt {

int SuchtextFortschritt = 0;

namespace {

// Rows 0 to this one hold the search texts of the last build that began at row 0; a later build
// leaves them as they are (a record that changes rebuilds its own text when it is committed).
// -1: no such build yet.
int AktuellBis = -1;

// Below this many rows a build stays on one thread: starting threads would cost more.
constexpr int kZeilenJeFaden = 2000;

void NotizSuchtextBauen(int r);
void LeereSuchtexteSetzen();

// The text part of a note's search text: title, blank, text, blank.
void NotizTextteil(const Tabelle& t, int r, std::string& s) {
  const std::string& titel = t.zelle(r, notiz::titel);
  const std::string& inhalt = t.zelle(r, notiz::inhalt);
  s.reserve(s.size() + titel.size() + inhalt.size() + 2);
  s.append(titel);
  s += ' ';
  s.append(inhalt);
  s += ' ';
}

// Of a source: its text columns run together.
void LiteraturTextteil(const Tabelle& t, int r, std::string& s) {
  for (int c = 1; c <= lit::LetzteSpalte; ++c)
    if (c != lit::Suchtext) s += t.zelle(r, c);
}

constexpr std::uint32_t Bit(int spalte) { return std::uint32_t{1} << spalte; }

constexpr std::uint32_t LiteraturTextspalten() {
  std::uint32_t b = 0;
  for (int c = 1; c <= lit::LetzteSpalte; ++c)
    if (c != lit::Suchtext) b |= Bit(c);
  return b;
}

// The length of the text part of row r, whose columns are von to vor bis (bar the search text's);
// its search text's rest is about as long, with its blank.
std::size_t TextteilLaenge(const Tabelle& t, int r, int von, int bis) {
  std::size_t n = 0;
  for (int c = von; c < bis; ++c)
    if (c != lit::Suchtext) n += t.zelle(r, c).size();
  return n + (&t == &Notizen ? 2 : 0);
}

// Builds are spread over the threads in pieces of this many rows.
constexpr int kStueck = 512;

// The room the search text cells of rows von to bis need for their new rest, per table and row (0
// where a cell has it), found on all cores. The memory this takes is backed here, on all cores
// too.
struct Platzbedarf {
  Tabelle& t;
  int von, bis;                    // the columns of the text part
  std::vector<std::size_t> platz;  // per row from the first: the room its rest needs
};

std::vector<Platzbedarf> PlatzBestimmen(int von, int bis, unsigned faeden) {
  std::vector<Platzbedarf> arten;
  arten.push_back({Notizen, notiz::titel, notiz::inhalt + 1, {}});
  arten.push_back({Literatur, 1, lit::LetzteSpalte + 1, {}});
  for (Platzbedarf& art : arten) art.platz.assign(static_cast<std::size_t>(bis - von) + 1, 0);
  ZeilenAufKerne(
      von, bis, kStueck,
      [&](int, int a, int b) {
        for (Platzbedarf& art : arten)
          for (int r = a; r <= b; ++r) {
            if (!art.t.hatZellen(r)) continue;
            const std::size_t n = 1 + TextteilLaenge(art.t, r, art.von, art.bis);
            if (art.t.suchtextGespeichert(r).capacity() < n) art.platz[static_cast<std::size_t>(r - von)] = n;
          }
      },
      faeden);
  std::size_t bytes = 0;
  for (const Platzbedarf& art : arten)
    for (std::size_t n : art.platz)
      // The heap's block: the text, its end mark, the block's head, in steps of 16 bytes.
      if (n) bytes += (n + 1 + 8 + 15) & ~std::size_t{15};
  TabellenspeicherAnlegen(bytes);
  return arten;
}

// A row without cells only gets the mark that its (fixed) search text was built.
void ZeilenBauen(int von, int bis) {
  for (int i = von; i <= bis; ++i) {
    if (Literatur.hatZellen(i) || !Literatur.leerenSuchtextMerken(i)) LiteraturSuchtext(i);
    if (Notizen.hatZellen(i) || !Notizen.leerenSuchtextMerken(i)) NotizSuchtextBauen(i);
  }
}

// How both tables keep their search texts, and the search texts of rows whose cells are all
// empty.
void LeereSuchtexteSetzen() {
  Literatur.suchtextEinrichten(lit::Suchtext, SuchtextBilden(""), &LiteraturTextteil, LiteraturTextspalten());
  Notizen.suchtextEinrichten(notiz::Suchtext, SuchtextBilden("  "), &NotizTextteil,
                             Bit(notiz::titel) | Bit(notiz::inhalt));
}

// A record's search text can be built outside a whole build (a commit) before any build ran.
void Einrichten() {
  if (!Notizen.suchtextEingerichtet() || !Literatur.suchtextEingerichtet()) LeereSuchtexteSetzen();
}

}  // namespace

namespace {

// The clean-up and lower case of the search text's copy in one pass. The clean-up: "-", LF and
// form feed become blanks, "¤" is dropped (left to right, as the replacements one after the other
// give it). The lower case: ASCII letters directly, every run of other bytes of the cleaned text
// through the full mapping (which maps character by character, so runs give the same bytes as the
// whole); the characters U+00C0 to U+00FF, the most frequent ones beyond ASCII here, through a
// table made by that mapping.
class Kleinschreiber {
 public:
  Kleinschreiber() {
    for (int c = 0; c < 128; ++c)
      ascii_[c] = c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : static_cast<char>(c);
    ascii_[static_cast<unsigned char>('-')] = ascii_[static_cast<unsigned char>('\n')] =
        ascii_[static_cast<unsigned char>('\f')] = ' ';
    for (int b = 0; b < 64; ++b) {
      const char zeichen[2] = {'\xC3', static_cast<char>(0x80 + b)};
      latin1_[b] = Kleinbuchstaben(std::string_view(zeichen, 2));
    }
  }

  // Appends the cleaned lower case of t to aus.
  void anhaengen(std::string_view t, std::string& aus) const {
    thread_local std::string lauf;
    const std::size_t n = t.size();
    std::size_t i = 0;
    while (i < n) {
      std::size_t j = AsciiEnde(t, i);
      if (j > i) {
        const std::size_t alt = aus.size();
        aus.resize(alt + (j - i));
        char* o = aus.data() + alt;
        std::size_t k = i;
        // Whole blocks without a table, so that the compiler maps each block at once.
        for (; k + kBlock <= j; k += kBlock, o += kBlock) BlockKlein(t.data() + k, o);
        for (; k < j; ++k) *o++ = ascii_[static_cast<unsigned char>(t[k])];
        i = j;
      }
      // A run of the characters U+00C0 to U+00FF only: through the table, straight from the text.
      std::size_t r = j;
      while (r + 1 < n && t[r] == '\xC3' && (static_cast<unsigned char>(t[r + 1]) & 0xC0) == 0x80) r += 2;
      if (r > j && (r == n || static_cast<unsigned char>(t[r]) < 0x80)) {
        for (; j < r; j += 2) aus += latin1_[static_cast<unsigned char>(t[j + 1]) - 0x80];
        i = j;
        continue;
      }
      // Any other run of other bytes, without its "¤".
      lauf.clear();
      bool latin1 = true;
      while (j < n && static_cast<unsigned char>(t[j]) >= 0x80) {
        if (t[j] == '\xC2' && j + 1 < n && t[j + 1] == '\xA4') {
          j += 2;
          continue;
        }
        lauf += t[j++];
      }
      i = j;
      if (lauf.empty()) continue;
      for (std::size_t k = 0; k < lauf.size() && latin1; k += 2)
        latin1 = lauf[k] == '\xC3' && k + 1 < lauf.size() && (static_cast<unsigned char>(lauf[k + 1]) & 0xC0) == 0x80;
      if (!latin1) {
        aus += Kleinbuchstaben(lauf);
        continue;
      }
      for (std::size_t k = 0; k < lauf.size(); k += 2) aus += latin1_[static_cast<unsigned char>(lauf[k + 1]) - 0x80];
    }
  }

 private:
  static constexpr std::size_t kBlock = 16;

  // The end of the run of ASCII bytes that begins at i, found eight bytes at a time.
  static std::size_t AsciiEnde(std::string_view t, std::size_t i) {
    const std::size_t n = t.size();
    constexpr std::uint64_t kHoch = 0x8080808080808080u;
    for (std::uint64_t acht = 0; i + sizeof acht <= n; i += sizeof acht) {
      std::memcpy(&acht, t.data() + i, sizeof acht);
      if (acht & kHoch) break;
    }
    while (i < n && static_cast<unsigned char>(t[i]) < 0x80) ++i;
    return i;
  }

  // A block of ASCII bytes as the table maps them: letters to lower case, "-", LF and form feed
  // to blanks.
  static void BlockKlein(const char* ein, char* aus) {
    unsigned char b[kBlock];
    std::memcpy(b, ein, kBlock);
    for (std::size_t k = 0; k < kBlock; ++k) {
      const unsigned char c = b[k];
      const unsigned char klein = static_cast<unsigned char>(c | (static_cast<unsigned char>(c - 'A') < 26 ? 0x20 : 0));
      const bool leer = c == '-' || c == '\n' || c == '\f';
      b[k] = leer ? static_cast<unsigned char>(' ') : klein;
    }
    std::memcpy(aus, b, kBlock);
  }

  char ascii_[128];
  std::string latin1_[64];
};

// What follows the text part t in its search text, into `ziel` (its memory is kept when it has
// enough): a blank and the lower case of the cleaned text.
void SuchtextRestIn(std::string_view t, std::string& ziel) {
  static const Kleinschreiber klein;
  ziel.clear();
  ziel.reserve(1 + t.size());
  ziel += ' ';
  klein.anhaengen(t, ziel);
  // The lower case is as long as the text unless a character changes its length; a text that grew
  // past its room gives back what the growth left over.
  ZelleStraffen(ziel);
}

void NotizSuchtextBauen(int r) {
  if (r < 0 || r >= Notizen.zeilenzahl()) return;
  thread_local std::string s;
  s.clear();
  NotizTextteil(Notizen, r, s);
  SuchtextRestIn(s, Notizen.suchtextRest(r));
}

}  // namespace

std::string SuchtextBilden(std::string_view t) {
  std::string rest;
  SuchtextRestIn(t, rest);
  std::string s;
  s.reserve(t.size() + rest.size());
  s.append(t);
  s += rest;
  return s;
}

std::string NotizSuchtext(int r) {
  if (r < 0 || r >= Notizen.zeilenzahl()) return std::string();
  Einrichten();
  std::string s;
  NotizTextteil(Notizen, r, s);
  SuchtextRestIn(s, Notizen.suchtextRest(r));
  return s;
}

bool LiteraturSuchtext(int r) {
  if (r < 0 || r >= Literatur.zeilenzahl()) return true;
  Einrichten();
  thread_local std::string s;
  s.clear();
  LiteraturTextteil(Literatur, r, s);
  SuchtextRestIn(s, Literatur.suchtextRest(r));
  return true;
}

void SuchtextLesen(const Tabelle& t, int zeile, std::string& aus) {
  Einrichten();
  t.suchtextLesen(zeile, aus);
}

std::string SuchtextVon(const Tabelle& t, int zeile) {
  std::string s;
  SuchtextLesen(t, zeile, s);
  return s;
}

namespace {

// True when the needle can begin in the text part and end in the copy `rest` that follows it:
// the rest begins with what is left of the needle after some of its first bytes.
bool UeberDenAnfang(std::string_view nadel, std::string_view rest) {
  for (std::size_t j = 1; j < nadel.size(); ++j)
    if (!rest.empty() && nadel[j] == rest[0] && rest.starts_with(nadel.substr(j))) return true;
  return false;
}

}  // namespace

bool ImKleinenErhalten(std::string_view nadel) {
  // The copy maps ASCII bytes one by one, in place, and every run of other bytes on its own. The
  // other bytes of a needle with ASCII ends form runs that are whole runs of any text it lies in,
  // so that the copy maps them there as in the needle alone.
  if (nadel.empty() || static_cast<unsigned char>(nadel.front()) >= 0x80 ||
      static_cast<unsigned char>(nadel.back()) >= 0x80)
    return false;
  std::string kopie;
  SuchtextRestIn(nadel, kopie);
  return std::string_view(kopie).substr(1) == nadel;
}

Suchtextsicht::Suchtextsicht(const Tabelle& t) : t_(t) { Einrichten(); }

void Suchtextsicht::zeile(int z) {
  zeile_ = z;
  gespeichert_ = &t_.suchtextGespeichert(z);
  geteilt_ = t_.geteilt(z);
  textteil_ = std::string::npos;
}

bool Suchtextsicht::enthaelt(const Suchmuster& m, bool imKleinenErhalten) {
  if (m.in(*gespeichert_)) return true;
  if (!geteilt_) return false;
  if (imKleinenErhalten && !UeberDenAnfang(m.nadel(), *gespeichert_)) return false;
  // Not in the rest: in the text part, or across the blank into the rest's first bytes.
  if (textteil_ == std::string::npos) {
    t_.textteilLesen(zeile_, vorne_);
    textteil_ = vorne_.size();
  }
  const std::size_t hinein = std::min(m.nadel().empty() ? 0 : m.nadel().size() - 1, gespeichert_->size());
  if (vorne_.size() < textteil_ + hinein)
    vorne_.append(*gespeichert_, vorne_.size() - textteil_, textteil_ + hinein - vorne_.size());
  return m.in(vorne_);
}

void SuchtexteBauen(int von, int bis, unsigned faeden) {
  if (bis < von) return;
  LeereSuchtexteSetzen();
  // The rows must not move while the threads write into them: every row a build reaches exists.
  const int zeilen = bis - von + 1;
  faeden = std::max(1u, std::min(faeden, static_cast<unsigned>((zeilen + kZeilenJeFaden - 1) / kZeilenJeFaden)));
  if (faeden == 1) {
    ZeilenBauen(von, bis);
    return;
  }
  // The search text of one record depends on no other. Every cell gets its room on this thread
  // (the heap serves one thread at a time, so the builders should only write), piece by piece;
  // the other threads build each piece as soon as it has its room, while this one goes on.
  const std::vector<Platzbedarf> arten = PlatzBestimmen(von, bis, faeden);
  const int stuecke = ZeilenStuecke(von, bis, kStueck);
  std::atomic<int> bereit{0};     // the pieces whose cells have their room
  std::atomic<int> naechstes{0};  // the next piece to build
  auto bauen = [&] {
    for (int s = naechstes.fetch_add(1); s < stuecke; s = naechstes.fetch_add(1)) {
      for (int b = bereit.load(std::memory_order_acquire); b <= s; b = bereit.load(std::memory_order_acquire))
        bereit.wait(b, std::memory_order_acquire);
      const int a = von + s * kStueck;
      ZeilenBauen(a, std::min(bis, a + kStueck - 1));
    }
  };
  std::vector<std::thread> helfer;
  helfer.reserve(faeden - 1);
  try {
    while (helfer.size() + 1 < faeden) helfer.emplace_back(bauen);
  } catch (const std::system_error&) {
    // With fewer threads, the rest is built by those there are.
  }
  auto freigeben = [&](int stueck) {
    bereit.store(stueck, std::memory_order_release);
    bereit.notify_all();
  };
  try {
    for (int s = 0; s < stuecke; ++s) {
      const int a = von + s * kStueck, b = std::min(bis, a + kStueck - 1);
      for (const Platzbedarf& art : arten)
        for (int r = a; r <= b; ++r)
          if (const std::size_t n = art.platz[static_cast<std::size_t>(r - von)]) art.t.suchtextPlatzSchaffen(r, n);
      freigeben(s + 1);
    }
  } catch (...) {
    // No room to be had: the threads take no further piece, finish theirs, and the error goes on.
    naechstes.store(stuecke);
    freigeben(stuecke);
    for (auto& h : helfer) h.join();
    throw;
  }
  bauen();
  for (auto& h : helfer) h.join();
}

bool SuchtexteAufbauen(int n) {
  const int c = SuchtextFortschritt, t = Kapazitaet;
  if (c >= t) return true;
  if (c + n > t) n = t - c;
  if (c == 0) AktuellBis = -1;  // a build from the first row builds everything anew
  const int von = std::max(c, AktuellBis + 1);
  const int bis = std::min({c + n, Notizen.zeilenzahl() - 1, Literatur.zeilenzahl() - 1});
  SuchtexteBauen(von, bis, std::max(1u, std::thread::hardware_concurrency()));
  // Rows the tables do not have get no search text, as before.
  if (c + n > bis) ZeilenBauen(std::max(von, bis + 1), c + n);
  if (c <= AktuellBis + 1) AktuellBis = std::max(AktuellBis, c + n);
  SuchtextFortschritt = c + n;
  return true;
}

void SuchtextZuruecksetzen() {
  SuchtextFortschritt = 0;
  AktuellBis = -1;
}

namespace {
const Zuruecksetzer kZuruecksetzen(&SuchtextZuruecksetzen);
}  // namespace

}  // namespace zt
