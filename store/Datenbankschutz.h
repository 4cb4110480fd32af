// Guards of the two database files against losing what is on disk. A file that changed on disk
// since this run read or last wrote it (a second instance, another program, a restored backup) is
// overwritten only when the user agrees; a file that start-up reported as damaged is kept beside
// itself under a new name before it is first written over, and the user is told that name.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace zt {

// Remembers the file as it is now on disk (after start-up read it).
void DatenbankGelesen(const std::string& pfad);
// Marks the file as reported damaged at start-up: the first write keeps a copy of it first.
void DatenbankBeschaedigt(const std::string& pfad);
// True when the content reported as damaged is only an empty database of the program's own form
// (its count line and its end line, no record), which needs no copy.
bool LeereDatenbank(std::string_view inhalt, std::string_view endzeile);

// Held from the check before a database write to its end: a second instance on the same folder
// checks and writes only after it, so that it can never write its older table over a file that
// was saved between its check and its write. A lock on the file's folder (the file itself is
// replaced by every write); where it cannot be taken, nothing waits. The start-up holds it from
// taking a database's state to the end of merging the journals, and a save from its check to the
// deletion of its journals: so a start-up never reads a file older than the journals a save has
// taken away. With `Sperrziel::Ordner` the lock is on the folder `pfad` itself (a journal folder:
// a journal is never replaced between a save's look at it and its deletion).
enum class Sperrziel { OrdnerDerDatei, Ordner };
class Schreibsperre {
 public:
  explicit Schreibsperre(const std::string& pfad, Sperrziel ziel = Sperrziel::OrdnerDerDatei);
  ~Schreibsperre();
  Schreibsperre(const Schreibsperre&) = delete;
  Schreibsperre& operator=(const Schreibsperre&) = delete;
  void freigeben();
  void nehmen();

 private:
  std::string ordner_;
  int fd_ = -1;
  bool haelt_ = false;
};

// Before a database write: asks when the file changed on disk since it was read or last written
// (false when the user keeps the file on disk: then nothing may be written), and keeps the copy of
// a damaged file (throws Fehler when that fails, so nothing is written over it). A lock given is
// let go while the user is asked, and the file is looked at again when it is taken back. When the
// user keeps the file on disk, `aufbewahren` (where given) writes what this run would have
// written into the file it is given, beside the database (NichtGespeichertName): the journals
// keep only the texts, and the rest of this run's changes would be lost with the run; one such
// file a database and run, written anew each time.
bool DatenbankSchreibenPruefen(const std::string& pfad, Schreibsperre* sperre = nullptr,
                               const std::function<void(const std::string&)>& aufbewahren = {});
// The file beside the database at `pfad` that keeps what this run could not save there.
std::string NichtGespeichertName(const std::string& pfad, const std::string& stempel);
// After a database write: remembers the file as written.
void DatenbankGeschrieben(const std::string& pfad);
// True when the file on disk is not the one this run read or last wrote (a second instance saved
// it since), or this run never took its state.
bool DatenbankAufDiskGeaendert(const std::string& pfad);

// The highest id of the database file at `pfad` (the number after `marker` at the start of a
// line) when a second instance saved it since this run read or last wrote it: the ids that
// instance gave its new records are in no table of this run. 0 when the file is the one this run
// knows, or cannot be read. A large file is read once per state it is in.
int HoechsteIdAufDisk(const std::string& pfad, std::string_view marker);

// The name of the copy of a damaged file written at the stamp "yyyymmddhhnn".
std::string BeschaedigtKopieName(const std::string& pfad, const std::string& stempel);

// Back to the state before start-up (for tests).
void DatenbankschutzZuruecksetzen();

}  // namespace zt
