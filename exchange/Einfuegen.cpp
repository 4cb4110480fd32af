#include "exchange/Einfuegen.h"

#include "exchange/Import.h"
#include "store/Dateien.h"
#include "store/LiteraturDatei.h"
#include "store/Meldungen.h"
#include "store/Pfade.h"
#include "store/Texte.h"
#include "store/Zuruecksetzen.h"

namespace zt {

const char* const kEinfuegenVersionMeldung =
    "Dieser Datensatz ist mit einer neueren Version von Zettora erstellt worden und wird nicht übernommen.";

namespace {

// A paste lets window events run; a second paste must not overwrite the staging table meanwhile.
bool EinfuegenLaeuft = false;

struct LaufWaechter {
  LaufWaechter() { EinfuegenLaeuft = true; }
  ~LaufWaechter() {
    EinfuegenLaeuft = false;
    Literatur2.zeilen.clear();
    Literatur2.groesseSetzen(1, 1);
  }
};

// True when the text holds a "<version>" line of a newer format.
bool NeuereVersion(std::string_view text) {
  bool neuer = false;
  ZeilenDurchlaufen(text, [&](std::string_view z) {
    if (BeginntMit(z, "<version>") && ZahlAusText(XmlElementInhalt(z)) > kFormatVersion) neuer = true;
  });
  return neuer;
}

}  // namespace

void ImportDateiSchreiben(const std::string& pfad, std::string_view text) {
  std::string inhalt;
  inhalt.reserve(text.size() + text.size() / 16 + 2);
  ZeilenDurchlaufen(text, [&](std::string_view z) {
    inhalt.append(z);
    inhalt += "\r\n";
  });
  // import.tmp is the program's own file: a symlink in its place is replaced, never followed.
  DateiSchreiben(pfad, inhalt, Verweis::Ersetzen);
}

void ImportLesen(std::string_view format, const std::string& pfad) {
  if (format == "ris")
    RisImportieren(pfad);
  else if (format == "refer")
    ReferImportieren(pfad);
  else if (format == "pubmed")
    PubmedImportieren(pfad);
  else if (format == "bibtex")
    BibtexImportieren(pfad);
  else if (format == "z3950")
    MabImportieren(pfad);
  else if (format == "zt")
    LiteraturLaden(Tabellenart::Literatur2, pfad);
}

Einfuegung TextEinfuegen(std::string_view text) {
  Einfuegung e;
  if (EinfuegenLaeuft) {
    e.art = Einfuegung::Laeuft;
    return e;
  }
  LaufWaechter waechter;
  const std::string pfad = Datenpfad + "import.tmp";
  // It holds the clipboard's text: it goes when the paste is done, whatever its end.
  struct Weg {
    const std::string& pfad;
    ~Weg() { DateiLoeschen(pfad); }
  } weg{pfad};
  ImportDateiSchreiben(pfad, text);
  NachrichtenVerarbeiten();
  e.format = ImportformatErkennen(pfad);
  if (e.format.empty()) return e;
  if (e.format == "zt" && NeuereVersion(text)) {
    Meldung(kEinfuegenVersionMeldung);
    e.art = Einfuegung::Abgelehnt;
    return e;
  }
  ImportLesen(e.format, pfad);
  NachrichtenVerarbeiten();
  e.art = Einfuegung::Uebernommen;
  // The first staged record with an author; without one the fields are emptied.
  for (int r = 1; r < Literatur2.zeilenzahl(); ++r) {
    if (Literatur2.zelle(r, lit::Autor).empty()) continue;
    for (std::size_t i = 0; i < kEinfuegeSpalten.size(); ++i) e.felder[i] = Literatur2.zelle(r, kEinfuegeSpalten[i]);
    e.felder[0] = Trimmen(e.felder[0]);
    e.typ = Literatur2.zelle(r, lit::Typ);
    break;
  }
  return e;
}

void EinfuegenZuruecksetzen() { EinfuegenLaeuft = false; }

namespace {
const Zuruecksetzer kZuruecksetzen(&EinfuegenZuruecksetzen);
}  // namespace

}  // namespace zt
