#!/usr/bin/env bash
# Copies the icons the game uses out of the @twemoji/svg npm package (graphics CC-BY 4.0, see
# CREDITS.md) into assets/sprites/. Run from the repository root to rebuild the sets; the lists
# below are the whole choice: sixteen clearly different icons per tile set, readable at 40 px.
set -euo pipefail
version=15.0.0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$work" && npm pack --silent "@twemoji/svg@$version" >/dev/null && tar xzf twemoji-svg-*.tgz)
src="$work/package"

copy_set() {  # folder, then name=codepoint pairs in icon-id order
  local dir="assets/sprites/$1"; shift
  mkdir -p "$dir"
  local i=0
  for pair in "$@"; do
    local name=${pair%%=*} code=${pair#*=}
    cp "$src/$code.svg" "$dir/$(printf '%02d' $i)_$name.svg"
    i=$((i + 1))
  done
}

# Every pair within a set passes `triotiles-icons check` (mean colours at least 25 apart in CIELAB,
# or at least 12 apart with clearly different silhouettes), so no two icons of a set share a colour
# family and a shape. The lists were picked from larger themed pools with that check.
rm -rf assets/sprites/tilesets
copy_set tilesets/fruit apple=1f34e tangerine=1f34a banana=1f34c watermelon=1f349 grapes=1f347 cherries=1f352 \
  peach=1f351 pineapple=1f34d coconut=1f965 pear=1f350 blueberries=1fad0 avocado=1f951 pepper=1f336 \
  mushroom=1f344 cucumber=1f952 olive=1fad2
copy_set tilesets/animals fox=1f98a frog=1f438 penguin=1f427 koala=1f428 owl=1f989 turtle=1f422 octopus=1f419 \
  crab=1f980 ladybug=1f41e butterfly=1f98b snail=1f40c bird=1f426 giraffe=1f992 parrot=1f99c otter=1f9a6 \
  flamingo=1f9a9
copy_set tilesets/sweets doughnut=1f369 birthday=1f382 shortcake=1f370 candy=1f36c lollipop=1f36d \
  softserve=1f366 icecream=1f368 waffle=1f9c7 croissant=1f950 sweetpotato=1f360 butter=1f9c8 tropical=1f379 \
  teapot=1fad6 mate=1f9c9 fries=1f35f taco=1f32e
copy_set tilesets/nature rose=1f339 hibiscus=1f33a sunflower=1f33b blossom=1f33c cactus=1f335 palm=1f334 \
  evergreen=1f332 maple=1f341 fallenleaf=1f342 lotus=1fab7 snowflake=2744 star=2b50 moon=1f319 earth=1f30d \
  wave=1f30a mountain=1f3d4

mkdir -p assets/sprites/ui
for pair in coin=1fa99 undo=21a9 magnet=1f9f2 shuffle=1f500 hand=1f446 back=2b05 gear=2699 bulb=1f4a1 \
  star=2b50 lock=1f512 music=1f3b5 sound=1f50a vibration=1f4f3 gift=1f381 tv=1f4fa trophy=1f3c6; do
  cp "$src/${pair#*=}.svg" "assets/sprites/ui/${pair%%=*}.svg"
done
echo "icons copied into assets/sprites/"
