#!/usr/bin/env bash
# The full-text search as a user runs it: a query typed into the search field and Enter list the
# hits of a prepared data folder with the counter; a click on "Alles" shows the recent records.
# The list and the counter are read through the accessibility interface.
source "$(dirname "$0")/xumgebung.sh"
ordner=$(programm_kopieren "$1")
cd "$ordner"
quelle() {  # id jahr erstautor titel anmerkung bearbeitung
  printf '<Quelle>\n<Id>%s</Id>\n<Typ>Buch</Typ>\n<Autor>%s, Anna</Autor>\n<Jahr>%s</Jahr>\n<Titel>%s</Titel>\n<Anmerkung>%s</Anmerkung>\n<Erstautor>%s</Erstautor>\n<Bearbeitung>%s</Bearbeitung>\n<erstellt>01.01.2024</erstellt>\n<bearbeitungen>0</bearbeitungen>\n</Quelle>\n' \
    "$1" "$3" "$2" "$4" "$5" "$3" "$6"
}
{
  kopf 4 daten
  karte 1 202401010000 "Kalter Krieg" "Der kalte Krieg und die Ölkrise "
  karte 2 202403010000 "Ölpreise" "Die Ölkrise von 1973 "
  karte 3 202402010000 "Frieden" "Nichts davon "
  karte 4 202405010000 "Merkzettel" "Immer oben #pin# "
  printf '</daten>\n'
} | crlf >ideen.xml
{
  kopf 2 Daten
  quelle 1 1975 Yergin "Die Ölkrise" "Zur Krise der Siebziger" 202404010000
  quelle 2 1990 Gaddis "Der Kalte Krieg" "" 202402150000
  printf '</Daten>\n'
} | crlf >literatur.xml

# The accessibility bus, so that the list can be read as a screen reader reads it.
zugriffsbus_starten

# What the search page shows: the search field, the counter and the list's titles.
zustand() {
  echo "Feld: $(zugriff feld)"
  echo "Zaehler: $(zugriff zaehler)"
  zugriff liste | sed 's/^/Zeile: /'
}

# A German keyboard, so that the umlauts are typed on their own keys (a key that xdotool has to
# remap on the fly can get lost).
setxkbmap de
zettora_starten zettora.log 20

neueste="Feld: 
Zaehler: 6 Notizen
Zeile: Merkzettel
Zeile: Yergin (1975) Die Ölkrise
Zeile: Ölpreise
Zeile: Gaddis (1990) Der Kalte Krieg
Zeile: Frieden
Zeile: Kalter Krieg"
erwarte_befehl "Liste nach dem Start" "$neueste" zustand

# The query: "ölkrise" in lower case finds every capitalisation; "-preise" excludes the price note;
# the pinned note always comes along, at the top.
xdotool windowactivate --sync "$id" 2>/dev/null || true
xdotool type --delay 40 "ölkrise -preise"
xdotool key Return
erwarte_befehl "Treffer der Suche" "Feld: ölkrise -preise
Zaehler: 3 Notizen
Zeile: Merkzettel
Zeile: Yergin (1975) Die Ölkrise
Zeile: Kalter Krieg" zustand

# A year bound keeps the notes out and only sources before 1980 in.
xdotool key ctrl+a
xdotool type --delay 40 "krise <1980"
xdotool key Return
erwarte_befehl "Suche mit Jahresgrenze" "Feld: krise <1980
Zaehler: 1 Notizen
Zeile: Yergin (1975) Die Ölkrise" zustand

klicken "push button" "Alles"
erwarte_befehl "Liste nach Alles" "$neueste" zustand

wmctrl -i -c "$id"
ende_warten "$pid" 20

# More hits than the list's limits with a pinned source beyond them: the hits stay unsorted
# below an empty first row, and the selected row is the first hit, read as the screen reader
# reads it.
{
  kopf 300 daten
  for i in $(seq 1 300); do karte "$i" "2024010$(( 1 + i / 100 ))$(printf %04d "$i")" "Notiz $i" "wort $i"; done
  printf '</daten>\n'
} | crlf >ideen.xml
{
  kopf 300 Daten
  quelle 1 2000 Tief "Gepinnt" "wort #pin#" 202301010000
  for i in $(seq 2 300); do quelle "$i" 2000 Autor "Quelle $i" "wort" 202301010000; done
  printf '</Daten>\n'
} | crlf >literatur.xml
zettora_starten zettora.log 20
xdotool windowactivate --sync "$id" 2>/dev/null || true
xdotool type --delay 40 "wort"
xdotool key Return
erwarte_befehl "Auswahl jenseits der Grenzen" "Zeilen: 501 gewaehlt: [1]
Text: Notiz 300" zugriff auswahl
wmctrl -i -c "$id"
ende_warten "$pid" 20
[ $fehler -eq 0 ] || { cat "$ZT_E2E_TMP/zettora.log" >&2; exit 1; }
echo "e2e: Suche und Alles anzeigen"
