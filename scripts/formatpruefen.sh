#!/usr/bin/env bash
# Fails when a source file differs from the layout .clang-format gives, a form from the layout
# Qt Designer writes, an include runs up a layer or in a circle or a file reaches into the controls
# of a page of the window other than its own (scripts/einbindungen.py), or a script does not
# pass shellcheck (.shellcheckrc). Run from anywhere; checks the files git knows.
# The clang-tidy checks need the build's compile commands: scripts/tidypruefen.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
quellen=$(git ls-files '*.cpp' '*.h')
if [ -n "$quellen" ]; then
  # shellcheck disable=SC2086
  clang-format --dry-run -Werror $quellen
fi
formulare=$(git ls-files 'forms/*.ui')
tmp=$(mktemp -d); trap 'rm -rf "$tmp"' EXIT
for f in $formulare; do
  cp "$f" "$tmp/x.ui"
  python3 scripts/ui_layout.py "$tmp/x.ui"
  cmp -s "$f" "$tmp/x.ui" || { echo "$f: nicht im Designer-Layout (python3 scripts/ui_layout.py $f)"; exit 1; }
done
python3 scripts/einbindungen.py
skripte=$(git ls-files 'scripts/*.sh' 'tests/e2e/*.sh' 'bench/*.sh')
# shellcheck disable=SC2086
shellcheck -x $skripte
echo "Format geprüft."
