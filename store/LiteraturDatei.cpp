#include "store/LiteraturDatei.h"

#include <algorithm>
#include <array>
#include <exception>
#include <vector>

#include "platform/Plattform.h"
#include "store/Dateien.h"
#include "store/Datenbankdatei.h"
#include "store/Datenbankschutz.h"
#include "store/Journal.h"
#include "store/Kerne.h"
#include "store/Meldungen.h"
#include "store/Pfade.h"
#include "store/Sitzungssperre.h"
#include "store/Tabellen.h"
#include "store/Texte.h"
#include "store/Wiederholen.h"
#include "store/Zuruecksetzen.h"

namespace zt {

std::string LiteraturDatei;
std::function<void()> VorLiteraturSpeichern;
bool LiteraturVersionZuNeu = false;

const char* const kLiteraturBeschaedigt =
    "Die Datenbank literatur.xml ist beschädigt. \n\rBitte verwenden Sie eine Sicherungskopie.";

namespace {

constexpr std::string_view kCrLf = "\r\n";

// Element order of a record and the column each one comes from.
struct Element {
  std::string_view name;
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

// The longest name a column is read from.
constexpr std::size_t kLaengsterName = [] {
  std::size_t laengste = 0;
  for (const Element& e : kElemente) laengste = std::max(laengste, e.name.size());
  return laengste;
}();

// The elements by the length of their name, so that a tag is compared with the two or three
// names of its length only.
struct ElementeNachLaenge {
  std::array<std::vector<Element>, kLaengsterName + 1> liste;
  ElementeNachLaenge() {
    for (const Element& e : kElemente) liste[e.name.size()].push_back(e);
    liste[3].push_back({"Tag", kSpalteTag});
  }
};

// The column a tag fills when reading; 0 for a tag that is ignored.
int SpalteZuTag(std::string_view tag) {
  static const ElementeNachLaenge kNachLaenge;
  if (tag.size() > kLaengsterName) return 0;
  for (const Element& e : kNachLaenge.liste[tag.size()])
    if (tag == e.name) return e.spalte;
  return 0;
}

// The lines the reader tells apart by how they start.
constexpr std::string_view kDatenende = "</Daten>", kQuellenende = "</Quelle>", kVersionTag = "version",
                           kZahlTag = "datensatzzahl", kQuelleTag = "Quelle";

// Written by older versions in place of a creation text: the reader makes one from the stamp.
constexpr std::string_view kErstelltPlatzhalter = "asdfasdfasdf";

}  // namespace

namespace {

// Reads the lines of literatur.xml, one small step per kind of line. A source runs from its
// "<Quelle>" line to the next one (or the end); a line that starts with "<" is an element line
// and chooses the column, any other line goes on with the value of the element before it.
class LiteraturLeser {
 public:
  explicit LiteraturLeser(bool staging) : staging_(staging), satz_(lit::Spalten) {}

  void zeile(std::string_view z) {
    if (befund_.beschaedigt) return;
    if (z == kDatenende) endeGelesen_ = true;
    const bool tagZeile = !z.empty() && z[0] == '<';
    std::string_view teil = z;
    if (tagZeile) spalte_ = tagzeile(z, teil);
    if (spalte_ == 0) return;
    if (spalte_ == kSpalteTag)
      tagAnAnmerkung();
    else
      wertzeile(teil, tagZeile);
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

  // Reading in pieces. A piece (each but the first begins with a source's first line) is read by
  // a reader of its own, which numbers its sources from 1; its last source ends with the piece
  // (the next piece's first line would end it).
  void stueckende() {
    if (!befund_.beschaedigt) abschliessen();
  }
  // What the pieces before this one found, in their order, taken over as one reader of the whole
  // file would have found it; false when that reader would have stopped at the damage in them or
  // at this piece's first line (a source that starts inside a source), so that nothing of this
  // piece counts. `vorher` has taken over those before it.
  bool folgtAuf(const LiteraturLeser& vorher) {
    if (vorher.befund_.beschaedigt || vorher.inQuelle_) return false;
    n_ += vorher.n_;
    if (vorher.gespeichert_ >= 0) gespeichert_ = vorher.gespeichert_;
    endeGelesen_ = endeGelesen_ || vorher.endeGelesen_;
    befund_.neuereVersion = befund_.neuereVersion || vorher.befund_.neuereVersion;
    return true;
  }
  // The finding where one reader of the whole file stopped in this piece or at the next one's first
  // line.
  Dateibefund abgebrochen() const {
    Dateibefund b = befund_;
    b.beschaedigt = true;
    return b;
  }
  int quellen() const { return n_; }

 private:
  // The column that the element line starts (0: an element that is not read); `teil` becomes
  // what follows the tag (NachTag).
  int tagzeile(std::string_view z, std::string_view& teil) {
    const std::size_t p = z.find('>');
    if (p == std::string_view::npos) return 0;  // no tag names a column
    const std::string_view tag = z.substr(1, p - 1);
    teil = z.substr(p + 1);
    // The lines of the file's frame name no column.
    if (tag == kVersionTag) {
      const int version = ZahlAusText(XmlElementInhalt(z));
      // LiteraturVersionZuNeu follows from the finding once the whole file is read.
      if (version > kFormatVersion && !staging_) befund_.neuereVersion = true;
      return 0;
    }
    if (tag == kZahlTag) {
      if (gespeichert_ < 0) gespeichert_ = ZahlAusText(z);
      return 0;
    }
    if (z == kQuellenende) {
      inQuelle_ = false;
      return 0;
    }
    if (tag == kQuelleTag) {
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
    // The values keep their room for the next source.
    for (std::string& wert : satz_) wert.clear();
    satz_[lit::Bearbeitung] = kOhneStempel;
  }

  // Anything besides the change stamp, which every source gets.
  bool HatWerte() const {
    for (int c = 1; c <= lit::LetzteSpalte; ++c)
      if (c != lit::Bearbeitung && !satz_[static_cast<std::size_t>(c)].empty()) return true;
    return false;
  }

  // Tags of older files live on in the note.
  void tagAnAnmerkung() {
    std::string& text = satz_[lit::Anmerkung];
    text += text.empty() ? " #tag#" : "#tag#";
  }

  // The value part of a line: the note gathers its lines; another element's value is replaced by
  // its element line and goes on in the further lines while its closing tag has not come.
  void wertzeile(std::string_view teil, bool tagZeile) {
    std::string& zelle = satz_[static_cast<std::size_t>(spalte_)];
    if (spalte_ == lit::Anmerkung) {
      if (!zelle.empty()) zelle += kCrLf;
    } else if (!tagZeile && offen_) {
      zelle += kCrLf;
    } else {
      zelle.clear();
    }
    const bool geschlossen = XmlWertDekodiertAnhaengen(teil, zelle, Wertende::Schluss) != teil.size();
    if (tagZeile)
      offen_ = !geschlossen;
    else if (geschlossen)
      offen_ = false;
  }

  // The source read so far goes into its row (or, staged, to the end of the list; or, noted, into
  // the store of sources read).
  void abschliessen() {
    // A source without an id keeps its row, so that the start-up can give it one; staged records
    // are numbered by the staging itself.
    if (n_ < 1 || (satz_[lit::Id].empty() && (staging_ || !HatWerte()))) return;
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

// The staged sources go to Literatur2 from row 1 on, numbered from 1.
void GestagteUebernehmen(std::vector<std::vector<std::string>>& gestaged) {
  const int j = static_cast<int>(gestaged.size());
  if (j > Kapazitaet) Literatur2.groesseSetzen(j + kZeilenUeberKapazitaet, lit::Spalten);
  for (int k = 1; k <= j; ++k) {
    auto& s = gestaged[static_cast<std::size_t>(k - 1)];
    Literatur2(k, lit::Id) = std::to_string(k);
    // Place, journal, first author, short citation and type come along for the paste import.
    for (int c = lit::Titel; c <= lit::Typ; ++c) Literatur2(k, c) = std::move(s[static_cast<std::size_t>(c)]);
  }
}

// Before a read: the rows read last time are free again (the staging table gets the capacity and
// empty cells), and the highest id is computed anew.
void LesenVorbereiten(bool staging) {
  if (!staging) {
    for (int r = 1; r <= Kapazitaet && r < Literatur.zeilenzahl(); ++r)
      if (!Literatur.frei(r)) Literatur(r, lit::Id).clear();
  } else {
    Literatur2.groesseSetzen(Kapazitaet + kZeilenUeberKapazitaet, lit::Spalten);
    for (int r = 1; r <= Kapazitaet; ++r)
      for (int c = 1; c <= lit::LetzteSpalte; ++c)
        if (!Literatur2.zelle(r, c).empty()) Literatur2(r, c).clear();
  }
  HoechsteIdSetzen(staging ? Tabellenart::Literatur2 : Tabellenart::Literatur, 0);
}

// The sources go into their table; the capacity already fits them.
Dateibefund QuellenEinlesen(bool staging, std::string_view inhalt) {
  LiteraturLeser leser(staging);
  ZeilenDurchlaufen(inhalt, [&](std::string_view z) { leser.zeile(z); });
  const Dateibefund befund = leser.ende();
  if (befund.neuereVersion) LiteraturVersionZuNeu = true;
  if (befund.beschaedigt) return befund;
  if (!staging) {
    HoechsteId(Tabellenart::Literatur);
    AnzahlDatensaetze(Tabellenart::Literatur);
  } else {
    GestagteUebernehmen(leser.gestaged());
  }
  return befund;
}

// The table a reading mode names.
Tabellenart ZielVon(std::string_view modus) {
  return Kleinbuchstaben(modus) == "literatur2" ? Tabellenart::Literatur2 : Tabellenart::Literatur;
}

}  // namespace

int QuellenZaehlen(std::string_view inhalt) { return ZeilenMitAnfang(inhalt, "<Quelle>"); }

namespace {

// The sources of the content read in the pieces that Stueckgrenzen cuts it into, each on a thread
// and into a store of its own: piece 0 into `vorrat`, the others into vorrat.weitere. Every source
// depends on its own lines only; the pieces' findings put together in file order, and the stores
// kept up to where one reader would have stopped, give what one reader of the whole content gives.
Dateibefund StueckweiseVormerken(std::string_view inhalt, const std::vector<std::size_t>& grenzen,
                                 Quellenvorrat& vorrat, unsigned faeden) {
  const std::size_t stuecke = grenzen.size() - 1;
  vorrat.weitere.resize(stuecke - 1);
  const auto speicher = [&](std::size_t k) -> Quellenvorrat& { return k == 0 ? vorrat : vorrat.weitere[k - 1]; };
  std::vector<LiteraturLeser> leser(stuecke, LiteraturLeser(false));
  // What a piece throws (no memory) goes to the caller, as from one reader, instead of ending the
  // process on its thread.
  std::vector<std::exception_ptr> fehler(stuecke);
  ZeilenAufKerne(
      0, static_cast<int>(stuecke) - 1, 1,
      [&](int i, int, int) {
        const auto k = static_cast<std::size_t>(i);
        try {
          const std::string_view stueck = inhalt.substr(grenzen[k], grenzen[k + 1] - grenzen[k]);
          Quellenvorrat& v = speicher(k);
          v.werte.reserve(stueck.size());
          LiteraturLeser& l = leser[k];
          l.vormerken(v);
          ZeilenDurchlaufen(stueck, [&](std::string_view z) { l.zeile(z); });
          if (k + 1 < stuecke) l.stueckende();
        } catch (...) {
          fehler[k] = std::current_exception();
        }
      },
      faeden);
  for (const std::exception_ptr& f : fehler)
    if (f) std::rethrow_exception(f);
  for (std::size_t k = 1; k < stuecke; ++k) {
    if (!leser[k].folgtAuf(leser[k - 1])) {
      // Nothing of this piece and the ones after it was read.
      vorrat.weitere.resize(k - 1);
      return leser[k - 1].abgebrochen();
    }
    // The rows follow those of the pieces before.
    const int vorher = leser[k - 1].quellen();
    for (int& n : speicher(k).zeilen) n += vorher;
  }
  return leser.back().ende();
}

// The sources of one store into their rows, with the highest id and the count of those rows.
void VorratEintragen(const Quellenvorrat& vorrat, int& hoechste, int& anzahl) {
  std::size_t i = 0, anfang = 0;
  for (const int n : vorrat.zeilen) {
    LiteraturLeser::QuelleEintragen(n, [&](int) {
      const std::size_t ende = vorrat.enden[i++];
      const std::string_view wert = std::string_view(vorrat.werte).substr(anfang, ende - anfang);
      anfang = ende;
      return wert;
    });
    hoechste = std::max(hoechste, ZahlAusText(Literatur.zelle(n, lit::Id)));
    anzahl += !Literatur.frei(n);
  }
}

}  // namespace

Dateibefund QuellenVormerken(std::string_view inhalt, Quellenvorrat& vorrat, unsigned faeden,
                             std::size_t kleinstesStueck) {
  const std::vector<std::size_t> grenzen = Stueckgrenzen(inhalt, "<Quelle>", faeden, kleinstesStueck);
  Dateibefund befund;
  if (grenzen.size() > 2) {
    befund = StueckweiseVormerken(inhalt, grenzen, vorrat, faeden);
  } else {
    vorrat.werte.reserve(inhalt.size());
    LiteraturLeser leser(false);
    leser.vormerken(vorrat);
    ZeilenDurchlaufen(inhalt, [&](std::string_view z) { leser.zeile(z); });
    befund = leser.ende();
  }
  if (befund.neuereVersion) LiteraturVersionZuNeu = true;
  return befund;
}

Dateibefund QuellenEintragen(const Dateibefund& befund, Quellenvorrat& vorrat) {
  LesenVorbereiten(false);
  int hoechste = 0, anzahl = 0;
  std::vector<Quellenvorrat> weitere = std::move(vorrat.weitere);
  VorratEintragen(vorrat, hoechste, anzahl);
  vorrat = {};
  for (Quellenvorrat& stueck : weitere) {
    VorratEintragen(stueck, hoechste, anzahl);
    stueck = {};
  }
  if (befund.beschaedigt) return befund;
  // The rows of the store with an id are the only ones that hold a source now: the highest id and
  // the count are what HoechsteId and AnzahlDatensaetze would find in a pass over the table.
  MaxLiteraturId = hoechste;
  AnzahlLiteratur = anzahl;
  return befund;
}

Dateibefund LiteraturLesen(Tabellenart ziel, std::string_view inhalt) {
  const bool staging = ziel == Tabellenart::Literatur2;
  LesenVorbereiten(staging);
  // More records than the stored count said make the tables grow instead of being dropped.
  if (!staging) KapazitaetFuerDatensaetze(QuellenZaehlen(inhalt));
  return QuellenEinlesen(staging, inhalt);
}

Dateibefund LiteraturLesen(std::string_view modus, std::string_view inhalt) {
  return LiteraturLesen(ZielVon(modus), inhalt);
}

Dateibefund LiteraturLaden(Tabellenart ziel, const std::string& pfad) {
  if (!DateiExistiert(pfad)) return {};
  NachrichtenVerarbeiten();
  auto inhalt = DateiLesen(pfad);
  if (!inhalt) throw Fehler("Die Datei " + pfad + " konnte nicht gelesen werden.");
  NachrichtenVerarbeiten();
  return LiteraturLesen(ziel, *inhalt);
}

Dateibefund LiteraturLaden(std::string_view modus, const std::string& pfad) {
  return LiteraturLaden(ZielVon(modus), pfad);
}

void LiteraturElement(int zeile, int spalte, std::string_view name, std::string& zeileAus) {
  zeileAus.clear();
  const std::string& wert = Literatur.zelle(zeile, spalte);
  if (wert.empty()) return;
  zeileAus = "<" + std::string(name) + ">" + XmlWertKodieren(wert) + "</" + std::string(name) + ">";
}

namespace {

// The content of literatur.xml, appended piece by piece: each call adds sources until `aus` holds
// at least `bis` bytes or every source is in; false once the end of the file is in.
class LiteraturStuecke {
 public:
  LiteraturStuecke() : anzahl_(AnzahlDatensaetze(Tabellenart::Literatur)) {}

  bool anhaengen(std::string& aus, std::size_t bis) {
    if (r_ == 0) {
      DateikopfAnhaengen(aus, anzahl_, "Daten");
      r_ = 1;
    }
    for (; r_ <= Kapazitaet && aus.size() < bis; ++r_)
      if (!Literatur.frei(r_)) quelleAnhaengen(aus, r_);
    if (r_ <= Kapazitaet) return true;
    aus += "</Daten>\r\n";
    return false;
  }

 private:
  static void quelleAnhaengen(std::string& aus, int r) {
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

  int anzahl_;
  int r_ = 0;
};

}  // namespace

std::string LiteraturDateiInhalt() {
  LiteraturStuecke stuecke;
  std::string aus;
  std::size_t groesse = 128;
  for (int r = 1; r <= Kapazitaet; ++r)
    if (!Literatur.frei(r))
      for (const Element& e : kElemente) groesse += Literatur.zelle(r, e.spalte).size() + 32;
  aus.reserve(groesse);
  stuecke.anhaengen(aus, std::string::npos);
  return aus;
}

bool LiteraturSpeichern() {
  // A file of a newer version is never overwritten.
  if (LiteraturVersionZuNeu) return false;
  Sanduhr sanduhr;
  if (!SitzungssperrePruefen()) return false;
  Schreibsperre sperre(LiteraturDatei);
  // Written in pieces as they are made: the whole content is never in memory.
  const auto schreiben = [](const std::string& ziel) {
    LiteraturStuecke stuecke;
    DateiSchreibenStueckweise(ziel, [&](std::string& puffer) { return stuecke.anhaengen(puffer, kStueckpuffer); });
  };
  if (!DatenbankSchreibenPruefen(LiteraturDatei, &sperre, schreiben)) return false;
  if (VorLiteraturSpeichern) VorLiteraturSpeichern();
  // The file holds the table as it is now; a change made during the waits keeps the flag set and
  // its journal, for the next save.
  const std::uint64_t stand = JournalStand();
  const bool geaendert = LiteraturGeaendert;
  LiteraturGeaendert = false;
  try {
    // Three tries; the window gets its messages after the first wait.
    WiederholenOderWerfen(
        3,
        [](int fehlversuch) {
          Warten();
          if (fehlversuch == 1) NachrichtenVerarbeiten();
        },
        [&] { schreiben(LiteraturDatei); });
  } catch (...) {
    LiteraturGeaendert = LiteraturGeaendert || geaendert;
    throw;
  }
  DatenbankGeschrieben(LiteraturDatei);
  if (JournalordnerLiteratur.empty()) JournalordnerSetzen();
  EigeneJournaleLoeschen(JournalordnerLiteratur, stand);
  NachrichtenVerarbeiten();
  LiteraturUnsortiert = true;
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
