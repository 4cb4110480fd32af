#!/usr/bin/env bash
# Builds the fuzz targets of tests/fuzz with clang (libFuzzer, AddressSanitizer, UBSan) into
# build-fuzz/ and runs each on its seeds for the given seconds (default 20; 600 for the runs
# before a release). Optional further arguments name the targets to run (default: all).
#   scripts/fuzzen.sh [sekunden] [ziel...]
# Findings are kept in build-fuzz/funde/<ziel>/; the run fails on the first one.
set -euo pipefail
cd "$(dirname "$0")/.."
sekunden=${1:-20}
shift || true
bau=${ZT_FUZZ_BAU:-build-fuzz}
cmake -S tests/fuzz -B "$bau" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
if ! cmake --build "$bau" -j4 > "$bau/bauen.log" 2>&1; then
  grep -v "^\[" "$bau/bauen.log" | tail -40
  exit 1
fi
ziele=("$@")
if [ ${#ziele[@]} -eq 0 ]; then
  for quelle in tests/fuzz/*_fuzz.cpp; do ziele+=("$(basename "$quelle" .cpp)"); done
fi
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
for ziel in "${ziele[@]}"; do
  korpus=$(mktemp -d)
  cp tests/fuzz/saat/"$ziel"/* "$korpus"/
  mkdir -p "$bau/funde/$ziel"
  echo "== $ziel: $sekunden s"
  if ! "$bau/$ziel" -max_total_time="$sekunden" -timeout=10 -rss_limit_mb=2048 -dict=tests/fuzz/xml.dict \
      -artifact_prefix="$bau/funde/$ziel/" -print_final_stats=1 "$korpus" > "$bau/$ziel.log" 2>&1; then
    tail -40 "$bau/$ziel.log"
    rm -rf "$korpus"
    echo "FEHLER: $ziel hat einen Fund (siehe $bau/funde/$ziel/)"
    exit 1
  fi
  grep -E "stat::number_of_executed_units|stat::peak_rss_mb" "$bau/$ziel.log" | tr '\n' ' '
  echo
  rm -rf "$korpus"
done
