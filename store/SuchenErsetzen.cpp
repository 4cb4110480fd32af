/*
 * Replaces one text by another in the Literatur and Notizen tables held in memory.
 * DatenbankErsetzen asks the user first, then checks the inputs, then commits pending editor text,
 * and only after that runs the per-table passes. Each pass walks the rows from 1, skips free rows
 * and changes only the chosen columns. For every changed row it rebuilds the search text and
 * counts the row.
 */
#include "store/SuchenErsetzen.h"

#include <algorithm>

#include "platform/Plattform.h"
#include "store/Datensatz.h"
#include "store/Meldungen.h"
#include "store/Namen.h"
#include "store/Suchtext.h"
#include "store/Tabellen.h"
#include "store/Texte.h"

namespace zt {

namespace {

// Replaces in the given cells of one row; true when one of them changed.
bool ZeileErsetzen(Tabelle& t, int zeile, const std::vector<int>& spalten, const Suchmuster& muster,
                   std::string_view ersatz) {
  bool geaendert = false;
  for (int c : spalten) {
    // A cell without the pattern is left alone, so a row with no match reports false and is
    // neither counted nor rebuilt.
    if (!muster.in(t.zelle(zeile, c))) continue;
    std::string& zelle = t(zeile, c);
    zelle = Ersetzen(zelle, muster.nadel(), ersatz);
    geaendert = true;
  }
  return geaendert;
}

// Rows run from 1 to the table's last index, but no further than Kapazitaet. With 10 rows and a
// larger Kapazitaet, that is rows 1 to 9.
int ZeilenVon(const Tabelle& t) { return std::min(Kapazitaet, t.zeilenzahl() - 1); }

}  // namespace

bool ErsetzEingabenGueltig(std::string_view suche, std::string_view ersatz) {
  // A replacement that holds the search text fails: searching "ab" with the replacement "xaby" is
  // refused.
  return !suche.empty() && !ersatz.empty() && !Enthaelt(ersatz, suche);
}

std::vector<int> ErsetzSpalten(std::string_view feld) {
  if (feld == "alle") {
    std::vector<int> s{lit::Titel, lit::Anmerkung};
    // Every column index from lit::Autor to lit::Kurzzitat inclusive is added after Titel and
    // Anmerkung.
    for (int c = lit::Autor; c <= lit::Kurzzitat; ++c) s.push_back(c);
    return s;
  }
  if (feld == "Zeitschrift") return {lit::Zeitschrift};
  if (feld == "Verlag") return {lit::Verlag};
  if (feld == "Ort") return {lit::Ort};
  if (feld == "Autor") return {lit::Autor};
  return {};
}

int InQuellenErsetzen(std::string_view suche, std::string_view ersatz, std::string_view feld) {
  const std::vector<int> spalten = ErsetzSpalten(feld);
  const Suchmuster muster{std::string(suche)};
  int n = 0;
  if (!spalten.empty()) {
    // The Erstautor update is only needed when the Autor column is among the chosen ones.
    const bool mitAutor = std::find(spalten.begin(), spalten.end(), lit::Autor) != spalten.end();
    for (int z = 1; z <= ZeilenVon(Literatur); ++z) {
      if (Literatur.frei(z)) continue;
      // The short author key follows the author list it is made of.
      const bool autorBetroffen = mitAutor && muster.in(Literatur.zelle(z, lit::Autor));
      // The author test above must run before the replacement, because afterwards the searched
      // text is no longer in the cell.
      if (!ZeileErsetzen(Literatur, z, spalten, muster, ersatz)) continue;
      if (autorBetroffen) Literatur(z, lit::Erstautor) = KurzAutor(z);
      LiteraturSuchtext(z);
      ++n;
    }
  }
  // The table is marked modified after the loop even when no row changed or the field choice was
  // unknown.
  GeaendertSetzen(Tabellenart::Literatur);
  return n;
}

int InNotizenErsetzen(std::string_view suche, std::string_view ersatz) {
  const std::vector<int> spalten{notiz::titel, notiz::inhalt};
  const Suchmuster muster{std::string(suche)};
  int n = 0;
  for (int z = 1; z <= ZeilenVon(Notizen); ++z) {
    if (Notizen.frei(z)) continue;
    if (!ZeileErsetzen(Notizen, z, spalten, muster, ersatz)) continue;
    NotizSuchtext(z);
    ++n;
  }
  GeaendertSetzen(Tabellenart::Notizen);
  return n;
}

Ersetzbericht DatenbankErsetzen(const Ersetzauftrag& a) {
  Ersetzbericht b;
  // Declining returns the default report: ausgang Abgelehnt and both counts 0.
  if (!FrageJa("Diesen Befehl können Sie nicht rückgängig machen. Sie sollten die Daten vorher gesichtert haben. "
               "Weitermachen?"))
    return b;
  if (!ErsetzEingabenGueltig(a.suche, a.ersatz)) {
    Meldung("Bitte prüfen Sie Ihre Eingaben und probieren Sie es noch einmal");
    b.ausgang = Ersetzausgang::Ungueltig;
    return b;
  }
  // The busy cursor is created only after both checks, so the early returns never show it.
  Sanduhr sanduhr;
  // Typed text reaches its row first, so that it is replaced too and not lost by the next show.
  if (EditorGeaendert) DatensatzSichern();
  // A table that was not chosen keeps its count at 0 in the report.
  if (a.inLiteratur) b.quellen = InQuellenErsetzen(a.suche, a.ersatz, a.feld);
  if (a.inNotizen) b.notizen = InNotizenErsetzen(a.suche, a.ersatz);
  b.ausgang = Ersetzausgang::Ersetzt;
  return b;
}

}  // namespace zt
