#!/usr/bin/env bash
# What a new user sees and reaches, read as a screen reader reads the window: at 960x600 and
# 1024x700 every caption of the icon row and the style page's name are whole or end in "…", the
# ten rows of the style grid are on the screen, the list shows whole rows and the left pane is a
# third of the window; the backlinks of a note are on the screen and a click opens the record; a
# click on the assigned keywords highlights them; the outline page's "Drucken" opens the print
# tab; with the menu bar switched off and the program started again, the icon row still leads to
# the settings page and to the style page.
source "$(dirname "$0")/xumgebung.sh"
ordner=$(programm_kopieren "$1")
cd "$ordner"
crlf() { sed 's/$/\r/'; }
karte() {  # nummer datum titel inhalt
  printf '<karte>\n<nummer>%s</nummer>\n<datum>%s</datum>\n<titel>%s</titel>\n<inhalt>%s</inhalt>\n<bearbeitungen>0</bearbeitungen>\n<erstellt>01.01.2024</erstellt>\n</karte>\n' "$@"
}
{
  printf '<?xml version="1.0"?>\n<version>6</version>\n<datensatzzahl>5</datensatzzahl>\n<daten>\n'
  karte 1 202401010000 "Ziel" "Die Pflicht und die Neigung"
  karte 2 202402010000 "Verweis A" "siehe note://1_Ziel"
  karte 3 202403010000 "Verweis B" "siehe note://1_Ziel"
  karte 4 202404010000 "Verweis C" "siehe note://1-Ziel"
  karte 5 202405010000 "Neueste" "ganz oben"
  printf '</daten>\n'
} | crlf >ideen.xml
printf 'Pflicht\nTugend\n' | crlf >key.dat
# Markdown mode in this computer's settings file (named after the size of the root drive).
groesse=$(python3 -c 'import os; s = os.statvfs("/"); print(s.f_blocks * s.f_frsize)')
ini="zt_$groesse.ini"
printf '[Files]\noptionmarkdown="true"\n' | crlf >"$ini"

# The manual opens with the system's program for it: here one that notes what it was given.
mkdir -p "$ZT_E2E_TMP/bin"
cat >"$ZT_E2E_TMP/bin/xdg-open" <<SH
#!/bin/sh
echo "\$1" >>"$ZT_E2E_TMP/geoeffnet"
SH
chmod +x "$ZT_E2E_TMP/bin/xdg-open"
export PATH="$ZT_E2E_TMP/bin:$PATH"

zugriffsbus_starten

cat >"$ZT_E2E_TMP/zugriff.py" <<'PY'
# "klick ROLLE TEXT": the centre of the shown control whose name or hint (description) is TEXT;
# "zeile TEXT": the centre of the list row that shows TEXT; "zeigt ROLLE TEXT": whether such a
# control is shown; "titel": the shown title; "layout": the layout checks, one line per fault;
# "verweise": the backlink nodes on the screen, one a line, with "ausserhalb" after one that is
# not inside the window; "hervorgehoben WORT": the background colour of WORT in the editor;
# "gewaehlt TEXT": whether the radio button TEXT is checked.
import sys, time, pyatspi
from zugriffsbaum import alle, app, sichtbar

def rahmen(k):
    return k.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)

def fenster():
    return next(k for k in alle(app()) if k.getRoleName() == "frame" and sichtbar(k))

def innen(e, f):
    return (e.width > 0 and e.height > 0 and e.x >= f.x and e.y >= f.y and e.x + e.width <= f.x + f.width
            and e.y + e.height <= f.y + f.height)

def gezeigt(rolle, text):
    return [k for k in alle(app()) if sichtbar(k) and k.getRoleName() == rolle
            and text in (k.name, k.description)]

def warten(rolle, text):
    for _ in range(40):
        t = gezeigt(rolle, text)
        if t:
            return t[0]
        time.sleep(0.2)
    sys.exit("nicht gefunden: %s %s" % (rolle, text))

def mitte(k):
    e = rahmen(k)
    print(e.x + e.width // 2, e.y + e.height // 2)

def zelle(text):
    for _ in range(40):
        for k in alle(app()):
            if sichtbar(k) and k.getRoleName() == "table cell" and k.name and text in k.name:
                return k
        time.sleep(0.2)
    sys.exit("keine Zeile " + text)

# The icon row and the editor's captions, as the form gives them.
KOPF = ["Speichern", "Neu", "Schlagwörter", "Querverweis", "Datei", "Anhang", "Handbuch", "Einstellungen",
        "Schrift", "Formatieren"]

def ganz_oder_gekuerzt(name, voll):
    return name == voll or (name.endswith("…") and len(name) > 1 and voll.startswith(name[:-1]))

def layout():
    # A shortened caption keeps its whole text for the screen reader; on the screen each button
    # of the row has its own room inside the window, none squeezed under another.
    f = rahmen(fenster())
    knoepfe = [k for k in alle(app()) if sichtbar(k) and k.getRoleName() == "push button"]
    bisher = None
    for voll in KOPF:
        treffer = [k for k in knoepfe if k.name == voll]
        if not treffer:
            print("Beschriftung %s fehlt: %s" % (voll, sorted(k.name for k in knoepfe)))
            continue
        e = rahmen(treffer[0])
        if not innen(e, f) or e.width < 20:
            print("Knopf %s liegt nicht ganz im Fenster (%d, %d, %d)" % (voll, e.x, e.width, e.height))
        if bisher is not None and bisher.y == e.y and e.x < bisher.x + bisher.width:
            print("Knopf %s liegt über seinem Nachbarn" % voll)
        bisher = e
    liste = next(k for k in alle(app()) if sichtbar(k) and k.getRoleName() == "table")
    l = rahmen(liste)
    zellen = [rahmen(k) for k in alle(liste) if sichtbar(k) and k.getRoleName() == "table cell" and k.name]
    if not zellen:
        print("die Liste zeigt keine Zeile")
    for z in zellen:
        # A row that begins inside the list's frame and ends below it is cut; one that begins
        # below is not shown at all.
        if z.y + 2 < l.y + l.height < z.y + z.height:
            print("eine Zeile der Liste ist abgeschnitten (%d > %d)" % (z.y + z.height, l.y + l.height))
    # The left pane (the list with its frame and the page's margins) takes a third of the window.
    drittel = f.width // 3
    if not (drittel - 40 <= l.x + l.width - f.x <= drittel):
        print("der linke Bereich endet bei %d statt bei etwa %d" % (l.x + l.width - f.x, drittel))

def stilname():
    f = rahmen(fenster())
    for _ in range(40):
        t = [k for k in alle(app()) if sichtbar(k) and k.getRoleName() == "label" and k.name
             and k.name.startswith("Zitierr")]
        if t:
            break
        time.sleep(0.2)
    else:
        sys.exit("kein Name der Zitierrichtlinie")
    name = t[0].name
    ganz = name.startswith("Zitierrichtlinie: ") and name.endswith(".ztstyle")
    if not ganz or not innen(rahmen(t[0]), f):
        print("Name der Richtlinie: %r" % name)
    # The style grid: each of its ten rows lies inside every pane that holds it, up to the
    # window, so none is cut off by the page's bottom or hidden in the grid.
    gitter = [k for k in alle(app()) if sichtbar(k) and k.getRoleName() == "table"
              and any(c.getRoleName() == "table column header" and c.name == "Format" for c in k)]
    if not gitter:
        print("kein Raster der Zitierrichtlinie")
        return
    tabelle = gitter[0].queryTable()
    if tabelle.nRows != 10:
        print("das Raster hat %d Zeilen" % tabelle.nRows)
    for zeile in range(tabelle.nRows):
        e = rahmen(tabelle.getAccessibleAt(zeile, 0))
        k = gitter[0]
        while k is not None and k.getRoleName() != "application":
            try:
                drin = innen(e, rahmen(k))
            except NotImplementedError:  # a node without a place of its own
                drin = True
            if not drin:
                print("Zeile %d des Rasters ist nicht zu sehen (%s %s)" % (zeile + 1, k.getRoleName(), k.name))
                break
            k = k.parent

def verweisknoten():
    # The nodes of the backlink trees: every shown node outside the main list.
    return [k for k in alle(app()) if sichtbar(k) and k.name and k.name.startswith("Verweis")
            and k.getRoleName() in ("tree item", "list item", "table cell")
            and k.parent is not None and k.parent.getRoleName() != "table"]

befehl = sys.argv[1]
if befehl == "klick":
    mitte(warten(sys.argv[2], sys.argv[3]))
elif befehl == "zeile":
    mitte(zelle(sys.argv[2]))
elif befehl == "zeigt":
    for _ in range(20):
        if bool(gezeigt(sys.argv[2], sys.argv[3])) == (sys.argv[4] == "ja"):
            break
        time.sleep(0.2)
    print("ja" if gezeigt(sys.argv[2], sys.argv[3]) else "nein")
elif befehl == "layout":
    layout()
elif befehl == "stilname":
    stilname()
elif befehl == "titel":
    time.sleep(1)
    for k in alle(app()):
        if sichtbar(k) and k.getRoleName() == "text" and not k.getState().contains(pyatspi.STATE_MULTI_LINE):
            t = k.queryText().getText(0, -1)
            if t.startswith("Verweis "):
                print(t)
                break
elif befehl == "verweise":
    f = rahmen(fenster())
    gesehen = set()
    for k in verweisknoten():
        gesehen.add(k.name + ("" if innen(rahmen(k), f) else " ausserhalb"))
    print("\n".join(sorted(gesehen)))
elif befehl == "verweismitte":
    k = next(k for k in verweisknoten() if k.name == sys.argv[2])
    e = rahmen(k)
    print(e.x + min(e.width // 2, 20), e.y + e.height // 2)
elif befehl == "hervorgehoben":
    editor = next(k for k in alle(app()) if sichtbar(k) and k.getRoleName() == "text"
                  and k.getState().contains(pyatspi.STATE_MULTI_LINE))
    t = editor.queryText()
    p = t.getText(0, -1).find(sys.argv[2])
    attribute = t.getAttributeRun(p + 1, False)[0] if p >= 0 else []
    print(next((a.split(":", 1)[1] for a in attribute if a.startswith("bg-color:")), "keine"))
elif befehl == "gewaehlt":
    k = warten("radio button", sys.argv[2])
    print("ja" if k.getState().contains(pyatspi.STATE_CHECKED) else "nein")
PY
zugriff() { /usr/bin/python3 "$ZT_E2E_TMP/zugriff.py" "$@"; }
klicken() {  # role text
  local x y
  read -r x y < <(zugriff klick "$@")
  xdotool mousemove --sync "$x" "$y" click 1
  sleep 0.5
}
zeile_klicken() {  # text
  local x y
  read -r x y < <(zugriff zeile "$1")
  xdotool mousemove --sync "$x" "$y" click 1
  sleep 1.2  # the refresh follows the click after its pause
}
erwarte() {  # what expected seen
  if [ "$2" != "$3" ]; then
    printf 'FEHLER: %s: erwartet "%s", gesehen "%s"\n' "$1" "$2" "$3" >&2
    fehler=1
  fi
}
starten() {  # log file
  ./zettora >"$ZT_E2E_TMP/$1" 2>&1 &
  pid=$!
  ZT_PIDS+=("$pid")
  id=$(fenster_warten "^Zettora " 20)
  sleep 1
}

starten zettora.log
for groesse in "960 600" "1024 700"; do
  read -r b h <<<"$groesse"
  xdotool windowsize --sync "$id" "$b" "$h"
  sleep 1
  befund=$(zugriff layout)
  erwarte "Hauptseite bei ${b}x$h" "" "$befund"
  klicken "push button" "Literaturanhang"
  befund=$(zugriff stilname)
  erwarte "Stilseite bei ${b}x$h" "" "$befund"
  xdotool key --clearmodifiers F4
  sleep 0.5
  xdotool key --clearmodifiers F4
  sleep 0.5
done

# The backlinks of "Ziel": three notes, each on the screen; a click opens the record.
zeile_klicken "Ziel"
verweise=$(zugriff verweise | sort | tr '\n' '|')
erwarte "Rückverweise auf dem Bildschirm" "Verweis A|Verweis B|Verweis C|" "$verweise"
read -r x y < <(zugriff verweismitte "Verweis B")
xdotool mousemove --sync "$x" "$y" click 1
sleep 1
erwarte "Klick auf den Rückverweis" "Verweis B" "$(zugriff titel)"

# The assigned keywords of "Ziel": a click highlights them in the text.
zeile_klicken "Ziel"
[ "$(zugriff hervorgehoben Pflicht)" != "255,255,0" ] || { echo "FEHLER: schon vor dem Klick hervorgehoben" >&2; fehler=1; }
klicken label "Pflicht "
erwarte "Schlagwörter hervorgehoben" "255,255,0" "$(zugriff hervorgehoben Pflicht)"

# The outline page's print command opens the print tab, with the outline preset.
xdotool key --clearmodifiers F4
sleep 0.5
klicken "push button" "Drucken"
erwarte "Drucken auf der Gliederungsseite" ja "$(zugriff gewaehlt "die Gliederung drucken")"

# The menu bar switched off on the "Anzeige" tab; after a new start the icon row leads on.
klicken "push button" "Anzeige"
klicken label "Menüzeile Anzeigen"
erwarte "die Menüzeile ist aus" nein "$(zugriff zeigt "menu item" "Datei" nein)"
schliessen_und_warten "$id" "$pid"
grep -q '^optionmenu="false"' "$ini" || { echo "FEHLER: $ini ohne optionmenu=false" >&2; fehler=1; }

starten zettora2.log
erwarte "ohne Menüzeile gestartet" nein "$(zugriff zeigt "menu item" "Datei" nein)"
klicken "push button" "Einstellungen"
erwarte "Einstellungen aus der Symbolleiste" ja "$(zugriff zeigt "radio button" "RTF / Word" ja)"
klicken "push button" "x"
klicken "push button" "Literaturanhang"
befund=$(zugriff stilname)
erwarte "Stilseite aus der Symbolleiste" "" "$befund"
klicken "push button" "×"
klicken "push button" "Handbuch"
sleep 0.5
[ -s "$ZT_E2E_TMP/geoeffnet" ] || { echo "FEHLER: \"Handbuch\" öffnet nichts" >&2; fehler=1; }
schliessen_und_warten "$id" "$pid"

[ $fehler -eq 0 ] || { cat "$ZT_E2E_TMP/zettora.log" "$ZT_E2E_TMP/zettora2.log" >&2; exit 1; }
echo "e2e: Beschriftungen, Liste und Bereiche bei 960x600 und 1024x700, Rückverweise, Schlagwörter, Drucken und Symbolleiste ohne Menü erreichbar"
