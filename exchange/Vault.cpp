#include "exchange/Vault.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <unordered_set>

#include "exchange/Export.h"
#include "store/Dateien.h"
#include "store/Datensatz.h"
#include "store/Datum.h"
#include "store/Meldungen.h"
#include "store/Pfade.h"
#include "store/Sitzungssperre.h"
#include "store/Suchtext.h"
#include "store/Tabellen.h"
#include "store/Texte.h"

namespace zt {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kLink = "file://";

std::string OhneSchraegstriche(std::string s) {
  for (char& c : s)
    if (c == '/' || c == '\\') c = ' ';
  return s;
}

// The first n bytes of s, shortened to the last whole UTF-8 character.
std::string ZeichengerechtKuerzen(std::string_view s, std::size_t n) {
  if (s.size() <= n) return std::string(s);
  while (n > 0 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) --n;
  return std::string(s.substr(0, n));
}

// A file name not yet used in this run: name + ".md", else name + " (" + key + ").md", else with a
// count.
std::string FreierName(std::unordered_set<std::string>& benutzt, const std::string& name,
                       const std::string& schluessel) {
  std::string n = name + ".md";
  for (int i = 2; !benutzt.insert(n).second; ++i)
    n = name + " (" + schluessel + (i == 2 ? "" : "-" + std::to_string(i - 1)) + ").md";
  return n;
}

// False when a symlink, a folder or anything else but a regular file is at the path (not
// followed): what the export leaves alone. A path that cannot even be looked at is tried, so that
// its write fails and is reported as such.
bool FreiOderDatei(const std::string& pfad) {
  std::error_code ec;
  const fs::file_type art = fs::symlink_status(pfad, ec).type();
  return art == fs::file_type::not_found || art == fs::file_type::regular || art == fs::file_type::none;
}

// Into the batch; a file that cannot even be started is listed at once. A name held by a symlink
// is never written: the link could lead to the databases or out of the data folder.
void Schreiben(Sammelschreiber& stapel, VaultExport& e, const std::string& ordner, const std::string& name,
               std::string_view inhalt) {
  const std::string pfad = ordner + "/" + name;
  if (!FreiOderDatei(pfad))
    e.verweise.push_back(name);
  else if (stapel.schreiben(pfad, inhalt))
    ++e.geschrieben;
  else
    e.fehlgeschlagen.push_back(name);
}

bool EndetAuf(std::string_view name, std::string_view endung) {
  if (name.size() <= endung.size()) return false;
  return Kleinbuchstaben(name.substr(name.size() - endung.size())) == endung;
}

// The regular files (no symlinks, no folders) directly in `ordner` with one of the endings,
// sorted by name.
std::vector<std::string> VaultDateien(const std::string& ordner, std::initializer_list<std::string_view> endungen) {
  std::vector<std::string> namen;
  std::error_code ec;
  for (fs::directory_iterator it(ordner, ec), ende; !ec && it != ende; it.increment(ec)) {
    std::error_code ec2;
    if (!fs::is_regular_file(it->symlink_status(ec2))) continue;
    std::string name = it->path().filename().string();
    for (std::string_view e : endungen)
      if (EndetAuf(name, e)) {
        namen.push_back(name);
        break;
      }
  }
  std::sort(namen.begin(), namen.end());
  return namen;
}

// The lines of a file, each followed by CR LF (LF, CR LF and a lone CR end a line).
std::string AlsZeilen(std::string_view s) {
  if (s.substr(0, 3) == "\xEF\xBB\xBF") s.remove_prefix(3);
  std::string t;
  t.reserve(s.size() + s.size() / 16);
  std::size_t a = 0;
  while (a < s.size()) {
    std::size_t e = s.find_first_of("\r\n", a);
    if (e == std::string_view::npos) e = s.size();
    t.append(s.substr(a, e - a));
    t += "\r\n";
    a = e;
    if (a < s.size() && s[a] == '\r') {
      ++a;
      if (a < s.size() && s[a] == '\n') ++a;
    } else if (a < s.size()) {
      ++a;
    }
  }
  return t;
}

bool UnsichererName(std::string_view n) {
  if (n.find("..") != std::string_view::npos) return true;
  if (!n.empty() && (n[0] == '/' || n[0] == '\\')) return true;
  return n.size() >= 2 && n[1] == ':';
}

// The next free note row from `ab` on; the rows below `ab` are taken. When none is left below the
// capacity, the tables grow first. `ab` stays on the row found, so that a run of imports scans the
// table once instead of once a note.
int FreieNotizzeile(int& ab) {
  for (;;) {
    while (ab < Kapazitaet && !Notizen.frei(ab)) ++ab;
    if (ab < Kapazitaet) return ab;
    KapazitaetErhoehen();
  }
}

// A file link ends at a blank, so an attachment is kept under a name without any.
std::string OhneBlanks(std::string s) {
  for (char& c : s)
    if (c == ' ') c = '_';
  return s;
}

// The name an embedded file has in "files": the name the import copied it under, else the name
// with its blanks as "_".
std::string AnhangName(std::string_view name, const std::vector<std::pair<std::string, std::string>>& umbenannt) {
  for (const auto& [von, nach] : umbenannt)
    if (von == name) return nach;
  return OhneBlanks(std::string(name));
}

}  // namespace

std::string VaultLinksUmwandeln(std::string_view text) {
  if (text.find(kLink) == std::string_view::npos) return std::string(text);
  std::string out;
  out.reserve(text.size() + 64);
  std::size_t p;
  while ((p = text.find(kLink)) != std::string_view::npos) {
    out.append(text.substr(0, p));
    text.remove_prefix(p + kLink.size());
    std::size_t a = text.find_first_not_of(' ');
    if (a == std::string_view::npos) a = text.size();
    std::size_t e = text.find_first_of(" \r\n", a);
    if (e == std::string_view::npos) e = text.size();
    out += "![[";
    out.append(text.substr(a, e - a));
    out += "]] ";
    // The blanks after the name are taken by the one after the embed; a line end stays.
    while (e < text.size() && text[e] == ' ') ++e;
    text.remove_prefix(e);
  }
  out.append(text);
  return out;
}

std::string VaultNotizName(std::string_view titel) { return OhneSchraegstriche(std::string(titel)); }

std::string VaultQuellenName(int zeile) {
  const Tabelle& L = Literatur;
  std::string n = L.zelle(zeile, lit::Erstautor) + " (" + L.zelle(zeile, lit::Jahr) + ") " + L.zelle(zeile, lit::Titel);
  return OhneLetztesWort(ZeichengerechtKuerzen(OhneSchraegstriche(std::move(n)), 40));
}

VaultExport VaultExportieren(const std::string& ordner) {
  VaultExport e;
  std::error_code ec;
  if (fs::symlink_status(ordner, ec).type() == fs::file_type::not_found) OrdnerAnlegen(ordner);
  if (!EchterOrdner(ordner)) {
    e.keinOrdner = true;
    return e;
  }
  // All files go to the disk together: one flush for the vault instead of one per file.
  Sammelschreiber stapel;
  // The attachments keep their names (the embeds point to them); a note or source whose name
  // meets one gets its number like any other name met twice.
  const std::string dateien = Datenpfad + "files";
  const std::vector<std::string> anhaenge = DateienImOrdner(dateien);
  std::unordered_set<std::string> benutzt(anhaenge.begin(), anhaenge.end());
  const int n = std::min(Kapazitaet, Notizen.zeilenzahl() - 1);
  for (int i = 1; i <= n; ++i) {
    const std::string& titel = Notizen.zelle(i, notiz::titel);
    if (titel.empty()) continue;
    std::string name = FreierName(benutzt, VaultNotizName(titel), Notizen.zelle(i, notiz::nummer));
    Schreiben(stapel, e, ordner, name, VaultLinksUmwandeln(Notizen.zelle(i, notiz::inhalt)) + "\r\n");
  }
  const int m = std::min(Kapazitaet, Literatur.zeilenzahl() - 1);
  for (int i = 1; i <= m; ++i) {
    const std::string& id = Literatur.zelle(i, lit::Id);
    if (id.empty()) continue;
    std::string name = FreierName(benutzt, VaultQuellenName(i), id);
    Schreiben(stapel, e, ordner, name,
              BibtexEintrag(i) + "\r\n" + VaultLinksUmwandeln(Literatur.zelle(i, lit::Anmerkung)) + "\r\n");
  }
  for (const std::string& name : anhaenge) {
    const std::optional<std::string> inhalt = DateiLesen(dateien + "/" + name);
    if (inhalt)
      Schreiben(stapel, e, ordner, name, *inhalt);
    else
      e.fehlgeschlagen.push_back(name);
  }
  const std::vector<std::string> nichtEingesetzt = stapel.abschliessen();
  for (const std::string& pfad : nichtEingesetzt) e.fehlgeschlagen.push_back(pfad.substr(ordner.size() + 1));
  e.geschrieben -= static_cast<int>(nichtEingesetzt.size());
  return e;
}

std::string VaultEmbedsEinlesen(std::string_view text,
                                const std::vector<std::pair<std::string, std::string>>& umbenannt) {
  std::string out;
  out.reserve(text.size() + 64);
  std::size_t i = 0;
  while (i < text.size()) {
    // Only an embed becomes a file link; a wiki link "[[...]]" stays as written.
    const std::size_t a = text.find("![[", i);
    if (a == std::string_view::npos) break;
    out.append(text.substr(i, a - i));
    const std::size_t e = text.find("]]", a + 3);
    if (e == std::string_view::npos) {
      out += kLink;
      i = a + 3;
      continue;
    }
    const std::string_view name = text.substr(a + 3, e - a - 3);
    if (UnsichererName(name)) {
      out.append(text.substr(a, e + 2 - a));
    } else {
      out += kLink;
      out += AnhangName(name, umbenannt);
      out += ' ';
    }
    i = e + 2;
  }
  out.append(text.substr(i));
  return out;
}

VaultImport VaultImportieren(const std::string& ordner) {
  VaultImport erg;
  if (!SitzungssperrePruefen()) {
    erg.gesperrt = true;
    return erg;
  }
  if (EditorGeaendert) DatensatzSichern();
  Meldung(
      "Vault \xC3\xB6"
      "ffnen...");

  // The attachments first, so that the notes' embeds can point to the names used. They reach the
  // disk together, before any note that refers to them is committed.
  Meldung("Dateiverweise verarbeiten");
  const std::string dateien = Datenpfad + "files";
  if (!OrdnerExistiert(dateien)) OrdnerAnlegen(dateien);
  std::set<std::string> vorhanden;
  for (std::string& n : DateienImOrdner(dateien)) vorhanden.insert(std::move(n));
  Sammelschreiber stapel;
  std::vector<std::pair<std::string, std::string>> kopiert;  // vault name, name used
  std::vector<std::pair<std::string, std::string>> schonDa;  // skipped, there under another name
  for (const std::string& name : VaultDateien(ordner, {".jpg", ".png", ".pdf"})) {
    auto inhalt = DateiLesen(ordner + "/" + name);
    if (!inhalt) continue;
    std::string ziel = OhneBlanks(name);
    if (vorhanden.count(ziel)) {
      if (DateiLesen(dateien + "/" + ziel) == inhalt) {
        erg.uebersprungen.push_back(name);
        if (ziel != name) schonDa.emplace_back(name, ziel);
        continue;
      }
      std::size_t punkt = ziel.rfind('.');
      std::string stamm = punkt == std::string::npos ? ziel : ziel.substr(0, punkt);
      std::string endung = punkt == std::string::npos ? "" : ziel.substr(punkt);
      for (int k = 2; vorhanden.count(ziel); ++k) ziel = stamm + "_" + std::to_string(k) + endung;
    }
    if (!stapel.schreiben(dateien + "/" + ziel, *inhalt, false)) {
      erg.nichtKopiert.push_back(name);
      continue;
    }
    vorhanden.insert(ziel);
    kopiert.emplace_back(name, ziel);
  }
  const std::vector<std::string> fehler = stapel.abschliessen();
  const std::unordered_set<std::string> nichtEingesetzt(fehler.begin(), fehler.end());
  for (const auto& [name, ziel] : kopiert)
    if (nichtEingesetzt.count(dateien + "/" + ziel))
      erg.nichtKopiert.push_back(name);
    else if (ziel != name)
      erg.umbenannt.emplace_back(name, ziel);

  // The embeds point to the names the files have in "files".
  std::vector<std::pair<std::string, std::string>> verweise = erg.umbenannt;
  verweise.insert(verweise.end(), schonDa.begin(), schonDa.end());

  Meldung("Datens\xC3\xA4tze einlesen...");
  const std::string stempel = JetztStempel();
  int ersteZeile = ErsteGeaenderteNotiz;
  int frei = 1;
  for (const std::string& name : VaultDateien(ordner, {".md"})) {
    auto inhalt = DateiLesen(ordner + "/" + name);
    if (inhalt) {
      const int zeile = FreieNotizzeile(frei);
      NaechsteId(Tabellenart::Notizen);
      Notizen(zeile, notiz::nummer) = std::to_string(HoechsteId(Tabellenart::Notizen));
      Notizen(zeile, notiz::datum) = stempel;
      Notizen(zeile, notiz::erstellt) = stempel;
      Notizen(zeile, notiz::titel) = name.substr(0, name.size() - 3);
      Notizen(zeile, notiz::inhalt) = VaultEmbedsEinlesen(AlsZeilen(*inhalt), verweise);
      ++AnzahlNotizen;
      ++erg.notizen;
      ersteZeile = std::min(ersteZeile, zeile);
      NachrichtenVerarbeiten();
    }
    if (Kapazitaet - AnzahlNotizen < 100) KapazitaetErhoehen();
  }

  NotizenGeaendert = true;
  ErsteGeaenderteNotiz = std::max(1, ersteZeile);
  Meldung("Datenbank sortieren..");
  DatenbankSortieren(Tabellenart::Notizen, ErsteGeaenderteNotiz);
  NachrichtenVerarbeiten();
  Meldung("Volltext erstellen...");
  SuchtexteAufbauen(Kapazitaet);
  return erg;
}

}  // namespace zt
