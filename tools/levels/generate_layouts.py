#!/usr/bin/env python3
"""Writes the shipped level layouts to assets/levels/ and their play order to Game.FactoryLevel.json.

Each layout is a base shape (a mask of whole-unit cells) stacked into layers. A layer sits on the
half-unit grid above the one below: resting on the corners of four stones, or across two stones
of a row or of a column, so every layer shows. The style alternates from level to level. The
stone count is trimmed to a multiple of three, taking stones off the top layer first. Every layout stays within
9 x 11 units. Layouts 1 to 60 are the first set, unchanged but for layout 57 (restacked, below);
the later ones are made for the sizes the play order still lacks.

The play order grows the boards steadily, in a saw-tooth: every fifth level is a hard one on a
board a little larger than its neighbours', and the level after it a rest on a small board (its
tuning makes it no easier than its place asks, only quicker). Layouts go to the levels in the order
of their sizes, so each sits where its size belongs; level 1, the tutorial's board, is made by hand,
and levels 7 and 60 keep their boards. Run it from the repository root; the output is deterministic.
"""
import json
import math
import os
import random

W, H = 9, 11


def rect(w, h):
    return {(x, y) for x in range(w) for y in range(h)}


def diamond(r):
    return {(x, y) for x in range(-r, r + 1) for y in range(-r, r + 1) if abs(x) + abs(y) <= r}


def ring(w, h, t=1):
    return {(x, y) for x, y in rect(w, h) if x < t or y < t or x >= w - t or y >= h - t}


def cross(w, h, arm):
    cx, cy = w // 2, h // 2
    return {(x, y) for x, y in rect(w, h) if abs(x - cx) <= arm or abs(y - cy) <= arm}


def heart():
    rows = [".##.##.",
            "#######",
            "#######",
            "#######",
            ".#####.",
            "..###..",
            "...#..."]
    return mask(rows)


def mask(rows):
    return {(x, y) for y, row in enumerate(rows) for x, ch in enumerate(row) if ch == "#"}


def stairs(n):
    return {(x, y) for y in range(n) for x in range(y + 1)} | {(x, n - 1) for x in range(n)}


def bridge(w, h):
    cells = rect(w, 2)
    for x in (0, 1, w - 2, w - 1):
        cells |= {(x, y) for y in range(2, h)}
    return cells


def tower(w, h):
    cells = {(x, y) for x in range(1, w - 1) for y in range(h)}
    cells |= {(x, 0) for x in range(0, w, 2)}
    cells |= {(x, y) for x in range(w) for y in range(h - 2, h)}
    return cells


SHAPES = {
    "cat": mask(["#.....#",
                 "##...##",
                 "#######",
                 "#.###.#",
                 "#######",
                 ".#####.",
                 "..###..",
                 ".#####.",
                 "#######"]),
    "fish": mask(["...###...",
                  "..#####.#",
                  ".########",
                  "#########",
                  ".########",
                  "..#####.#",
                  "...###..."]),
    "butterfly": mask(["##.....##",
                       "###...###",
                       "####.####",
                       "#########",
                       ".#######.",
                       "####.####",
                       "###...###",
                       "##.....##"]),
    "flower": mask(["..###..",
                    ".#####.",
                    "###.###",
                    "##...##",
                    "###.###",
                    ".#####.",
                    "..###..",
                    "...#...",
                    ".#.#.#.",
                    "..###..",
                    "...#..."]),
    "owl": mask(["#.....#",
                 "#######",
                 "##.#.##",
                 "#######",
                 "###.###",
                 "#######",
                 ".#####.",
                 ".##.##."]),
    "arrow": mask(["...#...",
                   "..###..",
                   ".#####.",
                   "#######",
                   "..###..",
                   "..###..",
                   "..###..",
                   "..###..",
                   "..###.."]),
    "heart": heart(),
}


def normalise(cells):
    mx = min(x for x, _ in cells)
    my = min(y for _, y in cells)
    return {(x - mx, y - my) for x, y in cells}


def centred(points):
    # Centre the layout on the origin so boards read symmetric; keep the half-unit grid.
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    ox = math.floor((min(xs) + max(xs)) / 2 * 2) / 2
    oy = math.floor((min(ys) + max(ys)) / 2 * 2) / 2
    return ox, oy


def build_layers(base, layer_count, offset_style, rng):
    layers = [set((float(x), float(y)) for x, y in base)]
    for k in range(1, layer_count):
        below = layers[-1]
        if offset_style == "half" and k % 2 == 1:
            # Rest on four stones: the centre is half a unit right and down of the top-left one.
            nxt = {(x + 0.5, y + 0.5) for x, y in below
                   if {(x + 1, y), (x, y + 1), (x + 1, y + 1)} <= below}
        elif offset_style == "half":
            nxt = {(x - 0.5, y - 0.5) for x, y in below
                   if {(x - 1, y), (x, y - 1), (x - 1, y - 1)} <= below}
        elif offset_style == "stack":
            # Rest across two stones of a column, half a unit lower or higher in turn.
            dy = 0.5 if k % 2 == 1 else -0.5
            nxt = {(x, y + dy) for x, y in below if (x, y + 2 * dy) in below}
        else:
            # Rest across two stones of a row, half a unit right or left in turn, thinned at
            # the ends so each storey is narrower than the one below.
            dx = 0.5 if k % 2 == 1 else -0.5
            nxt = {(x + dx, y) for x, y in below if (x + 2 * dx, y) in below}
            if k >= 2:
                nxt = {(x, y) for x, y in nxt if (x - 1, y) in nxt or (x + 1, y) in nxt}
        if not nxt:
            break
        layers.append(nxt)
    return layers


def trim_to_triples(layers, rng):
    total = sum(len(l) for l in layers)
    # Drop stones from the top layer, outermost first, until the count is a multiple of 3.
    while total % 3:
        layer = layers[-1]
        cx = sum(p[0] for p in layer) / len(layer)
        cy = sum(p[1] for p in layer) / len(layer)
        far = max(sorted(layer), key=lambda p: ((p[0] - cx) ** 2 + (p[1] - cy) ** 2, rng.random()))
        layer.remove(far)
        total -= 1
        layers[:] = [l for l in layers if l]
    return layers


def fits(cells):
    xs = [x for x, _ in cells]
    ys = [y for _, y in cells]
    return max(xs) - min(xs) + 1 <= W and max(ys) - min(ys) + 1 <= H


def family(name):
    """Every base shape of a family that fits the board limits."""
    if name == "pyramid":
        return [rect(w, h) for w in range(3, 10) for h in range(3, 12)]
    if name == "ring":
        return [ring(w, h, t) for w in range(5, 10) for h in range(5, 12) for t in (1, 2)]
    if name == "cross":
        return [cross(w, h, a) for w in range(5, 10, 2) for h in range(5, 12, 2) for a in (1, 2)]
    if name == "diamond":
        return [diamond(r) for r in range(1, 5)]
    if name == "stairs":
        return [stairs(n) for n in range(3, 10)]
    if name == "bridge":
        return [bridge(w, h) for w in range(6, 10) for h in range(4, 12)]
    if name == "tower":
        return [tower(w, h) for w in range(5, 10, 2) for h in range(6, 12)]
    return [SHAPES[name]]


def desired_layers(n, target=None):
    if target is not None and target > 200:
        return (6, 8)
    if target is not None and target > 140:
        return (5, 7)
    if n == 1:
        return (2, 2)
    if n <= 10:
        return (2, 3)
    if n <= 20:
        return (3, 4)
    if n <= 40:
        return (4, 5)
    return (5, 6)


def target_stones(n):
    if n <= 20:
        return round(12 + (n - 1) * (63 / 19))
    return round(75 + (n - 20) * 2.9)


NAMES = ["pyramid", "heart", "ring", "cat", "cross", "stairs", "fish", "bridge", "diamond", "butterfly", "tower",
         "flower", "owl", "arrow"]


def best_layout(n, rng, target=None):
    lo, hi = desired_layers(n, target)
    if target is None:
        target = target_stones(n)
    name = "pyramid" if n <= 3 else NAMES[(n - 4) % len(NAMES)]
    # A shape that cannot reach the size or the layers falls back to a pyramid or a diamond.
    names = [name] if name == "pyramid" else [name, "pyramid", "diamond"]
    best = None
    for fam in names:
        for base in family(fam):
            base = normalise(base)
            if not fits(base):
                continue
            # The later set rests its storeys on four stones: storeys across pairs leave so much
            # in sight that no tuning makes a large board hard.
            for style in ("half", "straight", "stack") if n <= FIRST_SET else ("half",):
                for count in range(lo, hi + 1):
                    layers = build_layers(base, count, style, random.Random(n * 1000 + count))
                    if len(layers) < lo:
                        continue
                    total = sum(len(l) for l in layers)
                    score = abs(total - target) / target + (0.3 if fam != name else 0)
                    # Alternate the stacking style from level to level.
                    score += 0.05 if (style == "half") != (n % 2 == 0) else 0
                    score += 0.02 if style == "stack" else 0
                    if best is None or score < best[0]:
                        best = (score, fam, style, layers)
    _, fam, style, layers = best
    return fam, style, trim_to_triples([set(l) for l in layers], rng)


LEVELS = 200
FIRST_SET = 60

# The tutorial opens over level 1, the first board a player sees: a small diamond of three storeys
# (18 stones), made here rather than fitted to a size, so that careful play has a few choices to
# get right. It stays level 1 whatever its size, and the other layouts are planned without it.
TUTORIAL = "level_001.json"


def tutorial_layout():
    return build_layers(normalise(diamond(2)), 3, "half", None)


# Layout 57 as fitted, a pyramid of 180 stones in short storeys across pairs, left so much in sight
# that it stayed easy at any tuning (79 % for the player-like bot at 16 kinds, difficult 70, where
# boards of its size play at 50-60 %). It is built as the later set is instead: a wide pyramid of
# five storeys each resting on four stones, with 180 stones as before, so it plays as its size.
RESTACKED = 57


def restacked_layout():
    layers = build_layers(normalise(rect(9, 7)), 5, "half", None)
    return trim_to(layers, 180, random.Random(RESTACKED))


def trim_to(layers, count, rng):
    """Takes stones off the top layer, outermost first, down to `count` stones."""
    while stone_count(layers) > count:
        layer = layers[-1]
        cx = sum(p[0] for p in layer) / len(layer)
        cy = sum(p[1] for p in layer) / len(layer)
        layer.remove(max(sorted(layer), key=lambda p: ((p[0] - cx) ** 2 + (p[1] - cy) ** 2, rng.random())))
        layers[:] = [l for l in layers if l]
    return layers


def planned_size(level):
    """The board size level `level` (1-based) is planned to have."""
    trend = 12 + 258 * ((level - 1) / (LEVELS - 1)) ** 0.75
    if level % 5 == 0:
        return trend * 1.12
    if level % 5 == 1 and level > 1:
        return trend * 0.55
    return trend


def stone_count(layers):
    return sum(len(l) for l in layers)


def write_layout(out_dir, number, layers):
    pts = [p for l in layers for p in l]
    ox, oy = centred(pts)
    doc = {"layers": [
        {"index": k, "stones": [{"x": x - ox, "y": y - oy} for x, y in sorted(layer, key=lambda p: (p[1], p[0]))]}
        for k, layer in enumerate(layers)]}
    file = f"level_{number:03d}.json"
    # A layout carries its level's tuning (make_level_tuning.py reads it): keep what is there.
    try:
        with open(os.path.join(out_dir, file)) as f:
            old = json.load(f)
        if "variant" in old and "difficult" in old:
            doc = {"variant": old["variant"], "difficult": old["difficult"], **doc}
    except (OSError, ValueError):
        pass
    with open(os.path.join(out_dir, file), "w") as f:
        json.dump(doc, f, separators=(",", ":"))
        f.write("\n")
    return file


# Storeys across pairs leave much in sight: such a board of more than ACROSS_PAIRS_LARGE stones
# plays like one of about this share of its stones whatever its tuning, and takes its place in the
# order by that size.
ACROSS_PAIRS_PLAYS_AS = 0.6
ACROSS_PAIRS_LARGE = 90


# Levels whose boards the tests and benchmarks name keep them wherever the others move.
KEPT = {7: "level_009.json", 60: "level_099.json"}


def play_order(sizes, styles):
    """Layout files in play order: the k-th smallest layout (by the size it plays as) goes to the
    level with the k-th smallest planned size (ties to the earlier level, then the lower file),
    which keeps every layout as near its planned size as the set allows."""
    levels = sorted((n for n in range(2, LEVELS + 1) if n not in KEPT), key=lambda n: (planned_size(n), n))
    plays_as = {f: sizes[f] * (ACROSS_PAIRS_PLAYS_AS if styles[f] == "straight" and sizes[f] > ACROSS_PAIRS_LARGE
                                else 1) for f in sizes}
    files = sorted((f for f in sizes if f != TUTORIAL and f not in KEPT.values()), key=lambda f: (plays_as[f], f))
    order = {1: TUTORIAL, **KEPT, **dict(zip(levels, files))}
    return [order[n] for n in range(1, LEVELS + 1)]


def main():
    out_dir = os.path.join("assets", "levels")
    os.makedirs(out_dir, exist_ok=True)
    rng = random.Random(20261223)
    sizes, styles = {}, {}
    for n in range(1, FIRST_SET + 1):
        fam, style, layers = best_layout(n, rng)
        if n == 1:
            # The fitted layout is still made: its draws keep every later layout as it was.
            fam, style, layers = "diamond", "half", tutorial_layout()
        elif n == RESTACKED:
            # As for the tutorial, the fitted layout's draws keep the later layouts as they were.
            fam, style, layers = "pyramid", "half", restacked_layout()
        file = write_layout(out_dir, n, layers)
        sizes[file], styles[file] = stone_count(layers), style
        print(f"{file}: {fam:9s} {style:8s} {len(layers)} layers {stone_count(layers):3d} stones"
              f" ({'the tutorial' if file == TUTORIAL else f'target {target_stones(n)}'})")
    # The planned sizes the first set leaves without a layout of their size get new ones.
    wanted = [round(planned_size(n)) for n in range(2, LEVELS + 1)]
    for size in sorted(size for file, size in sizes.items() if file != TUTORIAL):
        wanted.remove(min(wanted, key=lambda w: (abs(w - size), w)))
    for k, target in enumerate(sorted(wanted)):
        n = FIRST_SET + 1 + k
        fam, style, layers = best_layout(n, rng, target)
        file = write_layout(out_dir, n, layers)
        sizes[file], styles[file] = stone_count(layers), style
        print(f"{file}: {fam:9s} {style:8s} {len(layers)} layers {stone_count(layers):3d} stones (target {target})")
    factory = os.path.join("assets", "ScriptableObjectSingletons", "Game.FactoryLevel.json")
    with open(factory) as f:
        doc = json.load(f)
    doc["_configs"] = ["levels/" + file for file in play_order(sizes, styles)]
    with open(factory, "w") as f:
        json.dump(doc, f, indent=2)
        f.write("\n")
    print(f"{factory}: {len(doc['_configs'])} levels")


if __name__ == "__main__":
    main()
