// The exchange files the program writes. literatur.ref (Refer/EndNote) and literatur.bib (BibTeX)
// are written from the literature table in memory; literatur.ris (RIS) and the word processor's
// bibliography sources file zt_db.xml are converted from the saved literatur.xml, so that changes
// not yet saved are not in them. Every source in rows 1 to Kapazitaet with an Id is exported, in
// row (or file) order. The files are written whole and atomically, each line ended by CR LF, the
// values in UTF-8 as the user typed them (BibTeX values unescaped: users write LaTeX there). A
// file that cannot be written throws Fehler and the old file stays as it was.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace zt {

// The content of literatur.ref and of literatur.bib.
std::string ReferText();
std::string BibtexText();
// The BibTeX entry of the source in row `zeile`: an empty line, the head, the fields, "}".
std::string BibtexEintrag(int zeile);
// A name list as BibTeX reads it: given names first, joined by " and "; a surname of several
// words and a body without comma in braces ("Luis {Vázques de Parga}", "{World Bank}"); an open
// list ("..." or "et al.") ends in " and others".
std::string BibtexNamensliste(std::string_view liste);
// The key of a source in literatur.bib and in its "\cite{...}": Erstautor, Jahr, "-" and Id,
// a LaTeX escape decoded to its letter and every character left out that BibTeX or biber do not
// take in a key (braces, "\", ",", quotes, parentheses, "#", "%", "~", "=", blanks). A key of
// other characters only is the three joined.
std::string BibtexSchluessel(std::string_view erstautor, std::string_view jahr, std::string_view id);

// Write Datenpfad + "literatur.ref" / "literatur.bib"; the scope is "alle", the one scope there is.
void ReferExportieren(std::string_view umfang);
void BibtexExportieren(std::string_view umfang);

// The RIS file of a saved literatur.xml, and its export to Datenpfad + "literatur.ris".
std::string RisText(std::string_view literaturXml);
void RisExportieren();

// The word processor's sources file holds at most this many sources.
constexpr int kWordXmlHoechstens = 200;
struct WordXml {
  std::string text;
  int ausgelassen = 0;  // sources beyond the limit
};
WordXml WordXmlText(std::string_view literaturXml);
// Where zt_db.xml goes: the word processor's bibliography folder below the user's application
// data folder when that folder exists, else the data folder.
std::string WordXmlZiel();
// Writes zt_db.xml from literatur.xml; the number of sources left out by the limit.
int WordXmlExportieren();

// Keeps literatur.bib current: before every write of literatur.xml it is rewritten while
// `optionAn` says so. A failure is reported to the user and never stops the save.
void BibtexMitschreibenEinrichten(std::function<bool()> optionAn);
extern const char* const kBibtexNichtGeschrieben;

}  // namespace zt
