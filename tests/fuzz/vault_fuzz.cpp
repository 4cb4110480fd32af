// The vault import on a vault made of the input: its notes' texts through the line reader and the
// embed conversion, its attachments copied into the data folder's "files", and the export's link
// conversion on the same texts. The input is a list of files separated by NUL bytes, each its name,
// a line feed and its content; a name starting with "@" becomes a symlink to a file outside the
// data folder, one starting with "#" a file in a subfolder. Nothing may be written outside
// Datenpfad + "files" (and the lock file), a file that was there survives, and every imported note
// comes from a ".md" file at the vault's top level.
#include <sys/stat.h>

#include <cstdlib>
#include <map>
#include <set>

#include "Rahmen.h"
#include "exchange/Vault.h"
#include "store/Dateien.h"
#include "store/Sitzungssperre.h"

namespace {

using namespace zt;
namespace fs = std::filesystem;

const std::string kAlt = "alt";

std::string Basis() { return fuzz::Ordner().substr(0, fuzz::Ordner().size() - 1); }
std::string VaultOrdner() { return Basis() + "-vault"; }
std::string Draussen() { return Basis() + "-draussen"; }

// The folder's entries with their contents (folders and links marked), one level.
std::map<std::string, std::string> Inhalt(const std::string& ordner) {
  std::map<std::string, std::string> m;
  std::error_code ec;
  for (fs::directory_iterator it(ordner, ec), ende; !ec && it != ende; it.increment(ec)) {
    std::error_code ec2;
    const fs::file_status s = it->symlink_status(ec2);
    const std::string name = it->path().filename().string();
    if (fs::is_symlink(s))
      m[name] = "<link>";
    else if (fs::is_directory(s))
      m[name] = "<ordner>";
    else
      m[name] = DateiLesen(ordner + "/" + name).value_or("<unlesbar>");
  }
  return m;
}

bool EndetAuf(const std::string& s, const std::string& e) {
  return s.size() > e.size() && s.compare(s.size() - e.size(), e.size(), e) == 0;
}

struct Vault {
  std::multiset<std::string> notizen;  // titles of the top-level ".md" files
  std::set<std::string> anhaenge;      // contents of the top-level attachments
};

// Lays the vault out; a name is one path element, cut to 100 bytes.
Vault Anlegen(std::string_view daten) {
  Vault v;
  fs::remove_all(VaultOrdner());
  fs::create_directories(VaultOrdner() + "/unter");
  std::size_t a = 0;
  while (a < daten.size()) {
    std::size_t e = daten.find('\0', a);
    if (e == std::string_view::npos) e = daten.size();
    std::string_view eintrag = daten.substr(a, e - a);
    a = e + 1;
    std::size_t z = eintrag.find('\n');
    std::string name(eintrag.substr(0, std::min<std::size_t>(z, 100)));
    std::string_view inhalt = z == std::string_view::npos ? std::string_view() : eintrag.substr(z + 1);
    char art = name.empty() ? ' ' : name[0];
    if (art == '@' || art == '#') name.erase(0, 1);
    for (char& c : name)
      if (c == '/') c = '_';
    if (name.empty() || name == "." || name == "..") continue;
    const std::string pfad = VaultOrdner() + (art == '#' ? "/unter/" : "/") + name;
    std::error_code ec;
    if (fs::exists(fs::symlink_status(pfad, ec))) continue;
    if (art == '@') {
      fs::create_symlink(Draussen() + "/geheim" + (EndetAuf(name, ".md") ? ".md" : ".pdf"), pfad, ec);
      continue;
    }
    DateiSchreiben(pfad, inhalt);
    if (art == '#') continue;
    const std::string klein = [&] {
      std::string k = name;
      for (char& c : k)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
      return k;
    }();
    if (EndetAuf(klein, ".md")) v.notizen.insert(name.substr(0, name.size() - 3));
    if (EndetAuf(klein, ".jpg") || EndetAuf(klein, ".png") || EndetAuf(klein, ".pdf"))
      v.anhaenge.insert(std::string(inhalt));
  }
  return v;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The import makes its copies durable with a sync of the file system; on a RAM disk that costs
  // nothing, so that the runs stay fast and do not flush the disk of the machine.
  struct stat st;
  if (::stat("/dev/shm", &st) == 0 && S_ISDIR(st.st_mode)) ::setenv("TMPDIR", "/dev/shm", 1);
  // The folders are named now, so that they outlive the clean-up at the end.
  fuzz::Ordner();
  std::atexit([] {
    std::error_code ec;
    for (const std::string& o : {Basis(), VaultOrdner(), Draussen()}) fs::remove_all(o, ec);
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  const std::string_view eingabe(reinterpret_cast<const char*>(daten), groesse);
  fuzz::Lauf([&] {
    TabellenEinrichten(110);  // the capacity rises after the tenth note
    fs::remove_all(Datenpfad + "files");
    DateiLoeschen(SitzungssperreDatei());
    fs::create_directories(Draussen());
    DateiSchreiben(Draussen() + "/geheim.md", "geheim");
    DateiSchreiben(Draussen() + "/geheim.pdf", "geheim");
    // With and without a "files" folder that holds a file already.
    const bool mitDateien = groesse % 2 == 1;
    if (mitDateien) {
      OrdnerAnlegen(Datenpfad + "files");
      DateiSchreiben(Datenpfad + "files/scan.pdf", kAlt);
    }
    const Vault v = Anlegen(eingabe);
    const auto draussen = Inhalt(Draussen());
    const auto datenordner = Inhalt(Datenpfad);

    const VaultImport erg = VaultImportieren(VaultOrdner());

    if (erg.gesperrt) fuzz::Fehlschlag("Sperre verweigert");
    if (Inhalt(Draussen()) != draussen) fuzz::Fehlschlag("außerhalb geschrieben");
    auto nachher = Inhalt(Datenpfad);
    nachher.erase("files");
    nachher.erase("sessionid.lock");
    auto vorher = datenordner;
    vorher.erase("files");
    if (nachher != vorher) fuzz::Fehlschlag("im Datenordner außerhalb von files geschrieben");
    const auto dateien = Inhalt(Datenpfad + "files");
    if (mitDateien && (!dateien.count("scan.pdf") || dateien.at("scan.pdf") != kAlt))
      fuzz::Fehlschlag("files/scan.pdf überschrieben", dateien.count("scan.pdf") ? dateien.at("scan.pdf") : "");
    for (const auto& [name, inhalt] : dateien)
      if (!(mitDateien && name == "scan.pdf") && !v.anhaenge.count(inhalt))
        fuzz::Fehlschlag("eine Datei in files, die nicht aus dem Vault kommt", name, inhalt);
    if (erg.notizen != static_cast<int>(v.notizen.size()) || AnzahlNotizen != erg.notizen)
      fuzz::Fehlschlag("Zahl der Notizen", std::to_string(erg.notizen), std::to_string(v.notizen.size()));
    for (int i = 1; i <= Kapazitaet; ++i) {
      if (Notizen.frei(i)) continue;
      const std::string& titel = Notizen.zelle(i, notiz::titel);
      if (!v.notizen.count(titel)) fuzz::Fehlschlag("eine Notiz ohne Datei", titel);
      const std::string& text = Notizen.zelle(i, notiz::inhalt);
      if (!text.empty() && !EndetAuf(" " + text, "\r\n")) fuzz::Fehlschlag("Text ohne Zeilenende", text);
      // The export's conversion of the same text.
      VaultLinksUmwandeln(text);
    }
  });
  return 0;
}
