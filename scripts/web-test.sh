#!/usr/bin/env bash
# make web-test: builds the browser build and the desktop game, then plays the page in Debian's
# chromium, headless (web/test/web-test.js). Installs chromium and the test's npm packages first.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
jobs=${JOBS:-$(nproc)}

"$root/scripts/build-web.sh"

# The desktop build the page's picture is compared with.
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs" --target triotiles

if ! dpkg-query -W -f='${Status}' chromium 2>/dev/null | grep -q 'install ok installed'; then
  echo "web-test: installing chromium"
  sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends chromium ||
    { "${sudo[@]}" apt-get update -qq &&
      DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends chromium; }
fi

# The driver (puppeteer-core, which brings no browser) at the versions the lock file names.
node_dir="$root/build/web-test/node"
mkdir -p "$node_dir"
if ! cmp -s "$root/web/test/package-lock.json" "$node_dir/package-lock.json" || [ ! -d "$node_dir/node_modules" ]; then
  cp "$root/web/test/package.json" "$root/web/test/package-lock.json" "$node_dir/"
  (cd "$node_dir" && npm ci --no-audit --no-fund --loglevel=error)
fi

NODE_PATH="$node_dir/node_modules" node "$root/web/test/web-test.js" \
  --web "$root/build/web" --desktop "$root/build/release/app/triotiles" --out "$root/build/web-test/shots"
