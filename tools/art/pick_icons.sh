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

copy_set tilesets/fruit apple=1f34e tangerine=1f34a lemon=1f34b banana=1f34c watermelon=1f349 grapes=1f347 \
  strawberry=1f353 cherries=1f352 peach=1f351 pineapple=1f34d kiwi=1f95d coconut=1f965 pear=1f350 \
  blueberries=1fad0 mango=1f96d avocado=1f951
copy_set tilesets/animals dog=1f436 cat=1f431 mouse=1f42d hamster=1f439 rabbit=1f430 fox=1f98a bear=1f43b \
  panda=1f43c koala=1f428 tiger=1f42f lion=1f981 cow=1f42e pig=1f437 frog=1f438 monkey=1f435 chick=1f425
copy_set tilesets/sweets doughnut=1f369 cookie=1f36a birthday=1f382 shortcake=1f370 cupcake=1f9c1 \
  chocolate=1f36b candy=1f36c lollipop=1f36d custard=1f36e honey=1f36f softserve=1f366 icecream=1f368 \
  pie=1f967 dango=1f361 shavedice=1f367 pancakes=1f95e

mkdir -p assets/sprites/ui
for pair in coin=1fa99 undo=21a9 magnet=1f9f2 shuffle=1f500 hand=1f446 back=2b05 gear=2699 bulb=1f4a1 \
  star=2b50 lock=1f512 music=1f3b5 sound=1f50a vibration=1f4f3 gift=1f381 tv=1f4fa trophy=1f3c6; do
  cp "$src/${pair#*=}.svg" "assets/sprites/ui/${pair%%=*}.svg"
done
echo "icons copied into assets/sprites/"
