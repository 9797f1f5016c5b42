#!/usr/bin/env python3
"""Chooses each shipped level's variant and difficult so that the player-like bot's win rate
follows the planned curve, and writes them as CSV (level,variant,difficult).

The curve falls evenly from 95 % at level 1 to 29.5 % at the last level; every fifth level is a
hard one, below it by 8 points at the start and by 3 at the end (the last level, a hard one, at
26.5 %), and the level after it a rest, 3 points above. Tunings are tried from a
ladder that runs from easy to hard (more kinds, triples spread further): a bisection along it with
few deals finds where each level crosses its target, then the best step and its two neighbours
are measured with more deals, and the one nearest the curve among those whose deals are at least
99.3 % proven winnable is kept. With --start it walks a finer grid from an earlier result
instead, a step harder or easier at a time, for levels still off the curve. Each round is one run of `triotiles-levels analyze --tuning` over
every level, so run it from the repository root after a release build:

    tools/levels/tune_levels.py --tool build/release/tools/levels/triotiles-levels --out tuning.csv
"""
import argparse
import csv
import json
import os
import pathlib
import subprocess
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parents[2]
LADDER = [(7, 0), (7, 6), (7, 10), (8, 10), (9, 10), (9, 15), (10, 15), (11, 15), (11, 20), (12, 20), (13, 20),
          (14, 20), (13, 30), (14, 30), (15, 30), (16, 30), (14, 45), (15, 45), (16, 45), (16, 60), (16, 90),
          (16, 150)]
MIN_WINNABLE = 0.993
# The finer grid the local search walks once the ladder has placed a level.
FINE_DIFFICULTS = [0, 4, 6, 8, 10, 12, 15, 18, 20, 25, 30, 38, 45, 60, 90, 150, 200, 300, 400, 600]


def target(level, count):
    share = (level - 1) / (count - 1)
    base = 95 - 65.5 * share
    if level % 5 == 0:
        return base - (8 - 5 * share)
    if level % 5 == 1 and level > 1:
        return base + 3
    return base


def measure(tool, tunings, deals, threads):
    """Level -> (player rate %, winnable share) with each level at tunings[level]."""
    with tempfile.NamedTemporaryFile("w", suffix=".csv", delete=False) as f:
        f.write("level,variant,difficult\n")
        for level, (v, d) in sorted(tunings.items()):
            f.write(f"{level},{v},{d}\n")
        path = f.name
    out_csv = path + ".out.csv"
    try:
        args = [tool, "analyze", *map(str, sorted(tunings)), "--tuning", path, "--deals", str(deals),
                "--threads", str(threads), "--no-traps", "--csv", out_csv]
        subprocess.run(args, cwd=ROOT, check=True, capture_output=True, text=True)
        with open(out_csv, newline="") as f:
            rows = list(csv.DictReader(f))
    finally:
        os.unlink(path)
        if os.path.exists(out_csv):
            os.unlink(out_csv)
    return {int(r["level"]): (100 * float(r["player_rate"]), float(r["winnable_share"])) for r in rows}


def local_steps(tuning, harder):
    """The grid tunings next to `tuning`, a step harder or a step easier."""
    v, d = tuning
    k = min(range(len(FINE_DIFFICULTS)), key=lambda i: abs(FINE_DIFFICULTS[i] - d))
    step = 1 if harder else -1
    out = []
    if 7 <= v + step <= 16:
        out.append((v + step, d))
    if 0 <= k + step < len(FINE_DIFFICULTS):
        out.append((v, FINE_DIFFICULTS[k + step]))
    return out


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--tool", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--start", help="a CSV this script wrote: walk the fine grid from its tunings")
    parser.add_argument("--first-deals", type=int, default=100)
    parser.add_argument("--second-deals", type=int, default=300)
    parser.add_argument("--rounds", type=int, default=3, help="rounds of the walk from --start")
    parser.add_argument("--threads", type=int, default=8)
    args = parser.parse_args()
    count = len(json.loads((ROOT / "assets/ScriptableObjectSingletons/Game.FactoryLevel.json").read_text())["_configs"])
    levels = list(range(1, count + 1))
    seen = {level: {} for level in levels}  # level -> tuning -> (rate, winnable, deals)

    def run(tunings, deals, label):
        print(f"{label}: {len(tunings)} levels, {deals} deals", file=sys.stderr, flush=True)
        for level, (rate, winnable) in measure(args.tool, tunings, deals, args.threads).items():
            seen[level][tunings[level]] = (rate, winnable, deals)

    def best(level, deals=0):
        pool = {t: m for t, m in seen[level].items() if m[2] >= deals}
        fine = {t: m for t, m in pool.items() if m[1] >= MIN_WINNABLE} or pool
        return min(fine, key=lambda t: (abs(fine[t][0] - target(level, count)), t))

    if args.start:
        with open(args.start, newline="") as f:
            for r in csv.DictReader(f):
                level = int(r["level"])
                if level in seen:
                    seen[level][(int(r["variant"]), int(r["difficult"]))] = (
                        float(r["measured"]), float(r["winnable"]), args.second_deals)
        for round_ in range(1, args.rounds + 1):
            for pick in (0, 1):
                tunings = {}
                for level in levels:
                    t = best(level)
                    rate = seen[level][t][0]
                    if abs(rate - target(level, count)) <= 1.5:
                        continue
                    steps = [s for s in local_steps(t, rate > target(level, count)) if s not in seen[level]]
                    if len(steps) > pick:
                        tunings[level] = steps[pick]
                if tunings:
                    run(tunings, args.second_deals, f"walk {round_}.{pick}")
    else:
        bounds = {level: [0, len(LADDER) - 1] for level in levels}
        for round_ in range(1, 7):
            steps = {level: (lo + hi) // 2 for level, (lo, hi) in bounds.items() if lo <= hi}
            if not steps:
                break
            run({l: LADDER[k] for l, k in steps.items()}, args.first_deals, f"bisection {round_}")
            for level, k in steps.items():
                if seen[level][LADDER[k]][0] > target(level, count):
                    bounds[level][0] = k + 1
                else:
                    bounds[level][1] = k - 1
        centre = {level: LADDER.index(best(level)) for level in levels}
        for offset in (0, -1, 1):
            tunings = {level: LADDER[k + offset] for level, k in centre.items() if 0 <= k + offset < len(LADDER)}
            run(tunings, args.second_deals, f"refining {offset:+d}")

    with open(args.out, "w", newline="") as f:
        w = csv.writer(f)
        w.writerow(["level", "variant", "difficult", "target", "measured", "winnable"])
        for level in levels:
            t = best(level, args.second_deals)
            rate, winnable, _ = seen[level][t]
            w.writerow([level, *t, f"{target(level, count):.1f}", f"{rate:.1f}", f"{winnable:.3f}"])
    print(f"wrote {args.out}", file=sys.stderr)


if __name__ == "__main__":
    main()
