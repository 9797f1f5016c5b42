#!/usr/bin/env python3
"""Writes assets/tuning/RemoteCSVLevelConfig.json, the built-in copy of the level-tuning sheet.

One row per level listed in Game.FactoryLevel.json, in play order. Each row's variant and
difficult come from the optional CSV given with --from (the sheet's own layout: a header line,
then per level a label cell, the variant and the difficulty); levels it does not name take the
measured tuning of docs/levels/levels.csv (written by `triotiles-levels analyze`, the same numbers
as game/Data/LevelDataDefaults.cpp). Bump --version whenever the numbers change, so that players
who stored an older copy take the new one.

    tools/levels/make_level_tuning.py --version 2 --from tuning.csv
"""
import argparse
import csv
import json
import pathlib

ROOT = pathlib.Path(__file__).resolve().parents[2]
FACTORY_LEVEL = ROOT / "assets/ScriptableObjectSingletons/Game.FactoryLevel.json"
OUT = ROOT / "assets/tuning/RemoteCSVLevelConfig.json"
MEASURED = ROOT / "docs/levels/levels.csv"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--version", type=int, default=1, help="the _versionDefault of the copy")
    parser.add_argument("--from", dest="source", help="a CSV in the sheet's layout")
    parser.add_argument("--url", default="", help="the _urlDefault (used when remote configuration names none)")
    args = parser.parse_args()

    count = len(json.loads(FACTORY_LEVEL.read_text())["_configs"])
    rows = [{"variant": 9, "difficult": 0} for _ in range(count)]
    if MEASURED.exists():
        with open(MEASURED, newline="") as f:
            for k, row in enumerate(csv.DictReader(f)):
                if k < count:
                    rows[k] = {"variant": int(row["variant"]), "difficult": int(row["difficult"])}
    if args.source:
        with open(args.source, newline="") as f:
            for k, cells in enumerate(list(csv.reader(f))[1:]):
                if k < count and len(cells) >= 3 and cells[1].strip():
                    rows[k] = {"variant": int(cells[1]), "difficult": int(cells[2])}

    text = '{\n  "_versionDefault": %d,\n  "_urlDefault": %s,\n  "_configs": [\n' % (args.version, json.dumps(args.url))
    text += ",\n".join('    {"variant": %d, "difficult": %d}' % (r["variant"], r["difficult"]) for r in rows)
    text += "\n  ]\n}\n"
    OUT.parent.mkdir(parents=True, exist_ok=True)
    OUT.write_text(text)
    print(f"wrote {OUT.relative_to(ROOT)}: {count} levels, version {args.version}")


if __name__ == "__main__":
    main()
