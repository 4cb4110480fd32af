// Crash recovery: the input's first line names a journal file, the rest is its content; the file
// is put into both journal folders beside a few loaded records and merged, as at start-up.
#include <filesystem>

#include "Rahmen.h"
#include "store/Dateien.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  using namespace zt;
  const std::string_view eingabe(reinterpret_cast<const char*>(daten), groesse);
  const std::size_t zeile = eingabe.find('\n');
  std::string name(eingabe.substr(0, std::min<std::size_t>(zeile, 200)));
  for (char& c : name)
    if (c == '/' || c == '\0') c = '_';
  if (name.empty() || name == "." || name == "..") name = "Titel.1";
  const std::string_view inhalt = zeile == std::string_view::npos ? std::string_view() : eingabe.substr(zeile + 1);
  fuzz::Lauf([&] {
    TabellenEinrichten(kReservezeilen);
    Notizen(51, notiz::nummer) = "1";
    Notizen(51, notiz::titel) = "Titel";
    Notizen(52, notiz::nummer) = "0007";
    MaxNotizId = 7;
    Literatur(1, lit::Id) = "1";
    Literatur(1, lit::Titel) = "Titel";
    for (const std::string& ordner : {JournalordnerNotizen, JournalordnerLiteratur})
      DateiSchreiben(ordner + "/" + name, inhalt);
    PruefeAbsturzClick();
  });
  for (const std::string& ordner : {fuzz::Ordner() + "tmp/ideen", fuzz::Ordner() + "tmp/literatur"})
    DateienImOrdnerLoeschen(ordner);
  return 0;
}
