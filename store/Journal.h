// Crash journals: every commit of a record writes the record's text into a small file of its
// own, named after the record's title and id, in the journal folder of its table. A successful
// save of a table deletes the files of its folder; whatever files remain at the next start are
// merged back into the freshly loaded tables.
#pragma once

#include <string>
#include <string_view>

namespace zt {

// Programmpfad + "tmp/ideen" and Programmpfad + "tmp/literatur".
extern std::string JournalordnerNotizen, JournalordnerLiteratur;

// Sets both folder names from Programmpfad.
void JournalordnerSetzen();
// Start-up: sets the names and creates "tmp" and both folders when missing, one level at a
// time; a failure to create is not reported.
void JournalordnerAnlegen();

// The file name of a record's journal: the letters and blanks of the title (at most 200
// bytes), "." and the id. Empty when the id is not a non-empty run of digits: such a record
// gets no journal, so no id can lead out of the folder.
std::string JournalName(std::string_view titel, std::string_view id);
// True for a file name of the form JournalName writes (letters and blanks, ".", digits).
bool IstJournalName(std::string_view name);

// Writes text + CR LF as the record's journal file (whole and atomic), replacing an older file
// of that name; one retry after Warten, a second failure throws Fehler. Returns false, writing
// nothing, when the id gives no journal name.
bool JournalSchreiben(const std::string& ordner, std::string_view titel, std::string_view id, std::string_view text);
// Deletes the journal files of the folder (after the table was saved): regular files with journal
// names only, never through a symlink, and nothing when the folder is not a real journal folder.
void JournalLeeren(const std::string& ordner);
// True when the folder is one of the two journal folders and it and "tmp" are real folders
// inside the data folder, not symlinks: only such a folder is read or emptied.
bool JournalordnerGueltig(const std::string& ordner);
// Removes the temporary files that interrupted journal writes left in the journal folders.
void JournalTempDateienEntfernen();

// Merges the journal files of both folders into Notizen and Literatur (at start-up, after
// both databases were loaded and before the search texts are built). Throws Fehler when a
// journal file cannot be read.
void PruefeAbsturzClick();

// Back to the state before start-up (for tests).
void JournalZuruecksetzen();

}  // namespace zt
