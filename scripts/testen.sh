#!/usr/bin/env bash
# Installs what is missing, checks the format, builds, runs clang-tidy over the sources and every
# test, one process a test; then each test program whole and shuffled under C.UTF-8; then every
# test again with AddressSanitizer and UBSan; then the fuzz targets of the readers, built with
# clang, for 20 seconds each.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/pakete.sh
scripts/formatpruefen.sh
export QT_QPA_PLATFORM=offscreen LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8
scripts/bauen.sh build -DZT_WERROR=ON
scripts/tidypruefen.sh build
(cd build && ctest --output-on-failure -j"$(nproc)" --timeout 300)
scripts/ganzgemischt.sh build
scripts/bauen.sh build-san -DZT_SANITIZE=ON -DZT_WERROR=ON
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
(cd build-san && ctest --output-on-failure -j"$(nproc)" --timeout 600)
scripts/fuzzen.sh 20
