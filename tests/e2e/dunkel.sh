#!/usr/bin/env bash
# The dark scheme as a user chooses it: the switch picture "dark mode" on the settings page, then
# the pages walked through with their keys, the window closed and started again: the window is
# dark, and the settings file says so.
source "$(dirname "$0")/xumgebung.sh"
ordner=$(programm_kopieren "$1")
cd "$ordner"

zugriffsbus_starten

helligkeit() {  # window
  local X Y WIDTH HEIGHT SCREEN WINDOW
  eval "$(xdotool getwindowgeometry --shell "$1")"
  /usr/bin/python3 "$ZT_E2E_ORDNER/helligkeit.py" "$X" "$Y" "$WIDTH" "$HEIGHT"
}


starten() {  # log file; sets pid and id
  zettora_starten "$1" 20
  ruhig "$pid"
}

starten zettora.log
hell=$(helligkeit "$id")
[ "$hell" -gt 150 ] || { echo "FEHLER: das Fenster ist zu Beginn nicht hell ($hell)" >&2; fehler=1; }

# The settings page from the menu, and the switch picture (not its caption) of the dark scheme.
klicken "menu item" "Bearbeiten"
klicken "menu item" "Programmeinstellungen"
klicken "image" "dark mode"
dunkel=$(helligkeit "$id")
[ "$dunkel" -lt 100 ] || { echo "FEHLER: das Fenster ist nach dem Schalter nicht dunkel ($dunkel)" >&2; fehler=1; }

# The pages by their keys: F6 the keyword page in the left pane, F4 from there the main page with
# the search page, Ctrl+W the keyword page again, Esc the search page.
xdotool windowactivate --sync "$id" 2>/dev/null || true
taste F6
erwarte "F6 zeigt die Schlagwortseite" ja "$(zugriff zeigt "push button" "+" ja)"
taste F4
erwarte "F4 verlässt die Einstellungen" nein "$(zugriff zeigt image "dark mode" nein)"
erwarte "F4 zeigt die Suchseite" nein "$(zugriff zeigt "push button" "+" nein)"
taste ctrl+w
erwarte "Strg+W zeigt die Schlagwortseite" ja "$(zugriff zeigt "push button" "+" ja)"
taste Escape
erwarte "Esc zeigt die Suchseite" nein "$(zugriff zeigt "push button" "+" nein)"
erwarte "Die Suchseite" ja "$(zugriff zeigt "push button" "Alles" ja)"

schliessen_und_warten "$id" "$pid"
ini=$(ls zt_*.ini)
grep -q '^optiondarkmode="true"' "$ini" || { echo "FEHLER: $ini ohne dunkles Schema:" >&2; cat "$ini" >&2; fehler=1; }

# A new start is dark from the first moment the window shows.
starten zettora2.log
wieder=$(helligkeit "$id")
[ "$wieder" -lt 100 ] || { echo "FEHLER: das Fenster ist nach dem Neustart nicht dunkel ($wieder)" >&2; fehler=1; }
schliessen_und_warten "$id" "$pid"

[ $fehler -eq 0 ] || { cat "$ZT_E2E_TMP/zettora.log" >&2; exit 1; }
echo "e2e: dunkles Schema gewählt, Seiten durchlaufen, nach dem Neustart dunkel ($hell -> $dunkel -> $wieder)"
