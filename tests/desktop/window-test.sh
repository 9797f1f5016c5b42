#!/usr/bin/env bash
# The game in a real window: its own Xvfb (a 1366 x 768 laptop screen) with openbox managing it.
# The first window fits the screen with its frame and keeps its shape; F11 and Alt+Enter toggle
# full screen and back; a resized window and the full-screen state come back after a restart.
#   tests/desktop/window-test.sh GAME
set -euo pipefail
game=$1
for tool in Xvfb openbox xdotool xwininfo xprop; do
  command -v "$tool" >/dev/null || { echo "window-test: $tool is missing (scripts/packages.txt)" >&2; exit 1; }
done
work=$(mktemp -d /tmp/triotiles-window-XXXXXX)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "window-test: $*" >&2
  [ -f "$work/game.log" ] && tail -5 "$work/game.log" >&2
  exit 1
}

# A display number of Xvfb's own choosing, so tests in parallel never share one.
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1366x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 300); do [ -s "$work/display" ] && break; sleep 0.05; done
[ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$(head -1 "$work/display")"
openbox >"$work/openbox.log" 2>&1 &
pids+=($!)
for _ in $(seq 300); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break; sleep 0.05; done
xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" || fail "openbox did not start: $(tail -3 "$work/openbox.log")"

# Geometry of the game's window: client "X Y W H", then the frame's "LEFT RIGHT TOP BOTTOM".
geometry() {
  xwininfo -id "$win" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
    /Width:/ {w=$2} /Height:/ {h=$2} END {print x, y, w, h}'
}
frame() { xprop -id "$win" _NET_FRAME_EXTENTS | sed -E 's/.*= //; s/,//g'; }
# Waits (15 s at most: a loaded machine is slow to map and move windows) until the geometry passes a test given as an awk condition on x y w h.
wait_for() {
  local cond=$1 what=$2
  for _ in $(seq 300); do
    geometry | awk "{x=\$1; y=\$2; w=\$3; h=\$4} END {exit !($cond)}" && return 0
    sleep 0.05
  done
  fail "$what: the window stands at $(geometry)"
}
start() {
  "$game" --data-dir "$work/data" --ads test "$@" >"$work/game.log" 2>&1 &
  gamepid=$!
  pids+=($gamepid)
  win=$(timeout 20 xdotool search --sync --name "^Trio Tiles$" | head -1) || fail "no game window"
  xdotool windowactivate --sync "$win" >/dev/null 2>&1 || true
}
stop() {
  kill -TERM "$gamepid"
  local code=0
  wait "$gamepid" || code=$?
  [ "$code" -eq 0 ] || fail "the game exited with $code"
}
key() { xdotool key --window "$win" "$1"; }

# First run: the default 540 x 960 does not fit 768 rows; it shrinks with its frame, keeping 9:16.
start
wait_for 'h + 0 < 768 && h > 600 && w == int(h * 540 / 960)' "the first window does not fit the screen"
read -r l r t b <<<"$(frame)"
wait_for "y - $t >= 0 && y + h + $b <= 768 && x - $l >= 0 && x + w + $r <= 1366" "the first window's frame leaves the screen"
first=$(geometry)
echo "window-test: first window $first (frame $l $r $t $b)"

key F11
wait_for 'x == 0 && y == 0 && w == 1366 && h == 768' "F11 did not make it full screen"
key F11
wait_for "\"\" x \" \" y \" \" w \" \" h == \"$first\"" "F11 again did not give the window back"
key alt+Return
wait_for 'w == 1366 && h == 768' "Alt+Enter did not make it full screen"
key alt+Return
wait_for "w \" \" h == \"$(cut -d' ' -f3,4 <<<"$first")\"" "Alt+Enter again did not give the window back"

# Resized by hand, closed, started again: the size and place come back.
xdotool windowsize "$win" 400 711
wait_for 'w == 400 && h == 711' "the window did not take the new size"
sized=$(geometry)
stop
grep -q '"width": 400' "$work/data/window.json" || fail "window.json lacks the size: $(cat "$work/data/window.json")"
start
wait_for "\"\" x \" \" y \" \" w \" \" h == \"$sized\"" "the restart did not restore the window"
echo "window-test: restored $(geometry)"

# Closed full screen, started again: full screen, the screen letterboxed to 3:4 with bars.
key F11
wait_for 'w == 1366 && h == 768' "F11 did not make it full screen"
stop
grep -q '"fullscreen": true' "$work/data/window.json" || fail "window.json lacks the full-screen state"
start --screenshot-at 60:"$work/full.png" --frames 61
wait_for 'w == 1366 && h == 768' "the restart was not full screen"
wait "$gamepid" || fail "the full-screen run failed"
file "$work/full.png" | grep -q "576 x 768" || fail "the full-screen screen is $(file -b "$work/full.png")"
[ -z "${KEEP_SCREENSHOT:-}" ] || cp "$work/full.png" "$KEEP_SCREENSHOT"
echo "window-test: full screen restored, screen 576 x 768 between bars"
