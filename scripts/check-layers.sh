#!/usr/bin/env bash
# Fails when a file includes a layer above its own. The layers, lowest first:
# engine, framework, game, content, app. Beside them `board`, the board's plain logic, includes
# only itself; game and everything above it may include it. Each test folder may include its layer, the test
# support of the test folders below it, and tests/support (shared by all, on the engine alone).
set -euo pipefail
cd "$(dirname "$0")/.."

# folder -> the include roots it may use
declare -A allowed=(
  [engine]="engine"
  [framework]="engine framework"
  [board]="board"
  [game]="engine framework board game"
  [content]="engine framework board game content"
  [app]="engine framework board game content app"
  [tools]="engine framework board game content tools"
  [tests/support]="engine"
  [tests/engine]="engine tests/support tests/engine"
  [tests/framework]="engine framework tests/support tests/framework"
  [tests/board]="board tests/board"
  [tests/game]="engine framework board game tests/support tests/game"
  [tests/content]="engine framework board game content tests/support tests/game tests/content"
  [tests/e2e]="engine framework board game content app tests/support tests/e2e"
)
# The folders that are layers of the project; any other include ("SDL.h", a sibling file) is
# outside the rule.
roots=(engine framework board game content app tools tests)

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
[ $status -eq 0 ] && echo "layers: no file includes a layer above its own"
exit $status
