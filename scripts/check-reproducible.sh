#!/usr/bin/env bash
# Builds the game twice from the committed tree (HEAD), in two folders of different names and
# depths, with the release preset and no compiler cache, and compares the two binaries byte for
# byte, and the two packages' contents. Slow (two release builds of the game): not in `make test`.
#   scripts/check-reproducible.sh [JOBS]
set -euo pipefail
src=$(cd "$(dirname "$0")/.." && pwd)
jobs=${1:-6}
# The commit at the start, for both builds, whatever is committed meanwhile.
rev=$(git -C "$src" rev-parse HEAD)
work=$(mktemp -d /tmp/triotiles-repro-XXXXXX)
trap 'rm -rf "$work"' EXIT

build_in() {
  local dir=$1
  mkdir -p "$dir"
  git -C "$src" archive "$rev" | tar -x -C "$dir"
  (cd "$dir" && env -u CMAKE_CXX_COMPILER_LAUNCHER cmake --preset release -DTRIO_TESTS=OFF >/dev/null &&
    cmake --build --preset release -j "$jobs" --target triotiles triotiles_man >/dev/null &&
    cd build/release && cpack --config CPackConfig.cmake -B package >/dev/null)
}
build_in "$work/a"
build_in "$work/second/copy/b"
one="$work/a/build/release/app/triotiles" two="$work/second/copy/b/build/release/app/triotiles"
echo "check-reproducible: $rev"
sha256sum "$one" "$two"
cmp "$one" "$two" || { echo "check-reproducible: the two game binaries differ" >&2; exit 1; }
# The packages' files (their archive dates aside) must match too.
for d in a second/copy/b; do
  mkdir -p "$work/x/$d" && dpkg -x "$work/$d"/build/release/package/triotiles_*.deb "$work/x/$d"
done
diff -r "$work/x/a" "$work/x/second/copy/b" || { echo "check-reproducible: the packages' files differ" >&2; exit 1; }
echo "check-reproducible: two builds in different folders gave the same binary and the same package files"
