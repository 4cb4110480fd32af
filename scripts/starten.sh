#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program from its program folder.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/pakete.sh
scripts/bauen.sh build
exec build/Zettora/zettora
