// Files and folders. Every text file the program writes goes through DateiSchreiben: the new
// content is written to a temporary file in the same folder, flushed to the disk and then renamed
// over the old file, so that a crash or a full disk leaves the old file as it was.
#pragma once

#include <cstdint>
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zt {

// Writes the file whole and atomically; throws Fehler when that fails (the old file stays).
void DateiSchreiben(const std::string& pfad, std::string_view inhalt);
// The whole file, or nothing when it cannot be read.
std::optional<std::string> DateiLesen(const std::string& pfad);

bool DateiExistiert(const std::string& pfad);
bool OrdnerExistiert(const std::string& pfad);
// Creates one folder level; true when it exists afterwards.
bool OrdnerAnlegen(const std::string& pfad);
bool DateiLoeschen(const std::string& pfad);
// Copies with overwriting; false when that failed.
bool DateiKopieren(const std::string& von, const std::string& nach);
// Names of the regular files in a folder (not the folders), sorted by name.
std::vector<std::string> DateienImOrdner(const std::string& ordner);
// Deletes every regular file in the folder (not its subfolders); the number deleted.
int DateienImOrdnerLoeschen(const std::string& ordner);
// Modification time in seconds since the epoch; nothing when the file does not exist.
std::optional<std::int64_t> DateiAenderungszeit(const std::string& pfad);
// Sets the modification time (for tests and tools).
bool DateiAenderungszeitSetzen(const std::string& pfad, std::int64_t sekunden);

// For tests: when set and true for a path, writing that file fails half-way, as on a full disk.
extern std::function<bool(const std::string& pfad)> SchreibFehlerSimulieren;

// Removes the simulated write failure (tests).
void DateienZuruecksetzen();

}  // namespace zt
