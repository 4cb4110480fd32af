#!/usr/bin/env bash
# Crash test with two instances on one data folder: one edits notes, commits each edit, makes a new
# note now and then and saves now and then; the other is started again and again, shows a note and
# closes (commit, shut-down save); in every second trial it makes a new note too. At a random
# moment one of them is killed with kill -9, a moment later the other; then a new start must find
# every committed edit, every new note under an id of its own and a complete database. As often as
# asked (default 200 times). Not part of the test run (minutes).
#   bench/absturz/zwei_instanzen.sh [versuche] [build-ordner]
set -euo pipefail
cd "$(dirname "$0")/../.."
versuche=${1:-200}
bau=${2:-build}
if [[ ! -x $bau/bench/zweiprobe ]]; then cmake --build "$bau" --target zweiprobe >/dev/null; fi
probe=$bau/bench/zweiprobe
ordner=$(mktemp -d)
zeiger=
trap 'if [[ -n ${zeiger:-} ]]; then zeiger_beenden; fi; rm -rf "$ordner"' EXIT
"$probe" anlegen "$ordner"
zufall() { printf '0.%03d' $((RANDOM % 1000)); }
# The loop stopped first, so that it starts no further instance; then its instance and itself.
zeiger_beenden() {
  kill -STOP "$zeiger" 2>/dev/null || true
  pkill -9 -P "$zeiger" 2>/dev/null || true
  kill -9 "$zeiger" 2>/dev/null || true
  kill -CONT "$zeiger" 2>/dev/null || true
}
gut=0 erster_bearbeiter=0 erster_zeiger=0
for ((i = 1; i <= versuche; i++)); do
  art=()
  if ((i % 2 == 0)); then art=(neu); fi
  "$probe" bearbeiten "$ordner" "${art[@]}" >/dev/null &
  bearbeiter=$!
  # The showing instance, started again each time it closed.
  (while true; do "$probe" zeigen "$ordner" "${art[@]}" >/dev/null || exit 1; done) &
  zeiger=$!
  sleep "$(zufall)"
  sleep "$(zufall)"
  if ((RANDOM % 2)); then
    kill -9 "$bearbeiter"; erster_bearbeiter=$((erster_bearbeiter + 1))
    sleep "$(zufall)"
    zeiger_beenden
  else
    zeiger_beenden
    erster_zeiger=$((erster_zeiger + 1))
    sleep "$(zufall)"
    kill -9 "$bearbeiter"
  fi
  wait "$bearbeiter" 2>/dev/null || true
  wait "$zeiger" 2>/dev/null || true
  zeiger=
  if ergebnis=$("$probe" pruefen "$ordner"); then
    gut=$((gut + 1))
  else
    echo "Versuch $i: $ergebnis"
    exit 1
  fi
done
zusagen=$(wc -l <"$ordner/zugesagt")
neue=$(wc -l <"$ordner/neu")
echo "Zwei Instanzen: $gut von $versuche Versuchen gut ($erster_bearbeiter mal zuerst die bearbeitende, $erster_zeiger mal zuerst die zeigende Instanz getötet; $zusagen zugesagte Änderungen und $neue neue Notizen, keine verloren)"
