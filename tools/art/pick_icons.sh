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

# Every pair within a set passes `triotiles-icons check` under normal colour vision and under
# simulated protanopia, deuteranopia and tritanopia: mean colours at least 25 apart in CIELAB, or
# silhouettes overlapping by at most 0.6. The lists were picked from larger themed pools with
# `triotiles-icons matrix`, as the largest groups of sixteen in which every pair passes, keeping the
# set's best-known icons first (ids 0 to 6 are dealt in every level). Round fruit and brown or pink
# cakes clash with each other under the red-green visions, so the fruit set takes in vegetables, a
# seedling and a juice box, and the sweets set fruit and a pretzel.
rm -rf assets/sprites/tilesets
copy_set tilesets/fruit apple=1f34e lemon=1f34b banana=1f34c watermelon=1f349 grapes=1f347 cherries=1f352 \
  carrot=1f955 pineapple=1f34d eggplant=1f346 garlic=1f9c4 beans=1fad8 juice=1f9c3 pepper=1f336 \
  mushroom=1f344 seedling=1f331 olive=1fad2
copy_set tilesets/animals fox=1f98a frog=1f438 horse=1f40e blackcat=1f408-200d-2b1b dove=1f54a turtle=1f422 \
  octopus=1f419 crab=1f980 ladybug=1f41e butterfly=1f98b snail=1f40c bird=1f426 giraffe=1f992 parrot=1f99c \
  goose=1fabf flamingo=1f9a9
copy_set tilesets/sweets doughnut=1f369 cherries=1f352 shortcake=1f370 candy=1f36c lollipop=1f36d \
  softserve=1f366 icecream=1f368 dango=1f361 croissant=1f950 sweetpotato=1f360 butter=1f9c8 watermelon=1f349 \
  teapot=1fad6 mate=1f9c9 pretzel=1f968 pineapple=1f34d
copy_set tilesets/nature rose=1f339 sun=2600 sunflower=1f33b blossom=1f33c herb=1f33f palm=1f334 \
  rainbow=1f308 maple=1f341 fallenleaf=1f342 lotus=1fab7 snowflake=2744 star=2b50 moon=1f319 earth=1f30d \
  wave=1f30a mountain=1f3d4

mkdir -p assets/sprites/ui
for pair in coin=1fa99 undo=21a9 magnet=1f9f2 shuffle=1f500 hand=1f446 back=2b05 gear=2699 bulb=1f4a1 \
  star=2b50 lock=1f512 music=1f3b5 sound=1f50a vibration=1f4f3 gift=1f381 tv=1f4fa trophy=1f3c6; do
  cp "$src/${pair#*=}.svg" "assets/sprites/ui/${pair%%=*}.svg"
done
echo "icons copied into assets/sprites/"
