// A fresh data folder for tests of the database files, the settings and the write lock: a temp
// folder as data and program folder with the two journal folders, the scripted platform, empty
// tables and a computer id.
#pragma once

#include <string>

#include "support/TempOrdner.h"
#include "support/TestPlattform.h"

namespace zt::test {

class Datenordner {
 public:
  explicit Datenordner(int kapazitaet = 1000);
  ~Datenordner();
  Datenordner(const Datenordner&) = delete;
  Datenordner& operator=(const Datenordner&) = delete;

  PlattformRahmen rahmen;
  TempOrdner temp;
  TestPlattform& p = rahmen.p;
  // Full path of a file in the data folder.
  std::string pfad(const std::string& name) const { return temp.pfad(name); }
  std::string journalNotizen() const { return temp.pfad("tmp/ideen"); }
  std::string journalLiteratur() const { return temp.pfad("tmp/literatur"); }
  // Writes a file in the data folder as it stands.
  void schreiben(const std::string& name, const std::string& inhalt) const;
  std::string lesen(const std::string& name) const;
  // Sets a file's modification time to the given minutes before the scripted clock.
  void vorMinuten(const std::string& name, long long minuten) const;
};

}  // namespace zt::test
