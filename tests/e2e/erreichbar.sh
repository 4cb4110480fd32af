#!/usr/bin/env bash
# What a new user sees and reaches, read as a screen reader reads the window: at 960x600 and
# 1024x700 every caption of the icon row and the style page's name are whole or end in "…", the
# ten rows of the style grid are on the screen, the list shows whole rows and the left pane is a
# third of the window; the backlinks of a note are on the screen and a click opens the record; a
# click on the assigned keywords highlights them; the outline page's "Drucken" opens the print
# tab; with the menu bar switched off and the program started again, the icon row still leads to
# the settings page and to the style page; the wheel over a list box of the style page leaves it as
# it was.
source "$(dirname "$0")/xumgebung.sh"
ordner=$(programm_kopieren "$1")
cd "$ordner"
{
  kopf 5 daten
  karte 1 202401010000 "Ziel" "Die Pflicht und die Neigung"
  karte 2 202402010000 "Verweis A" "siehe note://1_Ziel"
  karte 3 202403010000 "Verweis B" "siehe note://1_Ziel"
  karte 4 202404010000 "Verweis C" "siehe note://1-Ziel"
  karte 5 202405010000 "Neueste" "ganz oben"
  printf '</daten>\n'
} | crlf >ideen.xml
printf 'Pflicht\nTugend\n' | crlf >key.dat
# Markdown mode in this computer's settings file (named after the size of the root drive).
groesse=$(python3 -c 'import os; s = os.statvfs("/"); print(s.f_blocks * s.f_frsize)')
ini="zt_$groesse.ini"
printf '[Files]\noptionmarkdown="true"\n' | crlf >"$ini"

# The manual opens with the system's program for it: here one that notes what it was given.
mkdir -p "$ZT_E2E_TMP/bin"
cat >"$ZT_E2E_TMP/bin/xdg-open" <<SH
#!/bin/sh
echo "\$1" >>"$ZT_E2E_TMP/geoeffnet"
SH
chmod +x "$ZT_E2E_TMP/bin/xdg-open"
export PATH="$ZT_E2E_TMP/bin:$PATH"

zugriffsbus_starten

# A click on the list row of a note; the refresh after the pause shows it in the editor.
zeile_klicken() {  # title text
  klick_auf zeile "$1"
  erwarte_befehl "$1 gezeigt" "~$2" zugriff editor
}
starten() {  # log file
  zettora_starten "$1" 20
  ruhig "$pid"
}

starten zettora.log
for groesse in "960 600" "1024 700"; do
  read -r b h <<<"$groesse"
  xdotool windowsize --sync "$id" "$b" "$h"
  ruhig "$pid"
  befund=$(zugriff layout)
  erwarte "Hauptseite bei ${b}x$h" "" "$befund"
  klicken "push button" "Literaturanhang"
  befund=$(zugriff stilname)
  erwarte "Stilseite bei ${b}x$h" "" "$befund"
  taste F4
  taste F4
done

# The wheel over a list box of the style page scrolls the page and chooses nothing in the box.
klicken "push button" "Literaturanhang"
read -r x y < <(zugriff mitte "scroll bar" "*")
xdotool mousemove --sync "$x" "$y" click 5 click 5 click 5 click 5 click 5 click 5
ruhig "$pid"
kombis=$(zugriff kombitexte)
[ -n "$kombis" ] || { echo "FEHLER: keine Auswahlliste der Stilseite zu sehen" >&2; fehler=1; }
read -r x y < <(zugriff kombimitte)
xdotool mousemove --sync "$x" "$y" click 5 click 5 click 4 click 5
ruhig "$pid"
erwarte "das Rad über einer Auswahlliste" "$kombis" "$(zugriff kombitexte)"
taste F4
taste F4

# The backlinks of "Ziel": three notes, each on the screen; a click opens the record.
zeile_klicken "Ziel" "Die Pflicht und die Neigung"
verweise=$(zugriff verweise | sort | tr '\n' '|')
erwarte "Rückverweise auf dem Bildschirm" "Verweis A|Verweis B|Verweis C|" "$verweise"
read -r x y < <(zugriff verweismitte "Verweis B")
xdotool mousemove --sync "$x" "$y" click 1
erwarte_befehl "Klick auf den Rückverweis" "Verweis B" zugriff titel "Verweis "

# The assigned keywords of "Ziel": a click highlights them in the text.
zeile_klicken "Ziel" "Die Pflicht und die Neigung"
[ "$(zugriff hervorgehoben Pflicht)" != "255,255,0" ] || { echo "FEHLER: schon vor dem Klick hervorgehoben" >&2; fehler=1; }
klicken label "Pflicht "
erwarte_befehl "Schlagwörter hervorgehoben" "255,255,0" zugriff hervorgehoben Pflicht

# The outline page's print command opens the print tab, with the outline preset.
taste F4
klicken "push button" "Drucken"
erwarte "Drucken auf der Gliederungsseite" ja "$(zugriff gewaehlt "die Gliederung drucken")"

# The menu bar switched off on the "Anzeige" tab; after a new start the icon row leads on.
klicken "push button" "Anzeige"
klicken label "Menüzeile Anzeigen"
erwarte "die Menüzeile ist aus" nein "$(zugriff zeigt "menu item" "Datei" nein)"
schliessen_und_warten "$id" "$pid"
grep -q '^optionmenu="false"' "$ini" || { echo "FEHLER: $ini ohne optionmenu=false" >&2; fehler=1; }

starten zettora2.log
erwarte "ohne Menüzeile gestartet" nein "$(zugriff zeigt "menu item" "Datei" nein)"
klicken "push button" "Einstellungen"
erwarte "Einstellungen aus der Symbolleiste" ja "$(zugriff zeigt "radio button" "RTF / Word" ja)"
klicken "push button" "x"
klicken "push button" "Literaturanhang"
befund=$(zugriff stilname)
erwarte "Stilseite aus der Symbolleiste" "" "$befund"
klicken "push button" "×"
klicken "push button" "Handbuch"
datei_warten "$ZT_E2E_TMP/geoeffnet" || echo "FEHLER: \"Handbuch\" öffnet nichts" >&2
schliessen_und_warten "$id" "$pid"

[ $fehler -eq 0 ] || { cat "$ZT_E2E_TMP/zettora.log" "$ZT_E2E_TMP/zettora2.log" >&2; exit 1; }
echo "e2e: Beschriftungen, Liste und Bereiche bei 960x600 und 1024x700, Rückverweise, Schlagwörter, Drucken und Symbolleiste ohne Menü erreichbar"
