#!/usr/bin/env bash
# The dark scheme as a user chooses it: the switch picture "dark mode" on the settings page, then
# the pages walked through with their keys, the window closed and started again: the window is
# dark, and the settings file says so.
source "$(dirname "$0")/xumgebung.sh"
ordner=$(programm_kopieren "$1")
cd "$ordner"

zugriffsbus_starten

cat >"$ZT_E2E_TMP/zugriff.py" <<'PY'
# "mitte ROLLE NAME [BREITE]": the centre of the shown control (at most BREITE wide);
# "zeigt ROLLE NAME ja|nein": waits until such a control is on the screen (or is not), prints
# what it saw last.
import sys, time, pyatspi
from zugriffsbaum import alle, app, sichtbar

def treffer(rolle, name, breite):
    for k in alle(app()):
        if sichtbar(k) and k.getRoleName() == rolle and k.name == name:
            e = k.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            if e.width <= breite:
                return e
    return None

befehl, rolle, name = sys.argv[1:4]
breite = int(sys.argv[4]) if len(sys.argv) > 4 and befehl == "mitte" else 100000
for _ in range(30):
    e = treffer(rolle, name, breite)
    if (e is not None) == (befehl == "mitte" or sys.argv[4] == "ja"):
        break
    time.sleep(0.2)
if befehl == "zeigt":
    print("ja" if e else "nein")
elif e:
    print(e.x + e.width // 2, e.y + e.height // 2)
else:
    sys.exit("nicht gefunden: %s %s" % (rolle, name))
PY
cat >"$ZT_E2E_TMP/helligkeit.py" <<'PY'
# The mean brightness (0 to 255) of a grid of points in the rectangle X Y W H of the screen.
import ctypes, sys
x11 = ctypes.cdll.LoadLibrary("libX11.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x11.XDefaultRootWindow.restype = ctypes.c_ulong
x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                          ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
x11.XGetImage.restype = ctypes.c_void_p
x11.XGetPixel.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int]
x11.XGetPixel.restype = ctypes.c_ulong
x, y, w, h = (int(a) for a in sys.argv[1:5])
anzeige = x11.XOpenDisplay(None)
bild = x11.XGetImage(anzeige, x11.XDefaultRootWindow(anzeige), x, y, w, h, 0xFFFFFFFF, 2)
werte = []
for i in range(1, 20):
    for j in range(1, 20):
        p = x11.XGetPixel(bild, w * i // 20, h * j // 20)
        werte.append(((p >> 16) & 255) * 0.3 + ((p >> 8) & 255) * 0.59 + (p & 255) * 0.11)
print(int(sum(werte) / len(werte)))
PY
zugriff() { /usr/bin/python3 "$ZT_E2E_TMP/zugriff.py" "$@"; }
klicken() {  # role name [width]
  local x y
  read -r x y < <(zugriff mitte "$@")
  xdotool mousemove --sync "$x" "$y" click 1
  sleep 0.4
}
taste() { xdotool key --clearmodifiers "$1"; sleep 0.4; }
helligkeit() {  # window
  local X Y WIDTH HEIGHT SCREEN WINDOW
  eval "$(xdotool getwindowgeometry --shell "$1")"
  /usr/bin/python3 "$ZT_E2E_TMP/helligkeit.py" "$X" "$Y" "$WIDTH" "$HEIGHT"
}

fehler=0
erwarte() {  # name expected actual
  if [ "$2" != "$3" ]; then
    printf 'FEHLER: %s: erwartet "%s", gesehen "%s"\n' "$1" "$2" "$3" >&2
    fehler=1
  fi
}

starten() {  # log file; sets pid and id
  ./zettora >"$ZT_E2E_TMP/$1" 2>&1 &
  pid=$!
  ZT_PIDS+=("$pid")
  id=$(fenster_warten "^Zettora " 20)
  sleep 1
}

starten zettora.log
hell=$(helligkeit "$id")
[ "$hell" -gt 150 ] || { echo "FEHLER: das Fenster ist zu Beginn nicht hell ($hell)" >&2; fehler=1; }

# The settings page from the menu, and the switch picture (not its caption) of the dark scheme.
klicken "menu item" "Bearbeiten"
klicken "menu item" "Programmeinstellungen"
klicken "image" "dark mode"
sleep 0.5
dunkel=$(helligkeit "$id")
[ "$dunkel" -lt 100 ] || { echo "FEHLER: das Fenster ist nach dem Schalter nicht dunkel ($dunkel)" >&2; fehler=1; }

# The pages by their keys: F6 the keyword page in the left pane, F4 from there the main page with
# the search page, Ctrl+W the keyword page again, Esc the search page.
xdotool windowactivate --sync "$id" 2>/dev/null || true
taste F6
erwarte "F6 zeigt die Schlagwortseite" ja "$(zugriff zeigt "push button" "+" ja)"
taste F4
erwarte "F4 verlässt die Einstellungen" nein "$(zugriff zeigt image "dark mode" nein)"
erwarte "F4 zeigt die Suchseite" nein "$(zugriff zeigt "push button" "+" nein)"
taste ctrl+w
erwarte "Strg+W zeigt die Schlagwortseite" ja "$(zugriff zeigt "push button" "+" ja)"
taste Escape
erwarte "Esc zeigt die Suchseite" nein "$(zugriff zeigt "push button" "+" nein)"
erwarte "Die Suchseite" ja "$(zugriff zeigt "push button" "Alles" ja)"

schliessen_und_warten "$id" "$pid"
ini=$(ls zt_*.ini)
grep -q '^optiondarkmode="true"' "$ini" || { echo "FEHLER: $ini ohne dunkles Schema:" >&2; cat "$ini" >&2; fehler=1; }

# A new start is dark from the first moment the window shows.
starten zettora2.log
wieder=$(helligkeit "$id")
[ "$wieder" -lt 100 ] || { echo "FEHLER: das Fenster ist nach dem Neustart nicht dunkel ($wieder)" >&2; fehler=1; }
schliessen_und_warten "$id" "$pid"

[ $fehler -eq 0 ] || { cat "$ZT_E2E_TMP/zettora.log" >&2; exit 1; }
echo "e2e: dunkles Schema gewählt, Seiten durchlaufen, nach dem Neustart dunkel ($hell -> $dunkel -> $wieder)"
