#!/usr/bin/env bash
# The before/after run: two builds of the program (their program folders, e.g. an older build's
# build/Zettora and this one's) run over the same generated data folder (scripts/vergleichsdaten.py)
# at the same fixed clock. Each run recovers a note and a source from the journals, prints the
# shown record and the style's test print, exports in the five formats and closes, which writes
# both databases. Every file the two runs wrote must be byte for byte the same.
# Usage: scripts/vorher_nachher.sh ALTER_PROGRAMMORDNER NEUER_PROGRAMMORDNER [KARTEN [QUELLEN]]
# (at most 200 sources: the Word export tells in a message box what it leaves out above that).
set -euo pipefail
alt=$(cd "$1" && pwd)
neu=$(cd "$2" && pwd)
karten=${3:-400}
quellen=${4:-150}
skripte=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../tests/e2e/xumgebung.sh
source "$skripte/../tests/e2e/xumgebung.sh"
zugriffsbus_starten

# The program that opens printed files: one that only notes what it was given.
mkdir -p "$ZT_E2E_TMP/bin"
cat >"$ZT_E2E_TMP/bin/xdg-open" <<SH
#!/bin/sh
echo "\$1" >>"$ZT_E2E_TMP/geoeffnet"
SH
chmod +x "$ZT_E2E_TMP/bin/xdg-open"
export PATH="$ZT_E2E_TMP/bin:$PATH"

# Waits until file $1 exists and has stopped growing.
fertig_warten() {
  local groesse=-1
  for _ in $(seq 1 300); do
    if [ -s "$1" ]; then
      local jetzt
      jetzt=$(stat -c %s "$1")
      [ "$jetzt" = "$groesse" ] && return 0
      groesse=$jetzt
    fi
    sleep 0.1
  done
  echo "FEHLER: $1 fehlt" >&2
  return 1
}

# Waits until folder $1 exists and the number of files in it has stopped growing.
ordner_warten() {
  local anzahl=-1
  for _ in $(seq 1 300); do
    if [ -d "$1" ]; then
      local jetzt
      jetzt=$(find "$1" -type f | wc -l)
      [ "$jetzt" = "$anzahl" ] && [ "$jetzt" -gt 0 ] && return 0
      anzahl=$jetzt
    fi
    sleep 0.2
  done
  echo "FEHLER: $1 fehlt" >&2
  return 1
}

# One run of the program in folder $1 (a copy of the program folder) over the generated data.
lauf() {
  local ordner=$2
  mkdir -p "$ordner/heim"
  cp -a "$1/zettora" "$1/i.xml" "$1/l.xml" "$1/ztstyles" "$ordner/"
  (cd "$ordner" && python3 "$skripte/vergleichsdaten.py" "$karten" "$quellen")
  (
    cd "$ordner"
    HOME="$ordner/heim" XDG_DATA_HOME="$ordner/heim/daten" XDG_CONFIG_HOME="$ordner/heim/einstellungen" \
      FAKETIME_DONT_FAKE_MONOTONIC=1 faketime '2024-03-01 10:00:00' ./zettora >"$ordner.log" 2>&1 &
    pid=$!
    ZT_PIDS+=("$pid")
    id=$(fenster_warten "^Zettora " 60)
    # The print is of the shown record: the first refresh shows the recovered source at the top.
    zugriff titel "o.V. (2024)" >/dev/null
    zugriff druecken "push button" "Start"
    fertig_warten output.rtf
    klicken "menu item" "Ansicht"
    klicken "menu item" "Literaturanhang"
    klicken "push button" "Probedruck"
    fertig_warten appendix.rtf
    for art in "RIS (RefMan):literatur.ris" "Refer (Endnote):literatur.ref" "BibTex:literatur.bib" \
               "Word:zt_db.xml" "Obsidian:obsidian"; do
      zugriff druecken "radio button" "${art%%:*}"
      zugriff druecken "push button" "Start" "radio button" "${art%%:*}"
      if [ "${art##*:}" = obsidian ]; then
        ordner_warten obsidian
      else
        fertig_warten "${art##*:}"
      fi
    done
    schliessen_und_warten "$id" "$pid" 60
  )
  # What is not the data: the program, its templates and styles, the locks, the settings (they
  # hold the window's place) and the home folder.
  rm -rf "${ordner:?}/zettora" "$ordner/i.xml" "$ordner/l.xml" "$ordner/ztstyles" "$ordner/heim" \
    "$ordner/sessionid.lock" "$ordner"/zt_*.ini "$ordner"/zt_instanz_*.lock
  # The Word export gives every source a new random GUID.
  sed -i -E 's#<b:Guid>\{[0-9A-F-]+\}</b:Guid>#<b:Guid>{GUID}</b:Guid>#' "$ordner/zt_db.xml"
}

lauf "$alt" "$ZT_E2E_TMP/vorher"
lauf "$neu" "$ZT_E2E_TMP/nachher"
# ZT_ERGEBNIS names a folder that keeps both runs' files.
if [ -n "${ZT_ERGEBNIS:-}" ]; then
  mkdir -p "$ZT_ERGEBNIS"
  cp -a "$ZT_E2E_TMP/vorher" "$ZT_E2E_TMP/nachher" "$ZT_ERGEBNIS/"
fi
echo "Geschrieben (vorher), Bytes und Datei:"
(cd "$ZT_E2E_TMP/vorher" && find . -maxdepth 1 -type f -printf '  %s %P\n' | sort -k2)
echo "  $(find "$ZT_E2E_TMP/vorher/obsidian" -type f | wc -l) Dateien in obsidian/"
# The journals were taken in and both databases written.
grep -q "<inhalt>Gerettet nach dem Absturz" "$ZT_E2E_TMP/vorher/ideen.xml" ||
  { echo "FEHLER: die Notiz aus dem Journal fehlt in ideen.xml" >&2; exit 1; }
grep -q "<Id>$((quellen + 1))</Id>" "$ZT_E2E_TMP/vorher/literatur.xml" ||
  { echo "FEHLER: die Quelle aus dem Journal fehlt in literatur.xml" >&2; exit 1; }
for f in ideen.xml literatur.xml output.rtf appendix.rtf literatur.ris literatur.ref literatur.bib zt_db.xml; do
  [ -s "$ZT_E2E_TMP/vorher/$f" ] || { echo "FEHLER: $f nicht geschrieben" >&2; exit 1; }
done
if diff -r "$ZT_E2E_TMP/vorher" "$ZT_E2E_TMP/nachher" >"$ZT_E2E_TMP/unterschiede"; then
  echo "vorher/nachher: alle $(find "$ZT_E2E_TMP/vorher" -type f | wc -l) Dateien Byte für Byte gleich"
else
  head -50 "$ZT_E2E_TMP/unterschiede" >&2
  echo "FEHLER: die Läufe schrieben verschiedene Dateien" >&2
  exit 1
fi
