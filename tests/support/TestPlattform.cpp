/*
 * Implements the scripted platform. Each call is recorded in public vectors for the test to
 * inspect. Dialogs take answers from queues: naechste pops the front entry or returns a fallback.
 * A question with no queued answer throws, after it has been recorded. Sleeps advance the fixed
 * clock through uhrVorstellen unless sleepsMoveClock is off. The hooks beimPumpen,
 * beimHerunterladen and beimStarten, when set, stand in for the default behaviour.
 */
#include "support/TestPlattform.h"

#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace zt::test {

void TestPlattform::meldung(const std::string& text) { meldungen.push_back(text); }

Ergebnis TestPlattform::frage(const std::string& t, const std::string& text, Symbol symbol,
                              const std::vector<Knopf>& knoepfe) {
  fragen.push_back({t, text, symbol, knoepfe});
  // The question is recorded before the throw, so the test can still see what was asked.
  if (antworten.empty()) throw std::logic_error("Unerwartete Frage: " + text);
  Ergebnis e = antworten.front();
  antworten.pop_front();
  return e;
}

static std::string naechste(std::deque<std::string>& q, const std::string& sonst) {
  if (q.empty()) return sonst;
  std::string s = q.front();
  q.pop_front();
  return s;
}

std::string TestPlattform::eingabe(const std::string&, const std::string&, const std::string& vorgabe) {
  // An empty queue returns the default the program offered, as if the user confirmed it.
  return naechste(eingaben, vorgabe);
}
std::string TestPlattform::dateiOeffnen(const std::string& filter, const std::string& ordner, const std::string&,
                                        const std::string& titel) {
  dateiDialoge.push_back(titel + "|" + filter + "|" + ordner);
  return naechste(dateien, "");
}
std::string TestPlattform::ordnerWaehlen(const std::string&) { return naechste(ordner, ""); }
bool TestPlattform::schriftWaehlen(Schrift&) { return false; }

void TestPlattform::setzeFensterTitel(const std::string& t) {
  titel = t;
  titelVerlauf.push_back(t);
}

void TestPlattform::nachrichtenVerarbeiten() {
  ++pumpen;
  if (beimPumpen) beimPumpen();
}

void TestPlattform::schlafen(int ms) {
  schlafzeiten.push_back(ms);
  if (sleepsMoveClock) uhrVorstellen(ms);
}

bool TestPlattform::shellOeffnen(const std::string& ziel) {
  geoeffnet.push_back(ziel);
  return true;
}

std::string TestPlattform::neueGuid() {
  char b[64];
  // The counter is printed as 12 hex digits; for example, the first call ends in 000000000001 and
  // the tenth in 00000000000A.
  std::snprintf(b, sizeof b, "{00000000-0000-0000-0000-%012X}", ++guidZaehler);
  return b;
}

Abruf TestPlattform::herunterladen(const std::string& adresse, const std::string& zieldatei) {
  abrufe.push_back(adresse);
  if (beimHerunterladen) return beimHerunterladen(adresse, zieldatei);
  auto it = server.find(adresse);
  // Only an exact match on the address is served.
  if (it == server.end()) return {false, "nicht gefunden"};
  std::ofstream(zieldatei, std::ios::binary) << it->second;
  return {true, ""};
}

std::string TestPlattform::privatenOrdnerAnlegen() {
  std::string muster = (std::filesystem::temp_directory_path() / "zt-privat-XXXXXX").string();
  // An empty string signals failure; only folders that were created are recorded for removal.
  if (!::mkdtemp(muster.data())) return "";
  privateOrdner.push_back(muster);
  return muster;
}

bool TestPlattform::programmStarten(const std::string& datei) {
  gestartet.push_back(datei);
  return beimStarten ? beimStarten(datei) : true;
}

TestPlattform::~TestPlattform() {
  std::error_code fehler;
  // Errors are ignored so the destructor never throws.
  for (const std::string& o : privateOrdner) std::filesystem::remove_all(o, fehler);
}

void TestPlattform::uhrVorstellen(long long ms) {
  using namespace std::chrono;
  // Converts the clock to milliseconds since the epoch, adds the step and splits the result back.
  // For example, 2026-12-31 23:59:59.500 plus 600 ms becomes 2027-01-01 00:00:00.100.
  sys_days tag = year{uhr.jahr} / month{static_cast<unsigned>(uhr.monat)} / day{static_cast<unsigned>(uhr.tag)};
  milliseconds t = duration_cast<milliseconds>(tag.time_since_epoch()) + hours{uhr.stunde} + minutes{uhr.minute} +
                   seconds{uhr.sekunde} + milliseconds{uhr.millisekunde} + milliseconds{ms};
  // floor rounds toward the earlier day, so the remainder stays between 0 and one day, even for
  // negative steps.
  sys_days neu = floor<days>(sys_time<milliseconds>{t});
  year_month_day ymd{neu};
  milliseconds rest = t - duration_cast<milliseconds>(neu.time_since_epoch());
  uhr.jahr = int(ymd.year());
  uhr.monat = int(unsigned(ymd.month()));
  uhr.tag = int(unsigned(ymd.day()));
  // The remainder is under a day, so hours need no modulo.
  uhr.stunde = int(duration_cast<hours>(rest).count());
  uhr.minute = int(duration_cast<minutes>(rest).count() % 60);
  uhr.sekunde = int(duration_cast<seconds>(rest).count() % 60);
  uhr.millisekunde = int(rest.count() % 1000);
}

}  // namespace zt::test
