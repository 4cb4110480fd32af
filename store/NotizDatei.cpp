#include "store/NotizDatei.h"

#include <algorithm>
#include <array>
#include <mutex>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/Plattform.h"
#include "store/Dateien.h"
#include "store/Datenbankdatei.h"
#include "store/Datenbankschutz.h"
#include "store/Journal.h"
#include "store/Kerne.h"
#include "store/LiteraturDatei.h"
#include "store/Meldungen.h"
#include "store/Pfade.h"
#include "store/Sitzungssperre.h"
#include "store/Tabellen.h"
#include "store/Texte.h"
#include "store/Wiederholen.h"
#include "store/Zuruecksetzen.h"

namespace zt {

std::string IdeenDatei;
std::function<void()> VorIdeenSpeichern;
bool NotizenVersionZuNeu = false;

const char* const kIdeenBeschaedigt =
    "Die Datenbank ideen.xml ist beschädigt.\n\rBitte verwenden Sie eine Sicherungskopie.";

namespace {

// Notes read from a file go from this row on; the rows above stay free for the program's own use.
constexpr int kErsteNotizzeile = 51;

// The lines the reader tells apart by how they start.
constexpr std::string_view kKarte = "<karte>", kKartenende = "</karte>", kNummer = "<nummer>", kDatum = "<datum>",
                           kTitel = "<titel>", kTag = "<tag>", kInhalt = "<inhalt>", kBearbeitungen = "<bearbeitungen>",
                           kErstellt = "<erstellt>", kVerweise = "<verweise>", kDatei = "<datei>";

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
    else if (z == kKartenende)
      kartenende();
    else if (z.starts_with(kKarte))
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
  int hoechsteId() const { return hoechsteId_; }

  // A reader of one piece of the file that begins with a card: its cards go from row `ab` on.
  // `gesammelt`: each card is read into cells of the reader's own and goes to its row together
  // with the cards after it (for readers of pieces on several threads, whose rows have no cells
  // yet: the cells of many cards are allocated at once, so that the threads do not wait for each
  // other at every cell).
  explicit NotizLeser(int ab = kErsteNotizzeile, bool gesammelt = false) : r_(ab - 1), gesammelt_(gesammelt) {}
  // The cards read since the last call go to their rows (a reader that collects them).
  void abgeben();
  // What the pieces before this one found, taken over in their order, as one reader of the whole
  // file would have found it (for pieces none of which was damaged).
  void folgtAuf(const NotizLeser& vorher) {
    karten_ += vorher.karten_;
    if (vorher.gespeichert_ >= 0) gespeichert_ = vorher.gespeichert_;
    if (!version_) version_ = vorher.version_;
    befund_.neuereVersion = befund_.neuereVersion || vorher.befund_.neuereVersion;
    hoechsteId_ = std::max(hoechsteId_, vorher.hoechsteId_);
  }
  bool beschaedigtOderOffen() const { return befund_.beschaedigt || inKarte_; }
  int letzteZeile() const { return r_; }

 private:
  std::string& zelle(int spalte) { return gesammelt_ ? karte_[static_cast<std::size_t>(spalte)] : Notizen(r_, spalte); }

  void zeileAusserhalb(std::string_view z) {
    if (BeginntMit(z, "<version>")) {
      version_ = ZahlAusText(XmlElementInhalt(z));
      if (*version_ > kFormatVersion) befund_.neuereVersion = true;
    } else if (gespeichert_ < 0 && BeginntMit(z, "<datensatzzahl>")) {
      gespeichert_ = ZahlAusText(z);
    }
    if (z.starts_with(kKarte)) kartenbeginn();
  }

  void kartenbeginn() {
    ++r_;
    if (r_ > Kapazitaet) KapazitaetFuerDatensaetze(r_);
    inKarte_ = true;
    feld_ = Feld::Keins;
    feldOffen_ = inhaltOffen_ = datumGelesen_ = false;
    if (gesammelt_) {
      // The reader's own cells keep their room from card to card.
      for (std::string& c : karte_) c.clear();
      return;
    }
    // The text grows line by line in the room of the texts before it, so that it is allocated once,
    // when the card ends.
    std::string& text = zelle(notiz::inhalt);
    puffer_.assign(text);
    text.swap(puffer_);
  }

  void kartenende() {
    inKarte_ = false;
    ++karten_;
    if (!gesammelt_) {
      // The text keeps only the room it needs; the room it grew in serves the next card.
      std::string& text = zelle(notiz::inhalt);
      std::string genau(text);
      text.swap(genau);
      puffer_.swap(genau);
    }
    std::string& datum = zelle(notiz::datum);
    if (datumGelesen_ && datum.size() < kStempelMindestlaenge) datum = kOhneStempel;
    // The highest id of the cards' table.
    hoechsteId_ = std::max(hoechsteId_, ZahlAusText(zelle(notiz::nummer)));
    if (gesammelt_) sammeln();
  }

  // The finished card joins those that go to their rows together.
  void sammeln() {
    Gesammelt g{r_, {}};
    for (std::size_t c = 0; c < karte_.size(); ++c) {
      g.laengen[c] = karte_[c].size();
      sammlung_ += karte_[c];
    }
    fertige_.push_back(g);
    if (fertige_.size() >= kSammelKarten || sammlung_.size() >= kSammelBytes) abgeben();
  }

  // An element that holds one value (`teil`: what follows its tag): its cell is replaced; without
  // its closing tag the value goes on in the next lines.
  void wertSetzen(std::string_view teil, int spalte, Feld f) {
    std::string& c = zelle(spalte);
    c.clear();
    feld_ = f;
    feldOffen_ = XmlWertDekodiertAnhaengen(teil, c, Wertende::Schluss) == teil.size();
  }

  // The text: several "<inhalt>" lines run together; it is open until its closing tag.
  void inhaltBeginnen(std::string_view teil) {
    const std::size_t roh = XmlWertDekodiertAnhaengen(teil, zelle(notiz::inhalt), Wertende::Schluss);
    feld_ = Feld::Inhalt;
    // The closing tag can only stand from the value's end on.
    inhaltOffen_ = roh == teil.size() || !Enthaelt(teil.substr(roh), "</inhalt>");
  }

  // Tags, references and attached files of older files live on in the text.
  void anhangAnText(std::string_view teil, bool mitWert) {
    std::string& text = zelle(notiz::inhalt);
    if (mitWert) {
      text += ' ';
      XmlWertDekodiertAnhaengen(teil, text, Wertende::Schluss);
      text += ' ';
    } else {
      text += " #tag#";
    }
    feld_ = Feld::Anderes;
  }

  // The element's name decides; the byte after "<" leaves at most two names to compare.
  void elementzeile(std::string_view z) {
    const auto ist = [z](std::string_view tag) { return z.starts_with(tag); };
    const auto nach = [z](std::string_view tag) { return z.substr(tag.size()); };
    switch (z.size() > 1 ? z[1] : '\0') {
      case 'n':
        if (ist(kNummer)) return wertSetzen(nach(kNummer), notiz::nummer, Feld::Nummer);
        break;
      case 'd':
        if (ist(kDatum)) {
          wertSetzen(nach(kDatum), notiz::datum, Feld::Datum);
          datumGelesen_ = true;
          return;
        }
        if (ist(kDatei)) return anhangAnText(nach(kDatei), true);
        break;
      case 't':
        if (ist(kTitel)) return wertSetzen(nach(kTitel), notiz::titel, Feld::Titel);
        if (ist(kTag)) return anhangAnText(nach(kTag), false);
        break;
      case 'i':
        if (ist(kInhalt)) return inhaltBeginnen(nach(kInhalt));
        break;
      case 'b':
        if (ist(kBearbeitungen)) return wertSetzen(nach(kBearbeitungen), notiz::bearbeitungen, Feld::Bearbeitungen);
        break;
      case 'e':
        if (ist(kErstellt)) return wertSetzen(nach(kErstellt), notiz::erstellt, Feld::Erstellt);
        break;
      case 'v':
        if (ist(kVerweise)) return anhangAnText(nach(kVerweise), true);
        break;
      default:
        break;
    }
    feld_ = Feld::Keins;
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
      std::string& c = zelle(spalte);
      c += "\r\n";
      if (XmlWertDekodiertAnhaengen(z, c, Wertende::Schluss) != z.size()) feldOffen_ = false;
      return;
    }
    std::string& c = zelle(notiz::inhalt);
    c += "\r\n";
    if (XmlWertDekodiertAnhaengen(z, c, Wertende::Textschluss) != z.size()) inhaltOffen_ = false;
  }

  // A card read into the reader's own cells: its row and the length of each cell, whose bytes
  // follow one another in sammlung_.
  struct Gesammelt {
    int zeile;
    std::array<std::size_t, notiz::Spalten> laengen;
  };
  static constexpr std::size_t kSammelKarten = 512;
  static constexpr std::size_t kSammelBytes = std::size_t{1} << 20;

  std::string puffer_;  // the room the texts grow in
  int r_;
  bool gesammelt_ = false;
  std::array<std::string, notiz::Spalten> karte_;
  std::vector<Gesammelt> fertige_;
  std::string sammlung_;
  int hoechsteId_ = 0;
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

// The cells of collected cards are allocated by one thread at a time.
std::mutex Zuteilung;

void NotizLeser::abgeben() {
  if (fertige_.empty()) return;
  {
    const std::lock_guard<std::mutex> sperre(Zuteilung);
    for (const Gesammelt& g : fertige_) {
      Notizen(g.zeile, 0);  // the row's cells
      auto& zellen = Notizen.zeilen[static_cast<std::size_t>(g.zeile)];
      for (std::size_t c = 0; c < zellen.size() && c < g.laengen.size(); ++c) zellen[c].reserve(g.laengen[c]);
    }
  }
  const char* p = sammlung_.data();
  for (const Gesammelt& g : fertige_) {
    auto& zellen = Notizen.zeilen[static_cast<std::size_t>(g.zeile)];
    for (std::size_t c = 0; c < g.laengen.size(); ++c) {
      if (c < zellen.size()) zellen[c].assign(p, g.laengen[c]);
      p += g.laengen[c];
    }
  }
  fertige_.clear();
  sammlung_.clear();
}

// Files before the current version had no creation texts; a file without a version counts as such.
void ErstellungstexteErgaenzen() {
  for (int i = 1; i <= Kapazitaet; ++i) {
    if (Notizen.frei(i) || !Notizen(i, notiz::erstellt).empty()) continue;
    const std::string& datum = Notizen(i, notiz::datum);
    Notizen(i, notiz::erstellt) = datum.empty() ? "-" : VorAm(datum);
  }
}

}  // namespace

int NotizkartenZaehlen(std::string_view inhalt) { return ZeilenMitAnfang(inhalt, "<karte>"); }

namespace {

// The cards of a large file, read in pieces at once: each piece begins with a card, so that no card
// spans two pieces, and its cards go to the rows after those of the pieces before it. Every card
// depends only on its own lines, and the pieces' findings put together are those of one reader
// over the whole file. False, with the rows as they were, where that cannot be shown to give what
// one reader gives: the rows already have cells, the tables are too small, a piece is damaged or
// ends inside a card; the caller then reads the file as one.
bool StueckweiseLesen(std::string_view inhalt, NotizLeser& ergebnis, unsigned faeden) {
  const std::vector<std::size_t> grenzen = Stueckgrenzen(inhalt, kKarte, faeden);
  const std::size_t stuecke = grenzen.size() - 1;
  if (stuecke < 2) return false;
  auto stueck = [&](std::size_t k) { return inhalt.substr(grenzen[k], grenzen[k + 1] - grenzen[k]); };
  // The cards of each piece, so that each knows its first row.
  std::vector<int> ersteZeile(stuecke + 1, kErsteNotizzeile);
  {
    std::vector<int> karten(stuecke, 0);
    ZeilenAufKerne(
        0, static_cast<int>(stuecke) - 1, 1,
        [&](int k, int, int) {
          karten[static_cast<std::size_t>(k)] = ZeilenMitAnfang(stueck(static_cast<std::size_t>(k)), kKarte);
        },
        faeden);
    for (std::size_t k = 0; k < stuecke; ++k) ersteZeile[k + 1] = ersteZeile[k] + karten[k];
  }
  const int letzte = ersteZeile[stuecke] - 1;
  if (letzte > Kapazitaet || letzte >= Notizen.zeilenzahl()) return false;
  for (int r = kErsteNotizzeile; r <= letzte; ++r)
    if (Notizen.hatZellen(r) || !Notizen.suchtextGespeichert(r).empty()) return false;
  std::vector<NotizLeser> leser;
  leser.reserve(stuecke);
  for (std::size_t k = 0; k < stuecke; ++k) leser.emplace_back(ersteZeile[k], true);
  ZeilenAufKerne(
      0, static_cast<int>(stuecke) - 1, 1,
      [&](int k, int, int) {
        NotizLeser& l = leser[static_cast<std::size_t>(k)];
        ZeilenDurchlaufen(stueck(static_cast<std::size_t>(k)), [&](std::string_view z) { l.zeile(z); });
        l.abgeben();
      },
      faeden);
  bool gleich = true;
  for (std::size_t k = 0; k < stuecke; ++k)
    gleich = gleich && !leser[k].beschaedigtOderOffen() && leser[k].letzteZeile() == ersteZeile[k + 1] - 1;
  if (!gleich) {
    for (int r = kErsteNotizzeile; r <= letzte; ++r) Notizen.zeilen[static_cast<std::size_t>(r)].clear();
    return false;
  }
  for (std::size_t k = 1; k < stuecke; ++k) leser[k].folgtAuf(leser[k - 1]);
  ergebnis = std::move(leser.back());
  return true;
}

}  // namespace

Notizkarten NotizkartenLesen(std::string_view inhalt) { return NotizkartenLesen(inhalt, 0); }

Notizkarten NotizkartenLesen(std::string_view inhalt, unsigned faeden) {
  HoechsteIdSetzen(Tabellenart::Notizen, 0);
  NotizLeser leser;
  if (faeden == 1 || !StueckweiseLesen(inhalt, leser, faeden))
    ZeilenDurchlaufen(inhalt, [&](std::string_view z) { leser.zeile(z); });
  Notizkarten karten;
  karten.befund = leser.ende();
  karten.alteVersion = leser.alteVersion();
  MaxNotizId = std::max(MaxNotizId, leser.hoechsteId());
  if (karten.befund.neuereVersion) NotizenVersionZuNeu = true;
  return karten;
}

void NotizenLesenAbschliessen(const Notizkarten& karten) {
  if (karten.befund.beschaedigt) return;
  NachrichtenVerarbeiten();
  if (karten.alteVersion) ErstellungstexteErgaenzen();
}

Dateibefund NotizenLesen(std::string_view inhalt) {
  // More cards than the stored count said make the tables grow instead of being dropped.
  KapazitaetFuerDatensaetze(NotizkartenZaehlen(inhalt));
  const Notizkarten karten = NotizkartenLesen(inhalt);
  NotizenLesenAbschliessen(karten);
  return karten.befund;
}

Dateibefund NotizenLaden() {
  NachrichtenVerarbeiten();
  std::optional<std::string> inhalt;
  Wiederholen(2, WartenZwischen, [&] { return (inhalt = DateiLesen(IdeenDatei)).has_value(); });
  if (!inhalt) throw Fehler("Die Datei " + IdeenDatei + " konnte nicht geöffnet werden.");
  return NotizenLesen(*inhalt);
}

namespace {

// The content of ideen.xml, appended piece by piece: each call adds cards until `aus` holds at
// least `bis` bytes or every card is in; false once the end of the file is in.
class IdeenStuecke {
 public:
  IdeenStuecke() : anzahl_(AnzahlDatensaetze(Tabellenart::Notizen)) {}

  bool anhaengen(std::string& aus, std::size_t bis) {
    if (r_ == 0) {
      DateikopfAnhaengen(aus, anzahl_, "daten");
      r_ = 1;
    }
    for (; r_ <= Kapazitaet && aus.size() < bis; ++r_)
      if (!Notizen.frei(r_)) karteAnhaengen(aus, r_);
    if (r_ <= Kapazitaet) return true;
    aus += "</daten>\r\n";
    return false;
  }

 private:
  static void karteAnhaengen(std::string& aus, int r) {
    std::string& datum = Notizen(r, notiz::datum);
    if (datum.size() < kStempelMindestlaenge) datum = kOhneStempel;
    aus += "<karte>\r\n";
    XmlElementAnhaengen(aus, "nummer", Notizen.zelle(r, notiz::nummer));
    XmlElementAnhaengen(aus, "datum", datum);
    XmlElementAnhaengen(aus, "titel", TrimmenSicht(Notizen.zelle(r, notiz::titel)));
    aus += "<inhalt>";
    XmlWertAnhaengen(aus, TrimmenSicht(Notizen.zelle(r, notiz::inhalt)), Wertart::Notiztext);
    aus += " </inhalt>\r\n";
    if (!Notizen.zelle(r, notiz::bearbeitungen).empty())
      XmlElementAnhaengen(aus, "bearbeitungen", Notizen.zelle(r, notiz::bearbeitungen));
    if (!Notizen.zelle(r, notiz::erstellt).empty())
      XmlElementAnhaengen(aus, "erstellt", Notizen.zelle(r, notiz::erstellt));
    aus += "</karte>\r\n";
  }

  int anzahl_;
  int r_ = 0;
};

}  // namespace

std::string IdeenDateiInhalt() {
  IdeenStuecke stuecke;
  std::size_t groesse = 128;
  for (int r = 1; r <= Kapazitaet; ++r)
    if (!Notizen.frei(r))
      groesse += Notizen.zelle(r, notiz::titel).size() + Notizen.zelle(r, notiz::inhalt).size() + 160;
  std::string aus;
  aus.reserve(groesse);
  stuecke.anhaengen(aus, std::string::npos);
  return aus;
}

bool NotizenSpeichern(const std::function<void()>& danach) {
  if (NotizenVersionZuNeu) return false;
  Schreibsperre sperre(IdeenDatei);
  // The file is written in pieces as they are made: the whole content is never in memory.
  const auto schreiben = [](const std::string& ziel) {
    IdeenStuecke stuecke;
    DateiSchreibenStueckweise(ziel, [&](std::string& puffer) { return stuecke.anhaengen(puffer, kStueckpuffer); });
  };
  if (!DatenbankSchreibenPruefen(IdeenDatei, &sperre, schreiben)) return false;
  NachrichtenVerarbeiten();
  WiederholenOderWerfen(2, OhneWarten, [&] { schreiben(IdeenDatei); });
  DatenbankGeschrieben(IdeenDatei);
  if (danach) danach();
  sperre.freigeben();
  NachrichtenVerarbeiten();
  return true;
}

void IdeenSpeichernClick() {
  if (VorIdeenSpeichern) VorIdeenSpeichern();
  if (NotizenVersionZuNeu) return;  // a file of a newer version is never overwritten
  if (!SitzungssperrePruefen()) return;
  if (!NotizenGeaendert) return;
  // The file holds the table as it is now. A change made while it is written (the pumps let the
  // window run) sets the flag again and keeps its journal, so that the next save writes it; only
  // the journals whose content this write holds go, once ideen.xml was written.
  const std::uint64_t stand = JournalStand();
  NotizenGeaendert = false;
  bool geschrieben = false;
  // The journals go before the lock is let go: a start-up of another instance reads either the old
  // file with them or the new file without them, never the old file without them.
  const auto journaleLoeschen = [stand] {
    if (JournalordnerNotizen.empty()) JournalordnerSetzen();
    EigeneJournaleLoeschen(JournalordnerNotizen, stand);
  };
  try {
    geschrieben = NotizenSpeichern(journaleLoeschen);
  } catch (...) {
    NotizenGeaendert = true;
    throw;
  }
  if (!geschrieben) {
    NotizenGeaendert = true;
    return;
  }
  NotizenUnsortiert = true;
}

void NotizDateiZuruecksetzen() {
  IdeenDatei.clear();
  NotizenVersionZuNeu = false;
  VorIdeenSpeichern = nullptr;
}

namespace {
const Zuruecksetzer kZuruecksetzen(&NotizDateiZuruecksetzen);
}  // namespace

}  // namespace zt
