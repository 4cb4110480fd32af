#!/usr/bin/env bash
# Printing as a user runs it: the shown note goes to output.rtf by the print tab's "Start", and
# the default style's test print to appendix.rtf by the style page's "Probedruck", reached from
# the menu "Ansicht". Both files are handed to the RTF program and read in unrtf as expected.
source "$(dirname "$0")/xumgebung.sh"
ordner=$(programm_kopieren "$1")
cd "$ordner"
{
  kopf 1 daten
  printf '<karte>\n<nummer>1</nummer>\n<datum>202401010000</datum>\n<titel>Grüße {Ölkrise}</titel>\n'
  printf '<inhalt>Pfad C:\\dateien\\x\n} und Ärger </inhalt>\n<bearbeitungen>0</bearbeitungen>\n'
  printf '<erstellt>01.01.2024</erstellt>\n</karte>\n</daten>\n'
} | crlf >ideen.xml
{
  kopf 1 Daten
  printf '<Quelle>\n<Id>1</Id>\n<Typ>Buch</Typ>\n<Autor>Müller, Anna</Autor>\n<Jahr>1975</Jahr>\n'
  printf '<Titel>Die {große} Krise</Titel>\n<Ort>Köln</Ort>\n<Verlag>Ölverlag</Verlag>\n'
  printf '<Erstautor>Müller</Erstautor>\n<Bearbeitung>202001010000</Bearbeitung>\n'
  printf '<erstellt>01.01.2024</erstellt>\n<bearbeitungen>0</bearbeitungen>\n</Quelle>\n</Daten>\n'
} | crlf >literatur.xml

# The program that opens RTF files: here one that notes what it was given.
mkdir -p "$ZT_E2E_TMP/bin"
cat >"$ZT_E2E_TMP/bin/xdg-open" <<SH
#!/bin/sh
echo "\$1" >>"$ZT_E2E_TMP/geoeffnet"
SH
chmod +x "$ZT_E2E_TMP/bin/xdg-open"
export PATH="$ZT_E2E_TMP/bin:$PATH"

# The accessibility bus, to find the menu and the buttons as a screen reader does.
zugriffsbus_starten

zettora_starten zettora.log 20
enthaelt() {  # name file text
  if ! unrtf --text "$2" 2>/dev/null | iconv -f latin1 -t utf-8 | grep -qF -- "$3"; then
    printf 'FEHLER: %s: "%s" fehlt in\n' "$1" "$3" >&2
    unrtf --text "$2" 2>/dev/null | iconv -f latin1 -t utf-8 >&2
    fehler=1
  fi
}

# The shown note (the start shows the newest record) through the print tab's command.
zugriff druecken "push button" "Start"
datei_warten output.rtf
enthaelt "Notiz" output.rtf "Grüße {Ölkrise}"
enthaelt "Notiz" output.rtf 'Pfad C:\dateien\x'
enthaelt "Notiz" output.rtf "} und Ärger"

# The test print of the default style from the style page.
klicken "menu item" "Ansicht"
klicken "menu item" "Literaturanhang"
klicken "push button" "Probedruck"
datei_warten appendix.rtf
enthaelt "Probedruck" appendix.rtf "Müller"
enthaelt "Probedruck" appendix.rtf "Die {große} Krise"
enthaelt "Probedruck" appendix.rtf "Köln"

for _ in $(seq 1 50); do [ "$(wc -l <"$ZT_E2E_TMP/geoeffnet" 2>/dev/null || echo 0)" -ge 2 ] && break; sleep 0.1; done
gesehen=$(sed 's#^file://##' "$ZT_E2E_TMP/geoeffnet" 2>/dev/null || true)
if [ "$gesehen" != "$ordner/output.rtf
$ordner/appendix.rtf" ]; then
  printf 'FEHLER: geöffnet wurde:\n%s\n' "$gesehen" >&2
  fehler=1
fi

wmctrl -i -c "$id"
ende_warten "$pid" 20
[ $fehler -eq 0 ] || { cat "$ZT_E2E_TMP/zettora.log" >&2; exit 1; }
echo "e2e: Notiz und Probedruck gedruckt"
