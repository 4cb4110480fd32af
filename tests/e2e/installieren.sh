#!/usr/bin/env bash
# The install of the program folder into the user's folder: run twice, and again after the build
# folder is gone, it renews the program and keeps the user's notes and edited style.
set -euo pipefail
programm=$1
skripte=$(cd "$(dirname "$0")/../../scripts" && pwd)
arbeit=$(mktemp -d)
trap 'rm -rf "$arbeit"' EXIT
export ZETTORA_ORDNER=$arbeit/Zettora
fehler() { echo "FEHLER: $*" >&2; exit 1; }

# A copy of the build's folder stands in for build/Zettora, so the test may delete it.
cp -a "$programm" "$arbeit/build"
[ "$("$skripte/installieren.sh" "$arbeit/build")" = "$ZETTORA_ORDNER" ] || fehler "Zielordner"
for datei in zettora i.xml l.xml ztstyles/AER.ztstyle; do
  [ -f "$ZETTORA_ORDNER/$datei" ] || fehler "$datei fehlt"
done
[ -x "$ZETTORA_ORDNER/zettora" ] || fehler "nicht ausführbar"

# The user's data after the first run: a note, an edited style, settings, journals, files.
printf '<karte>\r\n<titel>Nach dem ersten Lauf</titel>\r\n' > "$ZETTORA_ORDNER/ideen.xml"
echo "bearbeitet" >> "$ZETTORA_ORDNER/ztstyles/AER.ztstyle"
mkdir -p "$ZETTORA_ORDNER/tmp/ideen" "$ZETTORA_ORDNER/files"
echo "journal" > "$ZETTORA_ORDNER/tmp/ideen/Notiz.1"
for datei in literatur.xml zt_1.ini sessionid.lock key.dat ideen.tree files/a.pdf; do
  echo "$datei" > "$ZETTORA_ORDNER/$datei"
done
( cd "$ZETTORA_ORDNER" && find . -type f ! -name zettora ! -name i.xml ! -name l.xml -exec md5sum {} + | sort ) > "$arbeit/vorher"

"$skripte/installieren.sh" "$arbeit/build" > /dev/null
rm -rf "$arbeit/build"
cp -a "$programm" "$arbeit/build"
echo "neu gebaut" >> "$arbeit/build/i.xml"
"$skripte/installieren.sh" "$arbeit/build" > /dev/null

( cd "$ZETTORA_ORDNER" && find . -type f ! -name zettora ! -name i.xml ! -name l.xml -exec md5sum {} + | sort ) > "$arbeit/nachher"
diff "$arbeit/vorher" "$arbeit/nachher" || fehler "Daten des Benutzers verändert"
grep -q "neu gebaut" "$ZETTORA_ORDNER/i.xml" || fehler "Vorlage nicht erneuert"
grep -q "bearbeitet" "$ZETTORA_ORDNER/ztstyles/AER.ztstyle" || fehler "Stil überschrieben"
echo "installieren: gut"
