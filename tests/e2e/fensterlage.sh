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

# The frame of window $1 (caption bar and borders that the window manager put around it) as
# "x y width height"; `auf_dem_schirm` says "ja" when it lies wholly on the screen.
rahmen() {
  local info x y b h l r o u
  info=$(xwininfo -id "$1")
  x=$(sed -n 's/^ *Absolute upper-left X: *//p' <<<"$info")
  y=$(sed -n 's/^ *Absolute upper-left Y: *//p' <<<"$info")
  b=$(sed -n 's/^ *Width: *//p' <<<"$info")
  h=$(sed -n 's/^ *Height: *//p' <<<"$info")
  read -r l r o u < <(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= *//; s/,/ /g')
  echo "$((x - l)) $((y - o)) $((b + l + r)) $((h + o + u))"
}
auf_dem_schirm() {
  local x y b h
  read -r x y b h < <(rahmen "$1")
  [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + b)) -le $bildschirm_breite ] && [ $((y + h)) -le $bildschirm_hoehe ] &&
    echo ja
}

# Starts the program, waits until its window lies on the screen (the start places it in steps),
# and closes it without a move.
lauf() {
  ./zettora >>"$ZT_E2E_TMP/zettora.log" 2>&1 &
  local pid=$!
  ZT_PIDS+=("$pid")
  local id
  id=$(fenster_warten "^Zettora " 40)
  ruhig "$pid"
  erwarte_befehl "Fenster ganz auf dem Bildschirm" "ja" auf_dem_schirm "$id"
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
