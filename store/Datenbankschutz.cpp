/*
 * Guards each database file between this run's read or last write and its next write. For every
 * path it keeps the file's on-disk state (device, inode, size, modification time) in a map.
 * DatenbankGelesen or DatenbankGeschrieben sets that state, and DatenbankSchreibenPruefen compares
 * it with the file now on disk before a write. A file flagged as damaged gets one timestamped copy
 * on its first checked write. Schreibsperre serialises writers across processes with a flock on a
 * folder, counting holds per folder inside this process so that a nested save does not wait for
 * itself. HoechsteIdAufDisk rereads a changed file only when its Dateistand differs from the last
 * one it read.
 */
#include "store/Datenbankschutz.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <map>
#include <optional>

#include "store/Dateien.h"
#include "store/Datenbankdatei.h"
#include "store/Datum.h"
#include "store/Meldungen.h"
#include "store/Texte.h"
#include "store/Zuruecksetzen.h"

namespace zt {

namespace {

// What tells one state of a file from another: a save of any program replaces or rewrites it,
// which changes the inode, the size or the modification time.
struct Stand {
  std::uint64_t geraet = 0, inode = 0;
  std::int64_t groesse = 0, sekunden = 0, nanosekunden = 0;
  bool operator==(const Stand&) const = default;
};

// Per path, the state at the last read or write; no entry when the file could not be stat'ed then,
// and DatenbankSchreibenPruefen then asks nothing.
std::map<std::string, Stand> bekannt;
// Set at start-up and reset to false once the copy is made, so a damaged file is copied at most
// once per run.
std::map<std::string, bool> beschaedigt;

std::optional<Stand> StandLesen(const std::string& pfad) {
  struct stat st;
  // A missing or unreadable file gives nullopt, which callers treat as no state at all.
  if (::stat(pfad.c_str(), &st) != 0) return std::nullopt;
  return Stand{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
               static_cast<std::int64_t>(st.st_size), static_cast<std::int64_t>(st.st_mtim.tv_sec),
               static_cast<std::int64_t>(st.st_mtim.tv_nsec)};
}

std::string Dateiname(const std::string& pfad) {
  std::size_t p = pfad.find_last_of('/');
  return p == std::string::npos ? pfad : pfad.substr(p + 1);
}

// Returns true for "Ja". An empty `kopie` means no side file is kept, so the message names none.
bool GeaendertFragen(const std::string& pfad, const std::string& kopie) {
  const std::string nein = kopie.empty()
                               ? "Bei \"Nein\" bleibt die Datei, wie sie ist; Ihre Texte bleiben in den "
                                 "Sicherungsdateien und werden beim nächsten Start übernommen."
                               : "Bei \"Nein\" bleibt die Datei, wie sie ist; die Daten dieses Programms werden "
                                 "daneben als " +
                                     Dateiname(kopie) +
                                     " aufbewahrt, und Ihre Texte bleiben in den Sicherungsdateien und werden "
                                     "beim nächsten Start übernommen.";
  return FrageJa("Die Datei " + pfad +
                 " wurde seit dem letzten Lesen oder Speichern außerhalb dieses Programms geändert "
                 "(vielleicht von einem zweiten laufenden Zettora).\n\r"
                 "Wenn Sie \"Ja\" klicken, wird sie mit den Daten dieses Programms überschrieben.\n\r" +
                 nein + "\n\rÜberschreiben?");
}

// Per database: the file that keeps what this run could not save there (named at the first "Nein").
std::map<std::string, std::string> nichtGespeichert;

void BeschaedigteKopieAnlegen(const std::string& pfad) {
  auto inhalt = DateiLesen(pfad);
  if (!inhalt || inhalt->empty()) return;  // nothing there that could be lost
  const std::string stempel = JetztStempel();
  std::string kopie = BeschaedigtKopieName(pfad, stempel);
  // Each retry is built from the base name: base, then base + "-2", then base + "-3", never
  // "-2-3".
  for (int n = 2; DateiExistiert(kopie) || KeineDatei(kopie); ++n)
    kopie = BeschaedigtKopieName(pfad, stempel) + "-" + std::to_string(n);
  try {
    DateiSchreiben(kopie, *inhalt);
  } catch (const Fehler& f) {
    // Rethrown with its reason so the caller stops before the damaged file is written over.
    throw Fehler("Die beschädigte Datei " + pfad +
                 " wird nicht überschrieben, weil keine Kopie von ihr angelegt werden konnte: " + f.what());
  }
  Meldung("Die Datei " + Dateiname(pfad) + " war beim Start beschädigt. Sie wurde vor dem Speichern als " +
          Dateiname(kopie) + " im selben Ordner aufbewahrt.");
}

}  // namespace

std::string BeschaedigtKopieName(const std::string& pfad, const std::string& stempel) {
  return pfad + ".beschaedigt-" + stempel;
}

void DatenbankGelesen(const std::string& pfad) {
  // A file missing after the read drops its entry instead of keeping an old state.
  if (auto s = StandLesen(pfad))
    bekannt[pfad] = *s;
  else
    bekannt.erase(pfad);
}

void DatenbankBeschaedigt(const std::string& pfad) { beschaedigt[pfad] = true; }

bool LeereDatenbank(std::string_view inhalt, std::string_view endzeile) {
  bool zahl = false, ende = false, satz = false;
  ZeilenDurchlaufen(inhalt, [&](std::string_view z) {
    // Only the last count line decides, and only a count of 0 keeps `zahl` true.
    if (BeginntMit(z, "<datensatzzahl>")) zahl = ZahlAusText(z) == 0;
    if (z == endzeile) ende = true;
    if (BeginntMit(z, "<karte>") || BeginntMit(z, "<Quelle>")) satz = true;
  });
  // Empty only with a zero count, the given end line seen, and no line opening a note or source
  // record.
  return zahl && ende && !satz;
}

namespace {
// How often this process holds the lock of each folder: a save run from an event pump inside another
// save (a close while the first waits) must not wait for its own process; a lock of another folder
// is still taken.
std::map<std::string, int> gehalten;
}  // namespace

Schreibsperre::Schreibsperre(const std::string& pfad, Sperrziel ziel) {
  if (ziel == Sperrziel::Ordner) {
    ordner_ = pfad;
  } else {
    const std::string datei = SchreibZiel(pfad);
    const std::size_t p = datei.find_last_of('/');
    // Examples: "/a/b" locks "/a", "b" locks ".", "/b" locks "/".
    ordner_ = p == std::string::npos ? "." : p == 0 ? "/" : datei.substr(0, p);
  }
  // Already held by this process: fd_ stays -1, so nehmen, freigeben and the destructor do nothing
  // and the outer holder keeps the lock.
  if (gehalten[ordner_] > 0) return;
  // If open fails, fd_ stays -1 and nothing is locked or waited for.
  fd_ = ::open(ordner_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  nehmen();
}

Schreibsperre::~Schreibsperre() {
  if (fd_ < 0) return;
  freigeben();
  ::close(fd_);
}

void Schreibsperre::freigeben() {
  if (fd_ < 0 || !haelt_) return;
  ::flock(fd_, LOCK_UN);
  haelt_ = false;
  --gehalten[ordner_];
}

void Schreibsperre::nehmen() {
  if (fd_ < 0 || haelt_) return;
  int r;
  // Retried only when a signal interrupts the wait; any other error leaves the lock not held.
  while ((r = ::flock(fd_, LOCK_EX)) != 0 && errno == EINTR) {
  }
  if (r != 0) return;
  haelt_ = true;
  ++gehalten[ordner_];
}

std::string NichtGespeichertName(const std::string& pfad, const std::string& stempel) {
  return pfad + ".nicht-gespeichert-" + stempel;
}

bool DatenbankSchreibenPruefen(const std::string& pfad, Schreibsperre* sperre,
                               const std::function<void(const std::string&)>& aufbewahren) {
  auto it = bekannt.find(pfad);
  if (it != bekannt.end()) {
    auto jetzt = StandLesen(pfad);
    // Loops for as long as the disk differs from the remembered state, asking once per new state.
    while (jetzt && !(*jetzt == it->second)) {
      std::string kopie;
      if (aufbewahren) {
        // One name per database and run, picked at the first declined save and reused by later
        // ones.
        std::string& name = nichtGespeichert[pfad];
        if (name.empty()) {
          const std::string stempel = JetztStempel();
          name = NichtGespeichertName(pfad, stempel);
          for (int n = 2; DateiExistiert(name) || KeineDatei(name); ++n)
            name = NichtGespeichertName(pfad, stempel) + "-" + std::to_string(n);
        }
        kopie = name;
      }
      // Let go during the dialog so another instance is not blocked while the user decides.
      if (sperre) sperre->freigeben();
      const bool ja = GeaendertFragen(pfad, kopie);
      if (sperre) sperre->nehmen();
      if (!ja) {
        if (aufbewahren) aufbewahren(kopie);
        return false;
      }
      // Saved once more while the user was asked: asked again about that file.
      const auto danach = StandLesen(pfad);
      // Compared with the state the user was asked about, not the remembered one. A file gone or
      // unchanged since then goes on to the write; a newer save is asked about again.
      if (!danach || *danach == *jetzt) break;
      jetzt = danach;
    }
  }
  // Reached only when no change was found or the user agreed. If the copy throws, the flag stays
  // set and the next write tries again.
  if (auto b = beschaedigt.find(pfad); b != beschaedigt.end() && b->second) {
    BeschaedigteKopieAnlegen(pfad);
    b->second = false;
  }
  return true;
}

void DatenbankGeschrieben(const std::string& pfad) { DatenbankGelesen(pfad); }

bool DatenbankAufDiskGeaendert(const std::string& pfad) {
  const auto it = bekannt.find(pfad);
  const auto jetzt = StandLesen(pfad);
  // Unknown and present: true. Unknown and absent: false. Known and absent: true. Known and
  // present: the states are compared.
  return it == bekannt.end() ? jetzt.has_value() : !jetzt || !(*jetzt == it->second);
}

namespace {
// Per file: the state HoechsteIdAufDisk read it in last, and what it found.
struct IdsAufDisk {
  Dateistand stand;
  int hoechste = 0;
};
std::map<std::string, IdsAufDisk> idsAufDisk;
}  // namespace

int HoechsteIdAufDisk(const std::string& pfad, std::string_view marker) {
  // A file this run knows as it is on disk costs no read.
  if (pfad.empty() || !DatenbankAufDiskGeaendert(pfad)) return 0;
  const std::optional<Dateistand> stand = DateistandLesen(pfad);
  if (!stand) return 0;
  const auto it = idsAufDisk.find(pfad);
  // Same Dateistand as the last read: the cached highest id is returned without rereading.
  if (it != idsAufDisk.end() && it->second.stand == *stand) return it->second.hoechste;
  // Taken before the read: a file saved once more meanwhile is read again at the next look.
  const std::optional<std::string> inhalt = DateiLesen(pfad);
  if (!inhalt) return 0;
  IdsAufDisk& ids = idsAufDisk[pfad];
  ids = {*stand, HoechsteZahlDerZeilen(*inhalt, marker)};
  return ids.hoechste;
}

// Clears every per-path map; the per-folder hold counts in `gehalten` are left as they are.
void DatenbankschutzZuruecksetzen() {
  bekannt.clear();
  beschaedigt.clear();
  nichtGespeichert.clear();
  idsAufDisk.clear();
}

namespace {
const Zuruecksetzer kZuruecksetzen(&DatenbankschutzZuruecksetzen);
}  // namespace

}  // namespace zt
