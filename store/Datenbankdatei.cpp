#include "store/Datenbankdatei.h"

#include <algorithm>
#include <cstring>
#include <thread>
#include <vector>

#include "store/Dateien.h"
#include "store/Kerne.h"
#include "store/Meldungen.h"
#include "store/Tabellen.h"
#include "store/Texte.h"

namespace zt {

namespace {

constexpr std::size_t kXmlWertGrenze = 20000;

// The escape sequences that may follow "&" (after any number of "amp;").
bool IstEscapeRest(std::string_view s) {
  return BeginntMit(s, "lt;") || BeginntMit(s, "#13;") || BeginntMit(s, "#10;");
}

// True when s (starting right after an "&") is ("amp;")* followed by an escape rest.
bool BeginntEscape(std::string_view s) {
  while (BeginntMit(s, "amp;")) s.remove_prefix(4);
  return IstEscapeRest(s);
}

// The bytes that the escape may change.
bool Besonders(char c) { return c == '&' || c == '<' || c == '\r' || c == '\n'; }

std::size_t NaechstesBesonderes(std::string_view s, std::size_t ab) {
#if defined(__SSE2__)
  // Sixteen places at a time: most of a text is plain.
  const __m128i und = _mm_set1_epi8('&'), auf = _mm_set1_epi8('<'), cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n');
  for (; ab + 16 <= s.size(); ab += 16) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s.data() + ab));
    const __m128i treffer = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(a, und), _mm_cmpeq_epi8(a, auf)),
                                         _mm_or_si128(_mm_cmpeq_epi8(a, cr), _mm_cmpeq_epi8(a, lf)));
    if (const int m = _mm_movemask_epi8(treffer))
      return ab + static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(m)));
  }
#endif
  while (ab < s.size() && !Besonders(s[ab])) ++ab;
  return ab;
}

// One line of a value (between CR LF pairs), escaped; `folgezeile`: not the value's first line.
void ZeileKodieren(std::string& aus, std::string_view zeile, bool folgezeile, bool letzte, Wertart art) {
  // Note text, continuation lines: the reader takes them whole, but cuts the line that holds the
  // closing tag before its first "</i".
  const bool nurSchlussI = art == Wertart::Notiztext && folgezeile;
  const bool schlussIMaskieren = nurSchlussI && (letzte || Enthaelt(zeile, "</inhalt>"));
  std::size_t i = 0;
  while (i < zeile.size()) {
    // Plain runs go in whole.
    const std::size_t j = NaechstesBesonderes(zeile, i);
    aus.append(zeile.substr(i, j - i));
    if (j == zeile.size()) break;
    i = j + 1;
    switch (zeile[j]) {
      case '\r':
        aus += "&#13;";
        break;
      case '\n':
        aus += "&#10;";
        break;
      case '&':
        aus += BeginntEscape(zeile.substr(j + 1)) ? "&amp;" : "&";
        break;
      default: {  // '<'
        bool maskieren = j == 0 && folgezeile;
        if (!maskieren && j + 1 < zeile.size() && zeile[j + 1] == '/')
          maskieren = nurSchlussI ? schlussIMaskieren && j + 2 < zeile.size() && zeile[j + 2] == 'i' : true;
        aus += maskieren ? "&lt;" : "<";
      }
    }
  }
}

}  // namespace

void DateikopfAnhaengen(std::string& aus, int anzahl, std::string_view wurzel) {
  aus += "<?xml version=\"1.0\"?>\r\n<version>";
  aus += std::to_string(kFormatVersion);
  aus += "</version>\r\n<datensatzzahl>";
  aus += std::to_string(anzahl);
  aus += "</datensatzzahl>\r\n<";
  aus.append(wurzel);
  aus += ">\r\n";
}

std::string_view VorSchluss(std::string_view s) {
  std::size_t p = s.find("</");
  return p == std::string_view::npos ? s : s.substr(0, p);
}

std::string_view NachTag(std::string_view zeile) {
  std::size_t p = zeile.find('>');
  return p == std::string_view::npos ? zeile : zeile.substr(p + 1);
}

std::string VorAm(const std::string& stempel) {
  auto teil = [&](std::size_t von, std::size_t n) {
    return von < stempel.size() ? stempel.substr(von, n) : std::string();
  };
  return "vor/am " + teil(6, 2) + "." + teil(4, 2) + "." + teil(0, 4);
}

void XmlElementAnhaengen(std::string& aus, std::string_view name, std::string_view wert) {
  aus += '<';
  aus.append(name);
  aus += '>';
  XmlWertAnhaengen(aus, wert);
  aus += "</";
  aus.append(name);
  aus += ">\r\n";
}

void XmlElementInhalt(std::string_view zeile, std::string& wert) {
  wert.clear();
  if (zeile.empty()) return;
  std::string_view v = zeile;
  if (zeile[0] == '<') {
    std::size_t p = zeile.find('>');
    if (p != std::string_view::npos) v = zeile.substr(p + 1, kXmlWertGrenze);
  }
  wert.assign(VorSchluss(v));
}

std::string XmlElementInhalt(std::string_view zeile) {
  std::string w;
  XmlElementInhalt(zeile, w);
  return w;
}

void XmlWertAnhaengen(std::string& aus, std::string_view wert, Wertart art) {
  if (NaechstesBesonderes(wert, 0) == wert.size()) {
    aus.append(wert);
    return;
  }
  // A line break at the very start or end of the value stays within its line.
  bool vorn = false, hinten = false;
  if (BeginntMit(wert, "\r\n")) {
    vorn = true;
    wert.remove_prefix(2);
  }
  if (!wert.empty() && EndetMit(wert, "\r\n")) {
    hinten = true;
    wert.remove_suffix(2);
  }
  if (vorn) aus += "&#13;&#10;";
  bool folgezeile = false;
  for (;;) {
    std::size_t ende = wert.find("\r\n");
    const bool letzte = ende == std::string_view::npos;
    ZeileKodieren(aus, wert.substr(0, ende), folgezeile, letzte, art);
    if (letzte) break;
    aus += "\r\n";
    wert.remove_prefix(ende + 2);
    folgezeile = true;
  }
  if (hinten) aus += "&#13;&#10;";
}

std::string XmlWertKodieren(std::string_view wert, Wertart art) {
  std::string aus;
  aus.reserve(wert.size() + 16);
  XmlWertAnhaengen(aus, wert, art);
  return aus;
}

std::string XmlWertDekodieren(std::string_view wert) {
  std::string aus;
  aus.reserve(wert.size());
  XmlWertDekodiertAnhaengen(wert, aus);
  return aus;
}

namespace {

// The escape after an "&" (`rest` follows it), appended unescaped; returns how many bytes of
// `rest` it took. No escape holds "<" or a line end, so `rest` may run on past the value's end.
// The byte after "&" tells which escape it can be; most "&" in a text start none.
std::size_t EscapeAnhaengen(std::string_view rest, std::string& ziel) {
  const char erstes = rest.empty() ? '\0' : rest[0];
  if (erstes == 'l' && rest.starts_with("lt;")) {
    ziel += '<';
    return 3;
  }
  if (erstes == '#' && (rest.starts_with("#13;") || rest.starts_with("#10;"))) {
    ziel += rest[2] == '3' ? '\r' : '\n';
    return 4;
  }
  ziel += '&';
  // "&amp;" before an escape loses one "amp;"; any other "&" stays as it is.
  return erstes == 'a' && rest.starts_with("amp;") && BeginntEscape(rest) ? 4 : 0;
}

// The first "&" or "</" in [p, ende); ende when there is none. Sixteen places at a time, so that
// the other "<" of a text (markup in a note, "<b>") do not stop the scan.
const char* EscapeOderSchluss(const char* p, const char* const ende) {
#if defined(__SSE2__)
  const __m128i und = _mm_set1_epi8('&'), auf = _mm_set1_epi8('<'), strich = _mm_set1_epi8('/');
  for (; ende - p > 16; p += 16) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 1));
    const __m128i schluss = _mm_and_si128(_mm_cmpeq_epi8(a, auf), _mm_cmpeq_epi8(b, strich));
    const int treffer = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(a, und), schluss));
    if (treffer != 0) return p + __builtin_ctz(static_cast<unsigned>(treffer));
  }
#endif
  for (; p < ende; ++p)
    if (*p == '&' || (*p == '<' && p + 1 < ende && p[1] == '/')) return p;
  return ende;
}

}  // namespace

void XmlWertDekodiertAnhaengen(std::string_view roh, std::string& ziel) {
  XmlWertDekodiertAnhaengen(roh, ziel, Wertende::Zeilenende);
}

std::size_t XmlWertDekodiertAnhaengen(std::string_view teil, std::string& ziel, Wertende bis) {
  const char* const anfang = teil.data();
  const char* const ende = anfang + teil.size();
  bool textschlussGesucht = false;
  const char* p = anfang;
  for (;;) {
    // Plain runs go in whole, straight into the target; a value that runs to the end of the
    // part stops only at escapes.
    const char* q = bis == Wertende::Zeilenende ? ErstesVon(p, ende, '&', '&') : EscapeOderSchluss(p, ende);
    ziel.append(p, static_cast<std::size_t>(q - p));
    if (q == ende) return teil.size();
    p = q + 1;
    if (*q == '&') {
      p += EscapeAnhaengen(std::string_view(p, static_cast<std::size_t>(ende - p)), ziel);
      continue;
    }
    // A "</".
    if (bis == Wertende::Schluss) return static_cast<std::size_t>(q - anfang);
    // Only the first "</i" can cut a text line, and only when "</inhalt>" follows.
    if (!textschlussGesucht && p + 1 < ende && p[1] == 'i') {
      textschlussGesucht = true;
      if (Enthaelt(std::string_view(q, static_cast<std::size_t>(ende - q)), "</inhalt>"))
        return static_cast<std::size_t>(q - anfang);
    }
    ziel += '<';
  }
}

void KapazitaetFuerDatensaetze(int anzahl) {
  if (anzahl <= 0 || Kapazitaet >= anzahl + kReservezeilen) return;
  const int alt = Kapazitaet;
  int neu = Kapazitaet;
  while (neu < anzahl + kReservezeilen) neu += kReservezeilen;
  Kapazitaet = neu;
  Notizen.groesseSetzen(Kapazitaet + kZeilenUeberKapazitaet, notiz::Spalten);
  Literatur.groesseSetzen(Kapazitaet + kZeilenUeberKapazitaet, lit::Spalten);
  // Nothing has changed yet while a file is read: the lowest changed rows stay at the capacity.
  if (ErsteGeaenderteNotiz == alt) ErsteGeaenderteNotiz = Kapazitaet;
  if (ErsteGeaenderteLit == alt) ErsteGeaenderteLit = Kapazitaet;
}

namespace {

// Lines end at LF, at CR and at CR LF: a line begins at the start and after each CR or LF.
bool AmZeilenanfang(std::string_view s, std::size_t p) { return p == 0 || s[p - 1] == '\n' || s[p - 1] == '\r'; }

// The first line that begins with `anfang`, up to its end; npos when there is none.
std::size_t ErsteZeileMit(std::string_view s, std::string_view anfang) {
  for (std::size_t p = s.find(anfang); p != std::string_view::npos; p = s.find(anfang, p + 1))
    if (AmZeilenanfang(s, p)) return p;
  return std::string_view::npos;
}

}  // namespace

namespace {

// The lines of the content that start with `anfang` (not empty) at a place from `von` to before `bis`.
int ZeilenMitAnfangAb(std::string_view inhalt, std::string_view anfang, std::size_t von, std::size_t bis) {
  int zahl = 0;
  if (inhalt.size() < anfang.size()) return 0;
  bis = std::min(bis, inhalt.size() - anfang.size() + 1);
  if (von >= bis) return 0;
  const char* p = inhalt.data() + von;
  const char* const letzte = inhalt.data() + (bis - 1);  // the last place it can start here
  const auto pruefen = [&](const char* f) {
    if (std::memcmp(f, anfang.data(), anfang.size()) == 0 &&
        AmZeilenanfang(inhalt, static_cast<std::size_t>(f - inhalt.data())))
      ++zahl;
  };
  if (anfang.size() == 1) {
    for (; p <= letzte; ++p)
      if (*p == anfang[0]) pruefen(p);
    return zahl;
  }
#if defined(__SSE2__)
  // The places of its first two bytes, sixteen places at a time: the markers' first two bytes
  // are rare in a file, so that hardly a place is compared whole.
  const __m128i erstes = _mm_set1_epi8(anfang[0]), zweites = _mm_set1_epi8(anfang[1]);
  for (; letzte - p >= 16; p += 16) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 1));
    auto treffer =
        static_cast<unsigned>(_mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(a, erstes), _mm_cmpeq_epi8(b, zweites))));
    for (; treffer != 0; treffer &= treffer - 1) pruefen(p + __builtin_ctz(treffer));
  }
#endif
  for (; p <= letzte; ++p)
    if (p[0] == anfang[0] && p[1] == anfang[1]) pruefen(p);
  return zahl;
}

// Contents from this size on are counted in pieces on several cores.
constexpr std::size_t kZaehlenStueckweiseAb = std::size_t{16} << 20;
constexpr std::size_t kZaehlstueck = std::size_t{4} << 20;

}  // namespace

int ZeilenMitAnfang(std::string_view inhalt, std::string_view anfang) {
  // Each place of `anfang` in the text at a line's start.
  int zahl = 0;
  if (anfang.empty()) {
    ZeilenDurchlaufen(inhalt, [&](std::string_view) { ++zahl; });
    return zahl;
  }
  if (inhalt.size() < kZaehlenStueckweiseAb) return ZeilenMitAnfangAb(inhalt, anfang, 0, inhalt.size());
  // Every place belongs to the one piece it starts in; whether it starts a line is seen in the
  // whole content, so the pieces together count what one pass counts.
  const int stuecke = static_cast<int>((inhalt.size() + kZaehlstueck - 1) / kZaehlstueck);
  std::vector<int> zahlen(static_cast<std::size_t>(stuecke), 0);
  ZeilenAufKerne(0, stuecke - 1, 1, [&](int k, int, int) {
    const std::size_t von = static_cast<std::size_t>(k) * kZaehlstueck;
    zahlen[static_cast<std::size_t>(k)] = ZeilenMitAnfangAb(inhalt, anfang, von, von + kZaehlstueck);
  });
  for (int z : zahlen) zahl += z;
  return zahl;
}

namespace {

// Files from this size on are read in pieces on every core.
constexpr std::size_t kStueckweiseAb = std::size_t{16} << 20;
constexpr std::size_t kMindestStueck = std::size_t{4} << 20;
// The least piece when the caller names the threads.
constexpr std::size_t kKleinstesStueck = std::size_t{64} << 10;

}  // namespace

std::vector<std::size_t> Stueckgrenzen(std::string_view inhalt, std::string_view anfang, unsigned faeden,
                                       std::size_t kleinstes) {
  std::vector<std::size_t> grenzen{0};
  if (faeden == 0 && inhalt.size() < kStueckweiseAb) faeden = 1;
  const std::size_t mindestens = faeden == 0 ? kMindestStueck : kleinstes > 0 ? kleinstes : kKleinstesStueck;
  if (faeden == 0) faeden = std::thread::hardware_concurrency();
  const std::size_t anzahl = std::min<std::size_t>(faeden, inhalt.size() / mindestens);
  for (std::size_t k = 1; k < anzahl; ++k) {
    const std::size_t ab = std::max(grenzen.back() + 1, inhalt.size() / anzahl * k);
    if (ab >= inhalt.size()) break;
    std::size_t g = inhalt.find(anfang, ab);
    while (g != std::string_view::npos && !AmZeilenanfang(inhalt, g)) g = inhalt.find(anfang, g + 1);
    if (g == std::string_view::npos) break;
    grenzen.push_back(g);
  }
  grenzen.push_back(inhalt.size());
  return grenzen;
}

int HoechsteZahlDerZeilen(std::string_view inhalt, std::string_view anfang) {
  int hoechste = 0;
  for (std::size_t p = inhalt.find(anfang); p != std::string_view::npos; p = inhalt.find(anfang, p + 1)) {
    if (!AmZeilenanfang(inhalt, p)) continue;
    std::string_view wert = inhalt.substr(p + anfang.size());
    hoechste = std::max(hoechste, ZahlAusText(wert.substr(0, wert.find_first_of("\r\n<"))));
  }
  return hoechste;
}

int DatensaetzeZaehlenIn(std::string_view inhalt, std::string_view marker) {
  const int markiert = ZeilenMitAnfang(inhalt, marker);
  const std::size_t zahl = ErsteZeileMit(inhalt, "<datensatzzahl>");
  if (zahl == std::string_view::npos) return markiert;
  std::string_view zeile = inhalt.substr(zahl);
  zeile = zeile.substr(0, zeile.find_first_of("\r\n"));
  const int anzahl = ZahlAusText(zeile);
  // A stored count that the file cannot hold must not make start-up allocate for it.
  return std::min(anzahl, markiert);
}

std::string DatenbankInhalt(const std::string& pfad) {
  auto inhalt = DateiLesen(pfad);
  if (!inhalt) throw Fehler("Die Datei " + pfad + " konnte nicht gelesen werden.");
  return std::move(*inhalt);
}

DatenbankVorauslesen::DatenbankVorauslesen(std::string pfad, std::string marker) {
  auto lesen = [this, pfad = std::move(pfad), marker = std::move(marker)] {
    inhalt_ = DatenbankInhalt(pfad);
    anzahl_ = DatensaetzeZaehlenIn(inhalt_, marker);
  };
  NebenherStarten(lauf_, lesen);
  // Where no thread can be started, the file is read here and now.
  if (!lauf_) {
    try {
      lesen();
    } catch (...) {
      fehler_ = std::current_exception();
    }
  }
}

DatenbankVorauslesen::~DatenbankVorauslesen() { warten(); }

void DatenbankVorauslesen::warten() {
  if (lauf_ && !fehler_) fehler_ = lauf_->warten();
  lauf_.reset();
}

std::string DatenbankVorauslesen::abholen(int& anzahl) {
  warten();
  if (fehler_) std::rethrow_exception(fehler_);
  anzahl = anzahl_;
  return std::move(inhalt_);
}

int DatensaetzeZaehlen(const std::string& pfad, std::string_view marker) {
  return DatensaetzeZaehlenIn(DatenbankInhalt(pfad), marker);
}

}  // namespace zt
