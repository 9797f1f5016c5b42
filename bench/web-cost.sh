#!/usr/bin/env bash
# The browser build's cost (bench/web-cost.js) next to the desktop's, in one run: builds the page
# and the release game and its data preparer, then measures in Debian's chromium, headless.
#   bench/web-cost.sh [RUNS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
"$root/scripts/build-web.sh" >/dev/null
cmake --preset release >/dev/null
cmake --build --preset release -j "${JOBS:-$(nproc)}" --target triotiles triotiles-prepare-data >/dev/null
node_dir="$root/build/web-test/node"
if [ ! -d "$node_dir/node_modules" ]; then
  mkdir -p "$node_dir"
  cp "$root/web/test/package.json" "$root/web/test/package-lock.json" "$node_dir/"
  (cd "$node_dir" && npm ci --no-audit --no-fund --loglevel=error)
fi
NODE_PATH="$node_dir/node_modules" node "$root/bench/web-cost.js" --web "$root/build/web" \
  --desktop "$root/build/release/app/triotiles" --prepare "$root/build/release/bench/triotiles-prepare-data" \
  --runs "${1:-3}"
