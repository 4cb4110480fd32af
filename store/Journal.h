// Crash journals: every commit of a record writes the record's text into a small file of its
// own, named after the record's title and id, in the journal folder of its table. A successful
// save of a table deletes the files of its folder; whatever files remain at the next start are
// merged back into the freshly loaded tables.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store/Datenbankschutz.h"
#include "store/Tabellen.h"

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

// True for an id a journal may name: digits (leading zeros allowed) of a number from 1 to
// kHoechsteJournalId. A name with any other id is damage, not a record.
constexpr int kHoechsteJournalId = 999999999;
bool IstJournalId(std::string_view id);

// Writes text + CR LF as the record's journal file (whole and atomic), replacing an older file
// of that name, never through a symlink; one retry after Warten, a second failure throws Fehler.
// Returns false, writing nothing, when the id gives no journal name or the folder is not a real
// journal folder (JournalordnerGueltig). An earlier journal of the same record that this run
// wrote under another title goes, so that two names of one id at the next start are two records.
// A record whose text could not be written stays in JournaleFehlend until a later journal of it
// is written or its table is saved.
bool JournalSchreiben(const std::string& ordner, std::string_view titel, std::string_view id, std::string_view text);

// The journals this run wrote, or merged at start-up, each with what it wrote: a save deletes only
// those whose content it has just written into its file, and only while they still hold that
// content, so that the journals of a second instance on the same folder stay.
// The count of journal writes so far: taken before a table is written, it tells the journals
// that the written file holds from those of commits made while it was written.
std::uint64_t JournalStand();
// After the table of `ordner` was written from the table as it stood at JournalStand() == `stand`:
// deletes this run's journals of that folder written up to `stand` that still hold what this run
// wrote, and forgets the commits up to then that had no journal.
void EigeneJournaleLoeschen(const std::string& ordner, std::uint64_t stand);

// A committed record whose text is in no file: its journal could not be written (a full disk, or
// journals are off) and its table was not saved since.
struct FehlendesJournal {
  std::string ordner, id, titel;
  std::uint64_t stand;
};
extern std::vector<FehlendesJournal> JournaleFehlend;
// Deletes the journal files of the folder (after the table was saved): regular files with journal
// names only, never through a symlink, and nothing when the folder is not a real journal folder.
void JournalLeeren(const std::string& ordner);
// True when the folder is one of the two journal folders and it and "tmp" are real folders
// inside the data folder, not symlinks: only such a folder is read, written or emptied.
bool JournalordnerGueltig(const std::string& ordner);
// True when both journal folders are real folders (after JournalordnerAnlegen): otherwise crash
// journals are off, and the start-up says so.
bool JournaleAn();
// Removes the temporary files that interrupted journal writes left in the journal folders.
void JournalTempDateienEntfernen();

// Merges the journal files of both folders into Notizen and Literatur (at start-up, after
// both databases were loaded and before the search texts are built). Throws Fehler when a
// journal file cannot be read. Two names of one id that the loaded table did not hold are two
// records (two instances made a note each with the same new id): the later one gets the next
// free id and is listed in NeuNummeriert. A name whose id is out of range is left alone.
void PruefeAbsturzClick();

// The highest id that a journal name of the folder gives (0 when none): new ids given at start-up
// and new records stay above it, so that no journal is merged into another record.
int HoechsteJournalId(const std::string& ordner);
// The id of a new record of Notizen or Literatur, whose database file is `datei` (its ids follow
// `marker` at a line's start). A second instance on the data folder gives its new records ids too;
// both take them under the lock of the journal folder, above every journal there and above the
// ids of the file when the other saved it since this run read it, and leave the new record's
// journal before they let the lock go: `sperre` holds the lock until the caller has written it.
// So no two records get one id, and no journal of one is merged into the other at the next start.
// Empty when no id is left (NaechsteId tells so).
std::string NeueIdNehmen(Tabellenart art, const std::string& datei, std::string_view marker,
                         std::optional<Schreibsperre>& sperre);

// Back to the state before start-up (for tests).
// The records that got a new id at start-up (a restored note whose id another restored note took,
// a record read without an id), for the start-up's message.
struct NeueNummer {
  bool quelle = false;  // a source; else a note
  std::string titel, id;
};
extern std::vector<NeueNummer> NeuNummeriert;

void JournalZuruecksetzen();

}  // namespace zt
