// A file's bytes in memory that only the read writes. A std::string is filled with zeros before the
// bytes are read into it; for a file of 150 MB that filling, on one thread, costs more than the
// whole read on several, which then touch the fresh memory first and at once. Outlines are read
// this way.
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace zt {

class Dateipuffer {
 public:
  Dateipuffer() = default;
  explicit Dateipuffer(std::string_view text) {
    anlegen(text.size());
    text.copy(daten_.get(), text.size());
  }
  std::string_view text() const { return {daten_.get(), groesse_}; }
  std::size_t size() const { return groesse_; }
  char* data() { return daten_.get(); }

  // For the reader: room for at least `n` bytes, all of them counted, none of them set.
  void anlegen(std::size_t n);
  // `n` bytes counted, the ones there were kept.
  void wachsen(std::size_t n);
  void kuerzen(std::size_t n) { groesse_ = std::min(groesse_, n); }

 private:
  std::unique_ptr<char[]> daten_;
  std::size_t groesse_ = 0;
};

// The whole file as DateiLesen reads it, into a Dateipuffer.
std::optional<Dateipuffer> DateiInPufferLesen(const std::string& pfad);

}  // namespace zt
