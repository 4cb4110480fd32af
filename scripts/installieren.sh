#!/usr/bin/env bash
# Installs the built program folder ($1, default build/Zettora) into the user's program folder:
# ZETTORA_ORDNER, else ~/Zettora (it is also the data folder). Every run copies the executable and
# the templates; a shipped style only when no file of that name is there. The user's data
# (databases, settings, lock, journals, "files", outlines, key.dat, edited styles) is never touched.
set -euo pipefail
quelle=${1:-$(dirname "$0")/../build/Zettora}
ziel=${ZETTORA_ORDNER:-$HOME/Zettora}
mkdir -p "$ziel/ztstyles"
# The executable through a temporary name, so that a running copy keeps its file.
install -m 0755 "$quelle/zettora" "$ziel/.zettora.neu"
mv -f "$ziel/.zettora.neu" "$ziel/zettora"
for vorlage in i.xml l.xml; do
  install -m 0644 "$quelle/$vorlage" "$ziel/.$vorlage.neu"
  mv -f "$ziel/.$vorlage.neu" "$ziel/$vorlage"
done
for stil in "$quelle"/ztstyles/*; do
  [ -e "$stil" ] || continue
  name=$(basename "$stil")
  if [ ! -e "$ziel/ztstyles/$name" ] && [ ! -L "$ziel/ztstyles/$name" ]; then
    install -m 0644 "$stil" "$ziel/ztstyles/$name"
  fi
done
echo "$ziel"
