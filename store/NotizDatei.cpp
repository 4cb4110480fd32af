#include "store/NotizDatei.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "platform/Plattform.h"
#include "store/Dateien.h"
#include "store/Datenbankdatei.h"
#include "store/Datenbankschutz.h"
#include "store/Journal.h"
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
    if (z.starts_with(kKarte)) kartenbeginn();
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
    // The highest id of the cards' table ("daten").
    MaxNotizId = std::max(MaxNotizId, ZahlAusText(zelle(notiz::nummer)));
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

Notizkarten NotizkartenLesen(std::string_view inhalt) {
  HoechsteIdSetzen("daten", 0);
  NotizLeser leser;
  ZeilenDurchlaufen(inhalt, [&](std::string_view z) { leser.zeile(z); });
  Notizkarten karten;
  karten.befund = leser.ende();
  karten.alteVersion = leser.alteVersion();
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

std::string IdeenDateiInhalt() {
  const int anzahl = AnzahlDatensaetze("daten");
  std::size_t groesse = 128;
  for (int r = 1; r <= Kapazitaet; ++r)
    if (!Notizen.frei(r))
      groesse += Notizen.zelle(r, notiz::titel).size() + Notizen.zelle(r, notiz::inhalt).size() + 160;
  std::string aus;
  aus.reserve(groesse);
  DateikopfAnhaengen(aus, anzahl, "daten");
  for (int r = 1; r <= Kapazitaet; ++r) {
    if (Notizen.frei(r)) continue;
    std::string& datum = Notizen(r, notiz::datum);
    if (datum.size() < kStempelMindestlaenge) datum = kOhneStempel;
    aus += "<karte>\r\n";
    XmlElementAnhaengen(aus, "nummer", Notizen.zelle(r, notiz::nummer));
    XmlElementAnhaengen(aus, "datum", datum);
    XmlElementAnhaengen(aus, "titel", Trimmen(Notizen.zelle(r, notiz::titel)));
    aus += "<inhalt>";
    XmlWertAnhaengen(aus, Trimmen(Notizen.zelle(r, notiz::inhalt)), Wertart::Notiztext);
    aus += " </inhalt>\r\n";
    if (!Notizen.zelle(r, notiz::bearbeitungen).empty())
      XmlElementAnhaengen(aus, "bearbeitungen", Notizen.zelle(r, notiz::bearbeitungen));
    if (!Notizen.zelle(r, notiz::erstellt).empty())
      XmlElementAnhaengen(aus, "erstellt", Notizen.zelle(r, notiz::erstellt));
    aus += "</karte>\r\n";
  }
  aus += "</daten>\r\n";
  return aus;
}

bool NotizenSpeichern() {
  if (NotizenVersionZuNeu) return false;
  Schreibsperre sperre(IdeenDatei);
  if (!DatenbankSchreibenPruefen(IdeenDatei, &sperre)) return false;
  const std::string inhalt = IdeenDateiInhalt();
  NachrichtenVerarbeiten();
  WiederholenOderWerfen(2, OhneWarten, [&] { DateiSchreiben(IdeenDatei, inhalt); });
  DatenbankGeschrieben(IdeenDatei);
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
  try {
    geschrieben = NotizenSpeichern();
  } catch (...) {
    NotizenGeaendert = true;
    throw;
  }
  if (!geschrieben) {
    NotizenGeaendert = true;
    return;
  }
  NotizenUnsortiert = true;
  if (JournalordnerNotizen.empty()) JournalordnerSetzen();
  EigeneJournaleLoeschen(JournalordnerNotizen, stand);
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
