// A fresh temporary folder for one test, removed afterwards.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace zt::test {

class TempOrdner {
 public:
  TempOrdner();
  ~TempOrdner();
  TempOrdner(const TempOrdner&) = delete;
  TempOrdner& operator=(const TempOrdner&) = delete;
  // The folder, without trailing "/".
  std::string ordner;
  std::string pfad(const std::string& name) const { return ordner + "/" + name; }
};

// The file's inode number (0 when it does not exist). A file written anew gets another one: the
// new content goes to a temporary file beside the old one and is renamed over it.
std::uint64_t DateiKennung(const std::string& pfad);

}  // namespace zt::test
