// Creating a new note with a title no other note has, optionally linked back and forth with the
// record shown in the main window.
#pragma once

#include <string>

namespace zt {

// The link back to the shown record (a note: the note in row AktNotiz, a source: the source in
// row AktLiteratur), still with its blanks; empty when no record is shown.
std::string RueckverweisAufGezeigten();

// Creates the note `titel`. Nothing happens for an empty title; a title that another note has
// (letter case ignored) is refused with a message per such note. With `mitVerweis` the new
// note starts with the link back to the shown record and that record's text gets the link to
// the new note. Both get their search texts at once. The id lies above every id that a second
// instance on the data folder may have given (its journals, the ideen.xml it saved), and the new
// note's journal is written at once. Returns the new note's row, or 0.
int NeueNotizAnlegen(const std::string& titel, bool mitVerweis);

}  // namespace zt
