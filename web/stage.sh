#!/usr/bin/env bash
# Puts the browser build together in one folder a static host can serve as it is:
#   web/stage.sh BUILD_FOLDER OUT_FOLDER
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$1
out=$2
rm -rf "$out"
mkdir -p "$out"
cp "$build/app/triotiles.js" "$build/app/triotiles.wasm" "$build/app/triotiles.data" \
   "$build/app/triotiles.worker.js" "$out/"
cp "$here/index.html" "$here/shell.js" "$here/manifest.webmanifest" "$out/"
cp "$here/../assets/sprites/ui/app_icon.svg" "$out/icon.svg"
for size in 192 512; do
  rsvg-convert -w "$size" -h "$size" "$out/icon.svg" -o "$out/icon-$size.png"
done

# The service worker keeps exactly these files, under a name that changes with any of them.
files=(./ index.html shell.js manifest.webmanifest icon.svg icon-192.png icon-512.png
       triotiles.js triotiles.wasm triotiles.data triotiles.worker.js)
version=$(cd "$out" && cat "${files[@]:1}" | sha256sum | cut -c1-16)
list=$(printf '"%s",' "${files[@]}")
sed -e "s/__TRIO_VERSION__/$version/" -e "s|__TRIO_FILES__|[${list%,}]|" "$here/sw.js" >"$out/sw.js"
echo "$version" >"$out/version.txt"
# Compressed twins of the big files, for hosts that serve them as they are (web/serve.py does).
for file in triotiles.wasm triotiles.js triotiles.data; do
  gzip -9 -k -n "$out/$file"
done
