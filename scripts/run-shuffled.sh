#!/usr/bin/env bash
# Runs every test executable of a build once more as a whole, in one process with the cases
# shuffled, so a test that leans on another's leftovers (or on ctest's fresh process) fails.
# GTEST_RANDOM_SEED picks the order; the seed of a failing run is printed to repeat it.
set -uo pipefail
build=${1:?usage: run-shuffled.sh BUILD_DIR}
seed=${GTEST_RANDOM_SEED:-0}
status=0
found=0
for exe in "$build"/tests/*_tests; do
  [ -x "$exe" ] || continue
  found=1
  log=$(mktemp)
  if "$exe" --gtest_shuffle --gtest_random_seed="$seed" --gtest_brief=1 >"$log" 2>&1; then
    echo "shuffled: $(basename "$exe"): $(grep -E '^\[  PASSED  \]' "$log")"
  else
    echo "shuffled: $(basename "$exe") FAILED" >&2
    grep -E 'Randomizing|FAILED|Failure' "$log" | head -40 >&2
    status=1
  fi
  rm -f "$log"
done
[ $found -eq 1 ] || { echo "shuffled: no test executables under $build/tests" >&2; exit 1; }
exit $status
