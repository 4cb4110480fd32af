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

cat >"$ZT_E2E_TMP/liste.py" <<'PY'
# Prints the search field, the counter and the list's rows (column 3), or the centre of a button.
import sys, time, pyatspi
from zugriffsbaum import alle, app, sichtbar

knoten = [k for k in alle(app()) if sichtbar(k)]
if sys.argv[1] == "knopf":
    k = next(k for k in knoten if k.getRoleName() == "push button" and k.name == sys.argv[2])
    e = k.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    print(e.x + e.width // 2, e.y + e.height // 2)
else:
    alles = next(k for k in knoten if k.getRoleName() == "push button" and k.name == "Alles")
    feld = next(k for k in alle(alles.parent) if k.getRoleName() == "text")  # the field beside "Alles"
    text = feld.queryText()
    print("Feld:", text.getText(0, text.characterCount))
    print("Zaehler:", next(k.name for k in knoten if k.getRoleName() == "label" and k.name.endswith(" Notizen")))
    tabelle = next(k for k in knoten if k.getRoleName() == "table" and k.getState().contains(pyatspi.STATE_SHOWING) and k.queryTable().nColumns == 5).queryTable()
    for r in range(tabelle.nRows):
        print("Zeile:", tabelle.getAccessibleAt(r, 3).name)
PY
zustand() { /usr/bin/python3 "$ZT_E2E_TMP/liste.py" liste; }

# A German keyboard, so that the umlauts are typed on their own keys (a key that xdotool has to
# remap on the fly can get lost).
setxkbmap de
./zettora >"$ZT_E2E_TMP/zettora.log" 2>&1 &
pid=$!
ZT_PIDS+=("$pid")
id=$(fenster_warten "^Zettora " 20)

fehler=0
# Reads the state until it is the expected one, for up to 15 seconds (the program may still be
# busy with the last key); reports the last state seen otherwise.
erwarte() {  # name expected
  local gesehen=""
  for _ in $(seq 1 75); do
    gesehen=$(zustand 2>/dev/null || true)
    [ "$gesehen" = "$2" ] && return 0
    sleep 0.2
  done
  printf 'FEHLER: %s\n--- erwartet:\n%s\n--- gesehen:\n%s\n' "$1" "$2" "$gesehen" >&2
  fehler=1
}

neueste="Feld: 
Zaehler: 6 Notizen
Zeile: Merkzettel
Zeile: Yergin (1975) Die Ölkrise
Zeile: Ölpreise
Zeile: Gaddis (1990) Der Kalte Krieg
Zeile: Frieden
Zeile: Kalter Krieg"
erwarte "Liste nach dem Start" "$neueste"

# The query: "ölkrise" in lower case finds every capitalisation; "-preise" excludes the price note;
# the pinned note always comes along, at the top.
xdotool windowactivate --sync "$id" 2>/dev/null || true
xdotool type --delay 40 "ölkrise -preise"
xdotool key Return
erwarte "Treffer der Suche" "Feld: ölkrise -preise
Zaehler: 3 Notizen
Zeile: Merkzettel
Zeile: Yergin (1975) Die Ölkrise
Zeile: Kalter Krieg"

# A year bound keeps the notes out and only sources before 1980 in.
xdotool key ctrl+a
xdotool type --delay 40 "krise <1980"
xdotool key Return
erwarte "Suche mit Jahresgrenze" "Feld: krise <1980
Zaehler: 1 Notizen
Zeile: Yergin (1975) Die Ölkrise"

read -r x y < <(/usr/bin/python3 "$ZT_E2E_TMP/liste.py" knopf Alles)
xdotool mousemove --sync "$x" "$y" click 1
erwarte "Liste nach Alles" "$neueste"

wmctrl -i -c "$id"
ende_warten "$pid" 20

# More hits than the list's limits with a pinned source beyond them: the hits stay unsorted
# below an empty first row, and the selected row is the first hit, read as the screen reader
# reads it.
{
  printf '<?xml version="1.0"?>\n<version>6</version>\n<datensatzzahl>300</datensatzzahl>\n<daten>\n'
  for i in $(seq 1 300); do karte "$i" "2024010$(( 1 + i / 100 ))$(printf %04d "$i")" "Notiz $i" "wort $i"; done
  printf '</daten>\n'
} | crlf >ideen.xml
{
  printf '<?xml version="1.0"?>\n<version>6</version>\n<datensatzzahl>300</datensatzzahl>\n<Daten>\n'
  quelle 1 2000 Tief "Gepinnt" "wort #pin#" 202301010000
  for i in $(seq 2 300); do quelle "$i" 2000 Autor "Quelle $i" "wort" 202301010000; done
  printf '</Daten>\n'
} | crlf >literatur.xml
cat >"$ZT_E2E_TMP/auswahl.py" <<'PY'
# Prints the list's row count, its selected rows and the text of the first selected row.
import pyatspi
from zugriffsbaum import alle, app, sichtbar

knoten = [k for k in alle(app()) if sichtbar(k)]
tabelle = next(k for k in knoten if k.getRoleName() == "table" and k.queryTable().nColumns == 5).queryTable()
gewaehlt = list(tabelle.getSelectedRows())
print("Zeilen:", tabelle.nRows, "gewaehlt:", gewaehlt)
print("Text:", tabelle.getAccessibleAt(gewaehlt[0], 3).name if gewaehlt else "")
PY
./zettora >"$ZT_E2E_TMP/zettora.log" 2>&1 &
pid=$!
ZT_PIDS+=("$pid")
id=$(fenster_warten "^Zettora " 20)
xdotool windowactivate --sync "$id" 2>/dev/null || true
xdotool type --delay 40 "wort"
xdotool key Return
gesehen=""
erwartet="Zeilen: 501 gewaehlt: [1]
Text: Notiz 300"
for _ in $(seq 1 15); do
  gesehen=$(timeout 10 /usr/bin/python3 "$ZT_E2E_TMP/auswahl.py" 2>/dev/null || true)
  [ "$gesehen" = "$erwartet" ] && break
  sleep 0.2
done
pruefe '[ "$gesehen" = "$erwartet" ]' "Auswahl jenseits der Grenzen: $gesehen"
wmctrl -i -c "$id"
ende_warten "$pid" 20
[ $fehler -eq 0 ] || { cat "$ZT_E2E_TMP/zettora.log" >&2; exit 1; }
echo "e2e: Suche und Alles anzeigen"
