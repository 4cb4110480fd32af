// File links: a record links a file by "file://" and the file's path below the folder "files"
// in the data folder. A file from outside is copied or moved into that folder first; a file
// already there is never overwritten (the file already there is linked instead), and a move
// removes the original only after the copy is complete.
#pragma once

#include <string>

namespace zt {

enum class DateiAktion { Kopieren, Verschieben, Abbrechen };

// Datenpfad + "files/".
std::string DateienOrdner();
// The file's path below the folder "files" (folders joined by "/"), or nothing when the file
// does not lie in it. Paths are compared canonically (symlinks, "./", "..").
bool ImDateienOrdner(const std::string& pfad, std::string& darunter);
// Copies without overwriting; true only when the copy exists afterwards with the original's size.
bool DateiVollstaendigKopieren(const std::string& von, const std::string& nach);
// Moves without overwriting: a rename where possible, else a complete copy and only then the
// original removed. True when the file is at `nach` afterwards.
bool DateiVerschieben(const std::string& von, const std::string& nach);

// Puts the file into the folder "files" as the user chooses (Shift held moves without asking)
// and gives the link text to insert; empty when nothing is to be inserted.
std::string DateiVerweisBilden(std::string pfad);

}  // namespace zt
