#include "store/Dateien.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <optional>
#include <set>
#include <system_error>
#include <thread>

#include "store/Dateipuffer.h"
#include "store/Kerne.h"
#include "store/Meldungen.h"
#include "store/Zuruecksetzen.h"

namespace zt {

std::function<bool(const std::string&)> SchreibFehlerSimulieren;

namespace fs = std::filesystem;

namespace {

bool AllesSchreiben(int fd, std::string_view daten) {
  while (!daten.empty()) {
    ssize_t n = ::write(fd, daten.data(), daten.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    daten.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

std::string Ordner(const std::string& pfad) {
  std::size_t p = pfad.rfind('/');
  if (p == std::string::npos) return ".";
  return p == 0 ? "/" : pfad.substr(0, p);
}

}  // namespace

namespace {

constexpr const char* kTempZusatz = ".tmp-";
constexpr std::size_t kTempZeichen = 6;  // the letters mkstemp puts in place of "XXXXXX"
constexpr int kSymlinkTiefe = 40;

std::string Dateiname(const std::string& pfad) {
  std::size_t p = pfad.rfind('/');
  return p == std::string::npos ? pfad : pfad.substr(p + 1);
}

// The target of one symlink, relative targets taken from the link's folder.
std::string LinkZiel(const std::string& pfad, const std::string& ziel) {
  if (!ziel.empty() && ziel[0] == '/') return ziel;
  return Ordner(pfad) + "/" + ziel;
}

bool IstTempName(std::string_view name, std::string_view basis) {
  if (name.size() != basis.size() + std::strlen(kTempZusatz) + kTempZeichen) return false;
  if (name.substr(0, basis.size()) != basis) return false;
  name.remove_prefix(basis.size());
  if (name.substr(0, std::strlen(kTempZusatz)) != kTempZusatz) return false;
  name.remove_prefix(std::strlen(kTempZusatz));
  return std::all_of(name.begin(), name.end(),
                     [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); });
}

}  // namespace

std::string SchreibZiel(const std::string& pfad) {
  std::string ziel = pfad;
  for (int tiefe = 0; tiefe < kSymlinkTiefe; ++tiefe) {
    struct stat st;
    if (::lstat(ziel.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return ziel;
    std::vector<char> puffer(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1);
    ssize_t n = ::readlink(ziel.c_str(), puffer.data(), puffer.size());
    if (n < 0 || static_cast<std::size_t>(n) >= puffer.size()) return ziel;
    ziel = LinkZiel(ziel, std::string(puffer.data(), static_cast<std::size_t>(n)));
  }
  return ziel;
}

namespace {

// A new temporary file beside `ziel`, open for writing and locked until it is closed (the start-up
// clean-up leaves a locked one alone); -1 when none can be made.
int TempAnlegen(const std::string& ziel, std::string& temp) {
  std::string vorlage = ziel + kTempZusatz + "XXXXXX";
  std::vector<char> name(vorlage.begin(), vorlage.end());
  name.push_back('\0');
  int fd = ::mkstemp(name.data());
  if (fd < 0) return fd;
  temp = name.data();
  ::flock(fd, LOCK_EX | LOCK_NB);
  return fd;
}

// Writes the content for the file `pfad` (half of it and fails, where a test simulates a full
// disk), flushed to the disk when `sync` is set; 0 or the error.
int InhaltSchreiben(int fd, const std::string& pfad, std::string_view inhalt, bool sync) {
  if (SchreibFehlerSimulieren && SchreibFehlerSimulieren(pfad)) {
    AllesSchreiben(fd, inhalt.substr(0, inhalt.size() / 2));
    return ENOSPC;
  }
  if (!AllesSchreiben(fd, inhalt) || (sync && ::fsync(fd) != 0)) return errno ? errno : EIO;
  return 0;
}

// A file that exists keeps its permissions; a new one gets those a plain new file would get.
void RechteUebernehmen(int fd, const std::string& ziel) {
  struct stat alt;
  if (::stat(ziel.c_str(), &alt) == 0 && S_ISREG(alt.st_mode)) {
    ::fchmod(fd, alt.st_mode & 07777);
  } else {
    mode_t maske = ::umask(0);
    ::umask(maske);
    ::fchmod(fd, 0666 & ~maske);
  }
}

// Makes the renames in a folder durable.
void OrdnerSynchronisieren(const std::string& ordner) {
  int dir = ::open(ordner.c_str(), O_RDONLY | O_DIRECTORY);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
}

}  // namespace

namespace {

// Files from this size on are let go on a second thread once they are replaced.
constexpr off_t kAltesNebenherAb = off_t{1} << 22;

// Holds the file at a path open while it is replaced, and closes it afterwards on a second thread
// when it is large (with the last reference to it, the kernel drops its pages in the close).
class AltesLoslassen {
 public:
  explicit AltesLoslassen(const std::string& pfad) {
    if (pfad.empty()) return;
    struct stat st;
    if (::stat(pfad.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < kAltesNebenherAb) return;
    fd_ = ::open(pfad.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  }
  AltesLoslassen(const AltesLoslassen&) = delete;
  AltesLoslassen& operator=(const AltesLoslassen&) = delete;
  ~AltesLoslassen() {
    if (fd_ < 0) return;
    try {
      std::thread([fd = fd_] { ::close(fd); }).detach();
    } catch (const std::system_error&) {
      ::close(fd_);
    }
  }

 private:
  int fd_ = -1;
};

// The atomic write of DateiSchreiben; `schreiben` writes the content to the open temporary file and
// gives 0 or the error.
template <class Schreiben>
void AtomarSchreiben(const std::string& pfad, Verweis verweis, const Schreiben& schreiben) {
  // Through a symlink to its target, so that the link stays and the target gets the new content;
  // or over the link itself, which the rename replaces.
  const std::string ziel = verweis == Verweis::Folgen ? SchreibZiel(pfad) : pfad;
  std::string temp;
  int fd = TempAnlegen(ziel, temp);
  if (fd < 0) throw Fehler("Die Datei " + pfad + " konnte nicht geschrieben werden: " + std::strerror(errno));
  int fehler = 0;
  try {
    fehler = schreiben(fd);
  } catch (...) {
    // What the content's maker threw (no memory): the old file stays, the temporary one goes.
    ::unlink(temp.c_str());
    ::close(fd);
    throw;
  }
  if (fehler == 0 && ::fsync(fd) != 0) fehler = errno ? errno : EIO;
  bool ok = fehler == 0;
  RechteUebernehmen(fd, ziel);
  // The rename frees the old file; for a large one its cached pages go then, which costs about as
  // much as writing it. Held open here, it goes later on a thread of its own.
  AltesLoslassen altes(ok ? ziel : std::string());
  if (ok && ::rename(temp.c_str(), ziel.c_str()) != 0) {
    ok = false;
    fehler = errno;
  }
  if (!ok) ::unlink(temp.c_str());
  if (::close(fd) != 0 && ok) fehler = errno;
  if (!ok) throw Fehler("Die Datei " + pfad + " konnte nicht geschrieben werden: " + std::strerror(fehler));
  OrdnerSynchronisieren(Ordner(ziel));
}

}  // namespace

void DateiSchreiben(const std::string& pfad, std::string_view inhalt, Verweis verweis) {
  AtomarSchreiben(pfad, verweis, [&](int fd) { return InhaltSchreiben(fd, pfad, inhalt, false); });
}

void DateiSchreibenStueckweise(const std::string& pfad, const std::function<bool(std::string&)>& stueck) {
  AtomarSchreiben(pfad, Verweis::Folgen, [&](int fd) {
    // Two buffers, each used again for every other piece: while one is written on a second thread,
    // the next piece is made in the other. They stay in the cache, and the memory of the whole
    // file is never needed at once. They are kept for the next save, so that it does not have to
    // get fresh pages for them again (a save inside a save gets buffers of its own).
    // One that grew far beyond its size (a piece of one huge record) is let go.
    constexpr std::size_t kPuffergroesse = kStueckpuffer + (kStueckpuffer >> 2);
    static std::string behalten[2];
    static std::atomic<bool> vergeben{false};
    std::string eigene[2];
    const bool wiederverwenden = !vergeben.exchange(true);
    std::string* const puffer = wiederverwenden ? behalten : eigene;
    struct Zurueckgeben {
      std::string* puffer;
      ~Zurueckgeben() {
        if (!puffer) return;
        for (int k = 0; k < 2; ++k)
          if (puffer[k].capacity() > 2 * kPuffergroesse) std::string().swap(puffer[k]);
        vergeben.store(false);
      }
    } zurueckgeben{wiederverwenden ? behalten : nullptr};
    for (int k = 0; k < 2; ++k) puffer[k].reserve(kPuffergroesse);
    const bool fehlerSimulieren = SchreibFehlerSimulieren && SchreibFehlerSimulieren(pfad);
    int fehler = 0;
    std::optional<std::thread> schreiber;
    // Each piece goes to the disk as soon as it is written, while the next ones are made: the
    // flush before the rename then waits only for the last of them.
    off_t geschrieben = 0;
    auto schreiben = [&fd, &fehler, &geschrieben](const std::string& p) {
      if (fehler == 0 && !AllesSchreiben(fd, p)) fehler = errno ? errno : EIO;
      if (fehler != 0 || p.empty()) return;
      ::sync_file_range(fd, geschrieben, static_cast<off_t>(p.size()), SYNC_FILE_RANGE_WRITE);
      geschrieben += static_cast<off_t>(p.size());
    };
    auto warten = [&] {
      if (schreiber) schreiber->join();
      schreiber.reset();
    };
    try {
      for (int k = 0, weiter = 1; weiter; k ^= 1) {
        std::string& p = puffer[k];
        p.clear();
        weiter = stueck(p);
        warten();
        if (fehler != 0) return fehler;
        if (fehlerSimulieren) {
          AllesSchreiben(fd, std::string_view(p).substr(0, p.size() / 2));
          return ENOSPC;
        }
        try {
          schreiber.emplace(schreiben, std::cref(p));
        } catch (const std::system_error&) {
          schreiben(p);  // without a second thread, here
        }
      }
    } catch (...) {
      warten();
      throw;
    }
    warten();
    return fehler;
  });
}

Sammelschreiber::~Sammelschreiber() {
  for (const Eintrag& e : eintraege_) ::unlink(e.temp.c_str());
}

bool Sammelschreiber::schreiben(const std::string& pfad, std::string_view inhalt, bool ersetzen) {
  // A file that must not replace anything never follows a link that is already there.
  const std::string ziel = ersetzen ? SchreibZiel(pfad) : pfad;
  std::string temp;
  int fd = TempAnlegen(ziel, temp);
  if (fd < 0) return false;
  bool ok = InhaltSchreiben(fd, pfad, inhalt, false) == 0;
  RechteUebernehmen(fd, ziel);
  if (::close(fd) != 0) ok = false;
  if (!ok) {
    ::unlink(temp.c_str());
    return false;
  }
  eintraege_.push_back({pfad, std::move(temp), ziel, ersetzen});
  return true;
}

bool Sammelschreiber::kopieren(const std::string& von, const std::string& nach, bool ersetzen) {
  auto inhalt = DateiLesen(von);
  return inhalt && schreiben(nach, *inhalt, ersetzen);
}

namespace {

// Renames without replacing a file at the target: false (errno EEXIST) when one is there.
bool UmbenennenOhneErsetzen(const std::string& von, const std::string& nach) {
  if (::renameat2(AT_FDCWD, von.c_str(), AT_FDCWD, nach.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  // A file system without the flag: a hard link fails as well when the target exists.
  if (::link(von.c_str(), nach.c_str()) != 0) return false;
  ::unlink(von.c_str());
  return true;
}

}  // namespace

std::vector<std::string> Sammelschreiber::abschliessen() {
  std::vector<Eintrag> eintraege = std::move(eintraege_);
  eintraege_.clear();
  std::vector<std::string> fehlgeschlagen;
  std::set<std::string> ordner;
  for (const Eintrag& e : eintraege) ordner.insert(Ordner(e.ziel));
  // One sync for the whole batch. Where it reports an error, each file is flushed on its own, so
  // that only those that really failed are left out.
  bool gesamt = true;
  for (const std::string& o : ordner) {
    int dir = ::open(o.c_str(), O_RDONLY | O_DIRECTORY);
    if (dir < 0 || ::syncfs(dir) != 0) gesamt = false;
    if (dir >= 0) ::close(dir);
  }
  for (const Eintrag& e : eintraege) {
    bool ok = true;
    if (!gesamt) {
      int fd = ::open(e.temp.c_str(), O_RDONLY);
      ok = fd >= 0 && ::fsync(fd) == 0;
      if (fd >= 0) ::close(fd);
    }
    if (ok) ok = e.ersetzen ? ::rename(e.temp.c_str(), e.ziel.c_str()) == 0 : UmbenennenOhneErsetzen(e.temp, e.ziel);
    if (!ok) {
      ::unlink(e.temp.c_str());
      fehlgeschlagen.push_back(e.pfad);
    }
  }
  for (const std::string& o : ordner) OrdnerSynchronisieren(o);
  return fehlgeschlagen;
}

int TempDateienEntfernen(const std::string& pfad) {
  const std::string ziel = SchreibZiel(pfad);
  const std::string ordner = Ordner(ziel), basis = Dateiname(ziel);
  int n = 0;
  std::error_code ec;
  for (fs::directory_iterator it(ordner, ec), ende; !ec && it != ende; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (!IstTempName(name, basis)) continue;
    const std::string temp = ordner + "/" + name;
    int fd = ::open(temp.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) continue;
    struct stat st;
    // A write still running holds its lock; the lock also keeps a second clean-up out.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        ::unlink(temp.c_str()) == 0)
      ++n;
    ::close(fd);
  }
  return n;
}

bool KeineDatei(const std::string& pfad) {
  struct stat st;
  if (::stat(pfad.c_str(), &st) != 0) {
    // A dangling symlink: nothing to read there.
    struct stat l;
    return ::lstat(pfad.c_str(), &l) == 0;
  }
  return !S_ISREG(st.st_mode);
}

void GrosseSeitenAnraten(void* p, std::size_t n) {
  constexpr std::size_t kGrosseSeite = std::size_t{2} << 20;
  if (n < 2 * kGrosseSeite) return;
  const auto a = (reinterpret_cast<std::uintptr_t>(p) + kGrosseSeite - 1) & ~(kGrosseSeite - 1);
  const auto e = (reinterpret_cast<std::uintptr_t>(p) + n) & ~(kGrosseSeite - 1);
  if (a < e) ::madvise(reinterpret_cast<void*>(a), e - a, MADV_HUGEPAGE);
}

std::size_t DateiGroesse(const std::string& pfad) {
  struct stat st;
  if (::stat(pfad.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < 0) return 0;
  return static_cast<std::size_t>(st.st_size);
}

namespace {

Dateistand StandVon(const struct stat& st) {
  Dateistand d;
  d.geraet = st.st_dev;
  d.knoten = st.st_ino;
  d.groesse = st.st_size;
  d.geaendert = std::int64_t{st.st_mtim.tv_sec} * 1000000000 + st.st_mtim.tv_nsec;
  d.eintragGeaendert = std::int64_t{st.st_ctim.tv_sec} * 1000000000 + st.st_ctim.tv_nsec;
  return d;
}

// Files from this size on are read in pieces on several cores.
constexpr std::size_t kStueckweiseLesenAb = std::size_t{32} << 20;
constexpr std::size_t kLesestueck = std::size_t{16} << 20;

// The first `n` bytes of the file, read at once in pieces into `ziel` (a large file: one thread
// copies from the page cache at a fraction of what the memory takes). Returns how many bytes from
// the start are read: n, or 0 when a piece came short (the file shrank meanwhile) and the caller
// reads it from the start as one.
std::size_t StueckweiseLesen(int fd, char* ziel, std::size_t n) {
  if (n < kStueckweiseLesenAb) return 0;
  const int stuecke = static_cast<int>((n + kLesestueck - 1) / kLesestueck);
  std::atomic<bool> kurz{false};
  ZeilenAufKerne(0, stuecke - 1, 1, [&](int k, int, int) {
    std::size_t von = static_cast<std::size_t>(k) * kLesestueck;
    const std::size_t bis = std::min(n, von + kLesestueck);
    while (von < bis && !kurz.load(std::memory_order_relaxed)) {
      const ssize_t r = ::pread(fd, ziel + von, bis - von, static_cast<off_t>(von));
      if (r < 0 && errno == EINTR) continue;
      if (r <= 0) {
        kurz.store(true, std::memory_order_relaxed);
        return;
      }
      von += static_cast<std::size_t>(r);
    }
  });
  if (kurz.load() || ::lseek(fd, static_cast<off_t>(n), SEEK_SET) != static_cast<off_t>(n)) {
    ::lseek(fd, 0, SEEK_SET);
    return 0;
  }
  return n;
}

// What the reader does with the text it reads into: room as large as the file says (a std::string
// filled, a Dateipuffer not), more room keeping the bytes read, and the bytes read at the end.
void Anlegen(std::string& s, std::size_t n) {
  s.reserve(n);
  GrosseSeitenAnraten(s.data(), s.capacity());
  s.resize(s.capacity());
}
void Wachsen(std::string& s, std::size_t n) { s.resize(n); }
void Kuerzen(std::string& s, std::size_t n) { s.resize(n); }
void Anlegen(Dateipuffer& p, std::size_t n) { p.anlegen(n); }
void Wachsen(Dateipuffer& p, std::size_t n) { p.wachsen(n); }
void Kuerzen(Dateipuffer& p, std::size_t n) { p.kuerzen(n); }

// The file read to its end; in `vorher` and `nachher` its state before and after the read.
template <class Text>
std::optional<Text> Lesen(const std::string& pfad, Dateistand* vorher, Dateistand* nachher) {
  int fd = ::open(pfad.c_str(), O_RDONLY | O_NONBLOCK);
  if (fd < 0) return std::nullopt;
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return std::nullopt;
  }
  if (vorher) *vorher = StandVon(st);
  // Read straight into the text, as large as the file says; a file that grows meanwhile is read
  // to its end all the same. Large files go into large pages: touching memory page by page would
  // cost more than the read.
  Text inhalt;
  std::size_t gelesen = 0;
  Anlegen(inhalt, static_cast<std::size_t>(st.st_size) + 1);
  gelesen = StueckweiseLesen(fd, inhalt.data(), static_cast<std::size_t>(st.st_size));
  for (;;) {
    if (gelesen == inhalt.size()) Wachsen(inhalt, inhalt.size() + (std::size_t{1} << 16));
    ssize_t n = ::read(fd, inhalt.data() + gelesen, inhalt.size() - gelesen);
    if (n < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    gelesen += static_cast<std::size_t>(n);
  }
  if (nachher) {
    if (::fstat(fd, &st) != 0) {
      ::close(fd);
      return std::nullopt;
    }
    *nachher = StandVon(st);
  }
  ::close(fd);
  Kuerzen(inhalt, gelesen);
  return inhalt;
}

}  // namespace

void Dateipuffer::anlegen(std::size_t n) {
  daten_ = std::make_unique_for_overwrite<char[]>(n);
  GrosseSeitenAnraten(daten_.get(), n);
  groesse_ = n;
}

void Dateipuffer::wachsen(std::size_t n) {
  if (n <= groesse_) return;
  Dateipuffer neu;
  neu.anlegen(n);
  std::copy_n(daten_.get(), groesse_, neu.daten_.get());
  *this = std::move(neu);
  groesse_ = n;
}

std::optional<Dateipuffer> DateiInPufferLesen(const std::string& pfad) {
  return Lesen<Dateipuffer>(pfad, nullptr, nullptr);
}

std::optional<std::string> DateiLesen(const std::string& pfad) { return Lesen<std::string>(pfad, nullptr, nullptr); }

std::optional<std::string> DateiLesenMitStand(const std::string& pfad, Dateistand& stand) {
  Dateistand vorher, nachher;
  auto inhalt = Lesen<std::string>(pfad, &vorher, &nachher);
  if (!inhalt || vorher != nachher || nachher.groesse != static_cast<std::int64_t>(inhalt->size())) return std::nullopt;
  stand = nachher;
  return inhalt;
}

std::optional<Dateistand> DateistandLesen(const std::string& pfad) {
  struct stat st;
  if (::stat(pfad.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  return StandVon(st);
}

bool DateiExistiert(const std::string& pfad) {
  std::error_code ec;
  return fs::is_regular_file(pfad, ec);
}

bool OrdnerExistiert(const std::string& pfad) {
  std::error_code ec;
  return fs::is_directory(pfad, ec);
}

bool OrdnerAnlegen(const std::string& pfad) {
  std::error_code ec;
  fs::create_directory(pfad, ec);
  return OrdnerExistiert(pfad);
}

bool DateiLoeschen(const std::string& pfad) { return ::unlink(pfad.c_str()) == 0; }

bool DateiKopieren(const std::string& von, const std::string& nach) {
  auto inhalt = DateiLesen(von);
  if (!inhalt) return false;
  try {
    DateiSchreiben(nach, *inhalt);
  } catch (const Fehler&) {
    return false;
  }
  return true;
}

std::vector<std::string> DateienImOrdner(const std::string& ordner) {
  std::vector<std::string> namen;
  std::error_code ec;
  for (fs::directory_iterator it(ordner, ec), ende; !ec && it != ende; it.increment(ec)) {
    std::error_code ec2;
    if (it->symlink_status(ec2).type() == fs::file_type::regular) namen.push_back(it->path().filename().string());
  }
  std::sort(namen.begin(), namen.end());
  return namen;
}

bool EchterOrdner(const std::string& pfad) {
  struct stat st;
  return ::lstat(pfad.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool DateiImOrdnerLoeschen(const std::string& ordner, const std::string& name,
                           const std::function<bool(std::string_view)>& pruefen) {
  if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..") return false;
  int dir = ::open(ordner.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW);
  if (dir < 0) return false;
  bool geloescht = false;
  struct stat st;
  if (::fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode)) {
    const int fd = ::openat(dir, name.c_str(), O_RDONLY | O_NOFOLLOW);
    std::string inhalt;
    bool gelesen = fd >= 0;
    char puffer[65536];
    for (ssize_t n; gelesen && (n = ::read(fd, puffer, sizeof puffer)) != 0;) {
      if (n < 0) {
        gelesen = errno == EINTR;
        continue;
      }
      inhalt.append(puffer, static_cast<std::size_t>(n));
    }
    if (fd >= 0) ::close(fd);
    if (gelesen && pruefen(inhalt)) geloescht = ::unlinkat(dir, name.c_str(), 0) == 0;
  }
  ::close(dir);
  return geloescht;
}

int DateienImOrdnerLoeschen(const std::string& ordner, const std::function<bool(std::string_view)>& loeschen) {
  // The folder is opened once without following a symlink, and every entry is looked at and
  // removed relative to it, so that nothing outside it can be reached by a link swapped in.
  int dir = ::open(ordner.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW);
  if (dir < 0) return 0;
  DIR* d = ::fdopendir(dir);
  if (!d) {
    ::close(dir);
    return 0;
  }
  std::vector<std::string> namen;
  while (dirent* e = ::readdir(d)) {
    std::string name = e->d_name;
    if (name == "." || name == "..") continue;
    if (loeschen && !loeschen(name)) continue;
    struct stat st;
    if (::fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode)) namen.push_back(name);
  }
  int n = 0;
  for (const std::string& name : namen)
    if (::unlinkat(dir, name.c_str(), 0) == 0) ++n;
  ::closedir(d);
  return n;
}

std::optional<std::int64_t> DateiAenderungszeit(const std::string& pfad) {
  struct stat st;
  if (::stat(pfad.c_str(), &st) != 0) return std::nullopt;
  return static_cast<std::int64_t>(st.st_mtime);
}

bool DateiAenderungszeitSetzen(const std::string& pfad, std::int64_t sekunden) {
  struct utimbuf t;
  t.actime = static_cast<time_t>(sekunden);
  t.modtime = static_cast<time_t>(sekunden);
  return ::utime(pfad.c_str(), &t) == 0;
}

void DateienZuruecksetzen() { SchreibFehlerSimulieren = nullptr; }

namespace {
const Zuruecksetzer kZuruecksetzen(&DateienZuruecksetzen);
}  // namespace

}  // namespace zt
