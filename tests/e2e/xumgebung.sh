# shellcheck shell=bash
# Shared by the end-to-end tests: a private X server with a window manager, and helpers.
# Usage: source this file; it sets DISPLAY and cleans up on exit.
set -euo pipefail
ZT_E2E_ORDNER=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
ZT_E2E_TMP=$(mktemp -d /tmp/zt-e2e-XXXXXX)
ZT_PIDS=()
aufraeumen() {
  for p in "${ZT_PIDS[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$ZT_E2E_TMP"
}
trap aufraeumen EXIT
exec 9>"$ZT_E2E_TMP/display"
Xvfb -displayfd 9 -screen 0 1280x900x24 -nolisten tcp >"$ZT_E2E_TMP/xvfb.log" 2>&1 &
ZT_PIDS+=("$!")
for _ in $(seq 1 600); do [ -s "$ZT_E2E_TMP/display" ] && break; sleep 0.1; done
DISPLAY=":$(cat "$ZT_E2E_TMP/display")"
export DISPLAY
unset QT_QPA_PLATFORM
export QT_QPA_PLATFORM=xcb
openbox >"$ZT_E2E_TMP/openbox.log" 2>&1 &
ZT_PIDS+=("$!")
# Until the window manager runs, a new window would not be managed and no close request would
# reach it: a test without it cannot pass, so it ends here.
for _ in $(seq 1 600); do wmctrl -m >/dev/null 2>&1 && break; sleep 0.1; done
wmctrl -m >/dev/null 2>&1 || { echo "FEHLER: kein Fenstermanager" >&2; cat "$ZT_E2E_TMP/openbox.log" >&2; exit 1; }

# The waits for a window, a close and a process end allow this many times the seconds a test
# names: a loaded machine (two cores, many tests at once) is slow, and a passing test never
# waits longer for it.
ZT_GEDULD=${ZT_GEDULD:-3}

ZT_QUELLORDNER=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)

# A fresh program folder as the build lays it out: the executable from the built folder $1 and
# the templates and styles of the sources, never the settings file or databases that using the
# built program may have left there. Prints the new folder.
programm_kopieren() {
  local ziel="$ZT_E2E_TMP/programm"
  mkdir -p "$ziel"
  cp -a "$1/zettora" "$ziel/"
  cp -a "$ZT_QUELLORDNER/programmordner/." "$ziel/"
  echo "$ziel"
}

# Fixtures: database files written line by line as printf gives them, then piped through crlf for
# the stored line ends. `kopf ANZAHL daten|Daten` opens ideen.xml or literatur.xml; `karte` writes
# one note card.
crlf() { sed 's/$/\r/'; }
kopf() { printf '<?xml version="1.0"?>\n<version>6</version>\n<datensatzzahl>%s</datensatzzahl>\n<%s>\n' "$1" "$2"; }
karte() {  # nummer datum titel inhalt
  printf '<karte>\n<nummer>%s</nummer>\n<datum>%s</datum>\n<titel>%s</titel>\n<inhalt>%s</inhalt>\n<bearbeitungen>0</bearbeitungen>\n<erstellt>01.01.2024</erstellt>\n</karte>\n' "$@"
}

# Closes window $1 and waits (up to $3 seconds) for process $2 to end; a window that is not yet
# ready for the request is asked again.
schliessen_und_warten() {
  for _ in $(seq 1 $(( ${3:-20} * ZT_GEDULD ))); do
    wmctrl -i -c "$1" 2>/dev/null || true
    for _ in $(seq 1 10); do
      kill -0 "$2" 2>/dev/null || { wait "$2" 2>/dev/null; return 0; }
      sleep 0.1
    done
  done
  echo "Prozess $2 endet nicht" >&2
  return 1
}

# Waits (up to $2 seconds) for a window whose name matches $1; prints its id.
fenster_warten() {
  local id=""
  for _ in $(seq 1 $(( ${2:-20} * 10 * ZT_GEDULD ))); do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1 || true)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  echo "Kein Fenster '$1'" >&2
  return 1
}

# Starts the program of the current folder, its output appended to $ZT_E2E_TMP/$1, and waits up
# to $2 seconds for its window: sets pid (the process, ended on exit) and id (the window).
zettora_starten() {  # log seconds
  ./zettora >>"$ZT_E2E_TMP/$1" 2>&1 &
  pid=$!
  ZT_PIDS+=("$pid")
  id=$(fenster_warten "^Zettora " "$2")
}

# Checks: `pruefe 'condition' message` reports a failed condition and goes on; `fehler` is 1 then.
fehler=0
# Polls for up to 15 seconds until the command's output is the expected one (or, with "~",
# contains it).
erwarte_befehl() {  # name expected command...
  local name=$1 soll=$2 gesehen=""
  shift 2
  for _ in $(seq 1 75); do
    gesehen=$("$@" || true)
    if [[ $soll == "~"* ]]; then [[ $gesehen == *"${soll#\~}"* ]] && return 0
    else [ "$gesehen" = "$soll" ] && return 0; fi
    sleep 0.2
  done
  printf 'FEHLER: %s\n--- erwartet:\n%s\n--- gesehen:\n%s\n' "$name" "$soll" "$gesehen" >&2
  fehler=1
}
# Waits (up to 10 seconds) until file $1 is there and not empty.
datei_warten() {  # file
  for _ in $(seq 1 100); do [ -s "$1" ] && return 0; sleep 0.1; done
  echo "FEHLER: $1 fehlt" >&2
  fehler=1
  return 1
}
# Waits (up to 15 seconds) until no visible window's name matches $1.
fenster_weg() {  # name
  for _ in $(seq 1 75); do
    xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 || return 0
    sleep 0.2
  done
  echo "FEHLER: Fenster '$1' bleibt" >&2
  fehler=1
}
pruefe() { if ! eval "$1"; then echo "FEHLER: $2" >&2; fehler=1; fi; }
# `erwarte name expected seen` reports a difference and goes on.
erwarte() {
  if [ "$2" != "$3" ]; then
    printf 'FEHLER: %s\n--- erwartet:\n%s\n--- gesehen:\n%s\n' "$1" "$2" "$3" >&2
    fehler=1
  fi
}

# Waits (up to $2 seconds, default 15) until process $1 is idle: its threads together ran less
# than 4 ms in each of two windows of 0.15 s in a row (the run times of /proc/PID/task/*/schedstat,
# in nanoseconds; a blinking cursor costs about 2 ms). An event sent just before is delivered
# within the first window and keeps the program busy until handled. A program that waits on a
# timer is idle meanwhile: wait on the timer's visible result instead.
ruhig() {  # pid [seconds]
  local vorher="" jetzt_ns still=0
  for _ in $(seq 1 $(( ${2:-15} * 6 ))); do
    # A thread that ends between the listing of the tasks and their reading fails the cat: the
    # sum is then that of the others (the pipeline must not fail, or set -e ends the caller).
    jetzt_ns=$({ cat /proc/"$1"/task/*/schedstat 2>/dev/null || true; } | awk '{s += $1} END {printf "%d", s}')
    if [ -n "$vorher" ] && [ $(( jetzt_ns - vorher )) -lt 4000000 ]; then
      still=$(( still + 1 ))
      [ "$still" -ge 2 ] && return 0
    else
      still=0
    fi
    vorher=$jetzt_ns
    sleep 0.15
  done
  echo "Prozess $1 kommt nicht zur Ruhe" >&2
  return 1
}

# Waits (up to $2 seconds) for process $1 to end; fails when it does not.
ende_warten() {
  for _ in $(seq 1 $(( ${2:-20} * 10 * ZT_GEDULD ))); do
    kill -0 "$1" 2>/dev/null || { wait "$1" 2>/dev/null; return 0; }
    sleep 0.1
  done
  echo "Prozess $1 endet nicht" >&2
  return 1
}

# The accessibility bus, so that the window can be read as a screen reader reads it; the Python
# helpers of tests/e2e/zugriffsbaum.py are importable afterwards.
zugriffsbus_starten() {
  eval "$(dbus-daemon --session --fork --print-address=1 --print-pid=1 |
          { read -r a; read -r p; echo "export DBUS_SESSION_BUS_ADDRESS='$a'; dbus_pid=$p"; })"
  ZT_PIDS+=("$dbus_pid")
  /usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
  ZT_PIDS+=("$!")
  # The bus is there once it answers with its address.
  for _ in $(seq 1 100); do
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1 &&
      break
    sleep 0.1
  done
  export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
  export PYTHONPATH="$ZT_E2E_ORDNER${PYTHONPATH:+:$PYTHONPATH}"
}
# The accessibility finder (tests/e2e/zugriff.py lists its commands).
zugriff() { /usr/bin/python3 "$ZT_E2E_ORDNER/zugriff.py" "$@"; }
# A click on the point that a finder command prints ("x y"; `klicken ROLLE NAME`: the centre of
# that shown control), then a wait until the program ($pid, when set) has handled it.
klick_auf() {  # finder command and its arguments
  local x y
  read -r x y < <(zugriff "$@")
  xdotool mousemove --sync "$x" "$y" click 1
  if [ -n "${pid:-}" ]; then ruhig "$pid"; fi
}
klicken() { klick_auf mitte "$@"; }  # role name [width]
# A key (xdotool key's names), then a wait until the program ($pid, when set) has handled it.
taste() {
  xdotool key --clearmodifiers "$@"
  if [ -n "${pid:-}" ]; then ruhig "$pid"; fi
}
