#!/usr/bin/env bash
# An outline as a user makes it: two notes and a source picked into it on the outline page, a
# node moved down and indented with the keyboard, one dragged with the mouse; after closing,
# the file holds the outline as it was left, and a new start shows it and opens the record of a
# clicked node. Controls are found through the accessibility bus.
source "$(dirname "$0")/xumgebung.sh"
ordner=$(programm_kopieren "$1")
cd "$ordner"
crlf() { sed 's/$/\r/'; }
karte() {  # nummer datum titel inhalt
  printf '<karte>\n<nummer>%s</nummer>\n<datum>%s</datum>\n<titel>%s</titel>\n<inhalt>%s</inhalt>\n<bearbeitungen>0</bearbeitungen>\n<erstellt>01.01.2024</erstellt>\n</karte>\n' "$@"
}
{
  printf '<?xml version="1.0"?>\n<version>6</version>\n<datensatzzahl>2</datensatzzahl>\n<daten>\n'
  karte 1 202401010000 "Pflicht" "Die Pflicht bei Kant"
  karte 2 202405010000 "Tugend" "Tugend und Glück"
  printf '</daten>\n'
} | crlf >ideen.xml
{
  printf '<?xml version="1.0"?>\n<version>6</version>\n<datensatzzahl>1</datensatzzahl>\n<Daten>\n'
  printf '<Quelle>\n<Id>1</Id>\n<Typ>Buch</Typ>\n<Autor>Kant, Immanuel</Autor>\n<Jahr>1785</Jahr>\n<Titel>Grundlegung zur Ethik</Titel>\n<Anmerkung>Moral</Anmerkung>\n<Erstautor>Kant</Erstautor>\n<Bearbeitung>202403010000</Bearbeitung>\n<erstellt>01.01.2024</erstellt>\n<bearbeitungen>0</bearbeitungen>\n</Quelle>\n'
  printf '</Daten>\n'
} | crlf >literatur.xml

zugriffsbus_starten

cat >"$ZT_E2E_TMP/zugriff.py" <<'PY'
# "mitte ROLLE NAME": the centre of the visible control whose name begins with NAME; "knotenmitte
# NAME": the centre of the outline's node whose text begins with NAME; "unten": a point in the
# outline below its nodes; "knoten": the outline's visible nodes, blanks run together, one a
# line; "label NAME": whether a label or the title field shows NAME.
import sys, time, pyatspi
from zugriffsbaum import alle, app, sichtbar

def finden(rolle, name):
    for _ in range(30):
        treffer = [k for k in alle(app()) if sichtbar(k) and k.getRoleName() == rolle
                   and k.name is not None and k.name.startswith(name)]
        if treffer:
            return treffer[0]
        time.sleep(0.2)
    sys.exit("nicht gefunden: " + rolle + " " + name)

def flaeche(k):
    e = k.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return e.width * e.height

def baum():
    # The outline: the largest tree shown (the backlink trees are small).
    return max((k for k in alle(app()) if sichtbar(k) and k.getRoleName() in ("tree", "tree table")), key=flaeche)

befehl = sys.argv[1]
if befehl == "mitte":
    e = finden(sys.argv[2], sys.argv[3]).queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    print(e.x + e.width // 2, e.y + e.height // 2)
elif befehl == "knotenmitte":
    k = next(k for k in alle(baum()) if sichtbar(k) and k.name and k.name.startswith(sys.argv[2]))
    e = k.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    print(e.x + e.width // 2, e.y + e.height // 2)
elif befehl == "unten":
    e = baum().queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    print(e.x + e.width // 2, e.y + e.height - 10)
elif befehl == "knoten":
    namen = [k.name.strip() for k in alle(baum()) if sichtbar(k) and k.getRoleName() in ("tree item", "table cell")]
    print("\n".join(" ".join(n.split()) for n in namen if n))
elif befehl == "label":
    # The shown title: a label, or the title field above the editor.
    def zeigt(k):
        if k.getRoleName() == "label":
            return k.name == sys.argv[2]
        if k.getRoleName() == "text":
            t = k.queryText()
            return t.getText(0, t.characterCount) == sys.argv[2]
        return False
    print("ja" if any(sichtbar(k) and zeigt(k) for k in alle(app())) else "nein")
PY
zugriff() { /usr/bin/python3 "$ZT_E2E_TMP/zugriff.py" "$@"; }
klicken() {  # role name
  local x y
  read -r x y < <(zugriff mitte "$1" "$2")
  xdotool mousemove --sync "$x" "$y" click 1
  sleep 0.5
}
# Waits (up to 10 s) until the outline file holds $1.
datei_warten() {
  for _ in $(seq 1 50); do
    [ -f ideen.tree ] && [ "$(cat ideen.tree)" = "$1" ] && return 0
    sleep 0.2
  done
  return 1
}

fehler=0
erwarte() {  # name expected actual
  if [ "$2" != "$3" ]; then
    printf 'FEHLER: %s\n--- erwartet:\n%s\n--- gesehen:\n%s\n' "$1" "$2" "$3" >&2
    fehler=1
  fi
}

luecke=$(printf '%108s' '')
pflicht="Pflicht$luecke(#1"
tugend="Tugend$luecke(#2"
zitat="[=1-Kant (1785) Grundlegung zur=]"

setxkbmap de
./zettora >"$ZT_E2E_TMP/zettora.log" 2>&1 &
pid=$!
ZT_PIDS+=($pid)
id=$(fenster_warten "^Zettora " 20)
xdotool windowactivate --sync "$id" 2>/dev/null || true
sleep 1.5

# F4 shows the outline page; the note picker adds the two notes and the source.
xdotool key F4
sleep 0.5
for eintrag in "Pflicht" "Tugend" "Kant (1785)"; do
  klicken "push button" "Notiz gliedern"
  klicken "list item" "$eintrag"
done
datei_warten "$(printf '%s\r\n%s\r\n%s\r\n' "$pflicht" "$tugend" "$zitat")" ||
  erwarte "drei Knoten" "$(printf '%s\r\n%s\r\n%s\r\n' "$pflicht" "$tugend" "$zitat")" "$(cat ideen.tree)"

# The keyboard: a click on the tree's empty space, Home selects the first node; Tab reaches the
# arrow buttons: down swaps it with the next node, Shift+Tab and Space indent it.
read -r x y < <(zugriff unten)
xdotool mousemove --sync "$x" "$y" click 1
sleep 0.3
xdotool key Home
sleep 0.2
xdotool key Tab Tab Tab space
datei_warten "$(printf '%s\r\n%s\r\n%s\r\n' "$tugend" "$pflicht" "$zitat")" ||
  erwarte "nach unten" "$(printf '%s\r\n%s\r\n%s\r\n' "$tugend" "$pflicht" "$zitat")" "$(cat ideen.tree)"
xdotool key shift+Tab space
datei_warten "$(printf '%s\r\n%s\r\n\t%s\r\n' "$tugend" "$zitat" "$pflicht")" ||
  erwarte "eingerückt" "$(printf '%s\r\n%s\r\n\t%s\r\n' "$tugend" "$zitat" "$pflicht")" "$(cat ideen.tree)"

# The mouse: the citation node, with the note below it, dragged onto the first node.
read -r x1 y1 < <(zugriff knotenmitte "[=1-Kant")
read -r x2 y2 < <(zugriff knotenmitte "Tugend")
xdotool mousemove --sync "$x1" "$y1" mousedown 1
for i in $(seq 1 10); do
  xdotool mousemove --sync "$x1" $(( y1 + (y2 - y1) * i / 10 ))
  sleep 0.05
done
xdotool mousemove --sync "$x2" "$y2"
sleep 0.3
xdotool mouseup 1
ende="$(printf '%s\r\n\t%s\r\n%s\r\n' "$zitat" "$pflicht" "$tugend")"
datei_warten "$ende" || erwarte "gezogen" "$ende" "$(cat ideen.tree)"

wmctrl -i -c "$id"
ende_warten "$pid" 20
erwarte "Gliederung nach dem Schließen" "$ende" "$(cat ideen.tree)"

# A new start shows the outline as it was left; a click on a node opens its note.
./zettora >"$ZT_E2E_TMP/zettora2.log" 2>&1 &
pid=$!
ZT_PIDS+=($pid)
id=$(fenster_warten "^Zettora " 20)
xdotool windowactivate --sync "$id" 2>/dev/null || true
sleep 1.5
xdotool key F4
sleep 0.5
erwarte "Knoten nach dem Neustart" "$(printf '%s\n%s\n%s' "$zitat" "Pflicht (#1" "Tugend (#2")" "$(zugriff knoten)"
erwarte "vor dem Klick" "nein" "$(zugriff label Pflicht)"
read -r x y < <(zugriff knotenmitte "Pflicht")
xdotool mousemove --sync "$x" "$y" click 1
sleep 1
erwarte "Notiz geöffnet" "ja" "$(zugriff label Pflicht)"
wmctrl -i -c "$id"
ende_warten "$pid" 20
erwarte "Gliederung unverändert" "$ende" "$(cat ideen.tree)"
[ $fehler -eq 0 ] || { cat "$ZT_E2E_TMP/zettora.log" >&2; exit 1; }
echo "e2e: Gliederung anlegen, bewegen, neu starten und öffnen"
