#!/usr/bin/env bash
# What the game costs a player's machine: the release build in a real window under Xvfb.
#
# 1. Level 1 and level 60, several runs each: launch to first frame, RSS after 6 s, idle CPU over
#    10 s (share of one core), the thread count, and the main thread's CPU while every stone of
#    the board flies (Shuffle), as medians.
# 2. The scenes' table: the main thread's CPU per drawn frame in each scene (level 60 Shuffle,
#    stones flying to the tray with Match, the win celebration, the tile-set list scrolling) at
#    540x960, 1080x1920 and 1440x2560, and the worst single frame where a level appears and where
#    the win popup appears; medians of interleaved runs (every scene and size once per run).
# 3. The tutorial's idle cost: the share of a core while a first-time player's level 1 shows its
#    looping demonstration.
# 4. RSS over a scripted session (levels played with the Match booster one after another, with
#    shuffles), sampled every minute.
# Parts 2 to 4 drive the game with input scripts (--input) on a copy of the assets where Match is
# open from level 1 with a large stock, so keys alone win levels.
#
#   bench/frame-cost.sh [BUILD_DIR] [RUNS]      (defaults: build/release, 3)
#   RENDERER=software|accelerated picks the renderer instead of the game's own choice.
#   PARTS="1 2 3 4" picks the parts; SESSION_MINUTES (default 20) the session's length;
#   SCENES="shuffle match win list" and SIZES="540x960 1080x1920 1440x2560" pick part 2's cells;
#   ASSETS the assets folder the build goes with (default: this tree's).
#   TRIOTILES_WHOLE_REDRAW=1 has the game draw every frame whole instead of only what changed.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/release}
runs=${2:-3}
parts=${PARTS:-1 2 3 4}
session_minutes=${SESSION_MINUTES:-20}
assets=${ASSETS:-$root/assets}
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
Xvfb -displayfd 3 -screen 0 1440x2560x24 -nolisten tcp >/dev/null 2>&1 &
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

if [[ " $parts " == *" 1 "* ]]; then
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
fi

# The assets with Match open from level 1 and every booster in large stock.
mkdir -p "$work/assets"
cp -r "$assets/." "$work/assets/"
sed -i -E 's/"_boosterMatchUnlockLevel": *[0-9]+/"_boosterMatchUnlockLevel": 1/;
           s/"_booster(Undo|Match|Shuffle)Start": *[0-9]+/"_booster\1Start": 9999/' \
    "$work/assets/ScriptableObjectSingletons/Game.FactoryConfig.json"

# Input scripts, in clock seconds from the start and reference (1080 x 1920) coordinates.
# Level 60 opens from the home screen's Play; level 1 under its tutorial, which Return closes;
# the tile-set list from the home screen's Tile sets button.
drag() {  # from_y to_y at_seconds: a half-second drag over the list, a move every frame
    awk -v a="$1" -v b="$2" -v t="$3" 'BEGIN {
        printf "%.3fs down 540 %d ref\n", t, a
        for (i = 1; i <= 30; i++) printf "%.3fs move 540 %d ref\n", t + i / 60, a + (b - a) * i / 30
        printf "%.3fs up 540 %d ref\n", t + 31 / 60, b }'
}
printf '3s tap 540 1130 ref\n5s key S\n5.6s key S\n6.2s key S\n' >"$work/script-shuffle"
printf '3s tap 540 1130 ref\n5s key M\n5.8s key M\n6.6s key M\n' >"$work/script-match"
printf '3s key Return\n4s key M\n4.7s key M\n5.4s key M\n6.1s key M\n6.8s key M\n7.5s key M\n' >"$work/script-win"
{ printf '3s tap 430 1620 ref\n'; drag 1500 500 4; drag 500 1500 5.2; drag 1500 500 6.4; } >"$work/script-list"

# scene size run -> "per_frame_ms worst_appearing_ms": the mean main-thread CPU of the drawn frames
# in the scene's window of seconds after the first frame, and the worst single frame where the
# level (Shuffle) or the win popup (the celebration) appears.
scene_level() { case $1 in shuffle | match) echo 60 ;; win) echo 1 ;; list) echo 2 ;; esac; }
scene_window() { case $1 in shuffle) echo "5.05 6.8" ;; match) echo "5.05 7.4" ;; win) echo "8.4 11.9" ;;
                                   list) echo "4.0 7.0" ;; esac; }
scene_appears() { case $1 in shuffle) echo "3.0 4.5" ;; win) echo "7.7 9.9" ;; *) echo "0 0" ;; esac; }
run_scene() {
    local scene=$1 size=$2 run=$3 data=$work/data-$1-$2-$3 log=$work/log-$1-$2-$3
    mkdir -p "$data"
    "$prepare" "$data" "$(scene_level "$scene")"
    TRIOTILES_REPORT_FIRST_FRAME=1 TRIOTILES_REPORT_FRAMES=1 "$game" --data-dir "$data" --seed 7 --size "$size" \
        --assets "$work/assets" --input "$work/script-$scene" --seconds 13 "${extra[@]}" 2>"$log" || true
    local window appears
    window=$(scene_window "$scene")
    appears=$(scene_appears "$scene")
    awk -v w="$window" -v p="$appears" '
        BEGIN { split(w, a, " "); split(p, b, " ") }
        /^first frame drawn at/ { first = $5 }
        /^frame drawn at/ && first {
            t = $4 - first
            if (t >= a[1] && t < a[2]) { n++; sum += $6 }
            if (t >= b[1] && t < b[2] && $6 > worst) worst = $6 }
        END { printf "%.2f %.1f\n", n ? sum / n : 0, worst }' "$log"
}

if [[ " $parts " == *" 2 "* ]]; then
    read -r -a sizes <<<"${SIZES:-540x960 1080x1920 1440x2560}"
    read -r -a scenes <<<"${SCENES:-shuffle match win list}"
    for run in $(seq "$runs"); do
        for size in "${sizes[@]}"; do
            for scene in "${scenes[@]}"; do
                echo "$scene $size $(run_scene "$scene" "$size" "$run")" >>"$work/table"
            done
        done
    done
    cell() { awk -v s="$1" -v z="$2" -v c="$3" '$1 == s && $2 == z { print $c }' "$work/table" | median; }
    echo
    printf "%-40s" "scene, main thread per frame (ms)"
    printf " %10s" "${sizes[@]}"
    echo
    for scene in "${scenes[@]}"; do
        case $scene in
            shuffle) name="level 60 Shuffle" ;; match) name="stones flying to the tray (Match)" ;;
            win) name="win celebration" ;; list) name="tile-set list scrolling" ;;
        esac
        printf "%-40s" "$name"
        for size in "${sizes[@]}"; do printf " %10s" "$(cell "$scene" "$size" 3)"; done
        echo
    done
    for scene in "${scenes[@]}"; do
        case $scene in
            shuffle) name="worst frame as level 60 appears" ;; win) name="worst frame as the win popup appears" ;;
            *) continue ;;
        esac
        printf "%-40s" "$name"
        for size in "${sizes[@]}"; do printf " %10s" "$(cell "$scene" "$size" 4)"; done
        echo
    done
    echo "(medians of $runs interleaved runs; the main thread's CPU per drawn frame)"
fi

if [[ " $parts " == *" 3 "* ]]; then
    : >"$work/idle"
    for run in $(seq "$runs"); do
        data=$work/data-idle-$run
        mkdir -p "$data"
        "$prepare" "$data" 1
        TRIOTILES_REPORT_FIRST_FRAME=1 "$game" --data-dir "$data" --seed 7 "${extra[@]}" 2>"$work/log-idle-$run" &
        game_pid=$!
        sleep 4
        t0=$(ticks "/proc/$game_pid/stat")
        sleep 10
        t1=$(ticks "/proc/$game_pid/stat")
        kill "$game_pid"
        wait "$game_pid" 2>/dev/null || true
        game_pid=
        awk -v a="$t0" -v b="$t1" -v hz="$hz" 'BEGIN { printf "%.2f\n", 100 * (b - a) / hz / 10 }' >>"$work/idle"
    done
    echo
    echo "tutorial's demonstration (level 1, first run): $(median <"$work/idle") % of a core (median of $runs, 10 s each)"
fi

if [[ " $parts " == *" 4 "* ]]; then
    data=$work/data-session
    mkdir -p "$data"
    "$prepare" "$data" 1
    seconds=$((session_minutes * 60))
    # Match every 0.7 s clears a level; Return takes the win popup's Next (and any reward's
    # claim); a tap at the top right closes a full-screen ad once it lets itself be closed; a
    # Shuffle now and then.
    awk -v end="$seconds" 'BEGIN { print "3s key Return"
        for (t = 4; t < end; t += 0.7) printf "%.1fs key M\n", t
        for (t = 5.05; t < end; t += 3.5) printf "%.2fs key Return\n", t
        for (t = 6.8; t < end; t += 3.5) printf "%.2fs tap 950 90 ref\n", t
        for (t = 9.35; t < end; t += 20) printf "%.2fs key S\n", t }' | sort -g >"$work/script-session"
    "$game" --data-dir "$data" --seed 7 --assets "$work/assets" --input "$work/script-session" \
        --seconds "$((seconds + 60))" "${extra[@]}" 2>"$work/log-session" &
    game_pid=$!
    echo
    printf "%-8s %9s\n" minute "RSS (MB)"
    for minute in $(seq 0 "$session_minutes"); do
        [[ $minute -gt 0 ]] && sleep 60 || sleep 6
        kill -0 "$game_pid" 2>/dev/null || { echo "frame-cost: the session ended early" >&2; break; }
        printf "%-8s %9.1f\n" "$minute" "$(awk '{ print $1 / 1024 }' <<<"$(status_field "$game_pid" VmRSS)")"
    done
    kill "$game_pid" 2>/dev/null || true
    wait "$game_pid" 2>/dev/null || true
    game_pid=
    echo "(a scripted session of $session_minutes minutes in a 540x960 window; minute 0 is 6 s after launch)"
fi
