// The write lock between computers that share the data folder: the file "sessionid.lock" names
// the computer that holds write access ("0" when none does).
#pragma once

#include <cstdint>
#include <string>

#include "platform/Plattform.h"

namespace zt {

// Datenpfad + "sessionid.lock".
std::string SitzungssperreDatei();

// What the lock file says about this computer's write access, before anyone is asked: `frei` when
// the lock is free, is this computer's or is stale (another computer's lock whose file and both
// databases were last modified more than 100 minutes ago); `schonEigene` when the file already holds
// exactly this computer's id. A missing lock file is created empty (and then counts as free).
// Errors reading the lock file pass on.
struct Sperrbefund {
  bool frei = false;
  bool schonEigene = false;
};
Sperrbefund SitzungssperreLesen();
// Takes write access: rewrites the lock file with RechnerId, unless `auffrischen` is false and the
// file already holds exactly that id. Errors writing the lock file pass on.
void SitzungssperreNehmen(const Sperrbefund& befund, bool auffrischen = true);

// True when this computer holds write access: the lock is free, is this computer's, is stale
// (another computer's lock whose file and both databases were last modified more than 100 minutes
// ago), or the user takes it over. Access rewrites the lock file with RechnerId. A refusal requests
// the end of the program and returns false, leaving the file as it was. Errors reading or writing
// the lock file pass on. With `auffrischen` false (the shut-down, which releases the lock right
// after), a lock file that already holds exactly this computer's id is not written again.
bool SitzungssperrePruefen(bool auffrischen = true);
// Writes the holder (always "0": the release) as the whole lock file; one retry after Warten.
bool SitzungssperreSchreiben(const std::string& inhaber);
// The release once more after the shut-down: written as SitzungssperreSchreiben("0") does, unless
// the lock file already holds exactly the release.
bool SitzungssperreNochmalsFreigeben();

// After this many seconds without a modification another computer's lock counts as stale.
constexpr std::int64_t kSperreVeraltetNachSekunden = 100 * 60;

// A local time as seconds since the epoch (the clock of the platform gives local time).
std::int64_t OrtszeitInSekunden(const Zeitpunkt& t);

// The question asked when another computer holds the lock (without the ending FrageJaStandard adds).
extern const char* const kSperreFrage;

}  // namespace zt
