#!/usr/bin/env bash
# Installs a build into a scratch folder (DESTDIR, prefix /usr) and checks what lands there: the
# layout, the desktop entry and the AppStream metainfo (their validators), the icons, the manual
# page, and that the installed game finds its installed assets from another folder.
#   scripts/check-install.sh [BUILD_DIR]      (default build/debug, already built)
set -euo pipefail
build=${1:-build/debug}
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
id=org.triotiles.TrioTiles
DESTDIR="$stage" cmake --install "$build" --prefix /usr >/dev/null
root="$stage/usr"
fail() { echo "check-install: $*" >&2; exit 1; }

for f in bin/triotiles share/triotiles/ScriptableObjectSingletons/Game.FactoryLevel.json \
  share/triotiles/credits.txt share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
  share/icons/hicolor/scalable/apps/$id.svg share/man/man6/triotiles.6.gz \
  share/doc/triotiles/LICENSE share/doc/triotiles/CREDITS.md share/doc/triotiles/copyright; do
  [ -f "$root/$f" ] || fail "missing /usr/$f"
done
for size in 16 24 32 48 64 128 256; do
  png="$root/share/icons/hicolor/${size}x${size}/apps/$id.png"
  [ -f "$png" ] || fail "missing the ${size} px icon"
  file "$png" | grep -q "PNG image data, $size x $size" || fail "$png is not $size x $size: $(file -b "$png")"
done
grep -qx "Icon=$id" "$root/share/applications/$id.desktop" || fail "the desktop entry's icon is not $id"
grep -q "<id>$id</id>" "$root/share/metainfo/$id.metainfo.xml" || fail "the metainfo's id is not $id"

echo "desktop-file-validate:"
desktop-file-validate "$root/share/applications/$id.desktop"
echo "  passed"
echo "appstreamcli validate --no-net:"
appstreamcli validate --no-net --explain "$root/share/metainfo/$id.metainfo.xml"
# The manual page reads without warnings and lists the keys.
man_out=$(MANWIDTH=80 man --warnings -l "$root/share/man/man6/triotiles.6.gz" 2>&1 >/dev/null)
[ -z "$man_out" ] || fail "the manual page has warnings: $man_out"
MANWIDTH=80 man -l "$root/share/man/man6/triotiles.6.gz" 2>/dev/null | grep -q "F11, Alt+Enter" || fail "the manual page lists no full-screen keys"

# The installed game, run from another folder, finds the installed assets by itself.
run=$(mktemp -d)
trap 'rm -rf "$stage" "$run"' EXIT
(cd "$run" && "$root/bin/triotiles" --headless --fixed-dt 0.016666 --frames 30 --size 270x480 --ads test \
  --data-dir "$run/data" --screenshot-at 30:"$run/shot.png" >"$run/out.log" 2>&1) ||
  fail "the installed game failed: $(tail -5 "$run/out.log")"
[ -s "$run/shot.png" ] || fail "the installed game wrote no screenshot"
echo "check-install: the staged install is complete and valid"
