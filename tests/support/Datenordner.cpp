/*
 * Builds a fresh data folder for tests. The members rahmen and temp are constructed before the
 * constructor body, so the scripted platform is installed and the temp folder exists. The body
 * then resets program state, points the data and program paths at the folder, creates the journal
 * folders and sets up tables of the given capacity. The destructor resets state again.
 */
#include "support/Datenordner.h"

#include <stdexcept>

#include "store/Dateien.h"
#include "store/Einstellungen.h"
#include "store/Journal.h"
#include "store/LiteraturDatei.h"
#include "store/NotizDatei.h"
#include "store/Pfade.h"
#include "store/Sitzungssperre.h"
#include "store/Suchtext.h"
#include "store/Tabellen.h"
#include "store/Zuruecksetzen.h"

namespace zt::test {

Datenordner::Datenordner(int kapazitaet) {
  ProgrammZuruecksetzen();
  Datenpfad = temp.ordner + "/";
  Programmpfad = Datenpfad;
  JournalordnerAnlegen();
  TabellenEinrichten(kapazitaet);
  LiteraturDatei = Datenpfad + "literatur.xml";
  IdeenDatei = Datenpfad + "ideen.xml";
  RechnerId = RechnerIdErmitteln();
}

Datenordner::~Datenordner() { ProgrammZuruecksetzen(); }

void Datenordner::schreiben(const std::string& name, const std::string& inhalt) const {
  DateiSchreiben(pfad(name), inhalt);
}

std::string Datenordner::lesen(const std::string& name) const {
  auto s = DateiLesen(pfad(name));
  // Turns a missing or unreadable file into an exception, so a test fails loudly rather than
  // comparing against nothing.
  if (!s) throw std::runtime_error("fehlt: " + name);
  return *s;
}

void Datenordner::vorMinuten(const std::string& name, long long minuten) const {
  // The new time is the scripted clock in seconds minus minuten × 60; for example, 5 minutes sets
  // it 300 seconds earlier.
  if (!DateiAenderungszeitSetzen(pfad(name), OrtszeitInSekunden(rahmen.p.uhr) - minuten * 60))
    throw std::runtime_error("Zeit nicht gesetzt: " + name);
}

}  // namespace zt::test
