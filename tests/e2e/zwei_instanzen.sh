#!/usr/bin/env bash
# Two real instances of the program on one data folder (the second one answers "Nein" to the
# question whether the program runs already). A shows note "Gezeigt" and leaves it as it was, B
# edits and saves it, B closes, A closes: the next start has B's edit, and A's close wrote no
# journal. Then A commits an edit of that note (its journal), B edits another note and saves, A is
# killed with kill -9: A's journal is still there and the next start has A's edit as well as B's.
# Last A makes a new note and commits it, B makes a new note and saves, A is killed: the next start
# has both notes, each under an id of its own.
# Each instance is driven in its own window and read through the accessibility interface by its
# process id.
source "$(dirname "$0")/xumgebung.sh"
ordner=$(programm_kopieren "$1")
cd "$ordner"
{
  kopf 2 daten
  karte 1 202401010000 "Andere" "andere Notiz"
  karte 2 202405010000 "Gezeigt" "alter Text"
  printf '</daten>\n'
} | crlf >ideen.xml
cp l.xml literatur.xml

zugriffsbus_starten
# The finder for the instance of process $1: `instanz PID BEFEHL ...`.
instanz() { ZT_PID=$1 zugriff "${@:2}"; }

# Starts an instance; pid holds its process, fenster its main window. A start beside a running
# instance answers the question by closing it, which means "Nein".
starten() {
  ./zettora >>"$ZT_E2E_TMP/zettora.log" 2>&1 &
  pid=$!
  ZT_PIDS+=("$pid")
  if [ "${1:-}" = zweite ]; then
    local frage
    frage=$(fenster_warten "^Achtung" 40)
    wmctrl -i -c "$frage"
  fi
  fenster=""
  for _ in $(seq 1 400); do
    fenster=$(xdotool search --all --onlyvisible --pid "$pid" --name "^Zettora " 2>/dev/null | head -n1 || true)
    [ -n "$fenster" ] && break
    sleep 0.1
  done
  [ -n "$fenster" ] || { echo "kein Fenster von $pid" >&2; exit 1; }
}
# Clicks into the editor of the instance (process $1, window $2) and types $3 at the end.
tippen() {
  xdotool windowactivate --sync "$2" 2>/dev/null || true
  local x y
  read -r x y < <(instanz "$1" editormitte)
  xdotool mousemove --sync "$x" "$y" click 1
  xdotool key ctrl+End
  xdotool type --delay 40 "$3"
}
journale() { cat tmp/ideen/* 2>/dev/null || true; }
hat() { grep -c -- "$1" ideen.xml || true; }
# A new note titled $3 in the instance (process $1, window $2), through F2 and its dialog.
neue_notiz() {
  xdotool windowactivate --sync "$2" 2>/dev/null || true
  xdotool key F2
  fenster_warten "^neue Notiz anlegen" 20 >/dev/null
  xdotool type --delay 40 "$3"
  xdotool key Return
  fenster_weg "^neue Notiz anlegen"
  erwarte_befehl "neue Notiz '$3' gezeigt" ja instanz "$1" zeigt_text "$3"
}
# The numbers of the notes in ideen.xml whose title is $1, one a line.
nummern() {
  tr -d '\r' <ideen.xml | awk -v titel="<titel>$1</titel>" '/^<nummer>/ { n = $0 } $0 == titel { print n }' |
    sed 's/<[^>]*>//g'
}

# 1. A shows the note and leaves it; B edits it, saves and closes; A closes.
starten
a=$pid a_fenster=$fenster
erwarte_befehl "A zeigt die Notiz" "~alter Text" instanz "$a" editor
starten zweite
b=$pid b_fenster=$fenster
erwarte_befehl "B zeigt die Notiz" "~alter Text" instanz "$b" editor
tippen "$b" "$b_fenster" "XB1"
xdotool key ctrl+s
erwarte_befehl "B hat gespeichert" 1 hat "XB1"
schliessen_und_warten "$b_fenster" "$b" 40
schliessen_und_warten "$a_fenster" "$a" 40
erwarte_befehl "Journal der ungeänderten Notiz von A" "" journale
starten
erwarte_befehl "nach dem Neustart fehlt B's Änderung" "~XB1" instanz "$pid" editor
schliessen_und_warten "$fenster" "$pid" 40
erwarte_befehl "B's Änderung nach dem Neustart gespeichert" 1 hat "XB1"

# 2. A commits an edit (Escape ends the edit), B edits the other note and saves, A is killed.
starten
a=$pid a_fenster=$fenster
erwarte_befehl "A zeigt die Notiz" "~XB1" instanz "$a" editor
starten zweite
b=$pid b_fenster=$fenster
erwarte_befehl "B zeigt die Notiz" "~XB1" instanz "$b" editor
tippen "$a" "$a_fenster" "XA2"
xdotool key Escape
erwarte_befehl "A's Journal" "~XA2" journale
xdotool windowactivate --sync "$b_fenster" 2>/dev/null || true
read -r x y < <(instanz "$b" reihe 1)
xdotool mousemove --sync "$x" "$y" click 1
erwarte_befehl "B zeigt die andere Notiz" "~andere Notiz" instanz "$b" editor
tippen "$b" "$b_fenster" "XB2"
xdotool key ctrl+s
erwarte_befehl "B hat gespeichert" 1 hat "XB2"
erwarte_befehl "A's Journal nach B's Speichern" "~XA2" journale
kill -9 "$a"
wait "$a" 2>/dev/null || true
schliessen_und_warten "$b_fenster" "$b" 40
# The next start takes A's journal in; its close saves it.
starten
schliessen_und_warten "$fenster" "$pid" 40
erwarte_befehl "A's Änderung gespeichert" 1 hat "XB1.*XA2"
erwarte_befehl "B's Änderung gespeichert" 1 hat "andere Notiz.*XB2"
erwarte_befehl "Journale nach dem Speichern" "" journale

# 3. A makes a note and commits it, B makes a note and saves, A is killed.
starten
a=$pid a_fenster=$fenster
starten zweite
b=$pid b_fenster=$fenster
neue_notiz "$a" "$a_fenster" "Neu von A"
tippen "$a" "$a_fenster" "XA3"
xdotool key Escape
erwarte_befehl "A's Journal der neuen Notiz" "~XA3" journale
neue_notiz "$b" "$b_fenster" "Neu von B"
tippen "$b" "$b_fenster" "XB3"
xdotool key ctrl+s
erwarte_befehl "B hat seine neue Notiz gespeichert" 1 hat "<titel>Neu von B</titel>"
kill -9 "$a"
wait "$a" 2>/dev/null || true
schliessen_und_warten "$b_fenster" "$b" 40
starten
schliessen_und_warten "$fenster" "$pid" 40
erwarte_befehl "A's neue Notiz gespeichert" 1 hat "XA3"
erwarte_befehl "B's neue Notiz gespeichert" 1 hat "XB3"
na=$(nummern "Neu von A") nb=$(nummern "Neu von B")
pruefe '[ -n "$na" ] && [ -n "$nb" ] && [ "$na" != "$nb" ]' "neue Notizen mit den Nummern '$na' und '$nb'"
erwarte "Nummern der Notizen" "4" "$(grep -c '^<nummer>' ideen.xml)"
erwarte "verschiedene Nummern" "4" "$(grep '^<nummer>' ideen.xml | sort -u | wc -l)"
[ $fehler -eq 0 ] || { cat "$ZT_E2E_TMP/zettora.log" >&2; exit 1; }
echo "e2e: zwei Instanzen: eine gezeigte Notiz macht nichts rückgängig, ein Speichern löscht kein fremdes Journal, zwei neue Notizen bleiben beide"
