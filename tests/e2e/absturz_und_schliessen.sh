#!/usr/bin/env bash
# A start after a crash: the journals of a note and of a new source are merged, closing the window
# saves them, releases the lock and writes the settings; every other record stays byte for byte.
source "$(dirname "$0")/xumgebung.sh"
ordner=$(programm_kopieren "$1")
cd "$ordner"
crlf >ideen.xml <<'XML'
<?xml version="1.0"?>
<version>6</version>
<datensatzzahl>2</datensatzzahl>
<daten>
<karte>
<nummer>1</nummer>
<datum>202401010000</datum>
<titel>Erste Notiz</titel>
<inhalt>Alter Text der ersten Notiz </inhalt>
<bearbeitungen>0</bearbeitungen>
<erstellt>01.01.2024</erstellt>
</karte>
<karte>
<nummer>2</nummer>
<datum>202402020000</datum>
<titel>Zweite Notiz</titel>
<inhalt>Bleibt wie sie ist.
Zweite Zeile. </inhalt>
<bearbeitungen>3</bearbeitungen>
<erstellt>02.02.2024</erstellt>
</karte>
</daten>
XML
cp l.xml literatur.xml
mkdir -p tmp/ideen tmp/literatur
printf 'Gerettet nach dem Absturz\r\nmit zwei Zeilen\r\n' >"tmp/ideen/Erste Notiz.1"
printf 'Notiz zur neuen Quelle\r\n' >"tmp/literatur/Neue Quelle.7"
zweite_vorher=$(sed -n '/<nummer>2</,/<\/karte>/p' ideen.xml)
quelle_vorher=$(sed -n '/<Id>1</,/<\/Quelle>/p' literatur.xml)

zettora_starten zettora.log 20
schliessen_und_warten "$id" "$pid" 20

pruefe 'grep -q "<inhalt>Gerettet nach dem Absturz" ideen.xml' "Notiz aus dem Journal fehlt in ideen.xml"
pruefe '[ "$(sed -n "/<nummer>2</,/<\/karte>/p" ideen.xml)" = "$zweite_vorher" ]' "zweite Notiz verändert"
pruefe 'grep -q "<Anmerkung>Notiz zur neuen Quelle" literatur.xml' "neue Quelle fehlt in literatur.xml"
pruefe 'grep -q "<Id>7</Id>" literatur.xml' "Id der neuen Quelle fehlt"
pruefe 'grep -q "<Autor>o.V.</Autor>" literatur.xml' "Autor o.V. fehlt"
pruefe '[ "$(sed -n "/<Id>1</,/<\/Quelle>/p" literatur.xml)" = "$quelle_vorher" ]' "Beispielquelle verändert"
pruefe '[ "$(cat sessionid.lock)" = "$(printf "0\r")" ]' "Sperrdatei nicht freigegeben"
pruefe '[ -z "$(find tmp -type f)" ]' "Journale nicht gelöscht"
# shellcheck disable=SC2012  # one settings file with a plain name
ini=$(ls zt_*.ini 2>/dev/null | head -n1)
pruefe '[ -n "$ini" ]' "keine Einstellungsdatei"
for k in optionanhang optiondarkmode optionlistedetails optionmarkdown optionalphasortidee langestmpzitat \
         fontsize optionmenu prozenthoehe prozentbreite prozentoben prozentlinks; do
  pruefe 'grep -q "^$k=\"" "$ini"' "Einstellung $k fehlt"
done
pruefe '[ "$(head -n1 "$ini")" = "$(printf "[Files]\r")" ]' "Kopfzeile der Einstellungsdatei"
[ $fehler -eq 0 ] || { cat "$ZT_E2E_TMP/zettora.log" >&2; exit 1; }
echo "e2e: Absturz wiederhergestellt und beim Schliessen gespeichert"
