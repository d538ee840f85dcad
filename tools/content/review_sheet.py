#!/usr/bin/env python3
"""Sheets for reviewing the pictures as a player meets them: one PNG per pack
with every solution at a readable size and a number under it, in the order
of the compiled list, and beside it a legend (.txt) with the numbers' names.
Look at the picture first, guess, then read the legend: a picture that needs
its title to be recognised does not read.

    tools/content/review_sheet.py [--out DIR] [PACK_PATH...]
    tools/content/review_sheet.py --sample 60 --seed 7 [--out DIR]

The second form is the blind sample: puzzles drawn at random (by the seed)
from the whole catalogue, a dozen to a sheet (sample-1.png, ...) with numbers
alone, and their packs and names in sample.txt. Guess every picture before
opening the legend, and record the guesses and grades under
tools/content/reviews/.

Reads the compiled catalogue documents (assets/database, server-data); writes
to DIR (default /tmp/tessarine-review), never into the repository. Needs
rsvg-convert.
"""

import argparse
import glob
import json
import os
import random
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from puzzle_source import VALUE_RGB  # noqa: E402

REPO = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
COLUMNS, BOX, LABEL = 8, 150, 18


def documents():
    for folder in (os.path.join(REPO, "assets", "database"), os.path.join(REPO, "server-data")):
        for path in sorted(glob.glob(os.path.join(folder, "local-db-*.json"))):
            with open(path, encoding="utf-8") as f:
                doc = json.load(f)
            if doc.get("type") == "puzzles":
                yield os.path.basename(path)[len("local-db-"):-len(".json")], doc


def svg_of(entries, columns=COLUMNS, box=BOX, first=1):
    COLUMNS, BOX = columns, box  # noqa: N806
    rows = (len(entries) + COLUMNS - 1) // COLUMNS
    width, height = COLUMNS * (BOX + 10) + 10, rows * (BOX + LABEL + 10) + 10
    out = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}">',
           f'<rect width="{width}" height="{height}" fill="#d8d8d8"/>']
    for n, e in enumerate(entries):
        w, h, seq = e["width"], e["height"], e["sequence"]
        cell = BOX // max(w, h)
        x0 = 10 + (n % COLUMNS) * (BOX + 10) + (BOX - w * cell) // 2
        y0 = 10 + (n // COLUMNS) * (BOX + LABEL + 10) + (BOX - h * cell) // 2
        out.append(f'<rect x="{x0}" y="{y0}" width="{w * cell}" height="{h * cell}" fill="#fff"/>')
        for i, v in enumerate(seq):
            if v != "0":
                r, g, b = VALUE_RGB[v]
                out.append(f'<rect x="{x0 + (i % w) * cell}" y="{y0 + (i // w) * cell}" width="{cell}" '
                           f'height="{cell}" fill="rgb({r},{g},{b})"/>')
        lx = 10 + (n % COLUMNS) * (BOX + 10) + BOX // 2
        ly = 10 + (n // COLUMNS) * (BOX + LABEL + 10) + BOX + LABEL - 4
        out.append(f'<text x="{lx}" y="{ly}" font-family="sans-serif" font-size="14" '
                   f'text-anchor="middle">{n + first}</text>')
    out.append("</svg>")
    return "\n".join(out)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--out", default="/tmp/tessarine-review")
    parser.add_argument("packs", nargs="*", help="pack paths, such as offline-zoo (default: all)")
    parser.add_argument("--sample", type=int, help="draw this many puzzles at random from the whole catalogue")
    parser.add_argument("--seed", type=int, default=1)
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    if args.sample:
        return sample(args.out, args.sample, args.seed)
    for path, doc in documents():
        if args.packs and path not in args.packs:
            continue
        entries = doc["list"]
        svg = os.path.join(args.out, path + ".svg")
        with open(svg, "w", encoding="utf-8") as f:
            f.write(svg_of(entries))
        subprocess.run(["rsvg-convert", "-o", os.path.join(args.out, path + ".png"), svg], check=True)
        os.unlink(svg)
        with open(os.path.join(args.out, path + ".txt"), "w", encoding="utf-8") as f:
            for n, e in enumerate(entries, 1):
                f.write(f"{n}\t{e['idx']}\t{e.get('nameEn', '')}\t{e.get('nameRu', '')}\n")
    return 0


def render(svg_text, png):
    svg = png[:-4] + ".svg"
    with open(svg, "w", encoding="utf-8") as f:
        f.write(svg_text)
    subprocess.run(["rsvg-convert", "-o", png, svg], check=True)
    os.unlink(svg)


def sample(out, count, seed):
    # Every puzzle has the same chance, whatever its pack: the figure is the
    # share of the catalogue a player meets that reads.
    everything = [(path, e) for path, doc in documents() for e in doc["list"]]
    drawn = random.Random(seed).sample(everything, count)
    per_sheet = 12
    for start in range(0, count, per_sheet):
        render(svg_of([e for _, e in drawn[start:start + per_sheet]], columns=4, box=280, first=start + 1),
               os.path.join(out, f"sample-{start // per_sheet + 1}.png"))
    with open(os.path.join(out, "sample.txt"), "w", encoding="utf-8") as f:
        f.write(f"# seed {seed}, {count} of {len(everything)}\n")
        for n, (path, e) in enumerate(drawn, 1):
            f.write(f"{n}\t{path}\t{e['idx']}\t{e['width']}x{e['height']}\t{e.get('nameEn', '')}\t"
                    f"{e.get('nameRu', '')}\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
