#include "store/Sitzungssperre.h"

#include <algorithm>
#include <ctime>
#include <optional>

#include "store/Dateien.h"
#include "store/Einstellungen.h"
#include "store/Meldungen.h"
#include "store/Pfade.h"
#include "store/Wiederholen.h"

namespace zt {

const char* const kSperreFrage =
    "Ein anderer Rechner hat noch Schreibzugriff auf die Datenbank.\n\r"
    "Wenn Sie \"Ja\" klicken, übernehmen Sie das Schreibrecht.\n\r"
    "Bei \"Nein\" wird dieses Programm jetzt beendet";

std::string SitzungssperreDatei() { return Datenpfad + "sessionid.lock"; }

std::int64_t OrtszeitInSekunden(const Zeitpunkt& t) {
  std::tm tm{};
  tm.tm_year = t.jahr - 1900;
  tm.tm_mon = t.monat - 1;
  tm.tm_mday = t.tag;
  tm.tm_hour = t.stunde;
  tm.tm_min = t.minute;
  tm.tm_sec = t.sekunde;
  tm.tm_isdst = -1;
  return static_cast<std::int64_t>(std::mktime(&tm));
}

namespace {

// Another computer's lock is stale when neither the lock file nor a database was modified for
// more than 100 minutes of real time (the holder rewrites the lock file at every check).
bool SperreVeraltet() {
  std::optional<std::int64_t> neueste;
  for (const std::string& pfad : {SitzungssperreDatei(), Datenpfad + "ideen.xml", Datenpfad + "literatur.xml"}) {
    if (auto t = DateiAenderungszeit(pfad)) neueste = neueste ? std::max(*neueste, *t) : *t;
  }
  if (!neueste) return true;
  return OrtszeitInSekunden(plattform().jetzt()) - *neueste > kSperreVeraltetNachSekunden;
}

}  // namespace

Sperrbefund SitzungssperreLesen() {
  const std::string pfad = SitzungssperreDatei();
  std::string inhaber;
  Sperrbefund befund;
  if (DateiExistiert(pfad)) {
    auto inhalt = DateiLesen(pfad);
    if (!inhalt) throw Fehler("Die Datei " + pfad + " konnte nicht gelesen werden.");
    inhaber = inhalt->substr(0, inhalt->find_first_of("\r\n"));
    befund.schonEigene = *inhalt == RechnerId + "\r\n";
  } else {
    DateiSchreiben(pfad, "");
    inhaber = RechnerId;
  }
  if (inhaber == "0") inhaber = RechnerId;
  befund.frei = inhaber == RechnerId || SperreVeraltet();
  return befund;
}

void SitzungssperreNehmen(const Sperrbefund& befund, bool auffrischen) {
  // Rewriting the own lock keeps its modification time fresh for the other computers' stale test;
  // the shut-down writes the release at once, so it needs no rewrite of the same bytes first.
  if (auffrischen || !befund.schonEigene) DateiSchreiben(SitzungssperreDatei(), RechnerId + "\r\n");
}

bool SitzungssperrePruefen(bool auffrischen) {
  const Sperrbefund befund = SitzungssperreLesen();
  if (!befund.frei && !FrageJaStandard(kSperreFrage)) {
    plattform().endeAnfordern();
    return false;
  }
  SitzungssperreNehmen(befund, auffrischen);
  return true;
}

bool SitzungssperreSchreiben(const std::string& inhaber) {
  NachrichtenVerarbeiten();
  WiederholenOderWerfen(
      2,
      [](int) {
        NachrichtenVerarbeiten();
        Warten();
      },
      [&] { DateiSchreiben(SitzungssperreDatei(), inhaber + "\r\n"); });
  NachrichtenVerarbeiten();
  return true;
}

bool SitzungssperreNochmalsFreigeben() {
  auto inhalt = DateiLesen(SitzungssperreDatei());
  if (inhalt && *inhalt == "0\r\n") return true;
  return SitzungssperreSchreiben("0");
}

}  // namespace zt
