#!/usr/bin/env bash
# Builds the program in build/ and runs the benchmark programs (all of them, or those named),
# e.g. bench/laufen.sh DatenbankBench. The tests do not run these.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/bauen.sh build >/dev/null
namen=("$@")
if [ ${#namen[@]} -eq 0 ]; then
  for quelle in bench/*.cpp; do namen+=("$(basename "$quelle" .cpp)"); done
fi
for name in "${namen[@]}"; do
  echo "== $name"
  # The large sizes run with the real program beside it, measured from outside.
  if [ "$name" = MassstabBench ]; then
    bash bench/massstab.sh build 3
    continue
  fi
  "build/bench/$name" --benchmark_counters_tabular=true
done
