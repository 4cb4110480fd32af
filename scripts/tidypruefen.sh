#!/usr/bin/env bash
# Runs the clang-tidy checks of .clang-tidy over the program's sources, in parallel, with the
# compile commands of a build folder ($1, default build/; the build writes them). Fails on the
# first finding. Run from anywhere.
set -euo pipefail
cd "$(dirname "$0")/.."
ordner=${1:-build}
[ -f "$ordner/compile_commands.json" ] || { echo "$ordner/compile_commands.json fehlt: erst bauen" >&2; exit 1; }
git ls-files 'platform/*.cpp' 'store/*.cpp' 'citations/*.cpp' 'exchange/*.cpp' 'dialogs/*.cpp' 'app/*.cpp' |
  xargs -P"${ZT_JOBS:-$(nproc)}" -n4 clang-tidy -p "$ordner" --quiet 2>&1 |
  { grep -v -E '^[0-9]+ warnings? generated\.$|^Suppressed [0-9]+ warnings|^Use -header-filter|^$' || true; } |
  tee "$ordner/clang-tidy.log"
if grep -q -E 'warning:|error:' "$ordner/clang-tidy.log"; then
  echo "clang-tidy hat Befunde (siehe oben)" >&2
  exit 1
fi
echo "clang-tidy geprüft."
