// Change stamps, the dates and German age phrases made from them, and the edit counter.
// A change stamp is the local time as "yyyymmddhhnn"; stamps compare as texts, which orders
// them by time. A record without a known change time holds "190001010101".
#pragma once

#include <string>
#include <string_view>

#include "platform/Plattform.h"

namespace zt {

// The age values of the last RelativeZeit call (all 0 at the start of each call). At most one of
// AlterMonate, AlterTage, AlterStunden and AlterMinutenstufe (1, 10, 15, 30 or 60) is non-zero.
extern int AlterUnbekannt, AlterMonate, AlterTage, AlterStunden, AlterMinutenstufe;

// "yyyymmddhhnn" of a point in time, and of the platform's current local time.
std::string Stempel(const Zeitpunkt& t);
std::string JetztStempel();

// A German phrase for how long ago the stamp lies ("vor einer Viertelstunde", "gestern Abend");
// sets the age values. An empty stamp counts as "200001010101" with AlterUnbekannt = 1.
std::string RelativeZeit(std::string_view stempel);
std::string RelativeZeitAusStempel(std::string_view stempel);
// "dd.mm.yyyy" of a change stamp or a creation note ("yyyymmddhhnn", "dd.mm.yyyy",
// "vor/am dd.mm.yyyy"); years before 2000 show as 2010, and a note without any "." (such as "-")
// shows as "01.01.2010".
std::string DatumAusStempel(std::string_view t);
// Raises the shown record's edit count by one unless its stamp lies in the current clock hour
// (month, day and hour compared).
void BearbeitungZaehlen();

// Clears the age values (for tests).
void DatumZuruecksetzen();

}  // namespace zt
