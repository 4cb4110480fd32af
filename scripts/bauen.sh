#!/usr/bin/env bash
# Builds into build/ (or the folder given as $1, with extra CMake arguments after it).
# ZT_JOBS limits the parallel compile jobs (default: all cores); ZT_ZIEL builds only that target
# and what it needs (default: every target, tests and benchmarks included).
set -euo pipefail
cd "$(dirname "$0")/.."
ordner=${1:-build}; shift || true
cmake -S . -B "$ordner" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build "$ordner" -j"${ZT_JOBS:-$(nproc)}" ${ZT_ZIEL:+--target "$ZT_ZIEL"}
