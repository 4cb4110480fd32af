#include "store/Dateien.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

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

void DateiSchreiben(const std::string& pfad, std::string_view inhalt) {
  std::string vorlage = pfad + ".tmp-XXXXXX";
  std::vector<char> name(vorlage.begin(), vorlage.end());
  name.push_back('\0');
  int fd = ::mkstemp(name.data());
  if (fd < 0) throw Fehler("Die Datei " + pfad + " konnte nicht geschrieben werden: " + std::strerror(errno));
  std::string temp(name.data());
  bool simuliert = SchreibFehlerSimulieren && SchreibFehlerSimulieren(pfad);
  bool ok;
  int fehler = 0;
  if (simuliert) {
    AllesSchreiben(fd, inhalt.substr(0, inhalt.size() / 2));
    ok = false;
    fehler = ENOSPC;
  } else {
    ok = AllesSchreiben(fd, inhalt) && ::fsync(fd) == 0;
    if (!ok) fehler = errno;
  }
  // The new file gets the permissions a plain new file would get.
  mode_t maske = ::umask(0);
  ::umask(maske);
  ::fchmod(fd, 0666 & ~maske);
  if (::close(fd) != 0 && ok) {
    ok = false;
    fehler = errno;
  }
  if (ok && ::rename(temp.c_str(), pfad.c_str()) != 0) {
    ok = false;
    fehler = errno;
  }
  if (!ok) {
    ::unlink(temp.c_str());
    throw Fehler("Die Datei " + pfad + " konnte nicht geschrieben werden: " + std::strerror(fehler));
  }
  // Make the rename itself durable.
  int dir = ::open(Ordner(pfad).c_str(), O_RDONLY | O_DIRECTORY);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
}

std::optional<std::string> DateiLesen(const std::string& pfad) {
  std::ifstream f(pfad, std::ios::binary);
  if (!f) return std::nullopt;
  std::string inhalt;
  f.seekg(0, std::ios::end);
  std::streamoff groesse = f.tellg();
  if (groesse > 0) {
    inhalt.resize(static_cast<std::size_t>(groesse));
    f.seekg(0);
    f.read(inhalt.data(), groesse);
    if (!f) return std::nullopt;
  }
  return inhalt;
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
    if (it->is_regular_file(ec2)) namen.push_back(it->path().filename().string());
  }
  std::sort(namen.begin(), namen.end());
  return namen;
}

int DateienImOrdnerLoeschen(const std::string& ordner) {
  int n = 0;
  for (const std::string& name : DateienImOrdner(ordner))
    if (DateiLoeschen(ordner + "/" + name)) ++n;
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
