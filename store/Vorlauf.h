// The start-up's head start. The program starts it first thing, with its own folder (which is also
// the data folder): while the toolkit and the window are set up, side threads prepare the heap for
// the two database files, then read and count both at once. Nothing of it is seen. The start-up
// takes a file's content from it only where the file at that path is still the very file that was
// read, unchanged since; otherwise, and for a file the head start could not read, the start-up
// reads the file itself, as it would without a head start.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zt {

// A database file's content with its counts: `anzahl` as DatensaetzeZaehlenIn gives it with the
// marker, `datensaetze` the records its reader finds (NotizkartenZaehlen, QuellenZaehlen).
struct Vorgelesen {
  std::string inhalt;
  int anzahl = 0;
  int datensaetze = 0;
};

// Starts the head start for ideen.xml and literatur.xml in the folder (ending in the path
// separator). Once per process; where no thread can be started, nothing happens.
void VorlaufStarten(const std::string& ordner);
// What the head start read of the file at `pfad`, counted with `marker`, when that file is still
// there as it was read; each file is given once. Waits until the head start is done.
std::optional<Vorgelesen> VorgelesenNehmen(const std::string& pfad, std::string_view marker);
// Once the start-up has taken its files: what it did not take (a file asked for under another
// path) is given up, so that its memory serves the tables.
void VorlaufAbschliessen();

}  // namespace zt
