#!/usr/bin/env bash
# Runs every libFuzzer target of a build folder for a short while, each on a scratch copy of
# its seed corpus (fuzz/corpus/<name> for <name>_fuzz), so the committed corpus never grows.
# Exits non-zero if any target finds a crash, a leak, a time-out or runs out of memory;
# the input that did it is kept under <build>/fuzz/artifacts/.
#   scripts/run-fuzz.sh build/fuzz            FUZZ_SECONDS=60 scripts/run-fuzz.sh build/fuzz
set -euo pipefail

if [ $# -ne 1 ]; then
  echo "usage: $0 BUILD_DIR" >&2
  exit 2
fi
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$1" && pwd)
seconds=${FUZZ_SECONDS:-20}
artifacts="$build/fuzz/artifacts"

shopt -s nullglob
targets=("$build"/fuzz/*_fuzz)
if [ ${#targets[@]} -eq 0 ]; then
  echo "error: no fuzz targets in $build/fuzz (build the fuzz preset first)" >&2
  exit 1
fi

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$artifacts"

failed=()
for target in "${targets[@]}"; do
  name=$(basename "$target" _fuzz)
  corpus="$scratch/$name"
  mkdir -p "$corpus"
  if [ -d "$root/fuzz/corpus/$name" ]; then
    cp -R "$root/fuzz/corpus/$name/." "$corpus/"
  fi
  echo "== $name: ${seconds}s on $(ls "$corpus" | wc -l) seeds"
  if ! (cd "$scratch" && "$target" -max_total_time="$seconds" -rss_limit_mb=1024 -timeout=5 \
        -print_final_stats=1 -artifact_prefix="$artifacts/$name-" "$corpus"); then
    failed+=("$name")
  fi
done

if [ ${#failed[@]} -ne 0 ]; then
  echo "fuzzing found problems in: ${failed[*]} (inputs in $artifacts)" >&2
  exit 1
fi
echo "fuzzing: no problems found"
