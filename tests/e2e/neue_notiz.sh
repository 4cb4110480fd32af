#!/usr/bin/env bash
# A new note as a user makes it: from the shown note, F2, a title with umlauts and the box for
# links back and forth, OK; the new note is pinned and, after Esc shows all, stands at the top
# of the list; F8 answered with Esc keeps it, F8 answered with "Ja" deletes it; after closing,
# ideen.xml holds exactly the notes the list showed last. Read through the accessibility tree.
source "$(dirname "$0")/xumgebung.sh"
ordner=$(programm_kopieren "$1")
cd "$ordner"
{
  kopf 3 daten
  karte 1 202401010000 "Alpha" "Erste Notiz"
  karte 2 202402010000 "Beta" "Zweite Notiz"
  karte 3 202403010000 "Gamma" "Dritte Notiz"
  printf '</daten>\n'
} | crlf >ideen.xml

zugriffsbus_starten

liste() { zugriff liste | sed 's/^/Zeile: /'; }

# The source of the template literatur.xml, listed below the notes.
quelle="Zeile: Beispiel (2024) Wissenschaftliches Arbeiten mit Zettelkästen"

setxkbmap de
zettora_starten zettora.log 20
erwarte_befehl "Liste nach dem Start" "Zeile: Gamma
Zeile: Beta
Zeile: Alpha
$quelle" liste
erwarte_befehl "Gamma gezeigt" "~Dritte Notiz" zugriff texte

# The new note, linked back and forth with the shown one.
xdotool windowactivate --sync "$id" 2>/dev/null || true
xdotool key F2
dialog=$(fenster_warten "^neue Notiz anlegen" 20)
xdotool type --delay 40 "Neue Überlegung"
klicken "check box" "*"
klicken "push button" "OK"
fenster_weg "^neue Notiz anlegen"
erwarte_befehl "Neue Notiz gezeigt" "~note://3_Gamma" zugriff texte

# Pinned, and after Esc (show all) at the top of the list.
klicken "image" "Anheften"
erwarte_befehl "Angeheftet" "~note://3_Gamma  #pin#" zugriff texte
xdotool windowactivate --sync "$id" 2>/dev/null || true
xdotool key Escape
erwarte_befehl "Oben in der Liste" "Zeile: Neue Überlegung
Zeile: Gamma
Zeile: Beta
Zeile: Alpha
$quelle" liste
erwarte_befehl "Gezeigt nach Esc" "~note://3_Gamma  #pin#" zugriff texte

# Saved: the links both ways and the pin in ideen.xml.
xdotool key F5
erwarte_befehl "Gespeichert" "~<inhalt>note://3_Gamma  #pin# </inhalt>" cat ideen.xml
erwarte_befehl "Vorwärtsverweis" "~<inhalt>Dritte Notiz note://4_Neue_Überlegung </inhalt>" cat ideen.xml

# F8 answered with Esc keeps the note; answered with "Ja" deletes it.
xdotool key F8
fenster_warten "^Achtung" 20 >/dev/null
xdotool key Escape
fenster_weg "^Achtung"
erwarte_befehl "Nach F8 und Esc" "Zeile: Neue Überlegung
Zeile: Gamma
Zeile: Beta
Zeile: Alpha
$quelle" liste
xdotool windowactivate --sync "$id" 2>/dev/null || true
xdotool key F8
fenster_warten "^Achtung" 20 >/dev/null
klicken "push button" "Ja"
fenster_weg "^Achtung"
letzte="Zeile: Gamma
Zeile: Beta
Zeile: Alpha
$quelle"
erwarte_befehl "Nach F8 und Ja" "$letzte" liste

schliessen_und_warten "$id" "$pid" 20
gespeichert=$(grep -o '<titel>[^<]*</titel>' ideen.xml | sed 's/<[^>]*>//g' | sort)
gezeigt=$(printf '%s\n' "$letzte" | grep -vxF "$quelle" | sed 's/^Zeile: //' | sort)
if [ "$gespeichert" != "$gezeigt" ]; then
  printf 'FEHLER: ideen.xml\n--- gezeigt:\n%s\n--- gespeichert:\n%s\n' "$gezeigt" "$gespeichert" >&2
  fehler=1
fi
[ $fehler -eq 0 ] || { cat "$ZT_E2E_TMP/zettora.log" >&2; exit 1; }
echo "e2e: neue Notiz, anheften, löschen"
