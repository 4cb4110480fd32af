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
setxkbmap de
zettora_starten zettora.log 20
ruhig "$pid"
xdotool windowactivate --sync "$id" 2>/dev/null || true
taste F3
dialog=$(fenster_warten "^Titeldaten$" 10)
xdotool windowactivate --sync "$dialog" 2>/dev/null || true
ruhig "$pid"
xdotool type --delay 60 "Dör"
ruhig "$pid"
taste Return   # takes the suggestion
taste Return   # the panel is hidden now: on to the title
xdotool type --delay 40 "Über den Ort"
ruhig "$pid"
klicken "push button" "Speichern"
fenster_weg "^Titeldaten$"
xdotool windowactivate --sync "$id" 2>/dev/null || true
taste ctrl+s
erwarte_befehl "literatur.xml gespeichert" "~<Id>3</Id>" cat literatur.xml

quelle=$(sed -n '/<Id>3</,/<\/Quelle>/p' literatur.xml)
pruefe '[ -n "$quelle" ]' "die neue Quelle mit der Id 3 fehlt in literatur.xml"
pruefe 'grep -q "<Autor>Dörsek, Miren</Autor>" <<<"$quelle"' "Autor aus dem Vorschlag fehlt"
pruefe 'grep -q "<Titel>Über den Ort</Titel>" <<<"$quelle"' "Titel fehlt"
pruefe 'grep -q "<Jahr>o.J.</Jahr>" <<<"$quelle"' "Jahr o.J. fehlt"
pruefe 'grep -q "<Typ>Buch</Typ>" <<<"$quelle"' "Typ Buch fehlt"
pruefe '[ "$(grep -c "<Quelle>" literatur.xml)" = 3 ]' "nicht genau drei Quellen"
erstautor=$(sed -n 's/^<Erstautor>\(.*\)<\/Erstautor>\r$/\1/p' <<<"$quelle")
zeilen=$(zugriff liste)
pruefe 'grep -qxF "$erstautor (o.J.) Über den Ort" <<<"$zeilen"' "Liste zeigt die neue Quelle nicht: $zeilen"

wmctrl -i -c "$id"
ende_warten "$pid" 20
[ $fehler -eq 0 ] || { cat "$ZT_E2E_TMP/zettora.log" >&2; exit 1; }
echo "e2e: neue Quelle im Quelldialog"
