#!/usr/bin/env bash
# A source taken from the clipboard as a user takes it: a BibTeX entry with escaped umlauts is copied,
# F3 opens the source dialog, its button "aus Zwischenablage einfügen" fills the fields,
# "Speichern" and Ctrl+S save it; literatur.xml holds it with its umlauts and as an article, and the
# search finds it (the list is read through the accessibility interface).
source "$(dirname "$0")/xumgebung.sh"
ordner=$(programm_kopieren "$1")
cd "$ordner"

zugriffsbus_starten

cat >"$ZT_E2E_TMP/baum.py" <<'PY'
# "knopf NAME": the centre of a visible button; "zeilen": the rows (column 3) of the main list.
import sys, time, pyatspi

from zugriffsbaum import alle, app

knoten = [k for k in alle(app()) if k.getState().contains(pyatspi.STATE_SHOWING)]
if sys.argv[1] == "knopf":
    # A button of the open dialog before one of the main window ("Speichern" is in both).
    dialoge = [k for k in knoten if k.getRoleName() == "dialog"]
    suche = [k for k in alle(dialoge[0]) if k.getState().contains(pyatspi.STATE_SHOWING)] if dialoge else knoten
    k = next(k for k in suche if k.getRoleName() == "push button" and k.name == sys.argv[2])
    e = k.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    print(e.x + e.width // 2, e.y + e.height // 2)
else:
    tabelle = next(k for k in knoten if k.getRoleName() == "table").queryTable()
    for r in range(tabelle.nRows):
        print(tabelle.getAccessibleAt(r, 3).name)
PY
klicken() {
  local x y
  read -r x y < <(/usr/bin/python3 "$ZT_E2E_TMP/baum.py" knopf "$1")
  xdotool mousemove --sync "$x" "$y" click 1
}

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
klicken "aus Zwischenablage einfügen"
sleep 0.5
klicken "Speichern"
for _ in $(seq 1 50); do
  xdotool search --onlyvisible --name "^Titeldaten$" >/dev/null 2>&1 || break
  sleep 0.1
done
xdotool windowactivate --sync "$id" 2>/dev/null || true
xdotool key ctrl+s
for _ in $(seq 1 50); do
  grep -q "Kestrand" literatur.xml && break
  sleep 0.1
done

fehler=0
pruefe() { if ! eval "$1"; then echo "FEHLER: $2" >&2; fehler=1; fi; }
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
zeilen=""
for _ in $(seq 1 20); do
  zeilen=$(/usr/bin/python3 "$ZT_E2E_TMP/baum.py" zeilen)
  grep -q "Über Märkte und Straßen" <<<"$zeilen" && break
  sleep 0.2
done
pruefe 'grep -q "(2001) Über Märkte und Straßen" <<<"$zeilen"' "die Suche findet die Quelle nicht: $zeilen"

wmctrl -i -c "$id"
ende_warten "$pid" 20
[ $fehler -eq 0 ] || { cat "$ZT_E2E_TMP/zettora.log" >&2; exit 1; }
echo "e2e: Quelle aus der Zwischenablage"
