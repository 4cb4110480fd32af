#!/usr/bin/env bash
# A new source as a user enters it: F3 opens the source dialog, an author typed with umlauts
# brings the stored author as a suggestion, Enter takes it and moves on to the title, "Speichern"
# saves; after Ctrl+S literatur.xml holds the source with the next Id, and the main list shows
# it (read through the accessibility interface).
source "$(dirname "$0")/xumgebung.sh"
ordner=$(programm_kopieren "$1")
cd "$ordner"
crlf >literatur.xml <<'XML'
<?xml version="1.0"?>
<version>6</version>
<datensatzzahl>2</datensatzzahl>
<Daten>
<Quelle>
<Id>1</Id>
<Typ>Buch</Typ>
<Autor>Dörsek, Miren</Autor>
<Jahr>1999</Jahr>
<Titel>Früheres Werk</Titel>
<Erstautor>Doersek</Erstautor>
<Bearbeitung>202401010000</Bearbeitung>
<erstellt>01.01.2024</erstellt>
<bearbeitungen>0</bearbeitungen>
</Quelle>
<Quelle>
<Id>2</Id>
<Typ>Buch</Typ>
<Autor>Kestrand, Talvin</Autor>
<Jahr>2004</Jahr>
<Titel>Anderes Werk</Titel>
<Erstautor>Kestrand</Erstautor>
<Bearbeitung>202402010000</Bearbeitung>
<erstellt>01.02.2024</erstellt>
<bearbeitungen>0</bearbeitungen>
</Quelle>
</Daten>
XML

zugriffsbus_starten
cat >"$ZT_E2E_TMP/zeilen.py" <<'PY'
# Prints the rows (column 3) of the main window's list.
import sys, time, pyatspi

def baum(a):
    yield a
    for i in range(a.childCount):
        k = a.getChildAtIndex(i)
        if k is not None:
            yield from baum(k)

for _ in range(100):
    d = pyatspi.Registry.getDesktop(0)
    apps = [d.getChildAtIndex(i) for i in range(d.childCount)]
    apps = [a for a in apps if a is not None and a.name and "zettora" in a.name.lower()]
    if apps:
        break
    time.sleep(0.2)
else:
    sys.exit("Zettora nicht im Zugriffsbaum")
tabelle = next(k for k in baum(apps[0]) if k.getRoleName() == "table" and k.getState().contains(pyatspi.STATE_SHOWING) and k.queryTable().nColumns == 5).queryTable()
for r in range(tabelle.nRows):
    print(tabelle.getAccessibleAt(r, 3).name)
PY

setxkbmap de
./zettora >"$ZT_E2E_TMP/zettora.log" 2>&1 &
pid=$!
ZT_PIDS+=("$pid")
id=$(fenster_warten "^Zettora " 20)
sleep 1
xdotool windowactivate --sync "$id" 2>/dev/null || true
xdotool key F3
dialog=$(fenster_warten "^Titeldaten$" 10)
xdotool windowactivate --sync "$dialog" 2>/dev/null || true
sleep 0.3
xdotool type --delay 60 "Dör"
sleep 0.3
xdotool key Return   # takes the suggestion
xdotool key Return   # the panel is hidden now: on to the title
xdotool type --delay 40 "Über den Ort"
sleep 0.3
# "Speichern", at the right end of the button row.
xdotool mousemove --window "$dialog" --sync 803 496 click 1
for _ in $(seq 1 50); do
  xdotool search --onlyvisible --name "^Titeldaten$" >/dev/null 2>&1 || break
  sleep 0.1
done
xdotool windowactivate --sync "$id" 2>/dev/null || true
xdotool key ctrl+s
for _ in $(seq 1 50); do
  grep -q "<Id>3</Id>" literatur.xml && break
  sleep 0.1
done

fehler=0
pruefe() { if ! eval "$1"; then echo "FEHLER: $2" >&2; fehler=1; fi; }
quelle=$(sed -n '/<Id>3</,/<\/Quelle>/p' literatur.xml)
pruefe '[ -n "$quelle" ]' "die neue Quelle mit der Id 3 fehlt in literatur.xml"
pruefe 'grep -q "<Autor>Dörsek, Miren</Autor>" <<<"$quelle"' "Autor aus dem Vorschlag fehlt"
pruefe 'grep -q "<Titel>Über den Ort</Titel>" <<<"$quelle"' "Titel fehlt"
pruefe 'grep -q "<Jahr>o.J.</Jahr>" <<<"$quelle"' "Jahr o.J. fehlt"
pruefe 'grep -q "<Typ>Buch</Typ>" <<<"$quelle"' "Typ Buch fehlt"
pruefe '[ "$(grep -c "<Quelle>" literatur.xml)" = 3 ]' "nicht genau drei Quellen"
erstautor=$(sed -n 's/^<Erstautor>\(.*\)<\/Erstautor>\r$/\1/p' <<<"$quelle")
zeilen=$(/usr/bin/python3 "$ZT_E2E_TMP/zeilen.py")
pruefe 'grep -qxF "$erstautor (o.J.) Über den Ort" <<<"$zeilen"' "Liste zeigt die neue Quelle nicht: $zeilen"

wmctrl -i -c "$id"
ende_warten "$pid" 20
[ $fehler -eq 0 ] || { cat "$ZT_E2E_TMP/zettora.log" >&2; exit 1; }
echo "e2e: neue Quelle im Quelldialog"
