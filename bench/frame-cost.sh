#!/usr/bin/env bash
# What the game costs a player's machine: the release build in a real window under Xvfb, on
# level 1 and level 60, several runs each. Prints launch to first frame, RSS after 6 s, idle CPU
# over 10 s (share of one core), the thread count, and the main thread's CPU while every stone
# of the board flies (Shuffle), as medians.
#
#   bench/frame-cost.sh [BUILD_DIR] [RUNS]      (defaults: build/release, 3)
#   RENDERER=software|accelerated picks the renderer instead of the game's own choice.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/release}
runs=${2:-3}
game=$build/app/triotiles
prepare=$build/bench/triotiles-prepare-data
for tool in "$game" "$prepare"; do
    [[ -x $tool ]] || { echo "frame-cost: $tool is missing; build the release preset first" >&2; exit 1; }
done
for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || { echo "frame-cost: $tool is not installed" >&2; exit 1; }
done

work=$(mktemp -d)
xvfb_pid=
game_pid=
cleanup() {
    [[ -n $game_pid ]] && kill "$game_pid" 2>/dev/null || true
    [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# A display of our own, the first free one.
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [[ -s $work/display ]] && break; sleep 0.05; done
[[ -s $work/display ]] || { echo "frame-cost: Xvfb did not start" >&2; exit 1; }
export DISPLAY=:$(head -n1 "$work/display")

hz=$(getconf CLK_TCK)
# utime + stime of a process (or a thread: /proc/PID/task/TID/stat), in clock ticks.
ticks() { awk '{ sub(/^.*\) /, ""); print $12 + $13 }' "$1"; }
status_field() { awk -v k="$2:" '$1 == k { print $2 }' "/proc/$1/status"; }
median() { sort -g | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

extra=()
[[ -n ${RENDERER:-} ]] && extra=(--renderer "$RENDERER")

measure() {  # level run -> "first_frame rss_mb idle_cpu threads shuffle_cpu shuffle_ms_per_frame"
    local level=$1 run=$2 data=$work/data-$1-$2 log=$work/log-$1-$2
    mkdir -p "$data"
    "$prepare" "$data" "$level"
    local start
    start=$(date +%s.%N)
    TRIOTILES_REPORT_FIRST_FRAME=1 TRIOTILES_REPORT_FRAMES=1 "$game" --data-dir "$data" --seed 7 "${extra[@]}" 2>"$log" &
    game_pid=$!
    local first=
    for _ in $(seq 200); do
        first=$(awk '/^first frame drawn at/ { print $5; exit }' "$log")
        [[ -n $first ]] && break
        sleep 0.025
    done
    [[ -n $first ]] || { echo "frame-cost: no first frame on level $level" >&2; cat "$log" >&2; exit 1; }
    # A first-time player starts on level 1 under the tutorial's looping demonstration, which
    # "Got it" closes; later levels open from the home screen's Play. Both buttons take taps once
    # their popup or screen has come in. Taps and keys go through the pointer (XTEST), which the
    # window takes without a window manager giving it focus.
    local window
    window=$(xdotool search --sync --pid "$game_pid" | head -n1)
    sleep "$(awk -v s="$start" -v n="$(date +%s.%N)" 'BEGIN { d = 3 - (n - s); print (d > 0 ? d : 0) }')"
    if [[ $level == 1 ]]; then
        xdotool mousemove --window "$window" 270 715 click 1
    else
        xdotool mousemove --window "$window" 270 565 click 1
    fi
    xdotool mousemove --window "$window" 270 40
    sleep "$(awk -v s="$start" -v n="$(date +%s.%N)" 'BEGIN { d = 6 - (n - s); print (d > 0 ? d : 0) }')"
    local rss threads t0 t1
    rss=$(status_field "$game_pid" VmRSS)
    threads=$(status_field "$game_pid" Threads)
    t0=$(ticks "/proc/$game_pid/stat")
    sleep 10
    t1=$(ticks "/proc/$game_pid/stat")
    # Shuffle three times, 0.6 s apart (each flight lasts half a second), from the main thread's view.
    local m0 m1
    m0=$(ticks "/proc/$game_pid/task/$game_pid/stat")
    local f0 f1
    f0=$(date +%s.%N)
    for _ in 1 2 3; do
        xdotool key s
        sleep 0.6
    done
    m1=$(ticks "/proc/$game_pid/task/$game_pid/stat")
    f1=$(date +%s.%N)
    # The main thread's CPU per frame drawn while the stones fly (each frame's line gives the CPU
    # since the one before).
    local per_frame
    per_frame=$(awk -v a="$f0" -v b="$f1" '/^frame drawn at/ && $4 > a + 0.05 && $4 < b { n++; sum += $6 }
                END { printf "%.2f", n ? sum / n : 0 }' "$log")
    kill "$game_pid"
    wait "$game_pid" 2>/dev/null || true
    game_pid=
    awk -v f="$first" -v s="$start" -v rss="$rss" -v th="$threads" -v a="$t0" -v b="$t1" -v c="$m0" -v d="$m1" \
        -v hz="$hz" -v pf="$per_frame" 'BEGIN { printf "%.3f %.1f %.2f %d %.1f %s\n", f - s, rss / 1024,
                             100 * (b - a) / hz / 10, th, 100 * (d - c) / hz / 1.8, pf }'
}

printf "%-6s %16s %9s %13s %8s %17s %15s\n" level "first frame (s)" "RSS (MB)" "idle CPU (%)" threads \
    "shuffle main (%)" "ms per frame"
for level in 1 60; do
    : >"$work/rows"
    for run in $(seq "$runs"); do measure "$level" "$run" >>"$work/rows"; done
    col() { awk -v c="$1" '{ print $c }' "$work/rows" | median; }
    printf "%-6s %16s %9s %13s %8s %17s %15s\n" "$level" "$(col 1)" "$(col 2)" "$(col 3)" "$(col 4)" "$(col 5)" \
        "$(col 6)"
done
echo "(medians of $runs runs; shuffle main: the main thread's share of one core while stones fly, 1.8 s;"
echo " ms per frame: the main thread's CPU per frame drawn meanwhile)"
