#!/usr/bin/env bash
# Closing the window without any change: the databases stay byte for byte, the lock is released,
# no temporary file is left, and every file the close wrote was flushed to the disk before the
# process ended (its content before it was renamed into place, the folder after the rename).
# tests/e2e/geflusht.py reads the system calls of the close from strace. A search, Enter and F5
# before the close change nothing either.
source "$(dirname "$0")/xumgebung.sh"
ordner=$(programm_kopieren "$1")
cd "$ordner"
cp i.xml ideen.xml
cp l.xml literatur.xml

# Starts the program (behind the command given, if any), waits for its window and closes it.
oeffnen_und_schliessen() {
  "$@" ./zettora >>"$ZT_E2E_TMP/zettora.log" 2>&1 &
  local pid=$!
  ZT_PIDS+=("$pid")
  local id
  id=$(fenster_warten "^Zettora " 40)
  schliessen_und_warten "$id" "$pid" 40
}

# A first run creates the settings file; the second one is the close under test.
oeffnen_und_schliessen
cp ideen.xml "$ZT_E2E_TMP/ideen.vorher"
cp literatur.xml "$ZT_E2E_TMP/literatur.vorher"
protokoll="$ZT_E2E_TMP/strace.log"
oeffnen_und_schliessen strace -f -qq -o "$protokoll" \
  -e trace=openat,fsync,fdatasync,rename,renameat,renameat2,close,exit_group

pruefe 'cmp -s ideen.xml "$ZT_E2E_TMP/ideen.vorher"' "ideen.xml verändert"
pruefe 'cmp -s literatur.xml "$ZT_E2E_TMP/literatur.vorher"' "literatur.xml verändert"
pruefe '[ "$(cat sessionid.lock)" = "$(printf "0\r")" ]' "Sperrdatei nicht freigegeben"
pruefe '[ -z "$(find . -name "*.tmp-*")" ]' "temporäre Datei übrig"
pruefe '[ -n "$(ls zt_*.ini 2>/dev/null)" ]' "keine Einstellungsdatei"
pruefe 'python3 "$ZT_E2E_ORDNER/geflusht.py" "$protokoll" "$ordner"' "Dateien beim Schliessen nicht auf die Platte gebracht"
# The query typed into the search field and Enter show the note; F5 saves nothing and gives the
# focus to the editor, where the release of F5 arrives. That is no edit: the close rewrites no
# database (a written file would be a new one, renamed into place).
zugriffsbus_starten
knoten() { stat -c %i ideen.xml literatur.xml; }
vorher=$(knoten)
zettora_starten zettora.log 40
xdotool windowactivate --sync "$id" 2>/dev/null || true
xdotool type --delay 40 "zettora"
xdotool key Return
erwarte_befehl "Notiz gezeigt" "~Willkommen bei Zettora!" zugriff editor
ruhig "$pid"
xdotool key F5
ruhig "$pid"
schliessen_und_warten "$id" "$pid" 40
erwarte "Datenbanken nach Suche, F5 und Schliessen" "$vorher" "$(knoten)"

[ $fehler -eq 0 ] || { cat "$ZT_E2E_TMP/zettora.log" >&2; exit 1; }
echo "e2e: Schliessen ohne Änderung lässt die Daten und bringt jede geschriebene Datei auf die Platte"
