#!/usr/bin/env bash
# The built program at 100 000 notes and 50 000 sources (StartBench's data): the time from the
# start to the shown window, and from the close request to the end of the process without any
# change, each a few times, beside `cat` of the same files.
# Usage: bench/schliessen.sh [build folder] [notes] [runs]; e.g. bench/schliessen.sh build 100000 3
# ZT_VORSATZ: a command put before the program (e.g. "perf record -g --"); ZT_PROTOKOLL: where its
# output goes; ZT_SEITEN=1: prints its resident memory and large pages before the close;
# ZT_SUCHE=<query>: types the query into the search field once the window is shown, sends Enter
# and F5, and prints the program's peak resident memory once it is idle again; ZT_DATEN=<folder>:
# the database files are copied from there instead of being generated; ZT_EINSTELLUNGEN=<lines>:
# the settings file of this computer holds them (e.g. 'optionmarkdown="true"' for Markdown mode).
# ZT_PAUSE=<seconds>: each run (its `cat` too) waits that long first. A virtual machine whose host
# takes back the memory the guest freed (free page reporting, about two seconds after the free)
# then starts every run as after a pause: each fresh page the program touches is one the host must
# provide anew, which a run straight after the one before (whose freed memory is still backed)
# does not see.
# The last line gives the median and the range of the runs. After them, an empty main window of
# the toolkit (bench/leer, where it is built) is started and closed as many times the same way: the
# toolkit's own share of both figures. It runs after the program's runs, not between them: on a
# virtual machine the time since a large process ended changes how fast the next one gets its
# memory (the host takes freed memory back after a while), and every run of the program should
# follow the one before it as closely as the first follows the data's copy.
set -euo pipefail
bau=$(cd "${1:-build}" && pwd)
notizen=${2:-100000}
laeufe=${3:-3}
source "$(dirname "$0")/../tests/e2e/xumgebung.sh"
ordner=$(programm_kopieren "$bau/Zettora")
if [ -n "${ZT_DATEN:-}" ]; then
  cp "$ZT_DATEN"/ideen.xml "$ZT_DATEN"/literatur.xml "$ordner"/
else
  "$bau/bench/StartBench" --daten "$notizen" "$ordner"
fi
if [ -n "${ZT_EINSTELLUNGEN:-}" ]; then
  # Named after the size of the root drive, as the program names it.
  groesse=$(python3 -c 'import os; s = os.statvfs("/"); print(s.f_blocks * s.f_frsize)')
  printf '[Files]\n%s\n' "$ZT_EINSTELLUNGEN" | sed 's/$/\r/' >"$ordner/zt_$groesse.ini"
fi
speicher=()
# The shell's own clock in microseconds: read without starting a process, so that an interval
# holds what it measures and not the start of a `date` (the decimal sign follows the locale).
jetzt() { jetzt_us=${EPOCHREALTIME/[.,]/}; }
ms() { echo $(( ($2 - $1) / 1000 )); }
# The median and the range of the numbers given.
mitte() { printf '%s\n' "$@" | sort -n | awk '{v[NR]=$1} END {printf "Median %d ms (%d bis %d ms, %d Laeufe)", v[int((NR+1)/2)], v[1], v[NR], NR}'; }
# Starts the command and waits until its window is shown: sets pid, id and start_ms.
# The window is shown when its frame is mapped: the moment of that event on the root window
# counts. Only then is it checked (untimed) that the mapped window is the one started. A search
# started over and over would take the processor from the program it measures, and one search
# takes longer than the last steps of the start-up.
starten() {  # log window-name command...
  local gezeigt_us
  coproc SPION { exec stdbuf -oL xev -root -event substructure; }
  ZT_PIDS+=("$SPION_PID")
  sleep 0.3
  jetzt; a=$jetzt_us
  "${@:3}" >"$1" 2>&1 &
  pid=$!
  ZT_PIDS+=("$pid")
  id=""
  while [ -z "$id" ] && read -r zeile <&"${SPION[0]}"; do
    case "$zeile" in MapNotify*) ;; *) continue ;; esac
    jetzt; gezeigt_us=$jetzt_us
    for _ in $(seq 1 100); do
      id=$(xdotool search --onlyvisible --name "$2" 2>/dev/null | head -n1 || true)
      [ -n "$id" ] && break
      sleep 0.01
    done
  done
  start_ms=$(ms "$a" "$gezeigt_us")
  kill "$SPION_PID" 2>/dev/null || true
  wait "$SPION_PID" 2>/dev/null || true
}
# Closes the window started last and waits for the end of its process: sets ende_ms.
schliessen() {
  jetzt; a=$jetzt_us
  wmctrl -i -c "$id"
  wait "$pid" || true
  jetzt; ende_ms=$(ms "$a" "$jetzt_us")
}
leer="$bau/bench/leeresfenster"
[ -x "$leer" ] || leer=""
starts=()
enden=()
cats=()
leerstarts=()
leerenden=()
for lauf in $(seq 1 "$laeufe"); do
  sleep "${ZT_PAUSE:-0}"
  jetzt; a=$jetzt_us
  cat "$ordner/ideen.xml" "$ordner/literatur.xml" >/dev/null
  jetzt; cat_ms=$(ms "$a" "$jetzt_us")
  # shellcheck disable=SC2086  # the command before the program is split into its words
  starten "${ZT_PROTOKOLL:-$ZT_E2E_TMP/zettora.log}" "^Zettora" ${ZT_VORSATZ:-} "$ordner/zettora"
  sleep 1
  [ -n "${ZT_SEITEN:-}" ] && grep -E "^(Rss|AnonHuge)" /proc/$pid/smaps_rollup && grep -c . /proc/$pid/maps
  if [ -n "${ZT_SUCHE:-}" ]; then
    xdotool windowactivate --sync "$id" 2>/dev/null || true
    xdotool type --delay 20 "$ZT_SUCHE"
    xdotool key Return
    ruhig "$pid" 600
    xdotool key F5
    ruhig "$pid" 600
    spitze=$(awk '/^VmHWM/ {print int($2 / 1000)}' "/proc/$pid/status")
    speicher+=("$spitze")
  fi
  schliessen
  starts+=("$start_ms")
  enden+=("$ende_ms")
  echo "Lauf $lauf: cat $cat_ms ms, Fenster nach $start_ms ms ($(( start_ms / (cat_ms > 0 ? cat_ms : 1) )) mal cat), Ende nach dem Schliessen $ende_ms ms${spitze:+, Spitzenspeicher $spitze MB}"
  cats+=("$cat_ms")
done
if [ -n "$leer" ]; then
  for _ in $(seq 1 "$laeufe"); do
    starten /dev/null "^Zettora leer" "$leer"
    sleep 1
    schliessen
    leerstarts+=("$start_ms")
    leerenden+=("$ende_ms")
  done
fi
mb=$(( ($(stat -c %s "$ordner/ideen.xml") + $(stat -c %s "$ordner/literatur.xml")) / 1000000 ))
echo "Dateien: $mb MB; cat: $(mitte "${cats[@]}")${leer:+; leeres Fenster: $(mitte "${leerstarts[@]}"), Ende $(mitte "${leerenden[@]}")}"
echo "Fenster: $(mitte "${starts[@]}"); Ende nach dem Schliessen: $(mitte "${enden[@]}")"
[ ${#speicher[@]} -gt 0 ] && echo "Spitzenspeicher nach Suche und Speichern: $(mitte "${speicher[@]}" | sed 's/ ms/ MB/g'); Ziel $(( mb * 5 / 2 + 50 )) MB"
true
