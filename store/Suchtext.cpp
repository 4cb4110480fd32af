#include "store/Suchtext.h"

#include "store/Tabellen.h"
#include "store/Texte.h"
#include "store/Zuruecksetzen.h"

namespace zt {

int SuchtextFortschritt = 0;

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

bool SuchtexteAufbauen(int n) {
  const int c = SuchtextFortschritt, t = Kapazitaet;
  if (c >= t) return true;
  if (c + n > t) n = t - c;
  for (int i = c; i <= c + n; ++i) {
    LiteraturSuchtext(i);
    NotizSuchtext(i);
  }
  SuchtextFortschritt = c + n;
  return true;
}

void SuchtextZuruecksetzen() { SuchtextFortschritt = 0; }

namespace {
const Zuruecksetzer kZuruecksetzen(&SuchtextZuruecksetzen);
}  // namespace

}  // namespace zt
