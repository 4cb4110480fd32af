/*
 * Creates a uniquely named folder under the system temp directory and removes it, with its
 * contents, on destruction. DateiKennung gives a file's inode number, or 0 when stat fails.
 */
#include "support/TempOrdner.h"

#include <sys/stat.h>

#include <cstdlib>
#include <vector>

namespace zt::test {

TempOrdner::TempOrdner() {
  std::string vorlage = (std::filesystem::temp_directory_path() / "zt-test-XXXXXX").string();
  // mkdtemp replaces the XXXXXX in place, so it needs a writable, null-terminated buffer.
  std::vector<char> name(vorlage.begin(), vorlage.end());
  name.push_back('\0');
  if (!::mkdtemp(name.data())) throw std::runtime_error("mkdtemp");
  ordner = name.data();
}

TempOrdner::~TempOrdner() {
  // The error_code overload keeps the destructor from throwing when removal fails.
  std::error_code ec;
  std::filesystem::remove_all(ordner, ec);
}

std::uint64_t DateiKennung(const std::string& pfad) {
  struct stat st;
  return ::stat(pfad.c_str(), &st) == 0 ? static_cast<std::uint64_t>(st.st_ino) : 0;
}

}  // namespace zt::test
