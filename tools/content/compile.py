#!/usr/bin/env python3
"""Compiles the puzzle sources under content/ into the catalogue documents.

For each collection (content/offline, content/online) it
  - validates every puzzle (tools/validator's puzzle-validator) and refuses to
    go on when one is not unique or needs search, or has a number the ledger
    retired (tools/content/retired_numbers.tsv);
  - records each puzzle's tier in its source ("tier:" lines);
  - writes the root list and one document per pack: offline ones to
    assets/database/local-db-<path>.json, where the game reads them, online
    ones to server-data/local-db-<path>.json, which the game server serves
    as they are (never under assets/, or the game would read them as local);
  - renders each pack's icon from its icon puzzle in the three resolutions;
  - renders a contact sheet of each pack's solutions for review (not shipped).
Usage:
    tools/content/compile.py --validator build/tools/validator/puzzle-validator [--sheets DIR]
"""

import argparse
import glob
import json
import math
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import numbering  # noqa: E402
import pngio  # noqa: E402
from puzzle_source import DEFAULT_VALIDATOR, PACK_PATH, VALUE_RGB, parse, parse_all, set_tiers  # noqa: E402

REPO = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
OUTPUT = {"offline": os.path.join(REPO, "assets", "database"), "online": os.path.join(REPO, "server-data")}
# The selector shows the icon in the middle of the pack item; 128 px at the
# normal resolution, twice that for hd, half for md.
ICON_SIZES = {"images-hd": 256, "images-nd": 128, "images-md": 64}


def write_json(path, document):
    # One entry per line keeps the compiled files readable in a diff.
    head = {k: v for k, v in document.items() if k != "list"}
    text = json.dumps(head, ensure_ascii=False)[:-1]
    entries = ",\n".join("  " + json.dumps(e, ensure_ascii=False) for e in document["list"])
    text += ', "list": [\n' + entries + "\n]}\n"
    tmp = path + ".tmp"
    with open(tmp, "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(tmp, path)


def picture(sequence, width, height, cell, canvas_w, canvas_h, background=(0, 0, 0, 0), x0=None, y0=None):
    """RGBA rows of a canvas with the solution drawn in cells of `cell` px."""
    rows = [bytearray(bytes(background) * canvas_w) for _ in range(canvas_h)]
    draw_into(rows, sequence, width, height, cell,
              (canvas_w - width * cell) // 2 if x0 is None else x0,
              (canvas_h - height * cell) // 2 if y0 is None else y0)
    return rows


def draw_into(rows, sequence, width, height, cell, x0, y0):
    for i, v in enumerate(sequence):
        if v == "0":
            continue
        r, g, b = VALUE_RGB[v]
        px = bytes((r, g, b, 255)) * cell
        cx, cy = x0 + (i % width) * cell, y0 + (i // width) * cell
        for y in range(cy, cy + cell):
            rows[y][cx * 4:(cx + cell) * 4] = px


def write_png(path, rows):
    with open(path + ".tmp", "wb") as f:
        f.write(pngio.encode(len(rows[0]) // 4, len(rows), rows))
    os.replace(path + ".tmp", path)


def render_icon(puzzle, icon):
    seq, w, h = puzzle.sequence(), puzzle.width, puzzle.height
    for folder, size in ICON_SIZES.items():
        cell = max(1, size // max(w, h))
        out = os.path.join(REPO, "assets", folder, "selector")
        os.makedirs(out, exist_ok=True)
        write_png(os.path.join(out, f"selector-pack-icon-{icon}.png"), picture(seq, w, h, cell, size, size))


def render_sheet(pack, path):
    cell, pad, per_row = 5, 10, 10
    box = max(max(p.width, p.height) for p in pack.puzzles) * cell
    count = len(pack.puzzles)
    rows_n = (count + per_row - 1) // per_row
    width, height = per_row * (box + pad) + pad, rows_n * (box + pad) + pad
    rows = [bytearray(b"\xe6\xe6\xe6\xff" * width) for _ in range(height)]
    for n, p in enumerate(pack.puzzles):
        x0 = pad + (n % per_row) * (box + pad)
        y0 = pad + (n // per_row) * (box + pad)
        for y in range(y0, y0 + p.height * cell):
            rows[y][x0 * 4:(x0 + p.width * cell) * 4] = b"\xff\xff\xff\xff" * (p.width * cell)
        draw_into(rows, p.sequence(), p.width, p.height, cell, x0, y0)
    write_png(path, rows)


def write_attribution(validator):
    """content/ATTRIBUTION.md: the source and licence of every puzzle."""
    lines = [
        "# Attribution of the puzzle pictures",
        "",
        "Written by tools/content/compile.py from the puzzle sources; do not edit.",
        "",
        "Pictures marked Twemoji are from Twemoji (https://github.com/jdecked/twemoji),",
        "copyright Twitter, Inc and other contributors, licensed under CC-BY 4.0",
        "(https://creativecommons.org/licenses/by/4.0/). They were changed: rendered at",
        "board size, cropped, cut into cells and reduced to the game's six colours or",
        "to black line art and silhouettes (tools/content/convert_twemoji.py).",
        "Pictures marked Tessarine were drawn for the game.",
        "",
        "| idx | picture | source | licence |",
        "|---|---|---|---|",
    ]
    for collection in ("offline", "online"):
        for pack in parse_all(sorted(glob.glob(os.path.join(REPO, "content", collection, "[0-9]*.txt"))), validator):
            for p in pack.puzzles:
                lines.append(f"| {p.idx} | {p.keys.get('name-en', '')} | {p.keys.get('source', '')} | "
                             f"{p.keys.get('licence', '')} |")
    with open(os.path.join(REPO, "content", "ATTRIBUTION.md"), "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")


def validate(validator, files):
    """(origin, idx) -> (ok, tier, problem, probe nodes, line sweeps), and the
    problems the validator found between puzzles (near-copies)."""
    out = subprocess.run([validator, "--tsv", "--ignore-recorded-tier", "--max-tier", "probing"] + files,
                         capture_output=True, text=True)
    results = {}
    for line in out.stdout.splitlines():
        parts = line.split("\t")
        if len(parts) < 9:
            continue
        origin, _, idx = parts[0].rpartition("#")
        results[(origin, int(idx))] = (parts[5] == "ok", parts[2], parts[6], int(parts[4]), int(parts[7]))
    between = [line[len("problem: "):] for line in out.stderr.splitlines()
               if line.startswith("problem: ") and ("near-copies" in line or "the same grid" in line)]
    return results, between


def difficulty(puzzle, tier, nodes, sweeps):
    """The measure the packs are ordered by: a bigger board, more colours,
    more sweeps of line logic and above all probing make a puzzle harder.
    Points: a hundred cells, a colour beyond the first, or a sweep is one
    point each (a colour two); needing probing is five, and more the more
    trials it took."""
    cells = puzzle.width * puzzle.height
    colours = len(set(puzzle.sequence()) - {"0"})
    score = cells / 100 + 2 * (colours - 1) + sweeps
    if tier != "line":
        score += 5 + 2 * math.log2(1 + nodes)
    return round(score, 2)


def median(values):
    ordered = sorted(values)
    mid = len(ordered) // 2
    return ordered[mid] if len(ordered) % 2 else (ordered[mid - 1] + ordered[mid]) / 2


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--validator", default=DEFAULT_VALIDATOR)
    parser.add_argument("--sheets", default="/tmp/tessarine-contact-sheets")
    args = parser.parse_args()
    os.makedirs(args.sheets, exist_ok=True)

    failures, seen_idx, summary = [], {}, []
    ledger = numbering.read_ledger()
    for collection in ("offline", "online"):
        folder = os.path.join(REPO, "content", collection)
        root_keys = parse(os.path.join(folder, "collection.txt"), args.validator).keys
        files = sorted(glob.glob(os.path.join(folder, "[0-9]*.txt")))
        results, between = validate(args.validator, files)
        failures.extend(between)
        packs = parse_all(files, args.validator)
        for pack in packs:
            tiers = {}
            for p in pack.puzzles:
                ok, tier, problem, nodes, sweeps = results.get((pack.file, p.idx), (False, "?", "not validated", 0, 0))
                if not ok:
                    failures.append(f"{pack.file}: puzzle {p.idx}: {problem}")
                tiers[p.idx] = tier
                p.difficulty = difficulty(p, tier, nodes, sweeps)
                if p.idx in seen_idx:
                    failures.append(f"puzzle idx {p.idx} in {pack.file} and {seen_idx[p.idx]}")
                seen_idx[p.idx] = pack.file
                p.keys["tier"] = tier
            set_tiers(pack, tiers)
            if not PACK_PATH.match(pack.keys.get("pack", "")):
                failures.append(f"{pack.file}: pack path must be of [a-z0-9-]")
        failures.extend(numbering.in_use_again(ledger, {p.idx: pack.file for pack in packs for p in pack.puzzles}))
        if failures:
            continue

        out = OUTPUT[collection]
        os.makedirs(out, exist_ok=True)
        # An order that teaches: puzzles ramp up inside every pack, and the
        # offline packs, which a new player meets first, go from the easiest
        # to the hardest.
        for pack in packs:
            pack.puzzles.sort(key=lambda p: (p.difficulty, p.idx))
            pack.difficulty = median(p.difficulty for p in pack.puzzles)
        if collection == "offline":
            packs.sort(key=lambda pack: (pack.difficulty, int(pack.keys["idx"])))
            for pack in packs[:2]:
                if any(p.keys["tier"] != "line" for p in pack.puzzles):
                    failures.append(f"{pack.file}: one of the first two packs needs more than line logic")
            if failures:
                continue
        root_list, total = [], 0
        for pack in packs:
            k = pack.keys
            root_list.append({"idx": int(k["idx"]), "nameEn": k["name-en"], "nameRu": k["name-ru"],
                              "path": k["pack"], "icon": k["icon"]})
            # Names are extra members: the game shows them once a picture is
            # solved, and a list without them still reads.
            entries = [{"idx": p.idx, "build": int(p.keys.get("build", 1)), "width": p.width, "height": p.height,
                        "sequence": p.sequence(), "tier": p.keys["tier"], "nameEn": p.keys.get("name-en", ""),
                        "nameRu": p.keys.get("name-ru", "")} for p in pack.puzzles]
            total += len(entries)
            write_json(os.path.join(out, f"local-db-{k['pack']}.json"),
                       {"status": "success", "type": "puzzles", "titleEn": k["title-en"], "titleRu": k["title-ru"],
                        "subtitleEn": k.get("subtitle-en", ""), "subtitleRu": k.get("subtitle-ru", ""),
                        "list": entries})
            # The icon is one of the pack's easy pictures: the chosen one when
            # it is in the easiest third, else the easiest.
            easy = pack.puzzles[:max(1, len(pack.puzzles) // 3)]
            icon_puzzle = next((p for p in easy if str(p.idx) == k.get("icon-puzzle")), easy[0])
            render_icon(icon_puzzle, k["icon"])
            render_sheet(pack, os.path.join(args.sheets, f"{k['pack']}.png"))
            tiers = [p.keys["tier"] for p in pack.puzzles]
            colour = sum(1 for p in pack.puzzles if len(set(p.sequence()) - {"0"}) >= 2)
            measure = [p.difficulty for p in pack.puzzles]
            summary.append(f"{k['pack']}: {len(entries)} puzzles, {colour} in colour, "
                           f"line {tiers.count('line')}, probing {tiers.count('probing')}; difficulty median "
                           f"{pack.difficulty:g}, from {min(measure):g} to {max(measure):g}; icon {icon_puzzle.idx}")
        root = {"status": "success", "type": "packs", "titleEn": root_keys["title-en"],
                "titleRu": root_keys["title-ru"], "subtitleEn": root_keys.get("subtitle-en", ""),
                "subtitleRu": root_keys.get("subtitle-ru", "")}
        if collection == "online":
            root["totalCount"] = total
        root["list"] = root_list
        write_json(os.path.join(out, f"local-db-{collection}.json"), root)
        summary.append(f"{collection}: {len(packs)} packs, {total} puzzles")

    if not failures:
        write_attribution(args.validator)
    if failures:
        print("\n".join(failures), file=sys.stderr)
        print(f"{len(failures)} problems; nothing written for the collections that have them", file=sys.stderr)
        return 1
    print("\n".join(summary))
    return 0


if __name__ == "__main__":
    sys.exit(main())
