// Records pasted as text: the exchange format of a text, the line routines that the readers share
// and the five readers of the exchange formats (Refer, BibTeX, PubMed, RIS, MAB2/MARC field lines).
//
// Each reader takes the path of a text file and leaves its records in the staging table
// Literatur2, one record a row with the column meanings of Literatur: row 1 takes the lines before
// the first record start (when the text begins with one, it stays a placeholder holding only its
// Id), the records follow from row 2. Every staged row carries its row number as Id and the surname
// of its first author as Erstautor. The table grows with the records read, so a text of any length
// fits; rows 0 and the last row stay empty. Lengths and cuts count bytes and never split a
// character. The readers throw Fehler when the file cannot be read.
#pragma once

#include <string>
#include <string_view>

namespace zt {

// "ris", "refer", "zt", "pubmed", "bibtex", "z3950", or empty: the first line that holds any
// format mark decides, and within it the last mark in the order of the table of marks. A line
// that begins a BibTeX entry ("@article{") marks BibTeX as well.
std::string ImportformatErkennen(const std::string& pfad);

// The text after the line's first "-" (at most 10000 bytes), trimmed; empty without a "-".
std::string NachStrich(std::string_view zeile);
// The value of a Refer tag line "%X value": from the fourth byte on, trimmed, double-encoded
// umlauts repaired; empty when the line does not begin with "%".
std::string ReferWert(std::string_view zeile);
// The value of the first BibTeX field of a line ("title = {X},", "year=2001,", 'title = "X"'),
// braced, quoted or bare, with any blanks around "=": trimmed, umlauts repaired, LaTeX decoded.
// Empty when the line holds no field.
std::string BibtexWert(std::string_view zeile);
// A BibTeX name list as written ("Talvin A. Kestrand and Miren Dorsek", LaTeX escapes, braced
// surnames and bodies) as the program's name list; " and others" gives the open list "; ...".
std::string BibtexNamen(std::string_view wert);

void ReferImportieren(const std::string& pfad);
void BibtexImportieren(const std::string& pfad);
void PubmedImportieren(const std::string& pfad);
void RisImportieren(const std::string& pfad);
void MabImportieren(const std::string& pfad);

}  // namespace zt
