#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need; does nothing when all are there.
set -euo pipefail
PAKETE=(cmake ninja-build g++ qt6-base-dev qt6-base-dev-tools libgl-dev libgtest-dev libbenchmark-dev
        xvfb xdotool openbox wmctrl x11-utils locales-all unrtf dbus-daemon at-spi2-core python3-pyatspi
        x11-xkb-utils clang-format python3 bibutils python3-pybtex libxml2-utils yaz xclip
        libreoffice-writer-nogui clang libclang-rt-14-dev python3-markdown libssl-dev libicu-dev openssl strace
        biber texlive-binaries texlive-base qt6-translations-l10n shellcheck clang-tidy faketime)
fehlend=()
for p in "${PAKETE[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || fehlend+=("$p")
done
if [ ${#fehlend[@]} -gt 0 ]; then
  echo "Installiere: ${fehlend[*]}"
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO=sudo
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${fehlend[@]}"
fi
