#!/usr/bin/env bash
# Checks the Debian package `make package` built: its dependencies, no build path in the game, and
# the installed game run from another folder, the source and build trees out of its reach (hidden
# under an empty folder in a mount namespace of its own when the machine allows one), giving the
# same frame as the build tree's game and exit code 0.
#   scripts/test-package.sh [BUILD_DIR]      (default build/release, after `make package`)
set -euo pipefail
src=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$src/build/release}" && pwd)
fail() { echo "test-package: $*" >&2; exit 1; }
deb=$(ls -t "$build"/package/triotiles_*.deb 2>/dev/null | head -1)
[ -n "$deb" ] || fail "no package in $build/package: run make package first"
echo "test-package: $deb"
dpkg-deb --field "$deb" Package Version Architecture Depends

# dpkg-shlibdeps' libraries, and libcurl, which the game opens itself.
depends=$(dpkg-deb --field "$deb" Depends)
names=$(sed -E 's/ \([^)]*\)//g; s/, */\n/g' <<<"$depends")
for lib in libc6 libstdc++6 libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-ttf-2.0-0 libsdl2-mixer-2.0-0 libcurl4; do
  grep -qxF "$lib" <<<"$names" || fail "Depends lacks $lib: $depends"
done

work=$(mktemp -d /tmp/triotiles-package-XXXXXX)
trap 'rm -rf "$work"' EXIT
keep=${KEEP_SCREENSHOT:-}
dpkg -x "$deb" "$work/root"
game="$work/root/usr/bin/triotiles"
[ -x "$game" ] || fail "the package has no usr/bin/triotiles"
if strings "$game" | grep -F -e "$src" -e "$build"; then fail "the game names a build path (above)"; fi

# One short headless run with a fixed clock and seed: the same frame whichever binary draws it.
# A new player: the tutorial's Got it, back home, the settings, then Credits (a release build's
# settings have no debug row), shot once its popup has opened.
cat >"$work/credits.txt" <<'SCRIPT'
@250 key Return
@300 key Escape
@380 tap 850 1620 ref
@430 tap 540 1415 ref
SCRIPT
args=(--headless --fixed-dt 0.016666 --seed 5 --frames 480 --size 540x960 --ads test --input "$work/credits.txt")
"$build/app/triotiles" "${args[@]}" --data-dir "$work/ref-data" --screenshot-at 480:"$work/ref.png" \
  >"$work/ref.log" 2>&1 || fail "the build tree's game failed: $(tail -3 "$work/ref.log")"

mkdir -p "$work/elsewhere" "$work/empty"
run_installed() {
  cd "$work/elsewhere"
  "$game" "${args[@]}" --data-dir "$work/data" --screenshot-at 480:"$work/installed.png" >"$work/installed.log" 2>&1
}
export -f run_installed
export game work
export args_line="${args[*]}"
if unshare --mount --propagation private true 2>/dev/null; then
  echo "test-package: the source and build trees hidden in a mount namespace"
  unshare --mount --propagation private bash -c '
    set -e
    read -r -a args <<<"$args_line"
    for tree in "$1" "$0"; do mount --bind "$work/empty" "$tree"; done
    [ -z "$(ls -A "$0")" ] && [ ! -e "$1/app" ]
    run_installed' "$src" "$build" || status=$?
else
  echo "test-package: no mount namespace here; the installed game runs with the trees in place"
  read -r -a args <<<"$args_line"
  run_installed || status=$?
fi
[ "${status:-0}" -eq 0 ] || fail "the installed game exited with ${status}: $(tail -5 "$work/installed.log")"
[ -s "$work/installed.png" ] || fail "the installed game wrote no screenshot"
file "$work/installed.png" | grep -q "540 x 960" || fail "the screenshot is $(file -b "$work/installed.png")"
if grep -E "Resources: no|cannot start" "$work/installed.log"; then fail "the installed game missed an asset (above)"; fi
cmp -s "$work/ref.png" "$work/installed.png" || fail "the installed game drew another frame than the build tree's"
[ -z "$keep" ] || cp "$work/installed.png" "$keep"
echo "test-package: the installed game found its assets and drew the build tree's frame (the Credits popup)"
