// Files and folders. Every text file the program writes goes through DateiSchreiben: the new
// content is written to a temporary file in the same folder, flushed to the disk and then renamed
// over the old file, so that a crash or a full disk leaves the old file as it was. A path that is a
// symlink is written through to its target, and a file that exists keeps its permissions. The
// temporary file is named after the file with ".tmp-" and six letters or digits; it is locked while
// it is written, so that TempDateienEntfernen removes only those that an interrupted save left.
#pragma once

#include <cstdint>
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zt {

// What a write does with a symlink at the path: write through it to its target (the databases, as
// the user linked them), or put the file in the link's place (files of the program's own, which
// must never lead out of their folder).
enum class Verweis { Folgen, Ersetzen };
// Writes the file whole and atomically; throws Fehler when that fails (the old file stays).
void DateiSchreiben(const std::string& pfad, std::string_view inhalt, Verweis verweis = Verweis::Folgen);
// The same with a content made piece by piece: `stueck` appends the next piece (about
// kStueckpuffer bytes) to the emptied buffer it is given, and returns false once it appended the
// last one. The whole content is never held in memory; the file gets the pieces' bytes in order.
void DateiSchreibenStueckweise(const std::string& pfad, const std::function<bool(std::string&)>& stueck);
constexpr std::size_t kStueckpuffer = std::size_t{4} << 20;
// The whole file, or nothing when it cannot be read or is not a regular file (a folder, a device).
std::optional<std::string> DateiLesen(const std::string& pfad);
// What tells one state of a file from another: the file (device and inode), its size and the times
// of its last change of content and of its entry. Equal for two looks at a path only while the
// same file is there unchanged.
struct Dateistand {
  std::uint64_t geraet = 0, knoten = 0;
  std::int64_t groesse = -1;
  std::int64_t geaendert = 0, eintragGeaendert = 0;  // nanoseconds since the epoch
  bool operator==(const Dateistand&) const = default;
};
// The whole file as DateiLesen gives it, and in `stand` the state it was read in; nothing when the
// file changed while it was read.
std::optional<std::string> DateiLesenMitStand(const std::string& pfad, Dateistand& stand);
// The state of the file at the path now (of its target for a symlink); nothing when there is no
// regular file.
std::optional<Dateistand> DateistandLesen(const std::string& pfad);
// The size of a regular file in bytes; 0 when there is none.
std::size_t DateiGroesse(const std::string& pfad);
// The path a write of `pfad` goes to: the final target when `pfad` is a symlink, else `pfad`.
std::string SchreibZiel(const std::string& pfad);
// Removes what interrupted writes of the file left beside it (its temporary files, regular files
// only, not one that a running write holds); the number removed.
int TempDateienEntfernen(const std::string& pfad);
// True when something is at the path that is not a regular file (after following symlinks), so
// that it can neither be read nor written as a file.
bool KeineDatei(const std::string& pfad);

// Asks the system to back the whole 2 MB pages within [p, p + n) by large pages (nothing for less
// than two of them). Fresh memory is paid page by page on its first touch: for the large arrays
// a file is read into, the 4 KB pages cost more than the reading.
void GrosseSeitenAnraten(void* p, std::size_t n);
// Room for `n` elements in `v`, in large pages as far as it is new.
template <class T>
void GrossReservieren(std::vector<T>& v, std::size_t n) {
  if (n <= v.capacity()) return;
  v.reserve(n);
  GrosseSeitenAnraten(v.data(), v.capacity() * sizeof(T));
}

bool DateiExistiert(const std::string& pfad);
bool OrdnerExistiert(const std::string& pfad);
// Creates one folder level; true when it exists afterwards.
bool OrdnerAnlegen(const std::string& pfad);
bool DateiLoeschen(const std::string& pfad);
// Copies with overwriting; false when that failed.
bool DateiKopieren(const std::string& von, const std::string& nach);
// Names of the regular files in a folder (not the folders, not symlinks), sorted by name.
std::vector<std::string> DateienImOrdner(const std::string& ordner);
// Deletes the regular files of the folder whose names `loeschen` accepts (every regular file when it
// is empty); never a symlink, a subfolder or anything below one, and nothing when the folder itself
// is a symlink. The number deleted.
int DateienImOrdnerLoeschen(const std::string& ordner, const std::function<bool(std::string_view)>& loeschen = {});
// Deletes the regular file `name` of the folder (never a symlink, nothing when the folder is one)
// when `pruefen` accepts its content, read right before; true when it was deleted.
bool DateiImOrdnerLoeschen(const std::string& ordner, const std::string& name,
                           const std::function<bool(std::string_view)>& pruefen);
// True when the path is a real folder, not a symlink to one.
bool EchterOrdner(const std::string& pfad);
// Modification time in seconds since the epoch; nothing when the file does not exist.
std::optional<std::int64_t> DateiAenderungszeit(const std::string& pfad);
// Sets the modification time (for tests and tools).
bool DateiAenderungszeitSetzen(const std::string& pfad, std::int64_t sekunden);

// Many files written together (vault exports and imports of thousands of files). `schreiben` puts
// each content into a temporary file beside its target at once; `abschliessen` then makes all of
// them durable with one sync of the file system, renames each over its target and syncs each
// folder once. Every target holds either what it held or the whole new content, as with
// DateiSchreiben, but the flushes cost once for the batch instead of once per file. Temporary
// files of a batch that is not finished are removed when it ends.
class Sammelschreiber {
 public:
  Sammelschreiber() = default;
  Sammelschreiber(const Sammelschreiber&) = delete;
  Sammelschreiber& operator=(const Sammelschreiber&) = delete;
  ~Sammelschreiber();
  // The content into a temporary file for `pfad` (written through a symlink to its target); false
  // when that failed, and then the file is not part of the batch. With `ersetzen` false, whatever
  // is at `pfad` when the batch is finished (a file, a link, a folder) stays, and this file is not
  // put in place.
  bool schreiben(const std::string& pfad, std::string_view inhalt, bool ersetzen = true);
  // A copy of the file `von` to `nach`; false when `von` cannot be read or the copy not written.
  bool kopieren(const std::string& von, const std::string& nach, bool ersetzen = true);
  // Makes the batch durable and puts its files in place; the paths (as given) that could not be
  // put in place, whose targets are unchanged. The batch is empty afterwards.
  std::vector<std::string> abschliessen();

 private:
  struct Eintrag {
    std::string pfad, temp, ziel;
    bool ersetzen;
  };
  std::vector<Eintrag> eintraege_;
};

// For tests: when set and true for a path, writing that file fails half-way, as on a full disk.
extern std::function<bool(const std::string& pfad)> SchreibFehlerSimulieren;

// Removes the simulated write failure (tests).
void DateienZuruecksetzen();

}  // namespace zt
