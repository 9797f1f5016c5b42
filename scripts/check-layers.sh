#!/usr/bin/env bash
# Fails when a file includes a layer above its own, or when play reaches into a service. The
# layers, lowest first: engine, framework, services, game, content, app; board is a plain library
# of its own (the board's logic) that includes only itself and that the game and above use.
# Each test folder may include its layer, the test
# support of the test folders below it, and tests/support (shared by all, on the engine alone).
set -euo pipefail
cd "$(dirname "$0")/.."

# folder -> the include roots it may use
declare -A allowed=(
  [engine]="engine"
  [framework]="engine framework"
  [board]="board"
  [services]="engine framework services"
  [game]="engine framework board services game"
  [content]="engine framework board services game content"
  [app]="engine framework board services game content app"
  [tools]="engine framework board services game content tools"
  [tests/support]="engine"
  [tests/engine]="engine tests/support tests/engine"
  [tests/framework]="engine framework tests/support tests/framework"
  [tests/board]="board tests/board"
  [tests/services]="engine framework services tests/support tests/services"
  [tests/game]="engine framework board services game tests/support tests/board tests/services tests/game"
  [tests/content]="engine framework board services game content tests/support tests/board tests/services tests/game tests/content"
  [tests/e2e]="engine framework board services game content app tests/support tests/e2e"
)
# The folders that are layers of the project; any other include ("SDL.h", a sibling file) is
# outside the rule.
roots=(engine framework board services game content app tools tests)

# Play (game/) reaches the services only through these headers: the ad policy and its argument,
# the level events, the seams the game fills in (the ads' notification and break popup, the
# tuning sheet's store), the ad flags it switches and the services' tuning it checks at start.
# Content, which assembles the services (back ends, templates, the sheet), may include any.
play_may_include=(
  services/Ads/AdsHelper.h
  services/Ads/AdsPlacement.h
  services/Ads/AdsPacing.h
  services/Log/LogHelper.h
  services/RemoteCSV/ILevelConfigStore.h
  services/Data/DataAds.h
  services/Factory/FactoryAds.h
  services/Factory/ServicesConfig.h
)

status=0
for folder in "${!allowed[@]}"; do
  [ -d "$folder" ] || continue
  while IFS= read -r -d '' file; do
    while IFS=: read -r line target; do
      root=${target%%/*}
      [ "$root" = "$target" ] && continue
      [[ " ${roots[*]} " == *" $root "* ]] || continue
      [ "$root" = tests ] && root=$(cut -d/ -f1-2 <<<"$target")
      if [[ " ${allowed[$folder]} " != *" $root "* ]]; then
        echo "$file:$line: includes \"$target\", above its layer ($folder)" >&2
        status=1
      elif [ "$folder" = game ] && [ "$root" = services ] &&
           [[ " ${play_may_include[*]} " != *" $target "* ]]; then
        echo "$file:$line: includes \"$target\", inside a service; play uses only: ${play_may_include[*]}" >&2
        status=1
      fi
    done < <(grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file" |
             sed -E 's/^([0-9]+):.*"([^"]*)".*/\1:\2/')
  done < <(find "$folder" -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' \) -print0)
done
# Inside the game, records read the authored tuning (start values, the first tile set), never the
# other way round: tuning is read-only and knows no player.
while IFS= read -r hit; do
  echo "$hit: game/Factory includes a record; records depend on tuning, not tuning on records" >&2
  status=1
done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"game/Data/' game/Factory | cut -d: -f1-2)
[ $status -eq 0 ] && echo "layers: no file includes a layer above its own, and play reaches the services only through their interfaces"
exit $status
