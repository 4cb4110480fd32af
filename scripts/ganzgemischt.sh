#!/usr/bin/env bash
# Runs each GoogleTest program of the build folder $1 (default build) whole, in one process, in a
# shuffled order, under the C.UTF-8 locale a bare machine has: a test that needs a clean process,
# the leftovers of another test or the runner's locale fails here, where ctest's one process per
# test hides it. The seed is fixed, so that a failure comes again; ZT_SAAT sets another.
set -euo pipefail
cd "$(dirname "$0")/.."
ordner=${1:-build}
saat=${ZT_SAAT:-31}
export QT_QPA_PLATFORM=offscreen LANG=C.UTF-8 LC_ALL=C.UTF-8
for programm in zt_kern_tests zt_gui_tests; do
  echo "== $programm ganz, gemischt mit --gtest_random_seed=$saat, unter C.UTF-8"
  (cd "$ordner/tests" && ./"$programm" --gtest_shuffle --gtest_random_seed="$saat" --gtest_brief=1)
done
