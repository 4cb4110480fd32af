// The current citation style and its style files.
//
// Stil[t][p][k]: publication type t (1 book, 2 article, 3 chapter, 4 web page, 5 style options),
// part p (1 Format, 2 Praefix, 3 Feldname, 4 Suffix) and position k 1 to 10; index 0 is unused.
// A style file holds the 200 cells one a line in the order t, p, k, each line ending in CR LF.
#pragma once

#include <array>
#include <string>

namespace zt {

using StilTabelle = std::array<std::array<std::array<std::string, 11>, 5>, 6>;
extern StilTabelle Stil;

namespace stil {
enum Typ : int { Buch = 1, Artikel, Kapitel, Webseite, Optionen };
enum Teil : int { Format = 1, Praefix, Feldname, Suffix };
constexpr int Positionen = 10;
constexpr int Zeilen = 200;
}  // namespace stil

// The eight style options, Stil[5][1][1..8].
std::string& StilQuellenHinweisTyp();  // "Kestrand 1970", "Kestrand (1970)", "(Kestrand 1970)" or "[1]"
std::string& StilAutorFormat();
std::string& StilTrenner();
std::string& StilLetzterTrenner();
std::string& StilUmkehren();  // "true" or "false"
std::string& StilEtAl();
std::string& StilHgFormat();
std::string& StilAlleAutoren();  // "true" or "false"

// Reads a style file into all 200 cells: cells after the file's end stay empty, lines after the
// 200th are ignored. A file that cannot be read throws Fehler.
bool StilLaden(const std::string& pfad);
// Writes all 200 cells as a style file (whole and atomic), CR and LF inside a cell as blanks;
// throws Fehler when that fails.
void StilSpeichern(const std::string& pfad);
// The path of a style file of that name: the folder "ztstyles" in the program folder.
std::string StilDateiPfad(const std::string& name);
// Every cell empty, as before the first load.
void StilZuruecksetzen();

}  // namespace zt
