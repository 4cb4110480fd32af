// The print files: the program prints by writing an RTF file into the data folder and opening it
// with the program the system associates with RTF. "output.rtf" holds the shown record, the main
// list or the current outline; "appendix.rtf" the test print of the current citation style.
//
// Both files open with the line "{\rtf1\ansi " and close with the line "\par }}"; every line
// ends in CR LF. Every text taken from a record passes through RtfText, so a backslash or a brace
// prints as typed; formatted references come from the formatter, which escapes their fields
// itself, and are written as they are.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "store/Gliederung.h"

namespace zt {

namespace druck {
// The list print asks first when the list holds more rows than this.
constexpr int ListeOhneFrage = 100;
// The test print stops after the row at which more than this many references were written.
constexpr int ProbedruckGrenze = 50;
// Heading sizes of the outline print in half-points: top level, second level, deeper.
constexpr int GroesseEbene0 = 36, GroesseEbene1 = 28, GroesseTiefer = 24;
}  // namespace druck

// The RTF reference of every source in the rows 1 to `bis` of Literatur into its Vollzitat.
void VollzitateBilden(int bis);

// The print text, assembled line by line (each line ends in CR LF).
class RtfAusgabe {
 public:
  // Starts with the opening line.
  RtfAusgabe();
  void zeile(std::string_view zeile);
  // A note: its title in bold, an empty paragraph, one paragraph per line of its text, two
  // empty paragraphs.
  void notiz(std::string_view titel, std::string_view text);
  // The source in row `zeile` of Literatur: its Vollzitat, with `mitAnmerkung` its annotation
  // one paragraph a line when it holds more than one character, then an empty paragraph.
  void quelle(int zeile, bool mitAnmerkung);
  // Adds the closing line and gives the whole text.
  std::string schliessen();

 private:
  std::string text_;
};

// One node of an outline in tree order: its depth (0 for a top node) and its text.
using GliederungsKnoten = Gliederungspunkt;

// The outline print of the nodes into `aus`: note nodes ("(#" in the text) with their note's
// title and text, citation nodes (beginning with "[=") with the formatted reference and the
// annotation of their source; other nodes print nothing. The row of the last source a citation
// node named, or 0 when none did.
int GliederungDrucken(RtfAusgabe& aus, const std::vector<GliederungsKnoten>& knoten);

// The test print of the sources whose Typ is exactly `typ`, from row AnzahlLiteratur down to 1,
// at most 51 references. Builds the Vollzitat of the rows 1 to AnzahlLiteratur first.
std::string ProbedruckText(const std::string& typ);

// The data folder's "output.rtf" and "appendix.rtf".
std::string AusgabeDatei();
std::string AnhangDatei();

// Writes the test print into "appendix.rtf"; a failed write is tried once more after Warten,
// and a second failure throws Fehler.
void ProbedruckSchreiben(const std::string& typ);

}  // namespace zt
