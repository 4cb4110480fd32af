#!/usr/bin/env bash
# A source taken from the clipboard as a user takes it: a BibTeX entry with escaped umlauts is copied,
# F3 opens the source dialog, its button "aus Zwischenablage einfügen" fills the fields,
# "Speichern" and Ctrl+S save it; literatur.xml holds it with its umlauts and as an article, and the
# search finds it (the list is read through the accessibility interface).
source "$(dirname "$0")/xumgebung.sh"
ordner=$(programm_kopieren "$1")
cd "$ordner"

zugriffsbus_starten

# The entry as a reference manager writes it, on the clipboard: the aligned layout, umlauts as LaTeX
# escapes, a quoted author list wrapped before its "and", bare numbers.
printf '%s\n' '@article{kestrand2001,' \
  '  author    = "Talvin A. Kestrand' \
  '               and Miren D{\"o}rsek",' \
  '  title     = {{\"U}ber M{\"a}rkte und Stra{\ss}en},' \
  '  journal   = {Zeitschrift f{\"u}r {\"O}konomie},' \
  '  year      = 2001,' \
  '  volume    = 12,' \
  '  pages     = {100-120},' \
  '  publisher = {M{\"u}ller}' \
  '}' \
  | xclip -selection clipboard -loops 1 &
ZT_PIDS+=("$!")

setxkbmap de
zettora_starten zettora.log 20
ruhig "$pid"
xdotool windowactivate --sync "$id" 2>/dev/null || true
taste F3
dialog=$(fenster_warten "^Titeldaten$" 10)
xdotool windowactivate --sync "$dialog" 2>/dev/null || true
ruhig "$pid"
klicken "push button" "aus Zwischenablage einfügen"
klicken "push button" "Speichern"
fenster_weg "^Titeldaten$"
xdotool windowactivate --sync "$id" 2>/dev/null || true
taste ctrl+s
erwarte_befehl "literatur.xml gespeichert" "~Kestrand" cat literatur.xml

pruefe 'grep -q "<Autor>Kestrand, Talvin A.; Dörsek, Miren</Autor>" literatur.xml' "Autor fehlt"
pruefe 'grep -q "<Titel>Über Märkte und Straßen</Titel>" literatur.xml' "Titel fehlt"
pruefe 'grep -q "<Zeitschrift>Zeitschrift für Ökonomie</Zeitschrift>" literatur.xml' "Zeitschrift fehlt"
pruefe 'grep -q "<Jahr>2001</Jahr>" literatur.xml' "Jahr fehlt"
pruefe 'grep -q "<Band>12</Band>" literatur.xml' "Band fehlt"
pruefe 'grep -q "<Typ>Artikel</Typ>" literatur.xml' "Typ ist nicht Artikel"
pruefe 'grep -q "<Seiten>100-120</Seiten>" literatur.xml' "Seiten fehlen"
pruefe 'grep -q "<Verlag>Müller</Verlag>" literatur.xml' "Verlag fehlt"
# The clipboard text it held is gone with the paste.
pruefe '[ ! -e import.tmp ]' "import.tmp ist geblieben"

# The search finds the new source by a word of its title.
xdotool type --delay 40 "märkte"
xdotool key Return
erwarte_befehl "Die Suche findet die Quelle" "~(2001) Über Märkte und Straßen" zugriff liste

wmctrl -i -c "$id"
ende_warten "$pid" 20
[ $fehler -eq 0 ] || { cat "$ZT_E2E_TMP/zettora.log" >&2; exit 1; }
echo "e2e: Quelle aus der Zwischenablage"
