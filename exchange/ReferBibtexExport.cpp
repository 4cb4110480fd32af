// literatur.ref and literatur.bib from the table in memory.
#include <array>
#include <vector>

#include "citations/Autoren.h"
#include "exchange/Export.h"
#include "exchange/Latex.h"
#include "exchange/Namensliste.h"
#include "platform/Plattform.h"
#include "store/Dateien.h"
#include "store/LiteraturDatei.h"
#include "store/Meldungen.h"
#include "store/Pfade.h"
#include "store/Tabellen.h"
#include "store/Texte.h"

namespace zt {

const char* const kBibtexNichtGeschrieben =
    "Die Datei literatur.bib konnte nicht geschrieben werden. Die Datenbank wurde trotzdem gespeichert.";

namespace {

const char* const kCrLf = "\r\n";

struct Feld {
  const char* tag;
  int spalte;
};

void Zeile(std::string& aus, std::string_view a, std::string_view b = {}) {
  aus.append(a);
  aus.append(b);
  aus += kCrLf;
}

// One line per name.
void NamenZeilen(std::string& aus, std::string_view tag, std::string_view liste) {
  NamenDurchlaufen(liste, [&](std::string_view name) { Zeile(aus, tag, name); });
}

std::string ReferTyp(std::string_view typ) {
  if (typ == "Artikel") return "%0 Journal Article";
  if (typ == "Kapitel") return "%0 Book Section";
  if (typ == "Webseite") return "%0 Web Page";
  return "%0 Book";
}

constexpr std::array<Feld, 6> kReferVorHg{{
    {"%D ", lit::Jahr},
    {"%T ", lit::Titel},
    {"%J ", lit::Zeitschrift},
    {"%V ", lit::Band},
    {"%N ", lit::Nummer},
    {"%P ", lit::Seiten},
}};
constexpr std::array<Feld, 3> kReferNachHg{{
    {"%B ", lit::Sammelband},
    {"%I ", lit::Verlag},
    {"%C ", lit::Ort},
}};

void ReferEintrag(std::string& aus, int r) {
  auto zelle = [r](int spalte) -> const std::string& { return Literatur.zelle(r, spalte); };
  Zeile(aus, ReferTyp(zelle(lit::Typ)));
  NamenZeilen(aus, "%A ", zelle(lit::Autor));
  for (const Feld& f : kReferVorHg)
    if (!zelle(f.spalte).empty()) Zeile(aus, f.tag, zelle(f.spalte));
  if (!zelle(lit::Herausgeber).empty()) NamenZeilen(aus, "%E ", zelle(lit::Herausgeber));
  for (const Feld& f : kReferNachHg)
    if (!zelle(f.spalte).empty()) Zeile(aus, f.tag, zelle(f.spalte));
  Zeile(aus, "");
}

// Field lines of an entry in their order; author and editor are name lists.
constexpr std::array<Feld, 15> kBibtexFelder{{
    {"author    = {", lit::Autor},
    {"year      = {", lit::Jahr},
    {"month     = {", lit::Datum},
    {"title     = {", lit::Titel},
    {"journal   = {", lit::Zeitschrift},
    {"volume    = {", lit::Band},
    {"number    = {", lit::Nummer},
    {"pages     = {", lit::Seiten},
    {"editor    = {", lit::Herausgeber},
    {"series    = {", lit::Sammelband},  // "booktitle = {" for a chapter and a collection
    {"publisher = {", lit::Verlag},
    {"address   = {", lit::Ort},
    {"edition   = {", lit::Auflage},
    {"isbn      = {", lit::ISBN},
}};

std::string BibtexTyp(std::string_view typ) {
  if (typ == "Artikel") return "@article{";
  if (typ == "Sammelband") return "@inbook{";
  if (typ == "Kapitel") return "@incollection{";
  if (typ == "Buch" || typ.empty()) return "@book{";
  return "@" + std::string(typ) + "{";
}

// The mark of an open list, removed from a name ("Kestrand, T. ..." and a name "et al.").
std::string OhneOffenMarke(std::string_view name) { return Trimmen(Ersetzen(Ersetzen(name, "...", ""), "et al.", "")); }

// A part of a name that BibTeX would split at its blanks is kept together in braces.
std::string Zusammen(const std::string& teil) { return Enthaelt(teil, " ") ? "{" + teil + "}" : teil; }

// One name given names first: "Luis {Vázques de Parga}"; a body without comma whole, "{World Bank}".
std::string BibtexName(std::string_view name) {
  const std::string n = Ersetzen(name, "_", " ");
  if (!Enthaelt(n, ",")) return Zusammen(Trimmen(n));
  const std::string nach = Nachname(n), vor = Vorname(n);
  return vor.empty() ? Zusammen(nach) : vor + " " + Zusammen(nach);
}

constexpr int kNamenHoechstens = 993;  // a longer list is cut to its first name

// Characters that BibTeX or biber do not take in a key.
bool ImSchluesselVerboten(char c) {
  return c == '{' || c == '}' || c == '\\' || c == ',' || c == '"' || c == '\'' || c == '(' || c == ')' || c == '#' ||
         c == '%' || c == '~' || c == '=' || static_cast<unsigned char>(c) <= ' ';
}

}  // namespace

std::string BibtexSchluessel(std::string_view erstautor, std::string_view jahr, std::string_view id) {
  std::string roh = std::string(erstautor) + std::string(jahr) + "-" + std::string(id);
  // A surname written in LaTeX keeps its letters.
  if (Enthaelt(roh, "\\")) roh = LatexDekodieren(roh, false);
  std::string schluessel;
  for (char c : roh)
    if (!ImSchluesselVerboten(c)) schluessel += c;
  return schluessel;
}

std::string BibtexNamensliste(std::string_view liste) {
  const bool offen = Enthaelt(liste, "...") || Enthaelt(liste, "et al.");
  std::vector<std::string> namen;
  NamenDurchlaufen(liste, [&](std::string_view name) {
    const std::string n = offen ? OhneOffenMarke(name) : Trimmen(name);
    if (!n.empty()) namen.push_back(n);
  });
  // A list too long to be written in full is cut to its first name and marked open as well.
  const bool gekuerzt = static_cast<int>(namen.size()) > kNamenHoechstens;
  if (gekuerzt) namen.resize(1);
  std::string aus;
  for (const std::string& n : namen) aus += (aus.empty() ? "" : " and ") + BibtexName(n);
  if (offen || gekuerzt) aus += aus.empty() ? "others" : " and others";
  return aus;
}

std::string BibtexEintrag(int r) {
  auto zelle = [r](int spalte) -> const std::string& { return Literatur.zelle(r, spalte); };
  const std::string& typ = zelle(lit::Typ);
  const bool teil = typ == "Kapitel" || typ == "Sammelband";
  std::string aus = kCrLf;
  Zeile(aus, Ersetzen(BibtexTyp(typ), " ", "") +
                 BibtexSchluessel(zelle(lit::Erstautor), zelle(lit::Jahr), zelle(lit::Id)) + ",");
  for (const Feld& f : kBibtexFelder) {
    const std::string& wert = zelle(f.spalte);
    if (f.spalte == lit::Autor || (f.spalte == lit::Herausgeber && !wert.empty()))
      Zeile(aus, f.tag, BibtexNamensliste(wert) + "},");
    else if (f.spalte == lit::Sammelband && teil && !wert.empty())
      Zeile(aus, "booktitle = {", wert + "},");
    else if (!wert.empty())
      Zeile(aus, f.tag, wert + "},");
  }
  Zeile(aus, "}");
  return aus;
}

std::string ReferText() {
  std::string aus;
  for (int r = 1; r <= Kapazitaet; ++r)
    if (!Literatur.frei(r)) ReferEintrag(aus, r);
  return aus;
}

std::string BibtexText() {
  std::string aus;
  for (int r = 1; r <= Kapazitaet; ++r)
    if (!Literatur.frei(r)) aus += BibtexEintrag(r);
  return aus;
}

void ReferExportieren(std::string_view) {
  Sanduhr sanduhr;
  DateiSchreiben(Datenpfad + "literatur.ref", ReferText());
  NachrichtenVerarbeiten();
}

void BibtexExportieren(std::string_view) {
  Sanduhr sanduhr;
  DateiSchreiben(Datenpfad + "literatur.bib", BibtexText());
  NachrichtenVerarbeiten();
}

void BibtexMitschreibenEinrichten(std::function<bool()> optionAn) {
  VorLiteraturSpeichern = [optionAn = std::move(optionAn)] {
    if (!optionAn || !optionAn()) return;
    try {
      BibtexExportieren("alle");
    } catch (const Fehler&) {
      Meldung(kBibtexNichtGeschrieben);
    }
  };
}

}  // namespace zt
