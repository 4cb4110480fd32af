// Sources for the export tests, put into Literatur as the source dialog stores them.
#pragma once

#include <string>

#include "store/Tabellen.h"

namespace zt::test {

// Source 12: two authors, an umlaut title, a journal and a three-line note.
inline void Quelle12(int zeile) {
  Literatur(zeile, lit::Id) = "12";
  Literatur(zeile, lit::Typ) = "Artikel";
  Literatur(zeile, lit::Autor) = "Kestrand, Talvin A.; Dorsek, Miren";
  Literatur(zeile, lit::Erstautor) = "Kestrand/Dorsek";
  Literatur(zeile, lit::Jahr) = "2001";
  Literatur(zeile, lit::Datum) = "Jan";
  Literatur(zeile, lit::Titel) =
      "\xC3\x9C"
      "ber M\xC3\xA4rkte";
  Literatur(zeile, lit::Untertitel) = "und Institutionen";
  Literatur(zeile, lit::Zeitschrift) = "J Econ";
  Literatur(zeile, lit::Band) = "12";
  Literatur(zeile, lit::Nummer) = "3";
  Literatur(zeile, lit::Seiten) = "100-120";
  Literatur(zeile, lit::Verlag) = "Verlag";
  Literatur(zeile, lit::Ort) = "Ort";
  Literatur(zeile, lit::Anmerkung) = "Zeile 1\r\nZeile 2\r\nZeile 3";
  Literatur(zeile, lit::Kurzzitat) = "KD01";
  Literatur(zeile, lit::Bearbeitung) = "202401011200";
}

}  // namespace zt::test
