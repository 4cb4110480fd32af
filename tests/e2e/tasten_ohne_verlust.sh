#!/usr/bin/env bash
# Ordinary keys that must cost nothing, as a user presses them: F2, a title, Tab onto the check
# box and Enter make the note; the new (empty) note renamed in its title field is found under its
# new title at once; Tab ten times and Delete through a shown "Webseite" source, "Speichern" and
# F5 leave literatur.xml saying "Webseite"; Ctrl with the wheel over the editor while another
# window is active (the editor is read-only then) leaves the stored "fontsize" as it was. The
# window is read through the accessibility interface.
source "$(dirname "$0")/xumgebung.sh"
ordner=$(programm_kopieren "$1")
cd "$ordner"
crlf() { sed 's/$/\r/'; }
{
  printf '<?xml version="1.0"?>\n<version>6</version>\n<datensatzzahl>1</datensatzzahl>\n<daten>\n'
  printf '<karte>\n<nummer>1</nummer>\n<datum>202401010000</datum>\n<titel>Alpha</titel>\n'
  printf '<inhalt>Erste Notiz</inhalt>\n<bearbeitungen>0</bearbeitungen>\n<erstellt>01.01.2024</erstellt>\n</karte>\n'
  printf '</daten>\n'
} | crlf >ideen.xml
crlf >literatur.xml <<'XML'
<?xml version="1.0"?>
<version>6</version>
<datensatzzahl>1</datensatzzahl>
<Daten>
<Quelle>
<Id>1</Id>
<Typ>Webseite</Typ>
<Autor>Kestrand, Talvin</Autor>
<Jahr>2020</Jahr>
<Titel>Seite im Netz</Titel>
<Zeitschrift>Netzjournal</Zeitschrift>
<Herausgeber>Lindqvist, Aro</Herausgeber>
<Verlag>Beispielverlag</Verlag>
<Erstautor>Kestrand</Erstautor>
<Bearbeitung>202402010000</Bearbeitung>
<erstellt>01.02.2024</erstellt>
<bearbeitungen>0</bearbeitungen>
</Quelle>
</Daten>
XML
# Markdown mode and a font size of its own in this computer's settings file (named after the
# size of the root drive).
groesse=$(python3 -c 'import os; s = os.statvfs("/"); print(s.f_blocks * s.f_frsize)')
ini="zt_$groesse.ini"
printf '[Files]\noptionmarkdown="true"\nfontsize="13"\n' | crlf >"$ini"

zugriffsbus_starten
cat >"$ZT_E2E_TMP/baum.py" <<'PY'
# "liste": the main list's rows (column 3); "zeile TEXT", "knopf NAME", "feld TEXT", "label TEXT", "suche",
# "editor": the centre of the list row, the push button, the single-line field holding TEXT, the
# label whose text holds TEXT, the search field (beside "Alles") or the multi-line editor.
import sys, pyatspi
from zugriffsbaum import alle, app, sichtbar

def mitte(k):
    e = k.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    print(e.x + e.width // 2, e.y + e.height // 2)

def text(k):
    t = k.queryText()
    return t.getText(0, t.characterCount)

knoten = [k for k in alle(app()) if sichtbar(k)]
tabelle = lambda: next(k for k in knoten if k.getRoleName() == "table" and k.queryTable().nColumns == 5).queryTable()
einzeilig = [k for k in knoten if k.getRoleName() == "text" and not k.getState().contains(pyatspi.STATE_MULTI_LINE)]
art = sys.argv[1]
if art == "liste":
    t = tabelle()
    for r in range(t.nRows):
        print("Zeile:", t.getAccessibleAt(r, 3).name)
elif art == "zeile":
    t = tabelle()
    mitte(next(t.getAccessibleAt(r, 3) for r in range(t.nRows) if t.getAccessibleAt(r, 3).name == sys.argv[2]))
elif art == "knopf":
    mitte(next(k for k in knoten if k.getRoleName() == "push button" and k.name == sys.argv[2]))
elif art == "feld":
    mitte(next(k for k in einzeilig if text(k) == sys.argv[2]))
elif art == "label":
    mitte(next(k for k in knoten if k.getRoleName() == "label" and sys.argv[2] in k.name))
elif art == "suche":
    alles = next(k for k in knoten if k.getRoleName() == "push button" and k.name == "Alles")
    mitte(next(k for k in alle(alles.parent) if k.getRoleName() == "text"))
elif art == "editor":
    mitte(next(k for k in knoten if k.getRoleName() == "text" and k.getState().contains(pyatspi.STATE_MULTI_LINE)))
PY
fehler=0
baum() { /usr/bin/python3 "$ZT_E2E_TMP/baum.py" "$@" 2>/dev/null; }
# Clicks the centre of what `baum` finds, once it is there.
klick() {
  local x="" y=""
  for _ in $(seq 1 50); do
    read -r x y < <(baum "$@") && [ -n "$x" ] && break
    sleep 0.2
  done
  [ -n "$x" ] || { echo "FEHLER: nicht gefunden: $*" >&2; fehler=1; return 0; }
  xdotool mousemove --sync "$x" "$y" click 1
}
# Waits (up to 10 seconds) until `baum` finds what it is asked for.
da() {
  for _ in $(seq 1 50); do
    [ -n "$(baum "$@")" ] && return 0
    sleep 0.2
  done
  echo "FEHLER: nicht gefunden: $*" >&2
  fehler=1
}

setxkbmap de
./zettora >"$ZT_E2E_TMP/zettora.log" 2>&1 &
pid=$!
ZT_PIDS+=("$pid")
id=$(fenster_warten "^Zettora " 20)
erwarte_befehl "Liste nach dem Start" "~Zeile: Alpha" baum liste

# F2, a title, Tab onto the check box, Enter: the note is made.
xdotool windowactivate --sync "$id" 2>/dev/null || true
xdotool key F2
fenster_warten "^neue Notiz anlegen" 20 >/dev/null
xdotool type --delay 40 "Leer"
xdotool key Tab
xdotool key Return
fenster_weg "^neue Notiz anlegen"
erwarte_befehl "Neue Notiz in der Liste" "~Zeile: Leer" baum liste

# Renamed in its title field (its text is empty, so no commit writes it): found at once.
klick feld "Leer"
xdotool key ctrl+a
xdotool type --delay 40 "Umbenannt"
xdotool key Return
erwarte_befehl "Umbenannt in der Liste" "~Zeile: Umbenannt" baum liste
klick suche
xdotool key ctrl+a
xdotool type --delay 40 "umbenannt"
xdotool key Return
erwarte_befehl "Von der Suche gefunden" "Zeile: Umbenannt" baum liste

# The "Webseite" source: shown, its title clicked opens the source dialog; Tab ten times (through
# the date, the journal and the editor fields) and Delete in the empty edited-volume field.
klick knopf "Alles"
erwarte_befehl "Quelle in der Liste" "~Zeile: Kestrand (2020) Seite im Netz" baum liste
klick zeile "Kestrand (2020) Seite im Netz"
klick label "Seite im Netz"
dialog=$(fenster_warten "^Titeldaten #1$" 20)
xdotool windowactivate --sync "$dialog" 2>/dev/null || true
sleep 0.3
for _ in $(seq 1 10); do xdotool key --delay 60 Tab; done
xdotool key Delete
sleep 0.3
# "Speichern", at the right end of the dialog's button row.
xdotool mousemove --window "$dialog" --sync 803 496 click 1
fenster_weg "^Titeldaten"
xdotool windowactivate --sync "$id" 2>/dev/null || true
xdotool key F5
for _ in $(seq 1 75); do
  grep -q "<Bearbeitung>202402010000</Bearbeitung>" literatur.xml || break
  sleep 0.2
done
sleep 0.5
quelle=$(tr -d '\r' <literatur.xml)
for zeile in "<Typ>Webseite</Typ>" "<Zeitschrift>Netzjournal</Zeitschrift>" "<Herausgeber>Lindqvist, Aro</Herausgeber>" \
             "<Verlag>Beispielverlag</Verlag>" "<Titel>Seite im Netz</Titel>"; do
  grep -qxF "$zeile" <<<"$quelle" || { echo "FEHLER: literatur.xml ohne $zeile" >&2; fehler=1; }
done
grep -q "<Bearbeitung>202402010000</Bearbeitung>" <<<"$quelle" && { echo "FEHLER: Quelle nicht neu gespeichert" >&2; fehler=1; }

# Another window takes the focus: the editor is read-only now. Ctrl with the wheel over it.
klick zeile "Alpha"
da feld "Alpha"
read -r ex ey < <(baum editor)
xmessage -geometry +0+0 "anderes Fenster" &
ZT_PIDS+=($!)
anderes=$(fenster_warten "^xmessage$" 20)
xdotool windowactivate --sync "$anderes" 2>/dev/null || true
sleep 0.5
[ "$(xdotool getactivewindow)" = "$anderes" ] || { echo "FEHLER: das andere Fenster ist nicht aktiv" >&2; fehler=1; }
xdotool mousemove --sync "$ex" "$ey"
xdotool keydown ctrl
for _ in 1 2 3 4; do xdotool click 4; sleep 0.1; done
xdotool keyup ctrl
sleep 0.5

schliessen_und_warten "$id" "$pid" 20
grep -q '^fontsize="13"' "$ini" || { echo "FEHLER: fontsize verändert:" >&2; cat "$ini" >&2; fehler=1; }
[ $fehler -eq 0 ] || { cat "$ZT_E2E_TMP/zettora.log" >&2; exit 1; }
echo "e2e: Tasten ohne Verlust in Dialogen und Editor"
