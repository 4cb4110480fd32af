#!/usr/bin/env bash
# The note editor as a user works with it, in Markdown mode: a click on a list row shows the
# note after the pause; typed text and Enter write the crash journal; text typed just before a
# resize of the window (which re-arms the refresh) stays; Ctrl+S writes ideen.xml with the
# typed umlauts as UTF-8. The editor is read through the accessibility interface.
source "$(dirname "$0")/xumgebung.sh"
ordner=$(programm_kopieren "$1")
cd "$ordner"
{
  kopf 5 daten
  karte 1 202401010000 "Ziel" "Anfang der Notiz"
  karte 2 202402010000 "Verweis A" "siehe note://1_Ziel"
  karte 3 202403010000 "Verweis B" "siehe note://1_Ziel"
  karte 4 202404010000 "Verweis C" "siehe note://1-Ziel"
  karte 5 202405010000 "Neueste" "ganz oben"
  printf '</daten>\n'
} | crlf >ideen.xml
# Markdown mode in this computer's settings file (named after the size of the root drive).
groesse=$(python3 -c 'import os; s = os.statvfs("/"); print(s.f_blocks * s.f_frsize)')
printf '[Files]\noptionmarkdown="true"\n' | crlf >"zt_$groesse.ini"

zugriffsbus_starten

setxkbmap de
zettora_starten zettora.log 20
xdotool windowactivate --sync "$id" 2>/dev/null || true
erwarte_befehl "Neueste Notiz" "ganz oben" zugriff editor

# The list, newest first: Neueste, Verweis C, B, A, Ziel. A click on "Ziel" shows it after the pause.
read -r x y < <(zugriff reihe 4)
xdotool mousemove --sync "$x" "$y" click 1
erwarte_befehl "Ziel gezeigt" "Anfang der Notiz" zugriff editor

# Typing at the end of the text and Enter commit the note: its journal holds the text.
read -r x y < <(zugriff editormitte)
xdotool mousemove --sync "$x" "$y" click 1
xdotool key ctrl+End
xdotool type --delay 40 " mit Grüßen"
xdotool key Return
journal() { grep -rhos "$1" tmp/ideen | head -n1; }
erwarte_befehl "Journal mit dem getippten Text" "Grüßen" journal "Grüßen"

# Typed just before a resize: the backlinks stand in two columns, so the resize re-arms the
# refresh, which must keep the text.
xdotool type --delay 40 "Äpfel"
xdotool windowsize --sync "$id" 1000 700 2>/dev/null || xdotool windowsize "$id" 1000 700
# The refresh after the pause commits the typed text into the journal.
erwarte_befehl "Auffrischen nach der Größenänderung" "Äpfel" journal "Äpfel"
erwarte_befehl "Text nach dem Auffrischen" "$(printf 'Anfang der Notiz mit Grüßen\nÄpfel')" zugriff editor

xdotool key ctrl+s
erwarte_befehl "ideen.xml mit dem getippten Text" "Äpfel" grep -os "Äpfel" ideen.xml
pruefe "grep -q \"$(printf '<inhalt>Anfang der Notiz mit Grüßen\r')\" ideen.xml" "erste Zeile nicht gespeichert"
pruefe "python3 -c 'import sys; d = open(\"ideen.xml\", \"rb\").read(); sys.exit(0 if \"Äpfel\".encode() in d else 1)'" \
  "Umlaute nicht als UTF-8"

wmctrl -i -c "$id"
ende_warten "$pid" 20
[ $fehler -eq 0 ] || { cat "$ZT_E2E_TMP/zettora.log" >&2; exit 1; }
echo "e2e: Editor, Journal, Größenänderung und Speichern"
