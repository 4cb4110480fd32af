#!/usr/bin/env bash
# Installs what is missing, builds, installs the program folder into the user's folder
# (ZETTORA_ORDNER, else ~/Zettora; see scripts/installieren.sh) and starts the program there.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/pakete.sh
# Only the program: the tests and benchmarks are built by the test command.
ZT_ZIEL=zettora scripts/bauen.sh build
ziel=$(scripts/installieren.sh build/Zettora)
cd "$ziel"
exec ./zettora
