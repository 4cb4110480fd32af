#!/usr/bin/env bash
# The built program starts from a copy of its folder, shows its window and ends when it is closed.
source "$(dirname "$0")/xumgebung.sh"
ordner=$(programm_kopieren "$1")
"$ordner/zettora" >"$ZT_E2E_TMP/zettora.log" 2>&1 &
pid=$!
ZT_PIDS+=("$pid")
id=$(fenster_warten "^Zettora" 20)
wmctrl -i -c "$id"
ende_warten "$pid" 20
echo "e2e: Fenster erschienen und geschlossen"
