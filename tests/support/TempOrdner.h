// A fresh temporary folder for one test, removed afterwards.
#pragma once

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

}  // namespace zt::test
