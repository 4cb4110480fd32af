// The backlinks of the shown record: the notes and sources whose texts link to it.
//
// Opening a record scans every note text and every source annotation once and fills
// Rueckverweistabelle from entry 1 on, notes first, then sources, each in row order. The
// table has a fixed 100 entries; further referrers are dropped. The refresh then computes the
// labels, orders the entries by label and lays them out in up to three tree columns
// (RueckverweiseAnordnen), a pure computation on the table and two figures of the window.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace zt {

struct Rueckverweis {
  std::string ziel;   // "note://" + number + " " + title, or "ref://" + Id + " " + reference
  std::string label;  // the text shown in the backlink tree
};

constexpr int RueckverweisPlaetze = 100;
// Entries 1 to 100 (entry 0 is never used).
extern std::array<Rueckverweis, RueckverweisPlaetze + 1> Rueckverweistabelle;

// Empties all 100 targets and labels.
void RueckverweiseLeeren();

// The link target of a note row and of a source row.
std::string NotizZiel(int zeile);
std::string QuellenZiel(int zeile);

// Fills the table with the referrers of the note with this number: notes whose text holds
// "note://" + number followed by "_" or "-", then sources whose annotation holds
// "note://" + number anywhere. The table is emptied first.
void RueckverweiseNotiz(std::string_view nummer);
// Fills the table with the referrers of the source with this Id: texts that hold the Id,
// "ref://" + Id or "[=" + Id, and the Id followed by one of " ", "#", "_", "-".
void RueckverweiseQuelle(std::string_view id);

// True when a note text refers to note `nummer`, and when a text refers to source `id`.
bool VerweistAufNotiz(std::string_view text, std::string_view nummer);
bool VerweistAufQuelle(std::string_view text, std::string_view id);

// The layout of the backlinks for an editor of `editorBreite` pixels at refresh scale s.
struct RueckverweisLayout {
  int anzahl = 0;                                  // l: the entries with a target
  int spalten = 1;                                 // m
  std::array<std::vector<std::string>, 3> baeume;  // node texts of the three trees
  std::array<int, 3> breiten{0, 0, 0};             // tree widths; -1 where the width stays as it is
  int panelHoehe = 1;                              // height of the panel below the text
  bool leisteGezeichnet = false;                   // the sizing bar above the panel shows its line
};

// Computes the labels, orders the entries (target and label together) by lower-case label and
// gives the trees' contents and sizes. Changes the table.
RueckverweisLayout RueckverweiseAnordnen(int editorBreite, double s);

}  // namespace zt
