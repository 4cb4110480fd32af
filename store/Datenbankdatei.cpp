#include "store/Datenbankdatei.h"

#include <algorithm>
#include <cstring>

#include "platform/Plattform.h"
#include "store/Dateien.h"
#include "store/Kerne.h"
#include "store/Meldungen.h"
#include "store/Tabellen.h"
#include "store/Texte.h"

namespace zt {

const char* const kVersionMeldung =
    "Diese Datenbank ist mit einer neueren Version von Zettora erstellt worden und enthält Informationen, "
    "die mit dieser (älteren) Version verloren gehen würden. Bitte aktualisieren Sie die Installation";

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

void DateibefundMelden(const Dateibefund& befund, const char* beschaedigtMeldung) {
  if (befund.neuereVersion) {
    Meldung(kVersionMeldung);
    plattform().endeAnfordern();
  }
  if (befund.beschaedigt) {
    Meldung(beschaedigtMeldung);
    plattform().sofortBeenden(1);
  }
}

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

void XmlWertDekodiertAnhaengen(std::string_view roh, std::string& ziel) {
  // Plain runs go in whole, straight into the target.
  std::size_t i = 0;
  for (std::size_t amp = roh.find('&'); amp != std::string_view::npos; amp = roh.find('&', i)) {
    ziel.append(roh.substr(i, amp - i));
    const std::string_view rest = roh.substr(amp + 1);
    i = amp + 1;
    if (BeginntMit(rest, "lt;")) {
      ziel += '<';
      i += 3;
    } else if (BeginntMit(rest, "#13;")) {
      ziel += '\r';
      i += 4;
    } else if (BeginntMit(rest, "#10;")) {
      ziel += '\n';
      i += 4;
    } else if (BeginntMit(rest, "amp;") && BeginntEscape(rest)) {
      ziel += '&';  // one "amp;" less
      i += 4;
    } else {
      ziel += '&';
    }
  }
  ziel.append(roh.substr(i));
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

int ZeilenMitAnfang(std::string_view inhalt, std::string_view anfang) {
  // Each place of `anfang` in the text at a line's start.
  int zahl = 0;
  if (anfang.empty()) {
    ZeilenDurchlaufen(inhalt, [&](std::string_view) { ++zahl; });
    return zahl;
  }
  const char* p = inhalt.data();
  const char* const ende = p + inhalt.size();
  while (const void* f = memmem(p, static_cast<std::size_t>(ende - p), anfang.data(), anfang.size())) {
    if (AmZeilenanfang(inhalt, static_cast<std::size_t>(static_cast<const char*>(f) - inhalt.data()))) ++zahl;
    p = static_cast<const char*>(f) + 1;
  }
  return zahl;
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
