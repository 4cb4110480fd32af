#!/usr/bin/env bash
# Keywords and search and replace as a user works with them: a keyword assigned to the shown note
# on the keyword page, a search narrowed by a click in the keyword grid under the list, a word
# replaced across all notes on the settings page; after closing, the files hold the keyword and
# the replacement, and a new start shows them. Controls are found through the accessibility bus.
source "$(dirname "$0")/xumgebung.sh"
ordner=$(programm_kopieren "$1")
cd "$ordner"
quelle() {  # id autor jahr titel anmerkung bearbeitung
  printf '<Quelle>\n<Id>%s</Id>\n<Typ>Buch</Typ>\n<Autor>%s</Autor>\n<Jahr>%s</Jahr>\n<Titel>%s</Titel>\n<Anmerkung>%s</Anmerkung>\n<Erstautor>%s</Erstautor>\n<Bearbeitung>%s</Bearbeitung>\n<erstellt>01.01.2024</erstellt>\n<bearbeitungen>0</bearbeitungen>\n</Quelle>\n' \
    "$1" "$2" "$3" "$4" "$5" "${2%%,*}" "$6"
}
{
  kopf 2 daten
  karte 1 202401010000 "Pflicht" "Die Pflicht bei Kant"
  karte 2 202405010000 "Tugend" "Tugend und Glück"
  printf '</daten>\n'
} | crlf >ideen.xml
{
  kopf 2 Daten
  quelle 1 "Kant, Immanuel" 1785 "Grundlegung zur Ethik" "Moral und Pflicht" 202403010000
  quelle 2 "Hume, David" 1751 "Enquiry" "moral sense" 202402010000
  printf '</Daten>\n'
} | crlf >literatur.xml
printf 'Ethik\r\nKant\r\nMoral\r\n' >key.dat

zugriffsbus_starten


setxkbmap de
zettora_starten zettora.log 20
xdotool windowactivate --sync "$id" 2>/dev/null || true
# The refresh shows the newest note, "Tugend".
erwarte_befehl "Neueste Notiz gezeigt" "ja" zugriff zeigt_text "Tugend"

# The keyword page: a click on "Ethik" writes it into the shown note.
taste F6
klicken "table cell" "Ethik"
klicken "push button" "OK"

# A search, the keyword grid switched on, and a click that narrows the query.
xdotool type --delay 40 "moral"
taste Return
klicken "label" "Schlagwortliste"
erwarte_befehl "Schlagwörter der Treffer" "Ethik Kant" zugriff zellen
klicken "table cell" "Kant"
erwarte_befehl "Suchfeld nach dem Klick" "moral Kant" zugriff feld
erwarte_befehl "Schlagwörter danach" "Ethik" zugriff zellen

# Search and replace across the notes.
klicken "menu item" "Bearbeiten"
klicken "menu item" "Programmeinstellungen"
klicken "push button" "Suche/Ersetze"
klicken "text" "suche:"
xdotool type --delay 40 "Tugend"
klicken "text" "ersetze mit:"
xdotool type --delay 40 "Vorzug"
klicken "check box" "in allen Notizen"
klicken "push button" "Start"
frage=$(fenster_warten "^Achtung$" 10)
xdotool windowactivate --sync "$frage" 2>/dev/null || true
taste Return

wmctrl -i -c "$id"
ende_warten "$pid" 20
inhalt=$(tr -d '\r' <ideen.xml)
erwarte "Titel ersetzt" "1" "$(grep -c '^<titel>Vorzug</titel>$' <<<"$inhalt")"
erwarte "Text mit Schlagwort und Ersatz" "1" "$(grep -c '^<inhalt>.*Ethik .*Vorzug und Glück\|^<inhalt>.*Vorzug und Glück.*Ethik ' <<<"$inhalt")"
erwarte "kein Tugend mehr" "0" "$(grep -c 'Tugend' <<<"$inhalt")"
erwarte "key.dat" "$(printf 'Ethik\r\nKant\r\nMoral\r\n')" "$(cat key.dat)"

# A new start finds the replacement.
zettora_starten zettora2.log 20
xdotool windowactivate --sync "$id" 2>/dev/null || true
ruhig "$pid"
xdotool type --delay 40 "vorzug"
taste Return
erwarte_befehl "Neuer Start" "vorzug" zugriff feld
klicken "table cell" "Vorzug"
wmctrl -i -c "$id"
ende_warten "$pid" 20
[ $fehler -eq 0 ] || { cat "$ZT_E2E_TMP/zettora.log" >&2; exit 1; }
echo "e2e: Schlagwörter, Schlagwortliste und Ersetzen"
