#!/usr/bin/env bash
# An outline as a user makes it: two notes and a source picked into it on the outline page, a
# node moved down and indented with the keyboard, one dragged with the mouse; after closing,
# the file holds the outline as it was left, and a new start shows it and opens the record of a
# clicked node. Controls are found through the accessibility bus.
source "$(dirname "$0")/xumgebung.sh"
ordner=$(programm_kopieren "$1")
cd "$ordner"
{
  kopf 2 daten
  karte 1 202401010000 "Pflicht" "Die Pflicht bei Kant"
  karte 2 202405010000 "Tugend" "Tugend und Glück"
  printf '</daten>\n'
} | crlf >ideen.xml
{
  kopf 1 Daten
  printf '<Quelle>\n<Id>1</Id>\n<Typ>Buch</Typ>\n<Autor>Kant, Immanuel</Autor>\n<Jahr>1785</Jahr>\n<Titel>Grundlegung zur Ethik</Titel>\n<Anmerkung>Moral</Anmerkung>\n<Erstautor>Kant</Erstautor>\n<Bearbeitung>202403010000</Bearbeitung>\n<erstellt>01.01.2024</erstellt>\n<bearbeitungen>0</bearbeitungen>\n</Quelle>\n'
  printf '</Daten>\n'
} | crlf >literatur.xml

zugriffsbus_starten


luecke=$(printf '%108s' '')
pflicht="Pflicht$luecke(#1"
tugend="Tugend$luecke(#2"
zitat="[=1-Kant (1785) Grundlegung zur=]"

setxkbmap de
zettora_starten zettora.log 20
xdotool windowactivate --sync "$id" 2>/dev/null || true
ruhig "$pid"

# F4 shows the outline page; the note picker adds the two notes and the source.
taste F4
for eintrag in "Pflicht" "Tugend" "Kant (1785)"; do
  klicken "push button" "Notiz gliedern"
  klicken "list item" "$eintrag*"
done
erwarte_befehl "drei Knoten" "$(printf '%s\r\n%s\r\n%s\r\n' "$pflicht" "$tugend" "$zitat")" cat ideen.tree

# The keyboard: a click on the tree's empty space, Home selects the first node; Tab reaches the
# arrow buttons: down swaps it with the next node, Shift+Tab and Space indent it.
read -r x y < <(zugriff unten)
xdotool mousemove --sync "$x" "$y" click 1
ruhig "$pid"
taste Home
taste Tab Tab Tab space
erwarte_befehl "nach unten" "$(printf '%s\r\n%s\r\n%s\r\n' "$tugend" "$pflicht" "$zitat")" cat ideen.tree
xdotool key shift+Tab space
erwarte_befehl "eingerückt" "$(printf '%s\r\n%s\r\n\t%s\r\n' "$tugend" "$zitat" "$pflicht")" cat ideen.tree

# The mouse: the citation node, with the note below it, dragged onto the first node.
read -r x1 y1 < <(zugriff knotenmitte "[=1-Kant")
read -r x2 y2 < <(zugriff knotenmitte "Tugend")
xdotool mousemove --sync "$x1" "$y1" mousedown 1
for i in $(seq 1 10); do
  xdotool mousemove --sync "$x1" $(( y1 + (y2 - y1) * i / 10 ))
  ruhig "$pid"
done
xdotool mousemove --sync "$x2" "$y2"
ruhig "$pid"
xdotool mouseup 1
ende="$(printf '%s\r\n\t%s\r\n%s\r\n' "$zitat" "$pflicht" "$tugend")"
erwarte_befehl "gezogen" "$ende" cat ideen.tree

wmctrl -i -c "$id"
ende_warten "$pid" 20
erwarte "Gliederung nach dem Schließen" "$ende" "$(cat ideen.tree)"

# A new start shows the outline as it was left; a click on a node opens its note.
zettora_starten zettora2.log 20
xdotool windowactivate --sync "$id" 2>/dev/null || true
ruhig "$pid"
taste F4
erwarte_befehl "Knoten nach dem Neustart" "$(printf '%s\n%s\n%s' "$zitat" "Pflicht (#1" "Tugend (#2")" zugriff knoten
erwarte "vor dem Klick" "nein" "$(zugriff zeigt_text Pflicht)"
read -r x y < <(zugriff knotenmitte "Pflicht")
xdotool mousemove --sync "$x" "$y" click 1
erwarte_befehl "Notiz geöffnet" "ja" zugriff zeigt_text Pflicht
wmctrl -i -c "$id"
ende_warten "$pid" 20
erwarte "Gliederung unverändert" "$ende" "$(cat ideen.tree)"
[ $fehler -eq 0 ] || { cat "$ZT_E2E_TMP/zettora.log" >&2; exit 1; }
echo "e2e: Gliederung anlegen, bewegen, neu starten und öffnen"
