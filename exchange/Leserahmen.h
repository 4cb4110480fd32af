// The row bookkeeping that the exchange readers share (internal to exchange/).
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace zt {

// A tag (or key, or field number) and the column its value goes to.
struct Importtag {
  const char* tag;
  int spalte;
};

// Reads the file line by line and lets pending window events run after each line; throws Fehler
// when the file cannot be read.
void ImportZeilenLesen(const std::string& pfad, const std::function<void(std::string_view)>& zeile);

// The staging table during one read: row r is the record being read. The table starts with the
// placeholder row 1 and grows by one row per record start.
class Leserahmen {
 public:
  // `idSofort`: Id of row 1 is set at once (every reader but Refer sets it when closing row 1).
  explicit Leserahmen(bool idSofort);
  int r = 1;
  std::string& operator[](int spalte);
  // The next row: r + 1, its Id and its type.
  void neuerDatensatz(std::string_view typ);
  // Erstautor := surname of Autor; with `mitId` also Id := r.
  void schliessen(bool mitId = false);
};

// The first `n` bytes of s at most, from byte `von` (counted from 1), without splitting a character.
std::string Bytes(std::string_view s, std::size_t von, std::size_t n);
// The text after the first x in s, at most n bytes; without x it starts at byte |x| (from 1).
std::string NachText(std::string_view s, std::string_view x, std::size_t n);
// The text before the first x; empty without x.
std::string VorText(std::string_view s, std::string_view x);

}  // namespace zt
