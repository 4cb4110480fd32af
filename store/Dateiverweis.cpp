#include "store/Dateiverweis.h"

#include <filesystem>
#include <system_error>

#include "platform/Plattform.h"
#include "store/Dateien.h"
#include "store/Meldungen.h"
#include "store/Pfade.h"
#include "store/Texte.h"

namespace zt {

namespace fs = std::filesystem;

namespace {

constexpr const char* kVorhanden = "Diese Datei (eine Datei dieses Namens) existiert bereits";

// symlink_status makes a dangling link count as present; an error while reading the status counts
// as absent.
bool Existiert(const std::string& pfad) {
  std::error_code f;
  return fs::exists(fs::symlink_status(pfad, f));
}

// Both separators count, so "a\b c" gives "b c"; Ordner keeps the trailing separator ("a\"), so a
// name can be appended directly.
std::string Dateiname(const std::string& pfad) {
  const std::size_t i = pfad.find_last_of("/\\");
  return i == std::string::npos ? pfad : pfad.substr(i + 1);
}
std::string Ordner(const std::string& pfad) {
  const std::size_t i = pfad.find_last_of("/\\");
  return i == std::string::npos ? std::string() : pfad.substr(0, i + 1);
}

DateiAktion AktionErfragen() {
  if (plattform().shiftGedrueckt()) return DateiAktion::Verschieben;
  // The first button is the default; closing the question cancels.
  const Ergebnis e = plattform().frage(
      "Achtung", "Die Datei befindet sich nicht im /files - Unterverzeichnis\r", Symbol::Keins,
      {{Ergebnis::Ja, "Kopie anlegen"}, {Ergebnis::Ok, "verschieben"}, {Ergebnis::Abbruch, "abbrechen"}});
  if (e == Ergebnis::Ja) return DateiAktion::Kopieren;
  if (e == Ergebnis::Ok) return DateiAktion::Verschieben;
  return DateiAktion::Abbrechen;
}

// A blank breaks a link: offered to become "_" (in the file's own folder, never over a file).
std::string LeerzeichenKorrigieren(const std::string& pfad) {
  const std::string name = Dateiname(pfad);
  if (name.find(' ') == std::string::npos) return pfad;
  if (!FrageJa("Der Dateiname enthält ein Leerzeichen. Der Verweis wird nicht funktionieren. Soll das korrigiert "
               "werden?"))
    return pfad;
  const std::string neu = Ordner(pfad) + Ersetzen(name, " ", "_");
  if (Existiert(neu)) return pfad;
  return DateiVerschieben(pfad, neu) ? neu : pfad;
}

}  // namespace

std::string DateienOrdner() { return Datenpfad + "files/"; }

// Example: with the folder at /d/files, /d/files/sub/a.txt gives "sub/a.txt", while /d/files
// itself (".") and /d/x ("../x") are rejected.
bool ImDateienOrdner(const std::string& pfad, std::string& darunter) {
  std::error_code f;
  const fs::path ordner = fs::weakly_canonical(fs::path(DateienOrdner()), f);
  if (f) return false;
  const fs::path datei = fs::weakly_canonical(fs::path(pfad), f);
  if (f) return false;
  const fs::path rel = datei.lexically_relative(ordner);
  if (rel.empty() || *rel.begin() == ".." || rel == ".") return false;
  darunter = rel.generic_string();
  return true;
}

bool DateiVollstaendigKopieren(const std::string& von, const std::string& nach) {
  std::error_code f;
  // copy_options::none makes the copy fail when `nach` already exists, so nothing is overwritten.
  if (!fs::copy_file(von, nach, fs::copy_options::none, f) || f) return false;
  const auto a = fs::file_size(von, f);
  if (f) return false;
  const auto b = fs::file_size(nach, f);
  if (f || a != b) {
    fs::remove(nach, f);  // an incomplete copy is no copy
    return false;
  }
  return true;
}

bool DateiVerschieben(const std::string& von, const std::string& nach) {
  if (Existiert(nach)) return false;
  std::error_code f;
  fs::rename(von, nach, f);
  if (!f) return true;
  // Rename fails across file systems, for example; the copy is kept only if its size matches the
  // source's.
  if (!DateiVollstaendigKopieren(von, nach)) return false;
  NachrichtenVerarbeiten();
  fs::remove(von, f);
  return true;
}

std::string DateiVerweisBilden(std::string pfad) {
  pfad = LeerzeichenKorrigieren(pfad);
  std::string darunter;
  if (ImDateienOrdner(pfad, darunter)) return "file://" + darunter;
  const std::string name = Dateiname(pfad);
  const std::string ziel = DateienOrdner() + name;
  const DateiAktion aktion = AktionErfragen();
  OrdnerAnlegen(Datenpfad + "files");
  if (aktion == DateiAktion::Abbrechen) return {};
  // A file of that name already in the folder is reported and not touched, and the link still
  // points to it by name.
  if (Existiert(ziel)) {
    Meldung(kVorhanden);
  } else {
    const bool ok =
        aktion == DateiAktion::Kopieren ? DateiVollstaendigKopieren(pfad, ziel) : DateiVerschieben(pfad, ziel);
    if (!ok) return {};
  }
  // Unlike the link for a file already in the folder, this one holds only the name and ends with a
  // blank.
  return "file://" + name + " ";
}

}  // namespace zt
