#!/usr/bin/env bash
# Crash test: kills the saving of 100 000 notes with kill -9 at random moments, as often as asked
# (default 200 times), and checks each time that the database is the old or the new complete file
# and that the start-up clean-up leaves no temporary file. Not part of the test run (minutes).
#   bench/absturz/laufen.sh [versuche] [build-ordner]
set -euo pipefail
cd "$(dirname "$0")/../.."
versuche=${1:-200}
bau=${2:-build}
scripts/bauen.sh "$bau" >/dev/null
probe=$bau/bench/absturzprobe
ordner=$(mktemp -d)
trap 'rm -rf "$ordner"' EXIT
"$probe" schreiben "$ordner" 0 1
gut=0 alt=0 neu=0 temp=0
for ((i = 1; i <= versuche; i++)); do
  ab=$(( $(cat "$ordner/fertig") + 1 ))
  "$probe" schreiben "$ordner" "$ab" &
  pid=$!
  # A moment after the tool's start-up (about a second and a half), within its first
  # generations: building the content, writing, flushing or renaming.
  sleep "1.$(printf '%03d' $((RANDOM % 1000)))"
  sleep "0.$(printf '%03d' $((RANDOM % 1000)))"
  kill -9 "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  if ergebnis=$("$probe" pruefen "$ordner"); then
    gut=$((gut + 1))
    case $ergebnis in *"(alt)"*) alt=$((alt + 1)) ;; *) neu=$((neu + 1)) ;; esac
    case $ergebnis in *" 0 Temporärdatei"*) ;; *) temp=$((temp + 1)) ;; esac
  else
    echo "Versuch $i: $ergebnis"
    exit 1
  fi
done
echo "Absturztest: $gut von $versuche Versuchen gut ($alt alte, $neu neue Datei; in $temp Versuchen lag eine Temporärdatei, der Start entfernte sie)"
