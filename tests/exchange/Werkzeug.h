// Runs a Debian tool of the exchange tests in a shell; the files it makes stay in the test's
// temporary folder.
#pragma once

#include <cstdlib>
#include <string>

namespace zt::test {

// True when the command ran and ended with 0.
inline bool Ausfuehren(const std::string& befehl) { return std::system(befehl.c_str()) == 0; }

// A path quoted for the shell.
inline std::string Shell(const std::string& pfad) {
  std::string s = "'";
  for (char c : pfad) s += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return s + "'";
}

}  // namespace zt::test
