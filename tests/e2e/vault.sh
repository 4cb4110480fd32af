#!/usr/bin/env bash
# Markdown vaults as a user moves them: the settings page's "Datenaustausch" tab, the radio
# "Obsidian" and "Start" write the vault into "obsidian"; then the import button "Obsidian" opens the
# folder dialog, a prepared vault is chosen in it, every message of the import is answered, and the
# program ends. A new start finds the imported note by the search, with its picture in "files".
# Controls and messages are found through the accessibility bus.
source "$(dirname "$0")/xumgebung.sh"
ordner=$(programm_kopieren "$1")
cd "$ordner"
{
  kopf 2 daten
  printf '<karte>\n<nummer>1</nummer>\n<datum>202401010000</datum>\n<titel>Grundriss/Plan</titel>\n'
  printf '<inhalt>Bild: file://plan.jpg danach\nZweite Zeile </inhalt>\n<bearbeitungen>0</bearbeitungen>\n'
  printf '<erstellt>01.01.2024</erstellt>\n</karte>\n'
  printf '<karte>\n<nummer>2</nummer>\n<datum>202402010000</datum>\n<titel>Märkte</titel>\n'
  printf '<inhalt>Über Märkte </inhalt>\n<bearbeitungen>0</bearbeitungen>\n<erstellt>01.02.2024</erstellt>\n</karte>\n'
  printf '</daten>\n'
} | crlf >ideen.xml
{
  kopf 1 Daten
  printf '<Quelle>\n<Id>1</Id>\n<Typ>Buch</Typ>\n<Autor>Kestrand, Talvin</Autor>\n<Jahr>2020</Jahr>\n'
  printf '<Titel>Über Märkte und Institutionen im Wandel</Titel>\n<Anmerkung>siehe file://scan.pdf</Anmerkung>\n'
  printf '<Erstautor>Kestrand</Erstautor>\n<Bearbeitung>202001010000</Bearbeitung>\n'
  printf '<erstellt>01.01.2024</erstellt>\n<bearbeitungen>0</bearbeitungen>\n</Quelle>\n</Daten>\n'
} | crlf >literatur.xml
mkdir files
printf 'JPEG-Bild' >files/plan.jpg
printf 'PDF-Datei' >files/scan.pdf

# The vault to import: two notes with wiki links, pictures (one with blanks in its name), a file that
# is there already with other content, and a subfolder that stays out.
vault="$ZT_E2E_TMP/Mein Vault"
mkdir -p "$vault/unter"
printf 'Reisenotiz mit ![[foto.jpg]] und [[Märkte]], [[Link|Alias]] ![[bild mit blank.png]]\nzweite Zeile\n' >"$vault/Reise.md"
printf 'Scan: ![[scan.pdf]]\n' >"$vault/Beleg.md"
printf 'FOTO' >"$vault/foto.jpg"
printf 'PNG' >"$vault/bild mit blank.png"
printf 'anderer Scan' >"$vault/scan.pdf"
printf 'nein' >"$vault/unter/Tief.md"

zugriffsbus_starten

setxkbmap de
zettora_starten zettora.log 20
xdotool windowactivate --sync "$id" 2>/dev/null || true
ruhig "$pid"

# The export: the settings page, its tab "Datenaustausch", the radio's caption and "Start".
klicken "menu item" "Bearbeiten"
klicken "menu item" "Programmeinstellungen"
klicken "push button" "Datenaustausch"
klicken "radio button" "Obsidian"
klicken "push button" "Start"
datei_warten obsidian/plan.jpg
ruhig "$pid"
erwarte "exportierte Notiz" "$(printf 'Bild: ![[plan.jpg]] danach\r\nZweite Zeile \r\n')" "$(cat "obsidian/Grundriss Plan.md")"
erwarte "exportierte Notiz mit Umlaut" "$(printf 'Über Märkte \r\n')" "$(cat obsidian/Märkte.md)"
quelle="obsidian/Kestrand (2020) Über Märkte und.md"
erwarte "Quelle mit BibTeX-Eintrag" "1" "$(grep -c '^@book{' "$quelle" 2>/dev/null || echo 0)"
erwarte "Anmerkung der Quelle" "1" "$(grep -c '^siehe !\[\[scan.pdf\]\] ' "$quelle" 2>/dev/null || echo 0)"
erwarte "Anhänge" "JPEG-Bild PDF-Datei" "$(cat obsidian/plan.jpg) $(cat obsidian/scan.pdf)"
xdotool windowactivate --sync "$id" 2>/dev/null || true

# The import: the button "Obsidian", the folder dialog, then every message until the program ends.
zugriff druecken "push button" "Obsidian"
zugriff ordner "$vault"
meldungen=()
for _ in $(seq 1 10); do
  kill -0 "$pid" 2>/dev/null || break
  m=$(zugriff meldung 2>/dev/null) || break
  meldungen+=("$m")
  [[ "$m" == Fertig* ]] && break
done
ende_warten "$pid" 20
erwarte "Meldungen des Imports" \
  "Vault öffnen...|Dateiverweise verarbeiten|Datensätze einlesen...|Datenbank sortieren..|Volltext erstellen...|Fertig. Bitte neu starten...
bild mit blank.png wurde als bild_mit_blank.png kopiert.
scan.pdf wurde als scan_2.pdf kopiert." \
  "$(IFS='|'; echo "${meldungen[*]}")"
erwarte "kopierte Bilder" "FOTO PNG anderer Scan PDF-Datei" \
  "$(cat files/foto.jpg) $(cat files/bild_mit_blank.png) $(cat files/scan_2.pdf) $(cat files/scan.pdf)"
inhalt=$(tr -d '\r' <ideen.xml)
erwarte "Notiz Reise" "1" "$(grep -c '^<titel>Reise</titel>$' <<<"$inhalt")"
erwarte "Text von Reise" "1" \
  "$(grep -cxF '<inhalt>Reisenotiz mit file://foto.jpg  und [[Märkte]], [[Link|Alias]] file://bild_mit_blank.png ' <<<"$inhalt")"
erwarte "Verweis von Beleg" "1" "$(grep -cxF '<inhalt>Scan: file://scan_2.pdf </inhalt>' <<<"$inhalt")"
erwarte "Unterordner" "0" "$(grep -c 'Tief' <<<"$inhalt")"

# A new start: the search finds the imported notes.
zettora_starten zettora2.log 20
xdotool windowactivate --sync "$id" 2>/dev/null || true
ruhig "$pid"
xdotool type --delay 40 "reisenotiz"
xdotool key Return
reise() { zugriff liste | grep -x 'Reise'; }
erwarte_befehl "Suche nach dem Neustart" "Reise" reise
wmctrl -i -c "$id"
ende_warten "$pid" 20
[ $fehler -eq 0 ] || { cat "$ZT_E2E_TMP/zettora.log" >&2; exit 1; }
echo "e2e: Vault exportiert und importiert"
