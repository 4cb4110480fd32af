#!/usr/bin/env bash
# The stored window position under a real window manager: a position at the screen's right and
# bottom edge is mended so that the whole window is on the screen, and starts and closes without
# a move store again exactly the values they read, run after run.
source "$(dirname "$0")/xumgebung.sh"
ordner=$(programm_kopieren "$1")
cd "$ordner"
cp i.xml ideen.xml
cp l.xml literatur.xml
bildschirm_breite=1280
bildschirm_hoehe=900

# Starts the program, waits for its window to settle, checks that it lies on the screen and
# closes it without a move.
lauf() {
  ./zettora >>"$ZT_E2E_TMP/zettora.log" 2>&1 &
  local pid=$!
  ZT_PIDS+=("$pid")
  local id
  id=$(fenster_warten "^Zettora " 40)
  sleep 2.5
  # The window with the frame the window manager put around it (caption bar and borders).
  local info x y b h l r o u
  info=$(xwininfo -id "$id")
  x=$(sed -n 's/^ *Absolute upper-left X: *//p' <<<"$info")
  y=$(sed -n 's/^ *Absolute upper-left Y: *//p' <<<"$info")
  b=$(sed -n 's/^ *Width: *//p' <<<"$info")
  h=$(sed -n 's/^ *Height: *//p' <<<"$info")
  read -r l r o u < <(xprop -id "$id" _NET_FRAME_EXTENTS | sed 's/.*= *//; s/,/ /g')
  pruefe '[ $((x - l)) -ge 0 ] && [ $((y - o)) -ge 0 ]' "Fenster links oder oben ausserhalb: $x,$y (Rahmen $l $r $o $u)"
  pruefe '[ $((x + b + r)) -le $bildschirm_breite ] && [ $((y + h + u)) -le $bildschirm_hoehe ]' \
    "Fenster rechts oder unten ausserhalb: $x,$y ${b}x$h (Rahmen $l $r $o $u)"
  schliessen_und_warten "$id" "$pid" 40
}
wert() { sed -n "s/^$1=\"\\([0-9-]*\\)\".*/\\1/p" "$ini"; }
setzen() {  # links oben
  sed -i -e "s/^prozentlinks=\"[0-9-]*\"/prozentlinks=\"$1\"/" -e "s/^prozentoben=\"[0-9-]*\"/prozentoben=\"$2\"/" "$ini"
}
werte() { echo "$(wert prozentlinks) $(wert prozentoben) $(wert prozentbreite) $(wert prozenthoehe)"; }

# The first run writes the settings file.
lauf
ini=$(find . -maxdepth 1 -name "zt_*.ini" -printf "%f\n" | head -n1)
pruefe '[ -n "$ini" ]' "keine Einstellungsdatei"

# Values inside the screen come back unchanged, three runs in a row.
setzen 20 10
for _ in 1 2 3; do
  lauf
  pruefe '[ "$(wert prozentlinks) $(wert prozentoben)" = "20 10" ]' "Lage gewandert: $(werte)"
done

# The right and bottom edge: mended once, then kept.
setzen 100 100
lauf
gemacht=$(werte)
pruefe '[ "$(wert prozentlinks)" -lt 100 ] && [ "$(wert prozentoben)" -lt 100 ]' "Rand nicht verbessert: $gemacht"
for _ in 1 2; do
  lauf
  pruefe '[ "$(werte)" = "$gemacht" ]' "Lage gewandert: $gemacht -> $(werte)"
done
[ $fehler -eq 0 ] || { cat "$ZT_E2E_TMP/zettora.log" >&2; exit 1; }
echo "e2e: Fensterlage bleibt auf dem Bildschirm und wandert nicht"
