#!/usr/bin/env python3
"""Chooses each shipped level's variant and difficult so that the player-like bot's win rate
follows the planned curve, and writes them as CSV (level,variant,difficult).

The curve falls evenly from 95 % at level 1 to 30 % at the last level; every fifth level is a hard
one, 12 points below it, and the level after it a rest, 4 points above. A first pass measures a
spread of tunings on every level with few deals; a second measures the grid neighbours of each
level's best with more deals and keeps the one nearest the curve among those whose deals are at
least 99.3 % proven winnable. It drives `triotiles-levels analyze` (levels sharing a tuning in one
run), so run it from the repository root after a release build:

    tools/levels/tune_levels.py --tool build/release/tools/levels/triotiles-levels --out tuning.csv
"""
import argparse
import csv
import io
import json
import pathlib
import subprocess
import sys
from collections import defaultdict

ROOT = pathlib.Path(__file__).resolve().parents[2]
VARIANTS = list(range(7, 17))
DIFFICULTS = [0, 6, 10, 15, 20, 30, 45, 60, 90, 150]
FIRST = [(v, d) for v in (7, 9, 11, 13, 16) for d in (10, 20, 45)] + [(12, 30), (14, 30), (16, 90), (16, 150)]
MIN_WINNABLE = 0.993


def target(level, count):
    base = 95 - 65 * (level - 1) / (count - 1)
    if level % 5 == 0:
        return base - 12
    if level % 5 == 1 and level > 1:
        return base + 4
    return base


def measure(tool, levels, tuning, deals, threads):
    """Level -> (player rate %, winnable share) for `levels` at `tuning`."""
    args = [tool, "analyze", *map(str, levels), "--variant", str(tuning[0]), "--difficult", str(tuning[1]),
            "--deals", str(deals), "--threads", str(threads), "--no-traps", "--csv", "/dev/stdout"]
    out = subprocess.run(args, cwd=ROOT, check=True, capture_output=True, text=True).stdout
    lines = [line for line in out.splitlines() if line.count(",") == 16]
    text = "\n".join(line for line in lines)
    return {int(r["level"]): (100 * float(r["player_rate"]), float(r["winnable_share"]))
            for r in csv.DictReader(io.StringIO(text))}


def neighbours(tuning):
    v, d = tuning
    k = DIFFICULTS.index(d)
    out = []
    for dv, dk in ((-1, 0), (1, 0), (0, -1), (0, 1), (-1, 1), (1, -1)):
        if 0 <= VARIANTS.index(v) + dv < len(VARIANTS) and 0 <= k + dk < len(DIFFICULTS):
            out.append((v + dv, DIFFICULTS[k + dk]))
    return out


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--tool", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--first-deals", type=int, default=100)
    parser.add_argument("--second-deals", type=int, default=300)
    parser.add_argument("--threads", type=int, default=8)
    args = parser.parse_args()
    count = len(json.loads((ROOT / "assets/ScriptableObjectSingletons/Game.FactoryLevel.json").read_text())["_configs"])
    levels = list(range(1, count + 1))
    seen = defaultdict(dict)  # level -> tuning -> (rate, winnable, deals)

    def run(plan, deals):
        by_tuning = defaultdict(list)
        for level, tunings in plan.items():
            for t in tunings:
                if t not in seen[level] or seen[level][t][2] < deals:
                    by_tuning[t].append(level)
        for k, (t, group) in enumerate(sorted(by_tuning.items())):
            print(f"  {k + 1}/{len(by_tuning)}: variant {t[0]} difficult {t[1]}, {len(group)} levels", file=sys.stderr)
            for level, (rate, winnable) in measure(args.tool, group, t, deals, args.threads).items():
                seen[level][t] = (rate, winnable, deals)

    def best(level):
        fine = {t: m for t, m in seen[level].items() if m[1] >= MIN_WINNABLE}
        pool = fine or seen[level]
        return min(pool, key=lambda t: (abs(pool[t][0] - target(level, count)), -pool[t][2], t))

    print("first pass", file=sys.stderr)
    run({level: FIRST for level in levels}, args.first_deals)
    print("second pass", file=sys.stderr)
    run({level: [best(level)] + neighbours(best(level)) for level in levels}, args.second_deals)
    run({level: [best(level)] + neighbours(best(level)) for level in levels}, args.second_deals)

    with open(args.out, "w", newline="") as f:
        w = csv.writer(f)
        w.writerow(["level", "variant", "difficult", "target", "measured", "winnable"])
        for level in levels:
            t = best(level)
            rate, winnable, _ = seen[level][t]
            w.writerow([level, t[0], t[1], f"{target(level, count):.1f}", f"{rate:.1f}", f"{winnable:.3f}"])
    print(f"wrote {args.out}", file=sys.stderr)


if __name__ == "__main__":
    main()
