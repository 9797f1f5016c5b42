#!/usr/bin/env bash
# Every file under assets/ must be covered by a row of the table in CREDITS.md: its own path, or a
# folder of it (a row ending in "/"); and the interface icons tools/art/pick_icons.sh copies from
# Twemoji need rows of their own naming it (their folder's row says "ours"). Run from anywhere;
# exits 1 naming what is wrong.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
mapfile -t rows < <(grep -oE '^\| `assets/[^`]*`' CREDITS.md | sed -E 's/^\| `(.*)`$/\1/')
[ ${#rows[@]} -gt 0 ] || { echo "check-credits: no asset rows in CREDITS.md" >&2; exit 1; }
bad=0
for row in "${rows[@]}"; do
  [ -e "$row" ] || { echo "check-credits: CREDITS.md names $row, which does not exist" >&2; bad=1; }
done
while IFS= read -r -d '' file; do
  covered=
  for row in "${rows[@]}"; do
    if [[ "$row" == */ && "$file" == "$row"* ]] || [[ "$file" == "$row" ]]; then covered=1; break; fi
  done
  [ -n "$covered" ] || { echo "check-credits: $file has no row in CREDITS.md" >&2; bad=1; }
done < <(find assets -type f -print0 | sort -z)
icons=$(sed -n '/^for pair in .*coin=/,/; do$/p' tools/art/pick_icons.sh | grep -oE '[a-z_]+=' | tr -d =)
[ -n "$icons" ] || { echo "check-credits: no interface icons found in tools/art/pick_icons.sh" >&2; bad=1; }
for name in $icons; do
  if ! grep -qE "^\| \`assets/sprites/ui/$name\.svg\` .*Twemoji" CREDITS.md; then
    echo "check-credits: assets/sprites/ui/$name.svg is a Twemoji icon (tools/art/pick_icons.sh) without its row" >&2
    bad=1
  fi
done
[ "$bad" -eq 0 ] || exit 1
echo "check-credits: every file under assets/ is credited"
