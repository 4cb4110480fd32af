// The settings store: up to 500 key/value pairs in memory, loaded from and saved to the settings
// file of this computer, "zt_" + RechnerId + ".ini" in the data folder.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace zt {

// This computer's id: the total size in bytes of the root file system as a decimal number. It names
// the settings file and marks the holder of the write lock. Set at start-up from RechnerIdErmitteln().
extern std::string RechnerId;
std::string RechnerIdErmitteln();

struct Einstellung {
  std::string schluessel, wert;  // a slot whose key is empty is free
};
constexpr int kEinstellungenPlaetze = 500;
// Slots 1 to 500 (slot 0 is not used).
extern std::array<Einstellung, kEinstellungenPlaetze + 1> Einstellungen;

// Datenpfad + "zt_" + RechnerId + ".ini".
std::string EinstellungenDatei();

// Clears every key and fills the slots from the settings file (a missing file leaves them empty);
// throws Fehler when the file exists but cannot be read.
bool EinstellungenLaden();
// EinstellungenLaden; on an error Warten and one more attempt, whose error passes on.
bool EinstellungenLadenWdh();
// Writes the settings file whole (not when it already holds exactly that content); throws Fehler
// when that fails.
bool EinstellungenSpeichern();
bool EinstellungenSpeichernWdh();
// The whole content EinstellungenSpeichern writes.
std::string EinstellungenDateiInhalt();

std::string EinstellungLesen(std::string_view name, std::string_view vorgabe);
bool EinstellungLesenBool(std::string_view name, bool vorgabe);
int EinstellungLesenZahl(std::string_view name, int vorgabe);
// The same, brought into unten..oben: a number from the file is never used outside its range.
int EinstellungLesenZahl(std::string_view name, int vorgabe, int unten, int oben);
bool EinstellungSetzen(std::string_view name, std::string_view wert);
bool EinstellungSetzenBool(std::string_view name, bool wert);
int EinstellungSetzenZahl(std::string_view name, int wert);

// Back to the state before start-up (for tests): all slots free, no computer id.
void EinstellungenZuruecksetzen();

}  // namespace zt
