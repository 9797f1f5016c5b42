#!/usr/bin/env bash
# Runs every benchmark of a build once, briefly (TRIO_BENCH_SMOKE shrinks the fixed workloads), so
# a benchmark that crashes or reports an error fails `make test` instead of going unseen. Only the
# window benchmark may report "no display" (outside a window system or Xvfb).
set -uo pipefail
build=${1:?usage: bench-smoke.sh BUILD_DIR}
bench="$build/bench/triotiles_bench"
[ -x "$bench" ] || { echo "bench smoke: no $bench" >&2; exit 1; }
log=$(mktemp)
trap 'rm -f "$log"' EXIT
start=$(date +%s%N)
TRIO_BENCH_SMOKE=1 "$bench" --benchmark_min_time=0.001 >"$log" 2>&1
status=$?
ms=$(( ($(date +%s%N) - start) / 1000000 ))
if [ $status -ne 0 ]; then
  echo "bench smoke: triotiles_bench failed (exit $status)" >&2
  tail -20 "$log" >&2
  exit 1
fi
errors=$(grep 'ERROR OCCURRED' "$log" | grep -v "no display" || true)
if [ -n "$errors" ]; then
  echo "bench smoke: benchmarks reported errors:" >&2
  echo "$errors" >&2
  exit 1
fi
ran=$(grep -cE '^BM_' "$log")
echo "bench smoke: $ran benchmarks ran once in $((ms / 1000)).$((ms % 1000 / 100)) s"
