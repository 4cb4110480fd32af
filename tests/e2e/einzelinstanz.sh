#!/usr/bin/env bash
# The single-instance lock of the real program: a close leaves no lock file behind, a lock file
# that a killed instance left in a folder that then became read-only brings no "schon laufen"
# question (the window comes up without one), and a running instance is still seen.
source "$(dirname "$0")/xumgebung.sh"
ordner=$(programm_kopieren "$1")
cd "$ordner"
cp i.xml ideen.xml
cp l.xml literatur.xml
sperren() { find . -maxdepth 1 -name 'zt_instanz_*.lock' | wc -l; }
# A read-only folder is read-only only for a user who is not root: as root, the program runs as
# nobody, in a folder of its own.
als=()
if [ "$(id -u)" = 0 ]; then
  mkdir -p "$ZT_E2E_TMP/heim"
  chmod 755 "$ZT_E2E_TMP"
  chown -R 65534:65534 "$ZT_E2E_TMP/heim" "$ordner"
  touch "$ZT_E2E_TMP/zettora.log"
  chown 65534:65534 "$ZT_E2E_TMP/zettora.log"
  als=(setpriv --reuid=65534 --regid=65534 --clear-groups env HOME="$ZT_E2E_TMP/heim")
fi

starten() {
  "${als[@]}" ./zettora >>"$ZT_E2E_TMP/zettora.log" 2>&1 &
  pid=$!
  ZT_PIDS+=("$pid")
}

# A start and a close: the lock goes with the program.
starten
id=$(fenster_warten "^Zettora /" 40)
pruefe '[ "$(sperren)" = 1 ]' "keine Sperre, während das Programm läuft"
schliessen_und_warten "$id" "$pid" 40
pruefe '[ "$(sperren)" = 0 ]' "Sperre nach dem Schliessen übrig"

# Killed, the instance leaves its lock; the folder becomes read-only, so it cannot be replaced.
starten
fenster_warten "^Zettora /" 40 >/dev/null
kill -9 "$pid"
wait "$pid" 2>/dev/null || true
pruefe '[ "$(sperren)" = 1 ]' "kein Überbleibsel der getöteten Instanz"
chmod a-w .
# The question would be the program's first window; what it shows first there (the main window,
# or a message that the folder cannot be written) is no question.
starten
if id=$(fenster_warten "^(Zettora|Achtung)" 40); then
  ruhig "$pid"
  pruefe '[ -z "$(xdotool search --onlyvisible --name "^Achtung" 2>/dev/null)" ]' "Frage nach laufender Instanz"
else
  fehler=1
fi
kill -9 "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
chmod u+w .

# A running instance is still seen: the second start asks first and shows no main window.
starten
erster=$pid
id=$(fenster_warten "^Zettora /" 40)
starten
frage=$(fenster_warten "^Achtung" 40 || true)
pruefe '[ -n "$frage" ]' "keine Frage bei laufender Instanz"
pruefe '[ "$(xdotool search --onlyvisible --name "^Zettora /" | wc -l)" = 1 ]' "zweites Hauptfenster"
kill -9 "$pid" "$erster" 2>/dev/null || true
[ $fehler -eq 0 ] || { cat "$ZT_E2E_TMP/zettora.log" >&2; exit 1; }
echo "e2e: Einzelinstanz: keine falsche Frage, keine übrige Sperre"
