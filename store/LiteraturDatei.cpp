#include "store/LiteraturDatei.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "platform/Plattform.h"
#include "store/Dateien.h"
#include "store/Datenbankschutz.h"
#include "store/Journal.h"
#include "store/Meldungen.h"
#include "store/Pfade.h"
#include "store/Sitzungssperre.h"
#include "store/Tabellen.h"
#include "store/Texte.h"
#include "store/Zuruecksetzen.h"

namespace zt {

std::string LiteraturDatei;
std::function<void()> VorLiteraturSpeichern;
bool LiteraturVersionZuNeu = false;

const char* const kVersionMeldung =
    "Diese Datenbank ist mit einer neueren Version von Zettora erstellt worden und enthält Informationen, "
    "die mit dieser (älteren) Version verloren gehen würden. Bitte aktualisieren Sie die Installation";
const char* const kLiteraturBeschaedigt =
    "Die Datenbank literatur.xml ist beschädigt. \n\rBitte verwenden Sie eine Sicherungskopie.";

namespace {

constexpr int kFormatVersion = 6;
constexpr std::size_t kXmlWertGrenze = 20000;
const char* const kCrLf = "\r\n";

// Element order of a record and the column each one comes from.
struct Element {
  const char* name;
  int spalte;
};
constexpr std::array<Element, 23> kElemente{{
    {"Id", lit::Id},
    {"Typ", lit::Typ},
    {"Kurzzitat", lit::Kurzzitat},
    {"Autor", lit::Autor},
    {"Jahr", lit::Jahr},
    {"Datum", lit::Datum},
    {"Titel", lit::Titel},
    {"Untertitel", lit::Untertitel},
    {"Zeitschrift", lit::Zeitschrift},
    {"Band", lit::Band},
    {"Nummer", lit::Nummer},
    {"Seiten", lit::Seiten},
    {"Herausgeber", lit::Herausgeber},
    {"Sammelband", lit::Sammelband},
    {"Verlag", lit::Verlag},
    {"Ort", lit::Ort},
    {"Auflage", lit::Auflage},
    {"ISBN", lit::ISBN},
    {"Anmerkung", lit::Anmerkung},
    {"Erstautor", lit::Erstautor},
    {"Bearbeitung", lit::Bearbeitung},
    {"erstellt", lit::erstellt},
    {"bearbeitungen", lit::bearbeitungen},
}};

constexpr int kSpalteTag = -1;

// The column a tag fills when reading; 0 for a tag that is ignored.
int SpalteZuTag(std::string_view tag) {
  for (const Element& e : kElemente)
    if (tag == e.name) return e.spalte;
  if (tag == "Tag") return kSpalteTag;
  return 0;
}

// The escape sequences that may follow "&" (after any number of "amp;").
bool IstEscapeRest(std::string_view s) {
  return BeginntMit(s, "lt;") || BeginntMit(s, "#13;") || BeginntMit(s, "#10;");
}

// True when s (starting right after an "&") is ("amp;")* followed by an escape rest.
bool BeginntEscape(std::string_view s) {
  while (BeginntMit(s, "amp;")) s.remove_prefix(4);
  return IstEscapeRest(s);
}

std::string_view VorSchluss(std::string_view s) {
  std::size_t p = s.find("</");
  return p == std::string_view::npos ? s : s.substr(0, p);
}

void Dekodiert(std::string_view roh, std::string& ziel) {
  if (roh.find('&') == std::string_view::npos) {
    ziel.append(roh);
    return;
  }
  ziel.append(XmlWertDekodieren(roh));
}

// "vor/am dd.mm.yyyy" from a stamp "yyyymmddhhnn".
std::string VorAm(const std::string& stempel) {
  auto teil = [&](std::size_t von, std::size_t n) {
    return von < stempel.size() ? stempel.substr(von, n) : std::string();
  };
  return "vor/am " + teil(6, 2) + "." + teil(4, 2) + "." + teil(0, 4);
}

// Lines of the text that start with the marker (line ends: CR LF, LF, CR).
int ZeilenMitAnfang(std::string_view text, std::string_view marker) {
  int n = 0;
  ZeilenDurchlaufen(text, [&](std::string_view z) {
    if (BeginntMit(z, marker)) ++n;
  });
  return n;
}

}  // namespace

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

namespace {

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
  for (std::size_t i = 0; i < wert.size(); ++i) {
    char c = wert[i];
    if (c != '&') {
      aus += c;
      continue;
    }
    std::string_view rest = wert.substr(i + 1);
    if (BeginntMit(rest, "lt;")) {
      aus += '<';
      i += 3;
    } else if (BeginntMit(rest, "#13;")) {
      aus += '\r';
      i += 4;
    } else if (BeginntMit(rest, "#10;")) {
      aus += '\n';
      i += 4;
    } else if (BeginntMit(rest, "amp;") && BeginntEscape(rest)) {
      aus += '&';  // one "amp;" less
      i += 4;
    } else {
      aus += '&';
    }
  }
  return aus;
}

void KapazitaetFuerDatensaetze(int anzahl) {
  if (anzahl <= 0 || Kapazitaet >= anzahl + 1000) return;
  const int alt = Kapazitaet;
  int neu = Kapazitaet;
  while (neu < anzahl + 1000) neu += 1000;
  Kapazitaet = neu;
  Notizen.groesseSetzen(Kapazitaet + 2, notiz::Spalten);
  Literatur.groesseSetzen(Kapazitaet + 2, lit::Spalten);
  // Nothing has changed yet while a file is read: the lowest changed rows stay at the capacity.
  if (ErsteGeaenderteNotiz == alt) ErsteGeaenderteNotiz = Kapazitaet;
  if (ErsteGeaenderteLit == alt) ErsteGeaenderteLit = Kapazitaet;
}

int DatensaetzeZaehlen(const std::string& pfad, std::string_view marker) {
  auto inhalt = DateiLesen(pfad);
  if (!inhalt) throw Fehler("Die Datei " + pfad + " konnte nicht gelesen werden.");
  int markiert = 0;
  bool gespeichert = false;
  int anzahl = 0;
  ZeilenDurchlaufen(*inhalt, [&](std::string_view z) {
    if (BeginntMit(z, marker)) ++markiert;
    if (!gespeichert && BeginntMit(z, "<datensatzzahl>")) {
      gespeichert = true;
      anzahl = ZahlAusText(z);
    }
  });
  if (!gespeichert) return markiert;
  // A stored count that the file cannot hold must not make start-up allocate for it.
  return std::min(anzahl, markiert);
}

bool LiteraturLaden(std::string_view modus, const std::string& pfad) {
  const std::string m = Kleinbuchstaben(modus);
  const bool staging = m == "literatur2";
  if (!DateiExistiert(pfad)) return true;

  if (!staging) {
    for (int r = 1; r <= Kapazitaet && r < Literatur.zeilenzahl(); ++r) Literatur(r, lit::Id).clear();
  } else {
    Literatur2.groesseSetzen(Kapazitaet + 2, lit::Spalten);
    for (int r = 1; r <= Kapazitaet; ++r)
      for (int c = 1; c <= 26; ++c) Literatur2(r, c).clear();
  }

  NachrichtenVerarbeiten();
  auto inhalt = DateiLesen(pfad);
  if (!inhalt) throw Fehler("Die Datei " + pfad + " konnte nicht gelesen werden.");
  HoechsteIdSetzen(m, 0);
  NachrichtenVerarbeiten();

  // More records than the stored count said make the tables grow instead of being dropped.
  const int quellen = ZeilenMitAnfang(*inhalt, "<Quelle>");
  if (!staging) KapazitaetFuerDatensaetze(quellen);

  std::vector<std::string> satz(lit::Spalten);
  std::vector<std::vector<std::string>> gestaged;
  int n = 0;
  bool ende = false;
  int spalte = 0;      // column of the current tag
  bool offen = false;  // the current element's value goes on in the next line

  auto abschliessen = [&]() {
    if (n < 1 || satz[lit::Id].empty()) return;
    if (staging) {
      gestaged.push_back(std::move(satz));
      return;
    }
    if (n > Kapazitaet) KapazitaetFuerDatensaetze(n);
    for (int c = 1; c <= 26; ++c) Literatur(n, c) = std::move(satz[c]);
    std::string& erstellt = Literatur(n, lit::erstellt);
    if (erstellt == "asdfasdfasdf") {
      const std::string& b = Literatur(n, lit::Bearbeitung);
      erstellt = b.empty() ? "-" : VorAm(b);
    }
  };
  auto neuerSatz = [&]() { satz.assign(lit::Spalten, std::string()); };

  ZeilenDurchlaufen(*inhalt, [&](std::string_view zeile) {
    if (zeile == "</Daten>") ende = true;
    const bool tagZeile = !zeile.empty() && zeile[0] == '<';
    if (tagZeile) {
      std::size_t p = zeile.find('>');
      std::string_view tag = p == std::string_view::npos ? std::string_view() : zeile.substr(1, p - 1);
      if (BeginntMit(zeile, "<version>")) {
        int version = ZahlAusText(XmlElementInhalt(zeile));
        if (version > kFormatVersion && !staging) {
          LiteraturVersionZuNeu = true;
          Meldung(kVersionMeldung);
          plattform().endeAnfordern();
        }
      }
      if (BeginntMit(zeile, "<Quelle>")) {
        abschliessen();
        ++n;
        neuerSatz();
        satz[lit::Bearbeitung] = "190001010101";
        tag = std::string_view();
      }
      spalte = SpalteZuTag(tag);
    }
    if (spalte == 0) return;
    std::string_view teil = zeile;
    if (tagZeile) {
      std::size_t p = zeile.find('>');
      if (p != std::string_view::npos) teil.remove_prefix(p + 1);
    }
    const std::string_view roh = VorSchluss(teil);
    const bool geschlossen = roh.size() != teil.size();
    if (spalte == kSpalteTag) {
      std::string& text = satz[lit::Anmerkung];
      text += text.empty() ? " #tag#" : "#tag#";
      return;
    }
    std::string& zelle = satz[spalte];
    if (spalte == lit::Anmerkung) {
      if (!zelle.empty()) zelle += kCrLf;
      Dekodiert(roh, zelle);
    } else if (!tagZeile && offen) {
      zelle += kCrLf;
      Dekodiert(roh, zelle);
    } else {
      zelle.clear();
      Dekodiert(roh, zelle);
    }
    if (tagZeile)
      offen = !geschlossen;
    else if (geschlossen)
      offen = false;
  });
  abschliessen();

  if (!staging && !ende) {
    Meldung(kLiteraturBeschaedigt);
    plattform().sofortBeenden(1);
  }

  if (!staging) {
    HoechsteId("literatur");
    AnzahlDatensaetze("literatur");
  } else {
    const int j = static_cast<int>(gestaged.size());
    if (j > Kapazitaet) Literatur2.groesseSetzen(j + 2, lit::Spalten);
    for (int k = 1; k <= j; ++k) {
      auto& s = gestaged[static_cast<std::size_t>(k - 1)];
      Literatur2(k, lit::Id) = std::to_string(k);
      // Place, journal, first author, short citation and type come along for the paste import.
      for (int c = lit::Titel; c <= lit::Typ; ++c) Literatur2(k, c) = std::move(s[c]);
    }
  }
  return true;
}

void LiteraturElement(int zeile, int spalte, std::string_view name, std::string& zeileAus) {
  zeileAus.clear();
  const std::string& wert = Literatur.zelle(zeile, spalte);
  if (wert.empty()) return;
  zeileAus = "<" + std::string(name) + ">" + XmlWertKodieren(wert) + "</" + std::string(name) + ">";
}

std::string LiteraturDateiInhalt() {
  const int anzahl = AnzahlDatensaetze("literatur");
  std::string aus;
  std::size_t groesse = 128;
  for (int r = 1; r <= Kapazitaet; ++r)
    if (!Literatur.frei(r))
      for (const Element& e : kElemente) groesse += Literatur.zelle(r, e.spalte).size() + 32;
  aus.reserve(groesse);
  aus += "<?xml version=\"1.0\"?>\r\n<version>6</version>\r\n<datensatzzahl>";
  aus += std::to_string(anzahl);
  aus += "</datensatzzahl>\r\n<Daten>\r\n";
  for (int r = 1; r <= Kapazitaet; ++r) {
    if (Literatur.frei(r)) continue;
    aus += "\r\n<Quelle>\r\n";
    for (const Element& e : kElemente) {
      const std::string& wert = Literatur.zelle(r, e.spalte);
      if (e.spalte == lit::Typ && wert.empty())
        XmlElementAnhaengen(aus, e.name, "Buch");
      else if (!wert.empty() || e.spalte == lit::Id)
        XmlElementAnhaengen(aus, e.name, wert);
    }
    aus += "</Quelle>\r\n";
  }
  aus += "</Daten>\r\n";
  return aus;
}

bool LiteraturSpeichern() {
  // A file of a newer version is never overwritten.
  if (LiteraturVersionZuNeu) return false;
  Sanduhr sanduhr;
  if (!SitzungssperrePruefen()) return false;
  if (!DatenbankSchreibenPruefen(LiteraturDatei)) return false;
  if (VorLiteraturSpeichern) VorLiteraturSpeichern();
  const std::string inhalt = LiteraturDateiInhalt();
  for (int versuch = 1;; ++versuch) {
    try {
      DateiSchreiben(LiteraturDatei, inhalt);
      break;
    } catch (const Fehler&) {
      if (versuch == 3) throw;
      Warten();
      if (versuch == 1) NachrichtenVerarbeiten();
    }
  }
  DatenbankGeschrieben(LiteraturDatei);
  NachrichtenVerarbeiten();
  LiteraturUnsortiert = true;
  LiteraturGeaendert = false;
  if (JournalordnerLiteratur.empty()) JournalordnerSetzen();
  JournalLeeren(JournalordnerLiteratur);
  return true;
}

void LiteraturDateiZuruecksetzen() {
  LiteraturDatei.clear();
  LiteraturVersionZuNeu = false;
  VorLiteraturSpeichern = nullptr;
}

namespace {
const Zuruecksetzer kZuruecksetzen(&LiteraturDateiZuruecksetzen);
}  // namespace

}  // namespace zt
