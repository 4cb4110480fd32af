#include "store/Rueckverweise.h"

#include <string.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "store/Kerne.h"
#include "store/Tabellen.h"
#include "store/Texte.h"
#include "store/Zuruecksetzen.h"

namespace zt {

std::array<Rueckverweis, RueckverweisPlaetze + 1> Rueckverweistabelle;

void RueckverweiseLeeren() {
  for (auto& r : Rueckverweistabelle) {
    r.ziel.clear();
    r.label.clear();
  }
}

namespace {
const Zuruecksetzer kZuruecksetzen(&RueckverweiseLeeren);

// Position of the first `nadel` in text from byte `ab` on, or npos. memmem is the fastest scan
// the C library has, and every text of the tables goes through here when a record is opened.
std::size_t Finden(std::string_view text, std::string_view nadel, std::size_t ab = 0) {
  if (nadel.empty() || ab >= text.size()) return std::string_view::npos;
  const void* p = memmem(text.data() + ab, text.size() - ab, nadel.data(), nadel.size());
  return p ? static_cast<std::size_t>(static_cast<const char*>(p) - text.data()) : std::string_view::npos;
}

bool Vorhanden(std::string_view text, std::string_view nadel) { return Finden(text, nadel) != std::string_view::npos; }

// True when `nadel` occurs followed by one of the characters of `folgen`.
bool GefolgtVon(std::string_view text, std::string_view nadel, std::string_view folgen) {
  for (std::size_t p = Finden(text, nadel); p != std::string_view::npos; p = Finden(text, nadel, p + 1)) {
    std::size_t n = p + nadel.size();
    if (n < text.size() && folgen.find(text[n]) != std::string_view::npos) return true;
  }
  return false;
}

class Fueller {
 public:
  void add(std::string ziel) {
    if (n_ < RueckverweisPlaetze) Rueckverweistabelle[++n_].ziel = std::move(ziel);
  }
  bool voll() const { return n_ >= RueckverweisPlaetze; }

 private:
  int n_ = 0;
};

int Trunc(double x) { return static_cast<int>(std::trunc(x)); }

int LaengsterText(const std::vector<std::string>& v) {
  std::size_t w = 0;
  for (const auto& s : v) w = std::max(w, s.size());
  return static_cast<int>(w);
}

}  // namespace

std::string NotizZiel(int zeile) {
  return "note://" + Notizen.zelle(zeile, notiz::nummer) + " " + Notizen.zelle(zeile, notiz::titel);
}

std::string QuellenZiel(int zeile) {
  return "ref://" + Literatur.zelle(zeile, lit::Id) + " " + Literatur.zelle(zeile, lit::Erstautor) + " (" +
         Literatur.zelle(zeile, lit::Jahr) + ") " + Literatur.zelle(zeile, lit::Titel);
}

bool VerweistAufNotiz(std::string_view text, std::string_view nummer) {
  return GefolgtVon(text, "note://" + std::string(nummer), "_-");
}

bool VerweistAufQuelle(std::string_view text, std::string_view id) {
  // One pass over the occurrences of the Id: the text must hold it after "ref://" or "[=" and,
  // at some occurrence, followed by " ", "#", "_" or "-".
  bool verweis = false, ende = false;
  for (std::size_t p = Finden(text, id); p != std::string_view::npos; p = Finden(text, id, p + 1)) {
    const std::string_view davor = text.substr(0, p);
    verweis = verweis || davor.ends_with("ref://") || davor.ends_with("[=");
    const std::size_t n = p + id.size();
    ende = ende || (n < text.size() && std::string_view(" #_-").find(text[n]) != std::string_view::npos);
    if (verweis && ende) return true;
  }
  return false;
}

namespace {

// The rows 1 to the capacity whose text in `spalte` passes, in order, at most `hoechstens` of them.
// Each text is tested on its own, so the rows are searched in pieces on all cores; each piece
// stops once it holds enough, and the pieces' rows are joined in their order.
template <class Passt>
std::vector<int> PassendeZeilen(const Tabelle& t, int spalte, std::size_t hoechstens, const Passt& passt) {
  constexpr int kStueck = 4096;
  const int bis = std::min(Kapazitaet, t.zeilenzahl() - 1);
  std::vector<int> zeilen;
  if (bis < 1 || hoechstens == 0) return zeilen;
  std::vector<std::vector<int>> stuecke(static_cast<std::size_t>(ZeilenStuecke(1, bis, kStueck)));
  ZeilenAufKerne(1, bis, kStueck, [&](int stueck, int a, int b) {
    std::vector<int>& gefunden = stuecke[static_cast<std::size_t>(stueck)];
    for (int i = a; i <= b && gefunden.size() < hoechstens; ++i)
      if (passt(t.zelle(i, spalte))) gefunden.push_back(i);
  });
  for (const auto& s : stuecke)
    for (int i : s)
      if (zeilen.size() < hoechstens) zeilen.push_back(i);
  return zeilen;
}

// The notes, then the sources whose texts pass, as far as the table has places.
template <class NotizPasst, class QuellePasst>
void Eintragen(const NotizPasst& notizPasst, const QuellePasst& quellePasst) {
  RueckverweiseLeeren();
  Fueller f;
  const std::size_t plaetze = RueckverweisPlaetze;
  const std::vector<int> notizen = PassendeZeilen(Notizen, notiz::inhalt, plaetze, notizPasst);
  for (int i : notizen) f.add(NotizZiel(i));
  for (int i : PassendeZeilen(Literatur, lit::Anmerkung, plaetze - notizen.size(), quellePasst)) f.add(QuellenZiel(i));
}

}  // namespace

void RueckverweiseNotiz(std::string_view nummer) {
  const std::string link = "note://" + std::string(nummer);
  Eintragen([&](std::string_view text) { return GefolgtVon(text, link, "_-"); },
            [&](std::string_view text) { return Vorhanden(text, link); });
}

void RueckverweiseQuelle(std::string_view id) {
  auto passt = [&](std::string_view text) { return VerweistAufQuelle(text, id); };
  Eintragen(passt, passt);
}

RueckverweisLayout RueckverweiseAnordnen(int editorBreite, double s) {
  RueckverweisLayout e;
  auto& t = Rueckverweistabelle;
  const int schwelle = Trunc(600 * s);

  // Entries with a target of at most two characters are emptied; the others count.
  int l = 0;
  for (int i = 1; i <= RueckverweisPlaetze; ++i) {
    if (t[i].ziel.size() <= 2) {
      t[i].ziel.clear();
      t[i].label.clear();
    } else {
      ++l;
    }
  }
  // The entries are filled without gaps, so the counted ones are 1 to l.
  int m = editorBreite > schwelle ? 3 : 2;
  if (l < 7) m = 2;
  if (l < 3) m = 1;
  int zeichen = m == 1 ? 1 : Trunc(7 * s);
  const int n = m == 1 ? 999 : (zeichen > 0 ? Trunc(static_cast<double>(editorBreite) / (m * zeichen)) : 999);
  zeichen = Trunc(zeichen * s);

  for (int i = 1; i <= l; ++i) {
    std::string label = OhneErstesWort(t[i].ziel);
    if (static_cast<int>(label.size()) > n) label = n < 3 ? "..." : ZeichengenauKuerzen(label, n - 3) + "...";
    if (t[i].ziel.size() < 4) {
      t[i].ziel.clear();
      label.clear();
    }
    t[i].label = std::move(label);
  }
  // An exchange sort by lower-case label, byte-wise; at most 100 entries.
  std::vector<std::string> klein(l + 1);
  for (int i = 1; i <= l; ++i) klein[i] = Kleinbuchstaben(t[i].label);
  for (int i = 1; i < l; ++i)
    for (int j = i + 1; j <= l; ++j)
      if (klein[i] > klein[j]) {
        std::swap(t[i], t[j]);
        std::swap(klein[i], klein[j]);
      }

  auto label = [&](int i) { return i <= l ? t[i].label : std::string(); };
  auto fuellen = [&](int baum, int von, int bis) {
    for (int i = von; i <= bis; ++i) e.baeume[baum].push_back(label(i));
  };
  if (l == 0) {
  } else if (l <= 2) {
    fuellen(0, 1, 2);
  } else if (l <= 4) {
    fuellen(0, 1, 2);
    fuellen(1, 3, 4);
  } else if (l <= 6) {
    fuellen(0, 1, 3);
    fuellen(1, 4, 6);
  } else if (editorBreite > schwelle) {
    const int k = l / 3 + 1;
    fuellen(0, 1, k);
    fuellen(1, k + 1, 2 * k);
    fuellen(2, 2 * k + 1, l);
  } else {
    const int k = l / 2 + 1;
    fuellen(0, 1, k);
    fuellen(1, k + 1, l);
  }

  if (l > 2) {
    const int W = Trunc(static_cast<double>(editorBreite) / m);
    int w = LaengsterText(e.baeume[0]);
    if (m < 3) w += 5;
    e.breiten[0] = w * zeichen < W ? w * zeichen : W;
    w = std::max(w, LaengsterText(e.baeume[1]));
    if (m < 3) w += 5;
    e.breiten[1] = w * zeichen < W ? w * zeichen : W;
    w = LaengsterText(e.baeume[2]);
    e.breiten[2] = w * zeichen < W ? w * zeichen + 25 : W;
  } else {
    e.breiten = {editorBreite - 50, -1, -1};
  }

  int h = Trunc(6 * l * s) + Trunc(70 * s);
  if (l < 5) h = Trunc(80 * s);
  if (l == 0) h = 1;
  e.panelHoehe = std::min(h, 200);
  e.leisteGezeichnet = l != 0;
  e.anzahl = l;
  e.spalten = m;
  return e;
}

}  // namespace zt
