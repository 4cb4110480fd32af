#include "store/Listenzeile.h"

#include <algorithm>
#include <cmath>

#include "store/Texte.h"

namespace zt {

namespace {

// Around the search word: so many bytes before it, so many in all.
constexpr std::size_t kVorDemWort = 40, kUmDasWort = 120;
// Without a search word: the first 200 bytes; beyond 198 the last word may be cut.
constexpr std::size_t kOhneWort = 200, kGanzeWorte = 198;
constexpr std::size_t kMindestwort = 2;

bool Folgebyte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

int ListenZeichengrenze(int breitePixel, int schriftgroesse) {
  if (schriftgroesse < 1) return 0;
  return static_cast<int>(std::trunc(breitePixel * 1.35 / schriftgroesse));
}

std::string ListenTitel(int zeile, std::string_view text, int grenze) {
  std::string titel = ZahlAlsText(zeile + 1) + ". " + std::string(text);
  if (static_cast<long long>(titel.size()) > grenze) {
    titel = ZeichengenauKuerzen(titel, static_cast<std::size_t>(std::max(grenze - 1, 0)));
    titel = OhneLetztesWort(titel) + "...";
  }
  return titel;
}

std::string Detailzeile(std::string_view vorschau, std::string_view suchtext) {
  const std::string wort = Kleinbuchstaben(ErstesWort(suchtext));
  std::string d = Trimmen(vorschau);
  if (d.empty()) d = "...";
  // The word is not empty here, so find() answers "occurs in" as Enthaelt does.
  const std::size_t p = wort.size() >= kMindestwort ? Kleinbuchstaben(d).find(wort) : std::string::npos;
  if (p != std::string::npos) {
    std::size_t anfang = p > kVorDemWort ? p - kVorDemWort : 0;
    while (anfang < d.size() && Folgebyte(d[anfang])) ++anfang;
    d = ZeichengenauKuerzen(std::string_view(d).substr(std::min(anfang, d.size())), kUmDasWort);
    if (!Enthaelt(Kleinbuchstaben(ErstesWort(d)), wort)) d = OhneErstesWort(d);
    if (!Enthaelt(Kleinbuchstaben(LetztesWort(d)), wort)) d = OhneLetztesWort(d) + "...";
  } else {
    d = ZeichengenauKuerzen(d, kOhneWort);
    if (d.size() > kGanzeWorte) d = OhneLetztesWort(d) + "...";
  }
  return Trimmen(MarkdownZeichenEntfernen(d));
}

Listenbild ListenbildFuer(std::string_view stern, std::string_view zeitsort) {
  if (BeginntMit(zeitsort, "999")) return Listenbild::Pin;
  return stern.empty() ? Listenbild::Keins : Listenbild::Stern;
}

}  // namespace zt
