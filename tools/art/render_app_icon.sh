#!/usr/bin/env bash
# Renders the app icon (assets/sprites/ui/app_icon.svg) into the hicolor PNG sizes under
# dist/icons/ with our own rasteriser. Run from the repository root after changing the icon:
#   tools/art/render_app_icon.sh [build/debug/tools/art/triotiles-icons]
set -euo pipefail
tool=${1:-build/debug/tools/art/triotiles-icons}
for size in 16 24 32 48 64 128 256; do
  "$tool" render assets/sprites/ui/app_icon.svg "$size" "dist/icons/${size}x${size}.png"
done
echo "rendered the app icon into dist/icons/"
