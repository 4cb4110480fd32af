// The two database readers against the readers as they were before they were made faster: the
// same cells, counters, flags, findings and event pumps for many generated files, damaged and odd
// ones included. The reference readers below are kept here only, unchanged, with the helpers they
// used; of what merely runs them, only what was done otherwise than now.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "store/Datenbankdatei.h"
#include "store/LiteraturDatei.h"
#include "store/NotizDatei.h"
#include "store/Tabellen.h"
#include "store/Texte.h"
#include "store/Zuruecksetzen.h"
#include "support/TestPlattform.h"

namespace zt::alt {

// --- the helpers as they were ------------------------------------------------------------------

template <class F>
void ZeilenDurchlaufen(std::string_view s, F&& zeile) {
  const char* p = s.data();
  const char* const ende = p + s.size();
  const char* lf = nullptr;
  while (p < ende) {
    if (lf < p) {
      lf = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(ende - p)));
      if (!lf) lf = ende;
    }
    const char* cr = static_cast<const char*>(std::memchr(p, '\r', static_cast<std::size_t>(lf - p)));
    const char* e = cr ? cr : lf;
    zeile(std::string_view(p, static_cast<std::size_t>(e - p)));
    if (e == ende) return;
    if (*e == '\r' && e + 1 < ende && e[1] == '\n') ++e;
    p = e + 1;
  }
}

bool IstEscapeRest(std::string_view s) {
  return BeginntMit(s, "lt;") || BeginntMit(s, "#13;") || BeginntMit(s, "#10;");
}

bool BeginntEscape(std::string_view s) {
  while (BeginntMit(s, "amp;")) s.remove_prefix(4);
  return IstEscapeRest(s);
}

std::string_view VorSchluss(std::string_view s) {
  std::size_t p = s.find("</");
  return p == std::string_view::npos ? s : s.substr(0, p);
}

std::string_view NachTag(std::string_view zeile) {
  std::size_t p = zeile.find('>');
  return p == std::string_view::npos ? zeile : zeile.substr(p + 1);
}

std::string XmlElementInhalt(std::string_view zeile) {
  std::string wert;
  if (zeile.empty()) return wert;
  std::string_view v = zeile;
  if (zeile[0] == '<') {
    std::size_t p = zeile.find('>');
    if (p != std::string_view::npos) v = zeile.substr(p + 1, 20000);
  }
  wert.assign(VorSchluss(v));
  return wert;
}

void XmlWertDekodiertAnhaengen(std::string_view roh, std::string& ziel) {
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
      ziel += '&';
      i += 4;
    } else {
      ziel += '&';
    }
  }
  ziel.append(roh.substr(i));
}

bool AmZeilenanfang(std::string_view s, std::size_t p) { return p == 0 || s[p - 1] == '\n' || s[p - 1] == '\r'; }

int ZeilenMitAnfang(std::string_view inhalt, std::string_view anfang) {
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

// --- the card reader as it was -----------------------------------------------------------------

// Notes read from a file go from this row on; the rows above stay free for the program's own use.
constexpr int kErsteNotizzeile = 51;

// The element whose value a card line continues.
enum class Feld { Keins, Nummer, Datum, Titel, Inhalt, Bearbeitungen, Erstellt, Anderes };

// Reads the lines of ideen.xml into Notizen, one small step per kind of line. Outside a card only
// the version line and the start of a card count; inside a card a line is an element line, the
// card's end, or a further line of the value before it.
class NotizLeser {
 public:
  void zeile(std::string_view z) {
    if (befund_.beschaedigt) return;
    if (!inKarte_)
      zeileAusserhalb(z);
    else if (z == "</karte>")
      kartenende();
    else if (BeginntMit(z, "<karte>"))
      befund_.beschaedigt = true;  // a card that starts inside a card lost its end
    else if (!z.empty() && z[0] == '<')
      elementzeile(z);
    else
      folgezeile(z);
  }

  // The finding once every line was read: a card still open, or fewer cards than the stored
  // count, mean the file was cut or damaged.
  Dateibefund ende() {
    if (inKarte_ || (gespeichert_ >= 0 && karten_ < gespeichert_)) befund_.beschaedigt = true;
    return befund_;
  }

  bool alteVersion() const { return !version_ || *version_ < kFormatVersion; }

 private:
  std::string& zelle(int spalte) { return Notizen(r_, spalte); }

  void zeileAusserhalb(std::string_view z) {
    if (BeginntMit(z, "<version>")) {
      version_ = ZahlAusText(XmlElementInhalt(z));
      if (*version_ > kFormatVersion) {
        NotizenVersionZuNeu = true;
        befund_.neuereVersion = true;
      }
    } else if (gespeichert_ < 0 && BeginntMit(z, "<datensatzzahl>")) {
      gespeichert_ = ZahlAusText(z);
    }
    if (BeginntMit(z, "<karte>")) kartenbeginn();
  }

  void kartenbeginn() {
    ++r_;
    if (r_ > Kapazitaet) KapazitaetFuerDatensaetze(r_);
    // The text grows line by line in the room of the texts before it, so that it is allocated once,
    // when the card ends.
    std::string& text = zelle(notiz::inhalt);
    puffer_.assign(text);
    text.swap(puffer_);
    inKarte_ = true;
    feld_ = Feld::Keins;
    feldOffen_ = inhaltOffen_ = datumGelesen_ = false;
  }

  void kartenende() {
    inKarte_ = false;
    ++karten_;
    // The text keeps only the room it needs; the room it grew in serves the next card.
    std::string& text = zelle(notiz::inhalt);
    std::string genau(text);
    text.swap(genau);
    puffer_.swap(genau);
    std::string& datum = zelle(notiz::datum);
    if (datumGelesen_ && datum.size() < kStempelMindestlaenge) datum = kOhneStempel;
    const int nummer = ZahlAusText(zelle(notiz::nummer));
    if (nummer > HoechsteId("daten")) HoechsteIdSetzen("daten", nummer);
  }

  // An element that holds one value: its cell is replaced; without its closing tag the value
  // goes on in the next lines.
  void wertSetzen(std::string_view z, int spalte, Feld f) {
    const std::string_view teil = NachTag(z);
    const std::string_view roh = VorSchluss(teil);
    std::string& c = zelle(spalte);
    c.clear();
    XmlWertDekodiertAnhaengen(roh, c);
    feld_ = f;
    feldOffen_ = roh.size() == teil.size();
  }

  // The text: several "<inhalt>" lines run together; it is open until its closing tag.
  void inhaltBeginnen(std::string_view z) {
    XmlWertDekodiertAnhaengen(VorSchluss(NachTag(z)), zelle(notiz::inhalt));
    feld_ = Feld::Inhalt;
    inhaltOffen_ = !Enthaelt(z, "</inhalt>");
  }

  // Tags, references and attached files of older files live on in the text.
  void anhangAnText(std::string_view z, bool mitWert) {
    std::string& text = zelle(notiz::inhalt);
    if (mitWert) {
      text += ' ';
      XmlWertDekodiertAnhaengen(VorSchluss(NachTag(z)), text);
      text += ' ';
    } else {
      text += " #tag#";
    }
    feld_ = Feld::Anderes;
  }

  void elementzeile(std::string_view z) {
    if (BeginntMit(z, "<nummer>")) {
      wertSetzen(z, notiz::nummer, Feld::Nummer);
    } else if (BeginntMit(z, "<datum>")) {
      wertSetzen(z, notiz::datum, Feld::Datum);
      datumGelesen_ = true;
    } else if (BeginntMit(z, "<titel>")) {
      wertSetzen(z, notiz::titel, Feld::Titel);
    } else if (BeginntMit(z, "<tag>")) {
      anhangAnText(z, false);
    } else if (BeginntMit(z, "<inhalt>")) {
      inhaltBeginnen(z);
    } else if (BeginntMit(z, "<bearbeitungen>")) {
      wertSetzen(z, notiz::bearbeitungen, Feld::Bearbeitungen);
    } else if (BeginntMit(z, "<erstellt>")) {
      wertSetzen(z, notiz::erstellt, Feld::Erstellt);
    } else if (BeginntMit(z, "<verweise>") || BeginntMit(z, "<datei>")) {
      anhangAnText(z, true);
    } else {
      feld_ = Feld::Keins;
    }
  }

  // The column whose open value a further line continues; 0 when the line belongs to the text.
  int offeneSpalte() const {
    if (inhaltOffen_ || !feldOffen_) return 0;
    switch (feld_) {
      case Feld::Nummer:
        return notiz::nummer;
      case Feld::Datum:
        return notiz::datum;
      case Feld::Titel:
        return notiz::titel;
      case Feld::Bearbeitungen:
        return notiz::bearbeitungen;
      case Feld::Erstellt:
        return notiz::erstellt;
      default:
        return 0;
    }
  }

  // A further line of a value. Lines of the text (and every line that continues no open element)
  // go to the text, as the format has always read them.
  void folgezeile(std::string_view z) {
    if (const int spalte = offeneSpalte()) {
      const std::string_view roh = VorSchluss(z);
      std::string& c = zelle(spalte);
      c += "\r\n";
      XmlWertDekodiertAnhaengen(roh, c);
      if (roh.size() != z.size()) feldOffen_ = false;
      return;
    }
    std::string_view text = z;
    if (Enthaelt(z, "</inhalt>")) {
      text = z.substr(0, z.find("</i"));
      inhaltOffen_ = false;
    }
    std::string& c = zelle(notiz::inhalt);
    c += "\r\n";
    XmlWertDekodiertAnhaengen(text, c);
  }

  std::string puffer_;  // the room the texts grow in
  int r_ = kErsteNotizzeile - 1;
  int karten_ = 0;        // cards read to their end
  int gespeichert_ = -1;  // the stored count; -1 when the file has none
  std::optional<int> version_;
  Dateibefund befund_;
  bool inKarte_ = false;
  Feld feld_ = Feld::Keins;
  bool feldOffen_ = false;    // the current element's value goes on in the next line
  bool inhaltOffen_ = false;  // the text has begun and its closing tag has not come yet
  bool datumGelesen_ = false;
};

Notizkarten NotizkartenLesen(std::string_view inhalt) {
  HoechsteIdSetzen("daten", 0);
  NotizLeser leser;
  ZeilenDurchlaufen(inhalt, [&](std::string_view z) { leser.zeile(z); });
  Notizkarten karten;
  karten.befund = leser.ende();
  karten.alteVersion = leser.alteVersion();
  return karten;
}

Dateibefund NotizenLesen(std::string_view inhalt) {
  KapazitaetFuerDatensaetze(ZeilenMitAnfang(inhalt, "<karte>"));
  const Notizkarten karten = NotizkartenLesen(inhalt);
  NotizenLesenAbschliessen(karten);
  return karten.befund;
}

// --- the source reader as it was ---------------------------------------------------------------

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

// Written by older versions in place of a creation text: the reader makes one from the stamp.
const char* const kErstelltPlatzhalter = "asdfasdfasdf";

// Reads the lines of literatur.xml, one small step per kind of line. A source runs from its
// "<Quelle>" line to the next one (or the end); a line that starts with "<" is an element line
// and chooses the column, any other line goes on with the value of the element before it.
class LiteraturLeser {
 public:
  explicit LiteraturLeser(bool staging) : staging_(staging), satz_(lit::Spalten) {}

  void zeile(std::string_view z) {
    if (befund_.beschaedigt) return;
    if (z == "</Daten>") endeGelesen_ = true;
    const bool tagZeile = !z.empty() && z[0] == '<';
    if (tagZeile) spalte_ = tagzeile(z);
    if (spalte_ == 0) return;
    if (spalte_ == kSpalteTag)
      tagAnAnmerkung();
    else
      wertzeile(tagZeile ? NachTag(z) : z, tagZeile);
  }

  // The last source, and the finding: without "</Daten>" or with fewer sources than the stored
  // count the file was cut or damaged. The staging read of a pasted text never is.
  Dateibefund ende() {
    if (befund_.beschaedigt) return befund_;
    abschliessen();
    if (!staging_ && (!endeGelesen_ || (gespeichert_ >= 0 && n_ < gespeichert_))) befund_.beschaedigt = true;
    return befund_;
  }

  std::vector<std::vector<std::string>>& gestaged() { return gestaged_; }

 private:
  // The column that the element line starts (0: an element that is not read).
  int tagzeile(std::string_view z) {
    const std::size_t p = z.find('>');
    std::string_view tag = p == std::string_view::npos ? std::string_view() : z.substr(1, p - 1);
    if (BeginntMit(z, "<version>")) {
      const int version = ZahlAusText(XmlElementInhalt(z));
      if (version > kFormatVersion && !staging_) {
        LiteraturVersionZuNeu = true;
        befund_.neuereVersion = true;
      }
    } else if (gespeichert_ < 0 && BeginntMit(z, "<datensatzzahl>")) {
      gespeichert_ = ZahlAusText(z);
    } else if (z == "</Quelle>") {
      inQuelle_ = false;
    } else if (BeginntMit(z, "<Quelle>")) {
      quellenbeginn();
      return 0;
    }
    return SpalteZuTag(tag);
  }

  void quellenbeginn() {
    // A source that starts inside a source lost its end.
    if (inQuelle_ && !staging_) befund_.beschaedigt = true;
    inQuelle_ = true;
    abschliessen();
    ++n_;
    satz_.assign(lit::Spalten, std::string());
    satz_[lit::Bearbeitung] = kOhneStempel;
  }

  // Tags of older files live on in the note.
  void tagAnAnmerkung() {
    std::string& text = satz_[lit::Anmerkung];
    text += text.empty() ? " #tag#" : "#tag#";
  }

  // The value part of a line: the note gathers its lines; another element's value is replaced by
  // its element line and goes on in the further lines while its closing tag has not come.
  void wertzeile(std::string_view teil, bool tagZeile) {
    const std::string_view roh = VorSchluss(teil);
    const bool geschlossen = roh.size() != teil.size();
    std::string& zelle = satz_[static_cast<std::size_t>(spalte_)];
    if (spalte_ == lit::Anmerkung) {
      if (!zelle.empty()) zelle += kCrLf;
    } else if (!tagZeile && offen_) {
      zelle += kCrLf;
    } else {
      zelle.clear();
    }
    XmlWertDekodiertAnhaengen(roh, zelle);
    if (tagZeile)
      offen_ = !geschlossen;
    else if (geschlossen)
      offen_ = false;
  }

  // The source read so far goes into its row (or, staged, to the end of the list; or, noted, into
  // the store of sources read).
  void abschliessen() {
    // A source without an id but with values keeps its row, for the start-up to give it an id.
    bool werte = false;
    for (int c = 1; c <= lit::LetzteSpalte; ++c)
      if (c != lit::Bearbeitung && !satz_[static_cast<std::size_t>(c)].empty()) werte = true;
    if (n_ < 1 || (satz_[lit::Id].empty() && (staging_ || !werte))) return;
    if (staging_) {
      gestaged_.push_back(std::move(satz_));
      satz_.assign(lit::Spalten, std::string());
      return;
    }
    if (vorrat_) {
      vorrat_->zeilen.push_back(n_);
      for (int c = 1; c <= lit::LetzteSpalte; ++c) {
        vorrat_->werte += satz_[static_cast<std::size_t>(c)];
        vorrat_->enden.push_back(vorrat_->werte.size());
      }
      return;
    }
    QuelleEintragen(n_, [&](int c) -> std::string_view { return satz_[static_cast<std::size_t>(c)]; });
  }

 public:
  // The values go into the row; each cell gets exactly the room its text needs, and the values
  // of the reader keep theirs for the next source.
  template <class Wert>
  static void QuelleEintragen(int n, Wert&& wert) {
    if (n > Kapazitaet) KapazitaetFuerDatensaetze(n);
    for (int c = 1; c <= lit::LetzteSpalte; ++c) Literatur(n, c).assign(wert(c));
    std::string& erstellt = Literatur(n, lit::erstellt);
    if (erstellt == kErstelltPlatzhalter) {
      const std::string& b = Literatur(n, lit::Bearbeitung);
      erstellt = b.empty() ? "-" : VorAm(b);
    }
    // An empty change stamp is no stamp: the source gets the placeholder, as when the element is
    // missing, so that what is written reads back the same.
    if (Literatur(n, lit::Bearbeitung).empty()) Literatur(n, lit::Bearbeitung) = kOhneStempel;
  }

  // Sources go into the store instead of Literatur.
  void vormerken(Quellenvorrat& vorrat) { vorrat_ = &vorrat; }

 private:
  Quellenvorrat* vorrat_ = nullptr;
  const bool staging_;
  std::vector<std::string> satz_;
  std::vector<std::vector<std::string>> gestaged_;
  Dateibefund befund_;
  int n_ = 0;             // sources begun
  int gespeichert_ = -1;  // the stored count; -1 when the file has none
  int spalte_ = 0;        // column of the current element
  bool offen_ = false;    // the current element's value goes on in the next line
  bool inQuelle_ = false;
  bool endeGelesen_ = false;
};

// --- what runs it --------------------------------------------------------------------------------
// Every read here starts from the start-up state (see Nach below): nothing read before needs
// clearing, and the highest id is 0. What the reader found goes where the program's own reader
// puts it; only the count and the highest id after the store is put into the rows were computed
// otherwise.

Dateibefund LiteraturLesen(std::string_view modus, std::string_view inhalt) {
  const bool staging = Kleinbuchstaben(modus) == "literatur2";
  if (staging)
    Literatur2.groesseSetzen(Kapazitaet + kZeilenUeberKapazitaet, lit::Spalten);
  else
    KapazitaetFuerDatensaetze(ZeilenMitAnfang(inhalt, "<Quelle>"));
  LiteraturLeser leser(staging);
  ZeilenDurchlaufen(inhalt, [&](std::string_view z) { leser.zeile(z); });
  const Dateibefund befund = leser.ende();
  if (befund.beschaedigt) return befund;
  if (!staging) {
    HoechsteId("literatur");
    AnzahlDatensaetze("literatur");
    return befund;
  }
  // The staged sources go to Literatur2 from row 1 on, numbered from 1.
  auto& gestaged = leser.gestaged();
  const int j = static_cast<int>(gestaged.size());
  if (j > Kapazitaet) Literatur2.groesseSetzen(j + kZeilenUeberKapazitaet, lit::Spalten);
  for (int k = 1; k <= j; ++k) {
    auto& q = gestaged[static_cast<std::size_t>(k - 1)];
    Literatur2(k, lit::Id) = std::to_string(k);
    for (int c = lit::Titel; c <= lit::Typ; ++c) Literatur2(k, c) = std::move(q[static_cast<std::size_t>(c)]);
  }
  return befund;
}

Dateibefund QuellenVormerken(std::string_view inhalt, Quellenvorrat& vorrat) {
  vorrat.werte.reserve(inhalt.size());
  LiteraturLeser leser(false);
  leser.vormerken(vorrat);
  ZeilenDurchlaufen(inhalt, [&](std::string_view z) { leser.zeile(z); });
  return leser.ende();
}

Dateibefund QuellenEintragen(const Dateibefund& befund, const Quellenvorrat& vorrat) {
  std::size_t i = 0, anfang = 0;
  for (const int n : vorrat.zeilen) {
    LiteraturLeser::QuelleEintragen(n, [&](int) {
      const std::size_t ende = vorrat.enden[i++];
      const std::string_view wert = std::string_view(vorrat.werte).substr(anfang, ende - anfang);
      anfang = ende;
      return wert;
    });
  }
  if (befund.beschaedigt) return befund;
  HoechsteId("literatur");
  AnzahlDatensaetze("literatur");
  return befund;
}

}  // namespace zt::alt

namespace zt {
namespace {

// Generated files: lines of every kind either reader knows, in any order, with values made of
// words, umlauts, entities (whole, cut and nested), stray "<", "</", ">" and closing tags, and
// every kind of line end. Most files are near the format; some are shuffled freely.
class Erzeuger {
 public:
  explicit Erzeuger(unsigned saat) : zufall_(saat) {}

  std::string notizdatei() {
    std::string s;
    const int karten = zahl(0, 12);
    kopf(s, "daten", karten);
    for (int k = 0; k < karten; ++k) {
      if (!schaden(30)) zeile(s, "<karte>");
      zeile(s, element("nummer", std::to_string(zahl(0, 3) == 0 ? zahl(-5, 5) : zahl(1, 99999))));
      for (int e = zahl(0, 8); e > 0; --e) zeile(s, notizelement());
      if (!schaden(25)) zeile(s, schaden(20) ? "</karte>x" : "</karte>");
      if (schaden(15)) zeile(s, freieZeile());
    }
    if (!schaden(10)) zeile(s, "</daten>");
    return schluss(s);
  }

  std::string literaturdatei() {
    std::string s;
    const int quellen = zahl(0, 12);
    kopf(s, "Daten", quellen);
    for (int q = 0; q < quellen; ++q) {
      if (selten(3)) zeile(s, "");
      if (!schaden(30)) zeile(s, schaden(25) ? "<Quelle>x" : "<Quelle>");
      if (!selten(8)) zeile(s, element("Id", std::to_string(zahl(0, 3) == 0 ? zahl(-5, 5) : zahl(1, 99999))));
      for (int e = zahl(0, 10); e > 0; --e) zeile(s, quellenelement());
      if (!schaden(25)) zeile(s, "</Quelle>");
      if (schaden(15)) zeile(s, freieZeile());
    }
    if (!schaden(8)) zeile(s, schaden(10) ? "</Daten> " : "</Daten>");
    return schluss(s);
  }

 private:
  int zahl(int von, int bis) { return std::uniform_int_distribution<int>(von, bis)(zufall_); }
  bool selten(int eins) { return zahl(1, eins) == 1; }
  // Damage comes into one file in three.
  bool schaden(int eins) { return wild_ && selten(eins); }
  template <class T, std::size_t N>
  const T& eines(const T (&liste)[N]) {
    return liste[static_cast<std::size_t>(zahl(0, static_cast<int>(N) - 1))];
  }

  void kopf(std::string& s, const char* wurzel, int saetze) {
    if (!selten(10)) zeile(s, "<?xml version=\"1.0\"?>");
    if (!selten(6)) zeile(s, "<version>" + std::to_string(zahl(4, 7)) + (selten(8) ? "" : "</version>"));
    const int gespeichert = schaden(2) ? zahl(0, 14) : zahl(0, saetze);
    if (!selten(4)) zeile(s, "<datensatzzahl>" + std::to_string(gespeichert) + "</datensatzzahl>");
    if (selten(10)) zeile(s, "<datensatzzahl>" + std::to_string(zahl(0, 14)) + "</datensatzzahl>");
    zeile(s, std::string("<") + wurzel + ">");
  }

  // One or more lines: a further line of a value is everything after a line end.
  std::string wert() {
    static const char* const kStuecke[] = {"Wort",
                                           " ",
                                           "Stra\xC3\x9F"
                                           "e",
                                           "\xC3\x9C"
                                           "bersicht",
                                           "a & b",
                                           "&lt;",
                                           "&amp;lt;",
                                           "&amp;amp;#13;",
                                           "&#13;",
                                           "&#10;",
                                           "&amp;",
                                           "&am",
                                           "&#1",
                                           "&",
                                           "<b>",
                                           "</i",
                                           "</",
                                           "<",
                                           ">",
                                           "</inhalt>",
                                           "</ix",
                                           "x</",
                                           "&&lt;",
                                           "&amp;x",
                                           "\t",
                                           "  ",
                                           "</titel>",
                                           "</Titel>",
                                           "\xC3",
                                           "1",
                                           "20230115",
                                           "asdfasdfasdf"};
    std::string w;
    for (int i = zahl(0, 9); i > 0; --i) {
      w += eines(kStuecke);
      if (selten(9)) w += zeilenende();
    }
    return w;
  }

  std::string element(const std::string& name, const std::string& inhalt) {
    std::string z = "<" + name + ">" + inhalt;
    if (!selten(6)) z += "</" + name + ">";
    return z;
  }

  std::string notizelement() {
    static const char* const kNamen[] = {"nummer",        "datum",     "titel",   "inhalt",        "inhalt",
                                         "inhalt",        "tag",       "datei",   "verweise",      "erstellt",
                                         "bearbeitungen", "unbekannt", "version", "datensatzzahl", "nummerx"};
    if (schaden(12)) return freieZeile();
    const std::string name = eines(kNamen);
    if (name == "datum" && selten(2)) return element(name, std::to_string(zahl(0, 999999999)));
    return element(name, wert());
  }

  std::string quellenelement() {
    static const char* const kNamen[] = {
        "Typ",         "Kurzzitat",     "Autor",  "Jahr",          "Datum",       "Titel",      "Untertitel",
        "Zeitschrift", "Band",          "Nummer", "Seiten",        "Herausgeber", "Sammelband", "Verlag",
        "Ort",         "Auflage",       "ISBN",   "Anmerkung",     "Anmerkung",   "Erstautor",  "Bearbeitung",
        "erstellt",    "bearbeitungen", "Tag",    "Vollzitat",     "Suchtext",    "Id",         "Unbekannt",
        "version",     "datensatzzahl", "Titelx", "Cursorposition"};
    if (schaden(12)) return freieZeile();
    const std::string name = eines(kNamen);
    if (name == "erstellt" && selten(3)) return element(name, "asdfasdfasdf");
    if (name == "Bearbeitung" && selten(3)) return element(name, std::to_string(zahl(0, 999999999)));
    return element(name, wert());
  }

  // A line of any kind, as damage or an odd file may hold it.
  std::string freieZeile() {
    static const char* const kZeilen[] = {"",
                                          "<",
                                          "<>",
                                          "</",
                                          "</karte>",
                                          "<karte>",
                                          "<karte",
                                          "</Quelle>",
                                          "<Quelle>",
                                          "</Daten>",
                                          "</daten>",
                                          "<version>9</version>",
                                          "<datensatzzahl>3",
                                          "<tag>",
                                          "<Tag>",
                                          "x</inhalt>",
                                          "</inhalt>",
                                          "&lt;karte>",
                                          "text"};
    std::string z = eines(kZeilen);
    if (selten(3)) z += wert();
    return z;
  }

  std::string zeilenende() {
    static const char* const kEnden[] = {"\r\n", "\r\n", "\r\n", "\n", "\r", "\r\r\n", "\n\r"};
    return eines(kEnden);
  }

  void zeile(std::string& s, const std::string& z) { s += z + zeilenende(); }

  std::string schluss(std::string& s) {
    // The last line may lack its end.
    if (selten(4))
      while (!s.empty() && (s.back() == '\r' || s.back() == '\n')) s.pop_back();
    return s;
  }

  std::mt19937 zufall_;
  const bool wild_ = zufall_() % 3 == 0;
};

// Everything a read can change, and what the platform was asked to do.
struct Stand {
  std::vector<std::vector<std::string>> notizen, literatur, literatur2;
  std::vector<int> zahlen;
  std::vector<bool> flags;
  int pumpen = 0;
  bool operator==(const Stand&) const = default;
};

std::vector<std::vector<std::string>> Zellen(const Tabelle& t) {
  std::vector<std::vector<std::string>> z;
  for (int r = 0; r < t.zeilenzahl(); ++r) {
    std::vector<std::string> zeile;
    if (t.hatZellen(r))
      for (int c = 0; c < t.spaltenzahl(); ++c) zeile.push_back(t.zelle(r, c));
    z.push_back(std::move(zeile));
  }
  return z;
}

Stand Festhalten(const test::TestPlattform& p) {
  Stand s;
  s.notizen = Zellen(Notizen);
  s.literatur = Zellen(Literatur);
  s.literatur2 = Zellen(Literatur2);
  s.zahlen = {Kapazitaet,
              AnzahlLiteratur,
              AnzahlNotizen,
              MaxLiteraturId,
              MaxNotizId,
              ErsteGeaenderteNotiz,
              ErsteGeaenderteLit,
              Notizen.zeilenzahl(),
              Literatur.zeilenzahl(),
              Literatur2.zeilenzahl(),
              Notizen.spaltenzahl(),
              Literatur.spaltenzahl()};
  s.flags = {NotizenVersionZuNeu, LiteraturVersionZuNeu};
  s.pumpen = p.pumpen;
  return s;
}

// Runs one read from the start-up state of a small table, so that the capacity grows as well.
template <class Lesen>
Stand Nach(Lesen&& lesen) {
  ProgrammZuruecksetzen();
  test::PlattformRahmen rahmen;
  TabellenEinrichten(3);
  lesen();
  Stand s = Festhalten(rahmen.p);
  ProgrammZuruecksetzen();
  return s;
}

std::vector<bool> Befund(const Dateibefund& b) { return {b.neuereVersion, b.beschaedigt}; }

constexpr unsigned kDateien = 1500;

TEST(LeserGleichheit, CardsReadAsBefore) {
  for (unsigned saat = 1; saat <= kDateien; ++saat) {
    const std::string datei = Erzeuger(saat).notizdatei();
    std::vector<bool> alt, neu;
    int zahlAlt = 0, zahlNeu = 0;
    const Stand vorher = Nach([&] {
      zahlAlt = alt::ZeilenMitAnfang(datei, "<karte>");
      alt = Befund(alt::NotizenLesen(datei));
    });
    const Stand nachher = Nach([&] {
      zahlNeu = NotizkartenZaehlen(datei);
      neu = Befund(NotizenLesen(datei));
    });
    ASSERT_EQ(zahlAlt, zahlNeu) << "Datei " << saat << ":\n" << datei;
    ASSERT_EQ(alt, neu) << "Datei " << saat << ":\n" << datei;
    ASSERT_TRUE(vorher == nachher) << "Datei " << saat << ":\n" << datei;
  }
}

TEST(LeserGleichheit, SourcesReadAsBefore) {
  for (unsigned saat = 1; saat <= kDateien; ++saat) {
    const std::string datei = Erzeuger(saat).literaturdatei();
    for (const char* modus : {"Literatur", "literatur2"}) {
      std::vector<bool> alt, neu;
      const Stand vorher = Nach([&] { alt = Befund(alt::LiteraturLesen(modus, datei)); });
      const Stand nachher = Nach([&] { neu = Befund(LiteraturLesen(modus, datei)); });
      ASSERT_EQ(alt, neu) << modus << ", Datei " << saat << ":\n" << datei;
      ASSERT_TRUE(vorher == nachher) << modus << ", Datei " << saat << ":\n" << datei;
    }
    // Read beside the cards: into the store, then into the rows.
    int zahlAlt = 0, zahlNeu = 0;
    std::vector<bool> alt, neu;
    const Stand vorher = Nach([&] {
      zahlAlt = alt::ZeilenMitAnfang(datei, "<Quelle>");
      KapazitaetFuerDatensaetze(zahlAlt);
      Quellenvorrat vorrat;
      alt = Befund(alt::QuellenEintragen(alt::QuellenVormerken(datei, vorrat), vorrat));
    });
    const Stand nachher = Nach([&] {
      zahlNeu = QuellenZaehlen(datei);
      KapazitaetFuerDatensaetze(zahlNeu);
      Quellenvorrat vorrat;
      neu = Befund(QuellenEintragen(QuellenVormerken(datei, vorrat), vorrat));
    });
    ASSERT_EQ(zahlAlt, zahlNeu) << "Datei " << saat << ":\n" << datei;
    ASSERT_EQ(alt, neu) << "Datei " << saat << ":\n" << datei;
    ASSERT_TRUE(vorher == nachher) << "Datei " << saat << ":\n" << datei;
    // The same in pieces as small as a source, on two, three and every thread (one thread is the
    // read above).
    for (const unsigned faeden : {2u, 3u, std::max(4u, std::thread::hardware_concurrency())}) {
      std::vector<bool> stueckweise;
      const Stand inStuecken = Nach([&] {
        KapazitaetFuerDatensaetze(QuellenZaehlen(datei));
        Quellenvorrat vorrat;
        stueckweise = Befund(QuellenEintragen(QuellenVormerken(datei, vorrat, faeden, 1), vorrat));
      });
      ASSERT_EQ(alt, stueckweise) << faeden << " Faeden, Datei " << saat << ":\n" << datei;
      ASSERT_TRUE(vorher == inStuecken) << faeden << " Faeden, Datei " << saat << ":\n" << datei;
    }
  }
}

// The record counts: every marker the program counts by, in the generated files and in texts of
// few distinct bytes, so that markers fall at every place of a block and overlap themselves.
TEST(LeserGleichheit, LinesCountedAsBefore) {
  const std::vector<std::string> marker = {"<karte>", "<Quelle>", "<Id>", "<nummer>", "<",        "<<",
                                           "<<<",     "a",        "\r",   "\n\r",     "</karte>", ""};
  std::mt19937 zufall(7);
  for (unsigned saat = 1; saat <= 300; ++saat) {
    std::vector<std::string> texte = {Erzeuger(saat).notizdatei(), Erzeuger(saat).literaturdatei()};
    std::string wenige;
    for (int i = static_cast<int>(zufall() % 200); i > 0; --i) wenige += "<<a\r\n"[zufall() % 5];
    texte.push_back(wenige);
    for (const std::string& text : texte)
      for (const std::string& m : marker)
        ASSERT_EQ(alt::ZeilenMitAnfang(text, m), ZeilenMitAnfang(text, m)) << m << " in:\n" << text;
  }
}

// A content large enough to be counted in pieces: markers at random places, and markers that start
// just before, at and just after where one piece ends and the next begins.
TEST(LeserGleichheit, LargeContentCountedAsBefore) {
  std::string text(std::size_t{17} << 20, 'x');
  std::mt19937 zufall(3);
  const char* const vor[] = {"\n", "\r", "x"};
  for (std::size_t p = 1 + zufall() % 3000; p + 16 < text.size(); p += 1 + zufall() % 3000)
    text.replace(p, 8, std::string(vor[zufall() % 3]) + (zufall() % 2 ? "<karte>" : "<<karte"));
  const std::size_t stueck = std::size_t{4} << 20;
  const int versatz[] = {-3, -1, 0, 1};
  for (int k = 1; k <= 4; ++k) {
    const auto p = static_cast<std::size_t>(static_cast<long>(k * stueck) + versatz[k - 1] - 1);
    text.replace(p, 8, "\n<karte>");
  }
  // Every line start, looked at one by one (the reference above searches the whole rest at every
  // place, which a checked build cannot do over so many bytes in time).
  const auto zeilenanfaenge = [&](std::string_view m) {
    int zahl = 0;
    for (std::size_t p = 0; p + m.size() <= text.size(); ++p)
      if ((p == 0 || text[p - 1] == '\n' || text[p - 1] == '\r') && text.compare(p, m.size(), m) == 0) ++zahl;
    return zahl;
  };
  for (const char* m : {"<karte>", "<", "<<", "\n", "x"}) EXPECT_EQ(zeilenanfaenge(m), ZeilenMitAnfang(text, m)) << m;
}

}  // namespace
}  // namespace zt
