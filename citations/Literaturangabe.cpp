/*
 * Formats one source as a reference from the shared buffer AktDaten and the style table. Callers
 * fill AktDaten first, from a Literatur row or with the fixed sample. LiteraturangabeFormatieren
 * formats authors and editors once, maps the type to a style row and walks its positions, turning
 * each field name into a buffer slot.
 */
#include "citations/Literaturangabe.h"

#include "citations/Autoren.h"
#include "citations/Stil.h"
#include "store/Suchtext.h"
#include "store/Texte.h"
#include "store/Zuruecksetzen.h"

namespace zt {

Datensatz AktDaten;

void AktDatenFuellen(int zeile) {
  // Slot Suchtext is built by SuchtextVon rather than read from its cell; slot 0 keeps what it
  // held.
  for (int s = 1; s < lit::Spalten; ++s)
    AktDaten[s] = s == lit::Suchtext ? SuchtextVon(Literatur, zeile) : Literatur.zelle(zeile, s);
}

void AktDatenZuruecksetzen() { AktDaten = Datensatz{}; }

namespace {
const Zuruecksetzer kZuruecksetzen(&AktDatenZuruecksetzen);
}  // namespace

// Any other text, "Sammelband" and the empty one included, takes the book layout.
int TypAusText(const std::string& typ) {
  if (typ == "Artikel" || typ == "article") return stil::Artikel;
  if (typ == "Kapitel" || typ == "chapter") return stil::Kapitel;
  if (typ == "Webseite" || typ == "web page") return stil::Webseite;
  return stil::Buch;
}

// The match is exact and case-sensitive; the empty name of an unused position gives 0.
int SlotZuFeldname(const std::string& name) {
  static const struct {
    const char* name;
    int slot;
  } kFelder[] = {{"Titel", lit::Titel},
                 {"Autor", lit::Autor},
                 {"Datum", lit::Datum},
                 {"Jahr", lit::Jahr},
                 {"Untertitel", lit::Untertitel},
                 {"Band", lit::Band},
                 {"Nummer", lit::Nummer},
                 {"Seiten", lit::Seiten},
                 {"Herausgeber", lit::Herausgeber},
                 {"Sammelband", lit::Sammelband},
                 {"Verlag", lit::Verlag},
                 {"Ort", lit::Ort},
                 {"Auflage", lit::Auflage},
                 {"Zeitschrift", lit::Zeitschrift}};
  for (const auto& f : kFelder)
    if (name == f.name) return f.slot;
  return 0;
}

namespace {

// Only the German names count; any other format writes the value in the plain face.
const char* Schriftart(const std::string& format) {
  if (format == "fett") return "\\b ";
  if (format == "kursiv") return "\\i ";
  if (format == "unterstrichen") return "\\ul ";
  return "";
}

}  // namespace

std::string LiteraturangabeFormatieren(bool rtf) {
  std::string autoren = AutorenFormatieren(AktDaten[lit::Autor], StilAutorFormat(), StilTrenner(), StilLetzterTrenner(),
                                           StilUmkehren(), StilEtAl(), StilAlleAutoren());
  const std::string herausgeber =
      AutorenFormatieren(AktDaten[lit::Herausgeber], StilHgFormat(), StilTrenner(), StilLetzterTrenner(),
                         StilUmkehren(), StilEtAl(), StilAlleAutoren());
  // An edited volume marks its authors as editors, unless they already are or there are none.
  if (AktDaten[lit::Typ] == "Sammelband" && !autoren.empty() && !Enthaelt(autoren, "Hg.)")) autoren += " (Hg.)";

  const int t = TypAusText(AktDaten[lit::Typ]);
  std::string out;
  for (int k = 1; k <= stil::Positionen; ++k) {
    const int slot = SlotZuFeldname(Stil[t][stil::Feldname][k]);
    if (slot == 0) continue;
    const std::string& text = slot == lit::Autor ? autoren : slot == lit::Herausgeber ? herausgeber : AktDaten[slot];
    // An empty value drops its prefix and suffix with it.
    if (text.empty()) continue;
    if (rtf) {
      out += RtfText(Stil[t][stil::Praefix][k]);
      // The braces keep the type face to the value; prefix and suffix stay outside it.
      out += '{';
      out += Schriftart(Stil[t][stil::Format][k]);
      out += RtfText(text);
      out += '}';
      out += RtfText(Stil[t][stil::Suffix][k]);
    } else {
      out += Stil[t][stil::Praefix][k];
      out += text;
      out += Stil[t][stil::Suffix][k];
    }
  }
  // Initials "T. A." before the suffix ". " give "T. A.. ", which the last replacement turns into
  // "T. A. ". In RTF the closing brace stands between them, so there such a pair stays.
  out = Ersetzen(out, ". .", ". ");
  out = Ersetzen(out, ". , ", "., ");
  out = Ersetzen(out, ",\"", "\"");
  out = Ersetzen(out, "  ", " ");
  out = Ersetzen(out, "..", ".");
  // RTF: the umlauts and every other character beyond ASCII are already escaped by RtfText.
  return out;
}

// The article type selects the style's article row; fields left unset stay empty and drop out.
std::string BeispielzitatFormatieren() {
  AktDatenZuruecksetzen();
  AktDaten[lit::Typ] = "Artikel";
  AktDaten[lit::Autor] = "Kestrand, Talvin A.";
  AktDaten[lit::Titel] = "The Market for Lemons";
  AktDaten[lit::Zeitschrift] = "Quarterly Journal of Eoconomics";
  AktDaten[lit::Jahr] = "1970";
  AktDaten[lit::Seiten] = "488-500";
  AktDaten[lit::Band] = "84";
  AktDaten[lit::Nummer] = "3";
  return LiteraturangabeFormatieren(false);
}

}  // namespace zt
