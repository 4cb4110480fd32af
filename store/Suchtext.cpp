#include "store/Suchtext.h"

#include <algorithm>
#include <thread>
#include <vector>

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

// A row without cells only gets the mark that its (fixed) search text was built.
void ZeilenBauen(int von, int bis) {
  for (int i = von; i <= bis; ++i) {
    if (Literatur.hatZellen(i) || !Literatur.leerenSuchtextMerken(i)) LiteraturSuchtext(i);
    if (Notizen.hatZellen(i) || !Notizen.leerenSuchtextMerken(i)) NotizSuchtextBauen(i);
  }
}

// The search texts of rows whose cells are all empty.
void LeereSuchtexteSetzen() {
  Literatur.leerenSuchtextSetzen(lit::Suchtext, SuchtextBilden(""));
  Notizen.leerenSuchtextSetzen(notiz::Suchtext, SuchtextBilden("  "));
}

}  // namespace

namespace {

// The clean-up of the search text's copy in one pass: "-", LF and form feed become blanks, "¤" is
// dropped (left to right, as the replacements one after the other give it).
void Bereinigen(std::string_view t, std::string& aus) {
  aus.clear();
  aus.reserve(t.size());
  for (std::size_t i = 0; i < t.size(); ++i) {
    const char c = t[i];
    if (c == '-' || c == '\n' || c == '\f') {
      aus += ' ';
    } else if (c == '\xC2' && i + 1 < t.size() && t[i + 1] == '\xA4') {
      ++i;
    } else {
      aus += c;
    }
  }
}

// Appends the lower-case form of s: ASCII letters directly, every run of other bytes through
// the full mapping (which maps character by character, so runs give the same bytes as the whole).
void KleinAnhaengen(std::string_view s, std::string& aus) {
  std::size_t i = 0;
  while (i < s.size()) {
    std::size_t j = i;
    while (j < s.size() && static_cast<unsigned char>(s[j]) < 0x80) {
      const char c = s[j];
      aus += c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c;
      ++j;
    }
    i = j;
    while (j < s.size() && static_cast<unsigned char>(s[j]) >= 0x80) ++j;
    if (j > i) aus += Kleinbuchstaben(s.substr(i, j - i));
    i = j;
  }
}

// Search text of t into `ziel` (its memory is kept when it has enough).
void SuchtextIn(std::string_view t, std::string& ziel) {
  thread_local std::string sauber;
  Bereinigen(t, sauber);
  ziel.clear();
  ziel.reserve(t.size() + 1 + sauber.size());
  ziel.append(t);
  ziel += ' ';
  KleinAnhaengen(sauber, ziel);
  // The lower case is as long as the text unless a character changes its length; a text that grew
  // past its room gives back what the growth left over.
  ZelleStraffen(ziel);
}

// A note's source text: title, blank, text, blank.
void NotizQuelltext(int r, std::string& s) {
  const std::string& titel = Notizen.zelle(r, notiz::titel);
  const std::string& inhalt = Notizen.zelle(r, notiz::inhalt);
  s.clear();
  s.reserve(titel.size() + inhalt.size() + 2);
  s.append(titel);
  s += ' ';
  s.append(inhalt);
  s += ' ';
}

void NotizSuchtextBauen(int r) {
  if (r < 0 || r >= Notizen.zeilenzahl()) return;
  thread_local std::string s;
  NotizQuelltext(r, s);
  SuchtextIn(s, Notizen(r, notiz::Suchtext));
}

}  // namespace

std::string SuchtextBilden(std::string_view t) {
  std::string s;
  SuchtextIn(t, s);
  return s;
}

std::string NotizSuchtext(int r) {
  if (r < 0 || r >= Notizen.zeilenzahl()) return std::string();
  std::string s;
  NotizQuelltext(r, s);
  SuchtextIn(s, Notizen(r, notiz::Suchtext));
  return s;
}

bool LiteraturSuchtext(int r) {
  if (r < 0 || r >= Literatur.zeilenzahl()) return true;
  thread_local std::string s;
  s.clear();
  for (int c = 1; c <= lit::LetzteSpalte; ++c)
    if (c != lit::Suchtext) s += Literatur.zelle(r, c);
  SuchtextIn(s, Literatur(r, lit::Suchtext));
  return true;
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
  // Each thread builds its own block of rows; the search text of one record depends on no other.
  std::vector<std::thread> helfer;
  helfer.reserve(faeden - 1);
  const int block = (zeilen + static_cast<int>(faeden) - 1) / static_cast<int>(faeden);
  for (unsigned f = 1; f < faeden; ++f) {
    const int a = von + static_cast<int>(f) * block;
    const int b = std::min(bis, a + block - 1);
    if (a <= b) helfer.emplace_back(ZeilenBauen, a, b);
  }
  ZeilenBauen(von, std::min(bis, von + block - 1));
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
