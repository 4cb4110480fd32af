// Search and replace across the tables in memory: one text replaced by another in every note, in
// every source or in one chosen field of every source. The databases reach their files at the
// next save, because each changed table is marked modified; nothing is journalled or sorted here.
//
// Only the texts the user wrote change: the ids, the search text (rebuilt instead), the creation
// notes, change stamps, edit counts and caret positions stay as they were, so that a replacement
// of "2023" by "2024" moves no record in time.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zt {

// What the page "Suche/Ersetze" asks for.
struct Ersetzauftrag {
  std::string suche, ersatz;
  bool inNotizen = false, inLiteratur = false;
  // The source field: "alle", "Autor", "Verlag", "Ort" or "Zeitschrift"; any other text changes
  // no source.
  std::string feld = "alle";
};

enum class Ersetzausgang { Abgelehnt, Ungueltig, Ersetzt };

struct Ersetzbericht {
  Ersetzausgang ausgang = Ersetzausgang::Abgelehnt;
  int quellen = 0, notizen = 0;  // rows changed
};

// False when the search or the replacement is empty or the replacement holds the search text
// (replacing again would grow the text without end).
bool ErsetzEingabenGueltig(std::string_view suche, std::string_view ersatz);

// The source columns a field choice covers; empty for an unknown choice.
std::vector<int> ErsetzSpalten(std::string_view feld);

// Replaces in the tables without asking; the rows changed. A source whose Autor changed gets its
// Erstautor anew; every changed row gets its search text anew; a table with a changed row is
// marked modified.
int InQuellenErsetzen(std::string_view suche, std::string_view ersatz, std::string_view feld);
int InNotizenErsetzen(std::string_view suche, std::string_view ersatz);

// The whole command: asks whether to go on (declined: nothing changes), checks the texts (the
// message on a fault: nothing changes), commits the editor when it holds changes, and replaces
// under the busy cursor.
Ersetzbericht DatenbankErsetzen(const Ersetzauftrag& auftrag);

}  // namespace zt
