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

void ZeilenBauen(int von, int bis) {
  for (int i = von; i <= bis; ++i) {
    LiteraturSuchtext(i);
    NotizSuchtext(i);
  }
}

}  // namespace

std::string SuchtextBilden(std::string_view t) {
  std::string s;
  std::string klein = Kleinbuchstaben(ImportZeichenBereinigen(t));
  s.reserve(t.size() + 1 + klein.size());
  s.append(t);
  s += ' ';
  s += klein;
  return s;
}

std::string NotizSuchtext(int r) {
  if (r < 0 || r >= Notizen.zeilenzahl()) return std::string();
  std::string s = Notizen(r, notiz::titel) + " " + Notizen(r, notiz::inhalt) + " ";
  Notizen(r, notiz::Suchtext) = SuchtextBilden(s);
  return s;
}

bool LiteraturSuchtext(int r) {
  if (r < 0 || r >= Literatur.zeilenzahl()) return true;
  std::string s;
  for (int c = 1; c <= lit::LetzteSpalte; ++c)
    if (c != lit::Suchtext) s += Literatur(r, c);
  Literatur(r, lit::Suchtext) = SuchtextBilden(s);
  return true;
}

void SuchtexteBauen(int von, int bis, unsigned faeden) {
  if (bis < von) return;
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
