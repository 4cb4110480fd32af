// literatur.ris and the word processor's sources file, converted line by line from the saved
// literatur.xml. Values are decoded from the database file's escape first, so that they reach the
// exports as the user typed them.
#include <array>

#include "citations/Autoren.h"
#include "exchange/Export.h"
#include "exchange/Namensliste.h"
#include "platform/Plattform.h"
#include "store/Dateien.h"
#include "store/LiteraturDatei.h"
#include "store/Meldungen.h"
#include "store/Pfade.h"
#include "store/Texte.h"

namespace zt {

namespace {

// Every line of both exports ends in CR LF.
const char* const kCrLf = "\r\n";
// A line not starting with "<" that is shorter than this is dropped, so an empty or almost empty
// continuation adds no indented RIS line.
constexpr std::size_t kFolgezeileMin = 3;

struct Umsetzung {
  const char* element;  // the line's start, "<Jahr>"
  const char* tag;
};

// The value of an element or continuation line as the user typed it. A line break that the
// escape kept inside the line would break the line-oriented output: it becomes a blank.
std::string Wert(std::string_view zeile) {
  std::string w = XmlElementInhalt(zeile);
  // Only the escape can carry a line break into the value, so a value without "&" is returned
  // undecoded.
  if (w.find('&') == std::string::npos) return w;
  w = XmlWertDekodieren(w);
  for (char& c : w)
    if (c == '\r' || c == '\n') c = ' ';
  return w;
}

// Empty or "Buch" gives BOOK; a type not listed passes through as it stands, e.g. "Patent" stays
// "Patent".
std::string RisTyp(std::string_view typ) {
  if (typ.empty() || typ == "Buch") return "BOOK";
  if (typ == "Artikel") return "JOUR";
  if (typ == "Kapitel") return "CHAP";
  if (typ == "Webseite") return "ELEC";
  return std::string(typ);
}

// Matched by prefix in this order, first match wins; a line such as "<Quelle>" matches none and
// yields no RIS output.
constexpr std::array<Umsetzung, 13> kRisTags{{
    {"<Jahr>", "PY  - "},
    {"<Titel>", "TI  - "},
    {"<Datum>", "Y1  - "},
    {"<Seiten>", "SP  - "},
    {"<Zeitschrift>", "JO  - "},
    {"<Sammelband>", "T2  - "},
    {"<Band>", "VL  - "},
    {"<Nummer>", "IS  - "},
    {"<Ort>", "CY  - "},
    {"<Verlag>", "PB  - "},
    {"<Anmerkung>", "N2  - "},
    {"<ISBN>", "SN  - "},
    {"<Typ>", "TY  - "},
}};

void RisZeile(std::string& aus, std::string_view zeile) {
  if (!BeginntMit(zeile, "<")) {
    // A continuation belongs to the preceding element and is indented six blanks, the width of a
    // tag such as "TI  - ".
    if (zeile.size() >= kFolgezeileMin) aus += "      " + Wert(zeile) + kCrLf;
    return;
  }
  if (BeginntMit(zeile, "<Autor>") || BeginntMit(zeile, "<Herausgeber>")) {
    const char* tag = BeginntMit(zeile, "<Autor>") ? "AU  - " : "ED  - ";
    // One AU or ED line per name, so "A; B" as two authors becomes two AU lines.
    NamenDurchlaufen(Wert(zeile), [&](std::string_view name) {
      aus += tag;
      aus.append(name);
      aus += kCrLf;
    });
    return;
  }
  if (BeginntMit(zeile, "</Quelle>")) {
    aus += "ER  - \r\n\r\n";
    return;
  }
  for (const Umsetzung& u : kRisTags) {
    if (!BeginntMit(zeile, u.element)) continue;
    const std::string wert = Wert(zeile);
    aus += u.tag;
    // Only the TY value is translated into a RIS type code; every other value is written as
    // decoded.
    aus += std::string_view(u.tag) == "TY  - " ? RisTyp(wert) : wert;
    aus += kCrLf;
    return;
  }
}

// Element text for the XML file: "&", "<" and ">" escaped.
std::string XmlText(std::string_view s) {
  std::string aus;
  aus.reserve(s.size());
  for (char c : s) {
    if (c == '&')
      aus += "&amp;";
    else if (c == '<')
      aus += "&lt;";
    else if (c == '>')
      aus += "&gt;";
    else
      aus += c;
  }
  return aus;
}

// ("b:Year", "2001") gives "<b:Year>2001</b:Year>" and CR LF.
void XmlZeile(std::string& aus, std::string_view element, std::string_view text) {
  aus += '<';
  aus.append(element);
  aus += '>';
  aus += XmlText(text);
  aus += "</";
  aus.append(element);
  aus += ">\r\n";
}

// Only these, plus Typ and Autor handled in WordZeile, reach the word file; editors, dates,
// numbers and notes are not written.
constexpr std::array<Umsetzung, 7> kWordElemente{{
    {"<Jahr>", "b:Year"},
    {"<Titel>", "b:Title"},
    {"<Ort>", "b:City"},
    {"<Verlag>", "b:Publisher"},
    {"<Zeitschrift>", "b:JournalName"},
    {"<Seiten>", "b:Pages"},
    {"<Band>", "b:Volume"},
}};

void WordZeile(std::string& aus, std::string_view zeile, int nummer) {
  if (BeginntMit(zeile, "<Quelle>")) {
    // Tags run Zt1, Zt2, ... in file order, and every source gets a fresh GUID from the platform.
    aus += "<b:Source>\r\n<b:Tag>Zt" + std::to_string(nummer) + "</b:Tag>\r\n";
    aus += "<b:Guid>" + plattform().neueGuid() + "</b:Guid>\r\n";
  } else if (BeginntMit(zeile, "<Typ>")) {
    // Only "Artikel" becomes JournalArticle; every other type, Kapitel and Webseite included, is
    // written as Book.
    XmlZeile(aus, "b:SourceType", Wert(zeile) == "Artikel" ? "JournalArticle" : "Book");
  } else if (BeginntMit(zeile, "<Autor>")) {
    aus += "<b:Author><b:Author>\r\n<b:NameList>\r\n";
    NamenDurchlaufen(Wert(zeile), [&](std::string_view name) {
      aus += "<b:Person>\r\n";
      XmlZeile(aus, "b:Last", Nachname(name));
      XmlZeile(aus, "b:First", Vorname(name));
      aus += "</b:Person>\r\n";
    });
    aus += "</b:NameList>\r\n</b:Author></b:Author>\r\n";
  } else if (BeginntMit(zeile, "</Quelle>")) {
    aus += "</b:Source>\r\n";
  } else {
    for (const Umsetzung& u : kWordElemente)
      if (BeginntMit(zeile, u.element)) {
        XmlZeile(aus, u.tag, Wert(zeile));
        break;
      }
  }
}

std::string LiteraturXmlLesen() {
  // A non-empty LiteraturDatei overrides the default path in the data folder; an unreadable file
  // throws.
  auto inhalt = DateiLesen(LiteraturDatei.empty() ? Datenpfad + "literatur.xml" : LiteraturDatei);
  if (!inhalt) throw Fehler("Die Datei literatur.xml konnte nicht gelesen werden.");
  return std::move(*inhalt);
}

}  // namespace

std::string RisText(std::string_view literaturXml) {
  std::string aus;
  aus.reserve(literaturXml.size());
  ZeilenDurchlaufen(literaturXml, [&](std::string_view zeile) {
    RisZeile(aus, zeile);
    // One event pass per line keeps the window repainting during a long conversion.
    NachrichtenVerarbeiten();
  });
  return aus;
}

void RisExportieren() {
  // The busy cursor stays until return, also when reading the file throws.
  Sanduhr sanduhr;
  DateiSchreiben(Datenpfad + "literatur.ris", RisText(LiteraturXmlLesen()));
  NachrichtenVerarbeiten();
}

WordXml WordXmlText(std::string_view literaturXml) {
  WordXml w;
  w.text =
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\r\n"
      "<b:Sources SelectedStyle=\"\" "
      "xmlns:b=\"http://schemas.openxmlformats.org/officeDocument/2006/bibliography\" "
      "xmlns=\"http://schemas.openxmlformats.org/officeDocument/2006/bibliography\">\r\n";
  int nummer = 0;
  ZeilenDurchlaufen(literaturXml, [&](std::string_view zeile) {
    // ++nummer runs only on a "<Quelle>" line; with a limit of 2, the third source makes nummer 3,
    // counts one left out, and every line after it, its "</Quelle>" too, is skipped, so the file
    // stays well formed.
    if (BeginntMit(zeile, "<Quelle>") && ++nummer > kWordXmlHoechstens) ++w.ausgelassen;
    if (nummer > kWordXmlHoechstens) return;
    WordZeile(w.text, zeile, nummer);
    NachrichtenVerarbeiten();
  });
  // Written whatever was skipped, so the root element is always closed.
  w.text += "</b:Sources>\r\n";
  return w;
}

std::string WordXmlZiel() {
  const std::string ordner = plattform().anwendungsdatenOrdner() + "/Microsoft/Bibliography/";
  // anwendungsdatenOrdner creates only the application-data folder; without an existing
  // Bibliography folder below it the file goes to the data folder.
  return (OrdnerExistiert(ordner) ? ordner : Datenpfad) + "zt_db.xml";
}

int WordXmlExportieren() {
  Sanduhr sanduhr;
  const WordXml w = WordXmlText(LiteraturXmlLesen());
  DateiSchreiben(WordXmlZiel(), w.text);
  NachrichtenVerarbeiten();
  // The number of sources left out beyond the limit, for the caller to report.
  return w.ausgelassen;
}

}  // namespace zt
