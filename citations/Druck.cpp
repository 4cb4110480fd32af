#include "citations/Druck.h"

#include "citations/Literaturangabe.h"
#include "store/Dateien.h"
#include "store/Meldungen.h"
#include "store/Pfade.h"
#include "store/Tabellen.h"
#include "store/Texte.h"

namespace zt {

namespace {

constexpr std::string_view kAnfang = "{\\rtf1\\ansi ";
constexpr std::string_view kEnde = "\\par }}";
constexpr std::string_view kAbsatz = "\\par ";
// Paragraphs below an outline heading sit at the body level, out of the document's outline.
constexpr std::string_view kTextebene = "\\par \\outlinelevel9";

// Characters, not bytes: a single umlaut is one character too.
std::size_t Zeichenzahl(std::string_view s) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < s.size(); i += ZeichenLaenge(s, i)) ++n;
  return n;
}

// The Id of a citation mark: the digits of its first word, where "-" and "#" end a word.
std::string IdDerZitatmarke(std::string_view marke) {
  std::string t(marke);
  for (char& c : t)
    if (c == '-' || c == '#') c = ' ';
  return Trimmen(NurZiffern(ErstesWort(t)));
}

int Ueberschriftgroesse(int ebene) {
  if (ebene == 0) return druck::GroesseEbene0;
  if (ebene == 1) return druck::GroesseEbene1;
  return druck::GroesseTiefer;
}

// The row of a note node's note: by its title, else by the number after "(#", else row 0,
// which holds no record.
int NotizDesKnotens(std::string_view text) {
  const std::size_t marke = text.find("(#");
  if (int zeile = NotizIndexZuTitel(Trimmen(text.substr(0, marke)))) return zeile;
  return NotizIndexZuId(NurZiffern(text.substr(marke + 2)));
}

}  // namespace

void VollzitateBilden(int bis) {
  const int ende = std::min(bis, Literatur.zeilenzahl() - 1);
  for (int r = 1; r <= ende; ++r) {
    // A free row formats to nothing; skipping it keeps a print of a large table quick.
    if (Literatur.frei(r)) {
      Literatur(r, lit::Vollzitat).clear();
      continue;
    }
    AktDatenFuellen(r);
    Literatur(r, lit::Vollzitat) = LiteraturangabeFormatieren(true);
  }
}

RtfAusgabe::RtfAusgabe() { zeile(kAnfang); }

void RtfAusgabe::zeile(std::string_view zeile) {
  text_ += zeile;
  text_ += "\r\n";
}

void RtfAusgabe::notiz(std::string_view titel, std::string_view text) {
  zeile("\\par {\\b " + RtfText(titel) + "}");
  zeile(kAbsatz);
  ZeilenDurchlaufen(text, [this](std::string_view z) { zeile(std::string(kAbsatz) + RtfText(z)); });
  zeile(kAbsatz);
  zeile(kAbsatz);
}

void RtfAusgabe::quelle(int zeile_, bool mitAnmerkung) {
  zeile(std::string(kAbsatz) + Literatur.zelle(zeile_, lit::Vollzitat));
  const std::string& anmerkung = Literatur.zelle(zeile_, lit::Anmerkung);
  if (mitAnmerkung && Zeichenzahl(anmerkung) > 1)
    ZeilenDurchlaufen(anmerkung, [this](std::string_view z) { zeile(std::string(kAbsatz) + RtfText(z)); });
  zeile(kAbsatz);
}

std::string RtfAusgabe::schliessen() {
  zeile(kEnde);
  return std::move(text_);
}

int GliederungDrucken(RtfAusgabe& aus, const std::vector<GliederungsKnoten>& knoten) {
  int letzteQuelle = 0;
  for (const GliederungsKnoten& k : knoten) {
    const std::string kopf = "\\par \\fs" + std::to_string(Ueberschriftgroesse(k.ebene)) + " \\outlinelevel" +
                             std::to_string(k.ebene) + " {\\b ";
    std::string ueberschrift;
    const std::string* text = nullptr;
    if (Enthaelt(k.text, "(#")) {
      const int zeile = NotizDesKnotens(k.text);
      ueberschrift = RtfText(Notizen.zelle(zeile, notiz::titel));
      text = &Notizen.zelle(zeile, notiz::inhalt);
    } else if (BeginntMit(k.text, "[=")) {
      // An Id that no source has prints an empty heading, never the reference of another source.
      const int zeile = LiteraturIndexZuId(IdDerZitatmarke(k.text));
      if (zeile > 0) {
        AktDatenFuellen(zeile);
        ueberschrift = LiteraturangabeFormatieren(true);
        letzteQuelle = zeile;
      }
      text = &Literatur.zelle(zeile, lit::Anmerkung);
    } else {
      continue;
    }
    aus.zeile(kopf + ueberschrift + "}");
    aus.zeile(kTextebene);
    ZeilenDurchlaufen(*text, [&aus](std::string_view z) { aus.zeile("\\par \\fs24 \\outlinelevel9 " + RtfText(z)); });
    aus.zeile(kTextebene);
    aus.zeile(kTextebene);
  }
  return letzteQuelle;
}

std::string ProbedruckText(const std::string& typ) {
  VollzitateBilden(AnzahlLiteratur);
  RtfAusgabe aus;
  int geschrieben = 0;
  for (int r = std::min(AnzahlLiteratur, Literatur.zeilenzahl() - 1); r >= 1; --r) {
    if (Literatur.zelle(r, lit::Typ) != typ) continue;
    aus.zeile(std::string(kAbsatz) + Literatur.zelle(r, lit::Vollzitat));
    if (++geschrieben > druck::ProbedruckGrenze) break;
  }
  return aus.schliessen();
}

std::string AusgabeDatei() { return Datenpfad + "output.rtf"; }
std::string AnhangDatei() { return Datenpfad + "appendix.rtf"; }

void ProbedruckSchreiben(const std::string& typ) {
  const std::string text = ProbedruckText(typ);
  try {
    DateiSchreiben(AnhangDatei(), text);
  } catch (const Fehler&) {
    Warten();
    DateiSchreiben(AnhangDatei(), text);
  }
}

}  // namespace zt
