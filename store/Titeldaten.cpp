#include "store/Titeldaten.h"

#include <cstdio>
#include <optional>

#include "platform/Plattform.h"
#include "store/Datum.h"
#include "store/Journal.h"
#include "store/LiteraturDatei.h"
#include "store/Meldungen.h"
#include "store/Namen.h"
#include "store/Suchtext.h"
#include "store/Tabellen.h"
#include "store/Texte.h"

namespace zt {

const std::array<Feldspalte, titel::Felder> kFeldspalten = {{
    {lit::Autor, false},
    {lit::Titel, false},
    {lit::Untertitel, false},
    {lit::Jahr, true},
    {lit::Datum, true},
    {lit::Zeitschrift, true},
    {lit::Band, true},
    {lit::Nummer, true},
    {lit::Seiten, false},
    {lit::Herausgeber, false},
    {lit::Sammelband, true},
    {lit::Verlag, false},
    {lit::Ort, true},
    {lit::Auflage, false},
    {lit::ISBN, false},
}};

const char* const kQuelleFehlt = "Die Literaturquelle existiert nicht (mehr)";

namespace {

const char* const kKopieZusatz = " (Kopie)";
const char* const kOhneJahr = "o.J.";
const char* const kOhneAutor = "o.A.";
const char* const kSammelbandMeldung = "ganze Sammelbände werden wie Bücher eingegeben";

// Lengths above which a typed editor or journal text, or a publisher's editor text, lets the type
// follow; shorter pages than this count as none.
constexpr std::size_t kHerausgeberAbLaenge = 2;
constexpr std::size_t kVerlagHerausgeberAbLaenge = 1;
constexpr std::size_t kZeitschriftAbLaenge = 2;
constexpr std::size_t kSeitenAbLaenge = 2;
// An author or editor text is looked at only up to this many bytes after its last ";".
constexpr std::size_t kNamensteilHoechstens = 1000;

// Edited volume when no pages were given, else a chapter in it.
Publikationstyp SammelbandOderKapitel(const TitelFelder& f) {
  return f[titel::Seiten].size() < kSeitenAbLaenge ? Publikationstyp::Sammelband : Publikationstyp::Kapitel;
}

std::string HeutigesDatum() {
  Zeitpunkt t = plattform().jetzt();
  char puffer[16];
  std::snprintf(puffer, sizeof puffer, "%02d.%02d.%04d", t.tag, t.monat, t.jahr);
  return puffer;
}

// An existing source's save counts as one edit unless its last change lies in the current clock
// hour (month, day and hour compared), the rule of the edit counter.
void BearbeitungDerQuelleZaehlen(int zeile) {
  const std::string& alt = Literatur.zelle(zeile, lit::Bearbeitung);
  const std::string jetzt = JetztStempel();
  auto stunde = [](const std::string& s) { return s.size() > 4 ? s.substr(4, 6) : std::string(); };
  if (stunde(alt) != stunde(jetzt))
    Literatur(zeile, lit::bearbeitungen) =
        std::to_string(static_cast<long long>(ZahlAusText(Literatur.zelle(zeile, lit::bearbeitungen))) + 1);
}

}  // namespace

std::string TypText(Publikationstyp typ) {
  switch (typ) {
    case Publikationstyp::Artikel:
      return "Artikel";
    case Publikationstyp::Kapitel:
      return "Kapitel";
    case Publikationstyp::Sammelband:
      return "Sammelband";
    default:
      return "Buch";
  }
}

Publikationstyp TypBeimFuellen(std::string_view gespeichert) {
  if (gespeichert == "Artikel" || gespeichert == "article") return Publikationstyp::Artikel;
  if (gespeichert == "Kapitel" || gespeichert == "chapter") return Publikationstyp::Kapitel;
  if (gespeichert == "Sammelband") return Publikationstyp::Sammelband;
  return Publikationstyp::Buch;
}

bool FremderTyp(std::string_view gespeichert) {
  return gespeichert != "Buch" && gespeichert != "Artikel" && gespeichert != "Kapitel" && gespeichert != "Sammelband";
}

Publikationstyp TypNachZeichen(titel::Feld feld, Publikationstyp typ) {
  switch (feld) {
    case titel::Datum:
      return Publikationstyp::Artikel;
    case titel::Seiten:
      return typ == Publikationstyp::Buch ? Publikationstyp::Artikel : typ;
    case titel::Herausgeber:
      return Publikationstyp::Kapitel;
    default:
      return typ;
  }
}

Publikationstyp TypNachLoslassen(titel::Feld feld, const TitelFelder& f, Publikationstyp typ) {
  const std::string& herausgeber = f[titel::Herausgeber];
  switch (feld) {
    case titel::Herausgeber:
      return herausgeber.size() > kHerausgeberAbLaenge ? SammelbandOderKapitel(f) : typ;
    case titel::Verlag:
      return herausgeber.size() > kVerlagHerausgeberAbLaenge ? SammelbandOderKapitel(f) : typ;
    case titel::Zeitschrift:
      if (f[titel::Zeitschrift].size() <= kZeitschriftAbLaenge) return typ;
      return herausgeber.empty() ? Publikationstyp::Artikel : Publikationstyp::Sammelband;
    default:
      return typ;
  }
}

bool SammelbandRegelnAnwenden(TitelFelder& f, Publikationstyp& typ) {
  bool melden = false;
  if (typ == Publikationstyp::Sammelband && f[titel::Autor].empty() && !f[titel::Herausgeber].empty()) {
    f[titel::Autor] = f[titel::Herausgeber];
    f[titel::Herausgeber].clear();
    melden = true;
  }
  if (typ == Publikationstyp::Sammelband && f[titel::Titel].empty() && !f[titel::Sammelband].empty()) {
    f[titel::Titel] = f[titel::Sammelband];
    f[titel::Sammelband].clear();
  }
  if (typ == Publikationstyp::Sammelband && !f[titel::Zeitschrift].empty()) typ = Publikationstyp::Artikel;
  return melden;
}

void VorgabenSetzen(TitelFelder& f) {
  if (f[titel::Jahr].empty()) f[titel::Jahr] = kOhneJahr;
  if (f[titel::Autor].empty()) f[titel::Autor] = kOhneAutor;
}

TitelFelder FelderAusZeile(int zeile) {
  TitelFelder f;
  for (int i = 0; i < titel::Felder; ++i) f[i] = Literatur.zelle(zeile, kFeldspalten[i].spalte);
  return f;
}

TitelFelder KopieAusZeile(int zeile) {
  TitelFelder f = FelderAusZeile(zeile);
  f[titel::Titel] += kKopieZusatz;
  f[titel::Seiten].clear();
  f[titel::ISBN].clear();
  return f;
}

namespace {

// The row and the id of a new source titled `titel` (NeueIdNehmen), with its journal; 0 when no
// id is left.
int NeueQuelleAnlegen(const std::string& titel) {
  const int zeile = PlatzFuerNeuenDatensatz(Tabellenart::Literatur);
  std::optional<Schreibsperre> sperre;
  const std::string id = NeueIdNehmen(Tabellenart::Literatur, LiteraturDatei, "<Id>", sperre);
  if (id.empty()) return 0;
  Literatur(zeile, lit::Id) = id;
  ++AnzahlLiteratur;
  if (sperre) {
    // A journal that cannot be written leaves the source in JournaleFehlend, which the end of the
    // program names; its next commit tries again and reports a failure then.
    try {
      JournalSchreiben(JournalordnerLiteratur, titel, id, Literatur.zelle(zeile, lit::Anmerkung));
    } catch (const Fehler&) {
    }
  }
  return zeile;
}

}  // namespace

int TiteldatenSpeichern(Titeldatensatz& d) {
  int zeile;
  const bool neu = d.id.empty();
  bool sammelband = false;
  if (neu) {
    // The rules first, so that the journal of the new source has its title; what they tell comes
    // once the lock is let go.
    sammelband = SammelbandRegelnAnwenden(d.felder, d.typ);
    zeile = NeueQuelleAnlegen(d.felder[titel::Titel]);
    if (zeile < 1) return 0;
  } else {
    zeile = LiteraturIndexZuId(d.id);
    if (zeile < 1) {
      Meldung(kQuelleFehlt);
      return 0;
    }
    sammelband = SammelbandRegelnAnwenden(d.felder, d.typ);
  }
  if (sammelband) Meldung(kSammelbandMeldung);
  VorgabenSetzen(d.felder);
  Literatur(zeile, lit::Typ) = d.behaltenerTyp ? *d.behaltenerTyp : TypText(d.typ);
  for (int i = 0; i < titel::Felder; ++i)
    Literatur(zeile, kFeldspalten[i].spalte) = kFeldspalten[i].getrimmt ? Trimmen(d.felder[i]) : d.felder[i];
  Literatur(zeile, lit::Erstautor) = KurzAutor(zeile);
  if (!neu) BearbeitungDerQuelleZaehlen(zeile);
  Literatur(zeile, lit::Bearbeitung) = JetztStempel();
  if (Literatur.zelle(zeile, lit::erstellt).empty()) Literatur(zeile, lit::erstellt) = HeutigesDatum();
  LiteraturSuchtext(zeile);
  GeaendertSetzen(Tabellenart::Literatur);
  return zeile;
}

// --- suggestions ---------------------------------------------------------------------------

std::string VorschlagsartText(Vorschlagsart art) {
  switch (art) {
    case Vorschlagsart::Autoren:
      return "Autoren";
    case Vorschlagsart::Herausgeber:
      return "Herausgeber";
    case Vorschlagsart::Zeitschriften:
      return "Zeitschriften";
    case Vorschlagsart::Verlage:
      return "Verlage";
    case Vorschlagsart::Ort:
      return "Ort";
  }
  return {};
}

std::optional<Vorschlagsart> VorschlagsartAusText(std::string_view text) {
  for (Vorschlagsart a : {Vorschlagsart::Autoren, Vorschlagsart::Herausgeber, Vorschlagsart::Zeitschriften,
                          Vorschlagsart::Verlage, Vorschlagsart::Ort})
    if (VorschlagsartText(a) == text) return a;
  return std::nullopt;
}

std::optional<std::string> Vorschlagstext(Vorschlagsart art, std::string_view feldtext) {
  std::string t;
  if (art == Vorschlagsart::Autoren || art == Vorschlagsart::Herausgeber) {
    std::size_t p = feldtext.rfind(';');
    std::string_view teil = p == std::string_view::npos ? feldtext : feldtext.substr(p + 1, kNamensteilHoechstens);
    t = Trimmen(teil);
  } else {
    t = Trimmen(feldtext);
  }
  if (t.empty()) return std::nullopt;
  if (art == Vorschlagsart::Herausgeber && t.size() <= kHerausgeberAbLaenge) return std::nullopt;
  return t;
}

namespace {

// A name from a name list: from the typed text's first occurrence to the next ";" or the end.
std::string NameAbFundstelle(const std::string& liste, std::size_t fund) {
  std::size_t ende = liste.find(';', fund);
  return Trimmen(std::string_view(liste).substr(fund, ende == std::string::npos ? std::string::npos : ende - fund));
}

// The candidate a row offers for the typed text, or nothing when the row does not match. For
// journals `vergleich` receives the lower-case form used for the seen text.
std::optional<std::string> Kandidat(Vorschlagsart art, int zeile, const Suchmuster& muster,
                                    const std::string& getipptKlein, std::string& vergleich) {
  auto namen = [&](int erste, int zweite) -> std::optional<std::string> {
    const std::string& a = Literatur.zelle(zeile, erste);
    const std::string& b = Literatur.zelle(zeile, zweite);
    for (const std::string* liste : {&a, &b})
      if (muster.in(*liste)) return NameAbFundstelle(*liste, liste->find(muster.nadel()));
    return std::nullopt;
  };
  auto ganz = [&](int spalte) -> std::optional<std::string> {
    const std::string& wert = Literatur.zelle(zeile, spalte);
    if (!muster.in(wert)) return std::nullopt;
    return Trimmen(wert);
  };
  switch (art) {
    case Vorschlagsart::Autoren:
      return namen(lit::Autor, lit::Herausgeber);
    case Vorschlagsart::Herausgeber:
      return namen(lit::Herausgeber, lit::Autor);
    case Vorschlagsart::Verlage:
      return ganz(lit::Verlag);
    case Vorschlagsart::Ort:
      return ganz(lit::Ort);
    case Vorschlagsart::Zeitschriften: {
      const std::string& z = Literatur.zelle(zeile, lit::Zeitschrift);
      if (z.empty()) return std::nullopt;
      // Each character's lower case takes at least one byte: as many characters as the typed
      // text has bytes decide whether the lower-case name starts with it.
      std::size_t ende = 0;
      for (std::size_t k = 0; k < getipptKlein.size() && ende < z.size(); ++k) ende += ZeichenLaenge(z, ende);
      if (!BeginntMit(Kleinbuchstaben(std::string_view(z).substr(0, ende)), getipptKlein)) return std::nullopt;
      std::string kandidat = Trimmen(z);
      vergleich = Kleinbuchstaben(kandidat);
      return kandidat;
    }
  }
  return std::nullopt;
}

}  // namespace

Vorschlagsliste VorschlaegeSammeln(Vorschlagsart art, std::string_view getippt) {
  Vorschlagsliste v;
  if (getippt.empty()) return v;
  const Suchmuster muster{std::string(getippt)};
  const std::string getipptKlein = Kleinbuchstaben(getippt);
  // Every row from the top, so that a hole left by a moved record hides nothing.
  const int oben = std::min(Kapazitaet, Literatur.zeilenzahl() - 1);
  for (int r = oben; r >= 1; --r) {
    if (Literatur.frei(r)) continue;
    std::string vergleich;
    std::optional<std::string> k = Kandidat(art, r, muster, getipptKlein, vergleich);
    if (!k || k->empty()) continue;
    if (vergleich.empty()) vergleich = *k;
    if (Enthaelt(v.gesehen, vergleich) || *k == getippt) continue;
    v.eintraege.push_back(std::move(*k));
    v.gesehen += vergleich + " ";
    if (static_cast<int>(v.eintraege.size()) >= kVorschlaegeHoechstens) break;
  }
  return v;
}

std::string NamenslisteMitWahl(std::string_view feldtext, std::string_view wahl) {
  std::size_t p = feldtext.rfind(';');
  if (p == std::string_view::npos) return std::string(wahl);
  return std::string(feldtext.substr(0, p + 1)) + " " + std::string(wahl);
}

std::optional<std::string> OrtZuVerlag(std::string_view verlag) {
  const int oben = std::min(Kapazitaet, Literatur.zeilenzahl() - 1);
  for (int r = oben; r >= 1; --r)
    if (!Literatur.frei(r) && BeginntMit(Literatur.zelle(r, lit::Verlag), verlag)) return Literatur.zelle(r, lit::Ort);
  return std::nullopt;
}

std::optional<std::string> OrtZuGetipptemVerlag(std::string_view verlag, std::string_view ort) {
  if (verlag.size() <= 1 || !ort.empty()) return std::nullopt;
  const int oben = std::min(Kapazitaet, Literatur.zeilenzahl() - 1);
  for (int r = 1; r <= oben; ++r) {
    if (Literatur.frei(r)) continue;
    if (Literatur.zelle(r, lit::Verlag) == verlag && !Literatur.zelle(r, lit::Ort).empty())
      return Literatur.zelle(r, lit::Ort);
  }
  return std::nullopt;
}

}  // namespace zt
