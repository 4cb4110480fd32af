#!/usr/bin/env bash
# The note editor as a user works with it, in Markdown mode: a click on a list row shows the
# note after the pause; typed text and Enter write the crash journal; text typed just before a
# resize of the window (which re-arms the refresh) stays; Ctrl+S writes ideen.xml with the
# typed umlauts as UTF-8. The editor is read through the accessibility interface.
source "$(dirname "$0")/xumgebung.sh"
ordner=$(programm_kopieren "$1")
cd "$ordner"
{
  kopf 5 daten
  karte 1 202401010000 "Ziel" "Anfang der Notiz"
  karte 2 202402010000 "Verweis A" "siehe note://1_Ziel"
  karte 3 202403010000 "Verweis B" "siehe note://1_Ziel"
  karte 4 202404010000 "Verweis C" "siehe note://1-Ziel"
  karte 5 202405010000 "Neueste" "ganz oben"
  printf '</daten>\n'
} | crlf >ideen.xml
# Markdown mode in this computer's settings file (named after the size of the root drive).
groesse=$(python3 -c 'import os; s = os.statvfs("/"); print(s.f_blocks * s.f_frsize)')
printf '[Files]\noptionmarkdown="true"\n' | crlf >"zt_$groesse.ini"

zugriffsbus_starten

cat >"$ZT_E2E_TMP/editor.py" <<'PY'
# "text": the shown multi-line editor's text; "zeile N": the centre of list row N; "editor": the
# centre of the editor.
import sys, time, pyatspi

from zugriffsbaum import alle, app

def mitte(k):
    e = k.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return f"{e.x + e.width // 2} {e.y + e.height // 2}"

knoten = [k for k in alle(app()) if k.getState().contains(pyatspi.STATE_SHOWING)]
editor = next((k for k in knoten if k.getRoleName() == "text" and k.getState().contains(pyatspi.STATE_MULTI_LINE)), None)
if sys.argv[1] == "text":
    t = editor.queryText() if editor else None
    print(t.getText(0, t.characterCount) if t else "")
elif sys.argv[1] == "editor":
    print(mitte(editor))
else:
    tabelle = next(k for k in knoten if k.getRoleName() == "table").queryTable()
    print(mitte(tabelle.getAccessibleAt(int(sys.argv[2]), 3)))
PY
abfrage() { /usr/bin/python3 "$ZT_E2E_TMP/editor.py" "$@"; }

fehler=0
# Polls (up to $3 seconds) until command $2 prints $1.
warte_auf() {
  local gesehen=""
  for _ in $(seq 1 $(( ${3:-10} * 5 ))); do
    gesehen=$(eval "$2" 2>/dev/null || true)
    [ "$gesehen" = "$1" ] && return 0
    sleep 0.2
  done
  printf 'FEHLER: %s\n--- erwartet:\n%s\n--- gesehen:\n%s\n' "$2" "$1" "$gesehen" >&2
  fehler=1
}
pruefe() {  # condition message
  if ! eval "$1"; then echo "FEHLER: $2" >&2; fehler=1; fi
}

setxkbmap de
./zettora >"$ZT_E2E_TMP/zettora.log" 2>&1 &
pid=$!
ZT_PIDS+=("$pid")
id=$(fenster_warten "^Zettora " 20)
xdotool windowactivate --sync "$id" 2>/dev/null || true
warte_auf "ganz oben" "abfrage text" 10

# The list, newest first: Neueste, Verweis C, B, A, Ziel. A click on "Ziel" shows it after the pause.
read -r x y < <(abfrage zeile 4)
xdotool mousemove --sync "$x" "$y" click 1
warte_auf "Anfang der Notiz" "abfrage text" 10

# Typing at the end of the text and Enter commit the note: its journal holds the text.
read -r x y < <(abfrage editor)
xdotool mousemove --sync "$x" "$y" click 1
xdotool key ctrl+End
xdotool type --delay 40 " mit Grüßen"
xdotool key Return
journal_warten() {
  for _ in $(seq 1 50); do
    grep -rqs "Grüßen" tmp/ideen && return 0
    sleep 0.2
  done
  return 1
}
pruefe journal_warten "kein Journal mit dem getippten Text"

# Typed just before a resize: the backlinks stand in two columns, so the resize re-arms the
# refresh, which must keep the text.
xdotool type --delay 40 "Äpfel"
xdotool windowsize --sync "$id" 1000 700 2>/dev/null || xdotool windowsize "$id" 1000 700
sleep 1.5
warte_auf "$(printf 'Anfang der Notiz mit Grüßen\nÄpfel')" "abfrage text" 10

xdotool key ctrl+s
gespeichert() {
  for _ in $(seq 1 50); do
    grep -qs "Äpfel" ideen.xml && return 0
    sleep 0.2
  done
  return 1
}
pruefe gespeichert "ideen.xml ohne den getippten Text"
pruefe "grep -q \"$(printf '<inhalt>Anfang der Notiz mit Grüßen\r')\" ideen.xml" "erste Zeile nicht gespeichert"
pruefe "python3 -c 'import sys; d = open(\"ideen.xml\", \"rb\").read(); sys.exit(0 if \"Äpfel\".encode() in d else 1)'" \
  "Umlaute nicht als UTF-8"

wmctrl -i -c "$id"
ende_warten "$pid" 20
[ $fehler -eq 0 ] || { cat "$ZT_E2E_TMP/zettora.log" >&2; exit 1; }
echo "e2e: Editor, Journal, Größenänderung und Speichern"
