// The deferred refresh of the main window and its layout. Handlers only restart the 500 ms
// timer; when it fires, TimerTimer (a slot of TFenster) runs a pending search, opens the record
// selected in the list, renders it, lays out its backlinks, shows its keywords and markers and
// returns the focus. The rules that need no widget are here as plain functions.
#pragma once

#include <string>
#include <vector>

namespace zt {

class TFenster;
class Tabelle;

// Connects the refresh timer and the editors' events (call once, from the constructor).
void EditorUndAuffrischenVerbinden(TFenster& f);

// The refresh scale s: pixels per inch of the screen / 100, without a lower bound.
double AuffrischSkalierung();

// The list's row height: 65 with detail lines, else twice the font size; at least 25; scaled.
int Zeilenhoehe(bool details, int schriftgroesse, double skalierung);

// The main list's height: a whole number of its rows, with one row spare, in the room its page
// leaves it.
void ListenhoeheAnpassen(TFenster& f);

// The caption of the assigned-keywords panel: each keyword, in list order, whose lower-case
// form occurs in `schlagworttext`, followed by a blank. Empty keywords are left out.
std::string VergebeneSchlagwoerter(const std::vector<std::string>& schlagwoerter, const std::string& schlagworttext);
// The same over the search text of row `zeile` of `t`, read where it is stored (not put together).
std::string VergebeneSchlagwoerter(const std::vector<std::string>& schlagwoerter, const Tabelle& t, int zeile);

// Whether the refresh gives the focus to the search field.
struct FokusLage {
  bool ideenSeite = false;         // Registerkarten shows IdeenSeite
  bool suchfeldHatFokus = false;   // SuchEingabe has the focus
  bool letzterFokusListe = false;  // LetzterFokus is "Liste"
  bool suchfeldVersteckt = false;
  bool formNeuSichtbar = false;
  bool listeHatFokus = false;
  bool andereSuchseite = false;  // RegisterSuche shows another page than the full-text search
  bool textLeer = false;         // the shown text is empty
};
bool SuchfeldFokussieren(const FokusLage& l);

// Whether the refresh runs the search: more than 2 characters and a change beyond letter case.
bool SucheFaellig(const std::string& eingabe, const std::string& letzteSuche);

}  // namespace zt
