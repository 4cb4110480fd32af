#!/usr/bin/env bash
# The program at 100 000 and at 1 000 000 notes (50 000 sources each), every figure beside its
# reference in the same run: the start-up to the shown window, the peak resident memory after a
# search and a save, and the shut-down without changes, measured from outside on the built
# program (bench/schliessen.sh) beside `cat`, the start and shut-down also with a pause before
# each run (ZT_PAUSE); the save, every query kind and the peak memory of the start-up path
# (MassstabBench) beside an atomic copy, `grep -F`, the files and as much fresh memory; then the
# start with one note of 200 MB beside the same bytes spread over 100 000 notes, in either editor.
# Usage: bench/massstab.sh [build folder] [runs] [notes ...]; e.g. bench/massstab.sh build 5 100000
set -euo pipefail
hier=$(cd "$(dirname "$0")" && pwd)
bau=$(cd "${1:-build}" && pwd)
laeufe=${2:-5}
shift 2 || shift $#
groessen=("$@")
[ ${#groessen[@]} -eq 0 ] && groessen=(100000 1000000)
for n in "${groessen[@]}"; do
  echo "== Das Programm bei $n Notizen ($laeufe Laeufe)"
  ZT_SUCHE="wissenschaft gedächtnis -methode" bash "$hier/schliessen.sh" "$bau" "$n" "$laeufe" | tail -n 3
  echo "== Das Programm bei $n Notizen, jeder Lauf nach 5 s Pause ($laeufe Laeufe)"
  ZT_PAUSE=5 bash "$hier/schliessen.sh" "$bau" "$n" "$laeufe" | tail -n 2
done
"$bau/bench/MassstabBench" "${groessen[@]}"
daten=$(mktemp -d)
trap 'rm -rf "$daten"' EXIT
mkdir "$daten/eine" "$daten/viele"
"$bau/bench/MassstabBench" --grosse-notiz 200000000 "$daten/eine" "$daten/viele"
# In the plain editor, then in the Markdown editor (Markdown mode on in the settings).
for einstellung in "" 'optionmarkdown="true"'; do
  for fall in viele eine; do
    echo "== 200 MB Notizen: $fall${einstellung:+, $einstellung}"
    # The one note is shown in the editor at the start: that takes long, so the run has a limit.
    ZT_EINSTELLUNGEN="$einstellung" ZT_DATEN="$daten/$fall" timeout 900 bash "$hier/schliessen.sh" "$bau" 0 "$laeufe" |
      tail -n 2 || echo "nicht in 900 s"
  done
done
