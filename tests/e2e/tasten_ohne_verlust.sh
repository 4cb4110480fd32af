#!/usr/bin/env bash
# Ordinary keys that must cost nothing, as a user presses them: F2, a title, Tab onto the check
# box and Enter make the note; the new (empty) note renamed in its title field is found under its
# new title at once; Tab ten times and Delete through a shown "Webseite" source, "Speichern" and
# F5 leave literatur.xml saying "Webseite"; Ctrl with the wheel over the editor while another
# window is active (the editor is read-only then) leaves the stored "fontsize" as it was. The
# window is read through the accessibility interface.
source "$(dirname "$0")/xumgebung.sh"
ordner=$(programm_kopieren "$1")
cd "$ordner"
{
  kopf 1 daten
  karte 1 202401010000 "Alpha" "Erste Notiz"
  printf '</daten>\n'
} | crlf >ideen.xml
crlf >literatur.xml <<'XML'
<?xml version="1.0"?>
<version>6</version>
<datensatzzahl>1</datensatzzahl>
<Daten>
<Quelle>
<Id>1</Id>
<Typ>Webseite</Typ>
<Autor>Kestrand, Talvin</Autor>
<Jahr>2020</Jahr>
<Titel>Seite im Netz</Titel>
<Zeitschrift>Netzjournal</Zeitschrift>
<Herausgeber>Lindqvist, Aro</Herausgeber>
<Verlag>Beispielverlag</Verlag>
<Erstautor>Kestrand</Erstautor>
<Bearbeitung>202402010000</Bearbeitung>
<erstellt>01.02.2024</erstellt>
<bearbeitungen>0</bearbeitungen>
</Quelle>
</Daten>
XML
# Markdown mode and a font size of its own in this computer's settings file (named after the
# size of the root drive).
groesse=$(python3 -c 'import os; s = os.statvfs("/"); print(s.f_blocks * s.f_frsize)')
ini="zt_$groesse.ini"
printf '[Files]\noptionmarkdown="true"\nfontsize="13"\n' | crlf >"$ini"

zugriffsbus_starten
liste() { zugriff liste | sed 's/^/Zeile: /'; }

setxkbmap de
zettora_starten zettora.log 20
erwarte_befehl "Liste nach dem Start" "~Zeile: Alpha" liste

# F2, a title, Tab onto the check box, Enter: the note is made.
xdotool windowactivate --sync "$id" 2>/dev/null || true
xdotool key F2
fenster_warten "^neue Notiz anlegen" 20 >/dev/null
xdotool type --delay 40 "Leer"
xdotool key Tab
xdotool key Return
fenster_weg "^neue Notiz anlegen"
erwarte_befehl "Neue Notiz in der Liste" "~Zeile: Leer" liste

# Renamed in its title field (its text is empty, so no commit writes it): found at once.
klick_auf textfeld "Leer"
xdotool key ctrl+a
xdotool type --delay 40 "Umbenannt"
xdotool key Return
erwarte_befehl "Umbenannt in der Liste" "~Zeile: Umbenannt" liste
klick_auf suche
xdotool key ctrl+a
xdotool type --delay 40 "umbenannt"
xdotool key Return
erwarte_befehl "Von der Suche gefunden" "Zeile: Umbenannt" liste

# The "Webseite" source: shown, its title clicked opens the source dialog; Tab ten times (through
# the date, the journal and the editor fields) and Delete in the empty edited-volume field.
klicken "push button" "Alles"
erwarte_befehl "Quelle in der Liste" "~Zeile: Kestrand (2020) Seite im Netz" liste
klick_auf zeile "Kestrand (2020) Seite im Netz"
klicken label "*Seite im Netz*"
dialog=$(fenster_warten "^Titeldaten #1$" 20)
xdotool windowactivate --sync "$dialog" 2>/dev/null || true
ruhig "$pid"
for _ in $(seq 1 10); do taste Tab; done
taste Delete
klicken "push button" "Speichern"
fenster_weg "^Titeldaten"
xdotool windowactivate --sync "$id" 2>/dev/null || true
xdotool key F5
for _ in $(seq 1 75); do
  grep -q "<Bearbeitung>202402010000</Bearbeitung>" literatur.xml || break
  sleep 0.2
done
ruhig "$pid"
quelle=$(tr -d '\r' <literatur.xml)
for zeile in "<Typ>Webseite</Typ>" "<Zeitschrift>Netzjournal</Zeitschrift>" "<Herausgeber>Lindqvist, Aro</Herausgeber>" \
             "<Verlag>Beispielverlag</Verlag>" "<Titel>Seite im Netz</Titel>"; do
  grep -qxF "$zeile" <<<"$quelle" || { echo "FEHLER: literatur.xml ohne $zeile" >&2; fehler=1; }
done
grep -q "<Bearbeitung>202402010000</Bearbeitung>" <<<"$quelle" && { echo "FEHLER: Quelle nicht neu gespeichert" >&2; fehler=1; }

# Another window takes the focus: the editor is read-only now. Ctrl with the wheel over it.
klick_auf zeile "Alpha"
zugriff textfeld "Alpha" >/dev/null || fehler=1
read -r ex ey < <(zugriff editormitte)
xmessage -geometry +0+0 "anderes Fenster" &
ZT_PIDS+=($!)
anderes=$(fenster_warten "^xmessage$" 20)
xdotool windowactivate --sync "$anderes" 2>/dev/null || true
erwarte_befehl "Das andere Fenster ist aktiv" "$anderes" xdotool getactivewindow
xdotool mousemove --sync "$ex" "$ey"
xdotool keydown ctrl
for _ in 1 2 3 4; do xdotool click 4; ruhig "$pid"; done
xdotool keyup ctrl
ruhig "$pid"

schliessen_und_warten "$id" "$pid" 20
grep -q '^fontsize="13"' "$ini" || { echo "FEHLER: fontsize verändert:" >&2; cat "$ini" >&2; fehler=1; }
[ $fehler -eq 0 ] || { cat "$ZT_E2E_TMP/zettora.log" >&2; exit 1; }
echo "e2e: Tasten ohne Verlust in Dialogen und Editor"
