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
ZT_PIDS+=($!)
for _ in $(seq 1 100); do [ -s "$ZT_E2E_TMP/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$ZT_E2E_TMP/display")"
unset QT_QPA_PLATFORM
export QT_QPA_PLATFORM=xcb
openbox >"$ZT_E2E_TMP/openbox.log" 2>&1 &
ZT_PIDS+=($!)
sleep 0.5

# Copies the program folder to a fresh place; prints the new folder.
programm_kopieren() {
  local ziel="$ZT_E2E_TMP/programm"
  cp -a "$1" "$ziel"
  echo "$ziel"
}

# Waits (up to $2 seconds) for a window whose name matches $1; prints its id.
fenster_warten() {
  local id=""
  for _ in $(seq 1 $(( ${2:-20} * 10 ))); do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1 || true)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  echo "Kein Fenster '$1'" >&2
  return 1
}

# Waits (up to $2 seconds) for process $1 to end; fails when it does not.
ende_warten() {
  for _ in $(seq 1 $(( ${2:-20} * 10 ))); do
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
  ZT_PIDS+=($!)
  sleep 0.5
  export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
  export PYTHONPATH="$ZT_E2E_ORDNER${PYTHONPATH:+:$PYTHONPATH}"
}
