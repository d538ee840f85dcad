#!/usr/bin/env python3
"""Converts Twemoji pictures (CC-BY 4.0) into puzzle sources.

Each picture is rendered with rsvg-convert, cropped to its outline, cut into
the board's cells and quantised to blank and the game's six colours (or to
black for the black-and-white packs). A picture that comes out as specks, too
sparse or too full is skipped; every other one is checked by the validator and
kept only when it is unique and needs no search. The packs to fill, their
sizes and kinds of picture are listed in PACKS below; rerunning the script
rebuilds the same files from the same inputs. Pictures keep their puzzle
numbers from one rebuild to the next (numbering.py): a number names players'
progress, so the script also keeps the ledger of retired numbers.

Reads the pictures and their names from content/sources/twemoji (see its
README: the Twemoji SVG files of every picture the packs may use, and their
English and Russian names from CLDR). Usage:
    tools/content/convert_twemoji.py --validator build/tools/validator/puzzle-validator
"""

import argparse
import glob
import math
import multiprocessing
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import pngio  # noqa: E402
import quantise  # noqa: E402
from packs_config import DOES_NOT_READ, PACKS, category_of  # noqa: E402
import names  # noqa: E402
import numbering  # noqa: E402
from puzzle_source import DEFAULT_VALIDATOR, format_puzzle, grid_from_sequence, parse, parse_all  # noqa: E402

REPO = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
SOURCE = "Twemoji 15.0 (jdecked/twemoji), (c) Twitter, Inc and other contributors"
LICENCE = "CC-BY-4.0"
SAMPLES = 6  # pixels per cell side when cutting a picture into cells


def load_names(sources):
    """English and Russian names by emoji text, from names.tsv."""
    names_en, names_ru = {}, {}
    with open(os.path.join(sources, "names.tsv"), encoding="utf-8") as f:
        for line in f:
            if line.startswith("#") or not line.strip():
                continue
            stem, en, ru = line.rstrip("\n").split("\t")
            names_en[emoji_text(stem)], names_ru[emoji_text(stem)] = en, ru
    return names_en, names_ru


def emoji_text(stem):
    return "".join(chr(int(cp, 16)) for cp in stem.split("-")).replace("\ufe0f", "")


def render(svg, size):
    png = subprocess.run(["rsvg-convert", "-w", str(size), "-h", str(size), svg],
                         capture_output=True, check=True).stdout
    return pngio.decode(png)


def outline(width, height, rows):
    xs, ys = [], []
    for y, row in enumerate(rows):
        for x in range(width):
            if row[x * 4 + 3] >= 128:
                xs.append(x)
                ys.append(y)
    if not xs:
        return None
    return min(xs), min(ys), max(xs) + 1, max(ys) + 1


def picture_grid(svg, size, shape):
    """Cells of the picture: `size` x `size` for a square board; for a free
    shape the longer side gets `size` cells and the other follows the
    picture's own proportions."""
    probe = 120
    box = outline(*render(svg, probe))
    if box is None:
        return None
    bw, bh = box[2] - box[0], box[3] - box[1]
    if shape == "square":
        cx, cy = size, size
        side = max(bw, bh)
        box = ((box[0] + box[2] - side) / 2, (box[1] + box[3] - side) / 2, side, side)
    else:
        if bw >= bh:
            cx, cy = size, max(4, round(size * bh / bw))
        else:
            cx, cy = max(4, round(size * bw / bh)), size
        box = (box[0], box[1], bw, bh)
    scale = SAMPLES * max(cx / box[2], cy / box[3])
    full = math.ceil(probe * scale)
    width, height, rows = render(svg, full)
    x0, y0 = int(round(box[0] * scale)), int(round(box[1] * scale))
    w, h = cx * SAMPLES, cy * SAMPLES
    crop = []
    for y in range(y0, y0 + h):
        if 0 <= y < height:
            row = rows[y]
            line = bytearray(w * 4)
            for x in range(w):
                sx = x0 + x
                if 0 <= sx < width:
                    line[x * 4:x * 4 + 4] = row[sx * 4:sx * 4 + 4]
            crop.append(line)
        else:
            crop.append(bytearray(w * 4))
    return quantise.cells(w, h, crop, cx, cy)


def to_black(grid):
    """Line art in black: the dark parts, and the outline of every coloured
    area, so that a face keeps its eyes and a card its edges instead of
    turning into one blot."""
    h, w = len(grid), len(grid[0])
    out = []
    for y in range(h):
        line = []
        for x in range(w):
            v = grid[y][x]
            edge = any(not (0 <= x + dx < w and 0 <= y + dy < h) or grid[y + dy][x + dx] != v
                       for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))
            line.append("1" if v != "0" and (v == "1" or edge) else "0")
        out.append("".join(line))
    return out


def _edges(grid):
    """Where each cell differs from its right and lower neighbour: the
    drawing of a picture regardless of its colours."""
    h, w = len(grid), len(grid[0])
    return [(x + 1 < w and grid[y][x] != grid[y][x + 1], y + 1 < h and grid[y][x] != grid[y + 1][x])
            for y in range(h) for x in range(w)]


# The validator fails two pictures of one size with this share of cells the
# same anywhere in the catalogue.
NEAR_COPY_SHARE = 0.85


def too_alike(grid, pack_mates, catalogue):
    """Near copies (a mouse and a rat, one book in three colours) make a dull
    pack, and the same picture in two packs is one puzzle met twice.
    `catalogue` maps a board size to the cell strings already taken."""
    cells, edges = "".join(grid), _edges(grid)
    for other in catalogue.get((len(grid[0]), len(grid)), []):
        if sum(a == b for a, b in zip(cells, other)) >= NEAR_COPY_SHARE * len(cells):
            return True
    for other in pack_mates:
        if len(other) != len(grid) or len(other[0]) != len(grid[0]):
            continue
        if sum(a == b for a, b in zip(edges, _edges(other))) >= 0.95 * len(edges):
            return True
    return False


def trim(grid):
    """Drops blank rows and columns at the edges."""
    rows = list(grid)
    while rows and set(rows[0]) == {"0"}:
        rows.pop(0)
    while rows and set(rows[-1]) == {"0"}:
        rows.pop()
    if not rows:
        return rows
    cols = list(zip(*rows))
    while cols and set(cols[0]) == {"0"}:
        cols.pop(0)
    while cols and set(cols[-1]) == {"0"}:
        cols.pop()
    return ["".join(c) for c in zip(*cols)]


def silhouette(grid):
    # Light greys (whites of eyes, highlights) stay open inside the shape.
    return ["".join("1" if c not in "09" else "0" for c in row) for row in grid]


def solid_silhouette(grid):
    """The shadow a picture casts: every cell the outside cannot reach is
    painted, so that eyes and highlights do not scatter the shape into
    fragments."""
    shape = silhouette(grid)
    h, w = len(shape), len(shape[0])
    outside = set()
    stack = [(x, y) for x in range(w) for y in (0, h - 1)] + [(x, y) for y in range(h) for x in (0, w - 1)]
    while stack:
        x, y = stack.pop()
        if not (0 <= x < w and 0 <= y < h) or (x, y) in outside or shape[y][x] != "0":
            continue
        outside.add((x, y))
        stack.extend(((x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)))
    return ["".join("0" if (x, y) in outside else "1" for x in range(w)) for y in range(h)]


def parts(grid):
    """Sizes of the painted areas (cells touching at a side or a corner),
    largest first."""
    h, w = len(grid), len(grid[0])
    seen, sizes = set(), []
    for y in range(h):
        for x in range(w):
            if grid[y][x] == "0" or (x, y) in seen:
                continue
            seen.add((x, y))
            stack, size = [(x, y)], 0
            while stack:
                cx, cy = stack.pop()
                size += 1
                for dx in (-1, 0, 1):
                    for dy in (-1, 0, 1):
                        nx, ny = cx + dx, cy + dy
                        if 0 <= nx < w and 0 <= ny < h and grid[ny][nx] != "0" and (nx, ny) not in seen:
                            seen.add((nx, ny))
                            stack.append((nx, ny))
            sizes.append(size)
    return sorted(sizes, reverse=True)


def in_one_piece(grid):
    """A black picture reads by its shape; scattered fragments (an eagle cut
    into wings and a head, a bee whose body falls apart) read as nothing.
    Most of the painted cells must be one shape, with at most one piece
    beside it."""
    sizes = parts(grid)
    return bool(sizes) and sizes[0] >= 0.9 * sum(sizes) and len(sizes) <= 2


def is_frame(grid):
    """A black picture drawn round its whole box (a card, a book, a notepad)
    reads as a rectangle and nothing more, whatever is inside."""
    rows = [y for y, row in enumerate(grid) if set(row) != {"0"}]
    cols = [x for x in range(len(grid[0])) if any(row[x] != "0" for row in grid)]
    if not rows:
        return False
    top, bottom, left, right = rows[0], rows[-1], cols[0], cols[-1]
    border = [(x, y) for y in range(top, bottom + 1) for x in range(left, right + 1)
              if y in (top, bottom) or x in (left, right)]
    return sum(grid[y][x] != "0" for x, y in border) >= 0.7 * len(border)


def is_blot(grid):
    """A shape whose every row and column is a single run: a disc or a
    square, which no one recognises as anything."""
    lines = list(grid) + ["".join(c) for c in zip(*grid)]
    single = sum(1 for line in lines if len([r for r in line.split("0") if r]) <= 1)
    return single >= 0.75 * len(lines)


# The kinds of board a pack's mode gives, best first.
# Solid shapes read best in black, so "shapes" packs take them first.
# A silhouette filled solid is the same picture to a player as one whose
# highlights are left open: a picture is used once as either.
SAME_AS = {"silhouette": "solid"}
MODE_KINDS = {"colour": ["colour"], "black": ["line", "silhouette"], "line": ["line"], "silhouette": ["solid"],
              "shapes": ["solid", "line"]}


def board_of(job):
    """The boards a picture can give, best first, as (kind, grid): in colour
    one; in black and white the line art, then the silhouette; for shadows
    the silhouette filled solid. A black board that is only a blot is none."""
    svg, size, shape, mode = job
    grid = picture_grid(svg, size, shape)
    if grid is None:
        return []
    colour = mode == "colour"
    make = {"colour": lambda g: g, "line": to_black, "silhouette": silhouette, "solid": solid_silhouette}
    boards = []
    for kind in MODE_KINDS[mode]:
        g = make[kind](grid)
        if shape != "square":
            g = trim(g)
            # What is left of a picture after trimming must still fill a board.
            if not g or max(len(g), len(g[0])) < 0.9 * size or min(len(g), len(g[0])) < 0.45 * size:
                continue
        if not g or not looks_like_a_picture(g, colour):
            continue
        if not colour and (is_blot(g) or is_frame(g) or not in_one_piece(g)):
            continue
        boards.append((kind, g))
    return boards


def looks_like_a_picture(grid, colour):
    """Rejects what would play as noise: specks, near-empty or near-full boards,
    and a 'colour' puzzle of a single colour."""
    h, w = len(grid), len(grid[0])
    painted = sum(c != "0" for row in grid for c in row)
    # A board painted all over is fine for a striped flag, dull in black.
    if not (0.22 <= painted / (w * h) <= (1.0 if colour else 0.93)):
        return False
    values = {c for row in grid for c in row if c != "0"}
    if colour and not (2 <= len(values) <= 6):
        return False
    lonely = 0
    for y in range(h):
        for x in range(w):
            v = grid[y][x]
            if v == "0":
                continue
            near = [grid[y + dy][x + dx] for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1))
                    if 0 <= x + dx < w and 0 <= y + dy < h]
            if v not in near:
                lonely += 1
    return lonely <= 0.06 * painted


def _validate_chunk(job):
    validator, candidates, offset = job
    with tempfile.NamedTemporaryFile("w", suffix=".txt", delete=False, encoding="utf-8") as f:
        for n, (_, grid) in enumerate(candidates, offset):
            f.write(format_puzzle({"puzzle": str(n)}, grid_from_sequence("".join(grid), len(grid[0]))))
            f.write("\n")
        name = f.name
    try:
        return subprocess.run([validator, "--tsv", "--max-tier", "probing", "--seconds", "5", name],
                              capture_output=True, text=True).stdout
    finally:
        os.unlink(name)


def validate(validator, candidates, jobs):
    """candidates: list of (key, grid). Returns {key: tier} for the unique ones
    that need no search."""
    step = max(1, math.ceil(len(candidates) / jobs))
    chunks = [(validator, candidates[i:i + step], i + 1) for i in range(0, len(candidates), step)]
    with multiprocessing.Pool(jobs) as workers:
        outputs = workers.map(_validate_chunk, chunks)
    tiers = {}
    for line in "".join(outputs).splitlines():
        parts = line.split("\t")
        if len(parts) >= 6 and parts[5] == "ok" and parts[2] in ("line", "probing"):
            tiers[candidates[int(parts[0].rsplit("#", 1)[1]) - 1][0]] = parts[2]
    return tiers


def capitalised(text):
    return text[:1].upper() + text[1:]


def board_size(width, height, sizes):
    """The size a pack drew a board at, of the sizes its pictures are drawn
    at: a free board's longer side may come out a little short of it."""
    return min(s for s in sizes if s >= max(width, height))


def previous_puzzles(path, sizes, validator):
    """(emoji, size) -> (idx, build, cells) of a pack file as it stands: the
    numbers its pictures keep, and the grids their builds are raised
    against, so that old progress is not laid over a changed picture."""
    if not os.path.exists(path):
        return {}
    out = {}
    for p in parse(path, validator).puzzles:
        stem = p.keys["source"].rpartition("emoji ")[2]
        key = (stem, board_size(p.width, p.height, sizes))
        if key in out:
            raise ValueError(f"{path}: puzzles {out[key][0]} and {p.idx} are one picture at one size")
        out[key] = (p.idx, int(p.keys.get("build", 1)), p.sequence())
    return out


def pack_range(pack):
    """A pack's numbers: from its first to the next pack's first; the last
    offline pack stops where the online numbers start."""
    later = [p["first-idx"] for p in PACKS if p["collection"] == pack["collection"] and p["first-idx"] > pack["first-idx"]]
    return pack["first-idx"], min(later, default=10000 if pack["collection"] == "offline" else None)


def write_pack(pack, puzzles, sizes, retired, validator):
    """Writes the pack's source file; returns its path and the pack's
    retired numbers after it."""
    folder = os.path.join(REPO, "content", pack["collection"])
    os.makedirs(folder, exist_ok=True)
    path = os.path.join(folder, pack["file"])
    before = previous_puzzles(path, sizes, validator)
    first, limit = pack_range(pack)
    numbers, retired = numbering.assign(pack["path"], first, limit, before, retired,
                                        [((stem, size), "".join(grid)) for stem, size, grid, _, _, _ in puzzles])
    head = [
        "# Generated by tools/content/convert_twemoji.py from Twemoji pictures; rerun it",
        "# rather than editing the grids. tools/content/compile.py records the tiers.",
        f"pack: {pack['path']}",
        f"idx: {pack['idx']}",
        f"name-en: {pack['name-en']}",
        f"name-ru: {pack['name-ru']}",
        f"title-en: {pack['name-en']}",
        f"title-ru: {pack['name-ru']}",
        f"subtitle-en: {pack['subtitle-en']}",
        f"subtitle-ru: {pack['subtitle-ru']}",
        f"icon: {pack['path']}",
        f"icon-puzzle: {numbers[0][0]}",
        "",
    ]
    blocks = []
    for (idx, build), (stem, _, grid, tier, en, ru) in sorted(zip(numbers, puzzles), key=lambda t: t[0][0]):
        keys = {"puzzle": str(idx), "name-en": en, "name-ru": ru, "source": f"{SOURCE}, emoji {stem}",
                "licence": LICENCE, "palette": ".=0 #=1 r=2 g=3 b=4 y=5 s=9"}
        if build > 1:
            keys["build"] = str(build)
        keys["tier"] = tier
        blocks.append(format_puzzle(keys, grid_from_sequence("".join(grid), len(grid[0]))))
    with open(path + ".tmp", "w", encoding="utf-8") as f:
        f.write("\n".join(head) + "\n" + "\n".join(blocks))
    os.replace(path + ".tmp", path)
    return path, retired


def hand_drawn(validator):
    """Cell strings by board size of the packs drawn by hand, which the
    converted pictures must not copy."""
    taken = {}
    files = [f for f in sorted(glob.glob(os.path.join(REPO, "content", "*", "[0-9]*.txt")))
             if not f.endswith(tuple(p["file"] for p in PACKS))]
    for pack in parse_all(files, validator):
        for p in pack.puzzles:
            taken.setdefault((p.width, p.height), []).append(p.sequence())
    return taken


def hand_drawn_count(collection, validator):
    converted = tuple(p["file"] for p in PACKS)
    files = [f for f in glob.glob(os.path.join(REPO, "content", collection, "[0-9]*.txt")) if not f.endswith(converted)]
    return sum(len(pack.puzzles) for pack in parse_all(files, validator))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--sources", default=os.path.join(REPO, "content", "sources", "twemoji"))
    parser.add_argument("--validator", default=DEFAULT_VALIDATOR)
    parser.add_argument("--jobs", type=int, default=8)
    parser.add_argument("--only", help="comma-separated pack paths to rebuild")
    args = parser.parse_args()

    svg_dir = os.path.join(args.sources, "svg")
    names_en, names_ru = load_names(args.sources)
    stems = sorted(f[:-4] for f in os.listdir(svg_dir) if f.endswith(".svg"))
    pool = {}
    for stem in stems:
        text = emoji_text(stem)
        cat = category_of(stem)
        if cat and text in names_en and text in names_ru:
            pool.setdefault(cat, []).append(stem)

    used = set()
    catalogue = hand_drawn(args.validator)
    only = set(args.only.split(",")) if args.only else None
    # Each collection keeps its size (three hundred offline, a thousand
    # online, with a few to spare): its last pack makes up for the packs the
    # review left short. The packs drawn by hand count too.
    minimum = {"offline": 301, "online": 1010}
    taken_so_far = {collection: hand_drawn_count(collection, args.validator) for collection in minimum}
    last = {p["collection"]: p["path"] for p in PACKS}
    def reads(stem, kind, size):
        # A review may find a picture unreadable at one size only.
        return (stem, kind) not in DOES_NOT_READ and (stem, kind, size) not in DOES_NOT_READ

    def usable(stem, kind, size):
        # A face's shadow is a disc: its features are all inside.
        if kind == "solid" and "face" in names_en[emoji_text(stem)].lower():
            return False
        return (stem, SAME_AS.get(kind, kind)) not in used and reads(stem, kind, size)

    chosen, placed = {}, set()

    for pack in PACKS:
        # Pictures are shared out in pack order, so a rebuild of one pack must
        # still see which pictures the packs before it took.
        wanted, kinds, size = pack["take"], MODE_KINDS[pack["mode"]], pack["size"]
        if pack["path"] == last[pack["collection"]] and pack["collection"] in minimum:
            wanted = max(wanted, minimum[pack["collection"]] - taken_so_far[pack["collection"]])
        picked = []
        # A picture appears at most once in each kind of board (colour, line
        # art, silhouette): those are different puzzles to a player.
        everything = list(dict.fromkeys(s for cat in pack["categories"] for s in pool.get(cat, [])))
        # A pack that numbers several packs' pictures holds a picture once
        # at each size: the picture and its size are what keep its number.
        order = [s for s in everything if any(usable(s, kind, size) for kind in kinds)
                 and (pack["into"], s, size) not in placed]
        # Fresh pictures first; a pack that revisits takes the others after.
        again = set()
        if pack.get("revisits"):
            again = {s for s in everything if s not in order and all(reads(s, k, size) for k in kinds)}
            order += [s for s in everything if s in again]
        start = 0
        while len(picked) < wanted and start < len(order):
            chunk = order[start:start + wanted * 2]
            jobs = [(os.path.join(svg_dir, stem + ".svg"), pack["size"], pack["shape"], pack["mode"])
                    for stem in chunk]
            with multiprocessing.Pool(args.jobs) as workers:
                grids = workers.map(board_of, jobs)
            batch = [((stem, kind), grid) for stem, boards in zip(chunk, grids)
                     for kind, grid in boards if usable(stem, kind, size) or (stem in again and reads(stem, kind, size))]
            start += wanted * 2
            tiers = validate(args.validator, batch, args.jobs) if batch else {}
            probing = sum(1 for p in picked if p[2] == "probing")
            taken = set()
            for key, grid in batch:
                stem = key[0]
                if len(picked) >= wanted or stem in taken or key not in tiers:
                    continue
                if too_alike(grid, [p[1] for p in picked], catalogue):
                    continue
                tier = tiers[key]
                taken.add(stem)
                if tier == "probing" and probing >= pack["count"] // 20:
                    continue  # keep the packs mostly to pure line logic
                probing += tier == "probing"
                picked.append((stem, grid, tier, key[1], size))
                catalogue.setdefault((len(grid[0]), len(grid)), []).append("".join(grid))
        used.update((p[0], SAME_AS.get(p[3], p[3])) for p in picked)
        placed.update((pack["into"], p[0], size) for p in picked)
        if pack["collection"] in taken_so_far:
            taken_so_far[pack["collection"]] += len(picked)
        print(f"{pack['path']}: {len(picked)} of {wanted}", flush=True)
        chosen.setdefault(pack["into"], []).extend(picked)

    ledger = numbering.read_ledger()
    for target, picked in chosen.items():
        pack = next(p for p in PACKS if p["path"] == target)
        if only and target not in only:
            continue
        puzzles = []
        for stem, grid, tier, _, size in picked:
            text = emoji_text(stem)
            en, ru = names.mended(stem, capitalised(names_en[text]), capitalised(names_ru[text]))
            puzzles.append((stem, size, grid, tier, en, ru))
        if not puzzles:
            print(f"{target}: no puzzles", file=sys.stderr)
            continue
        sizes = {p["size"] for p in PACKS if p["into"] == target}
        path, ledger[target] = write_pack(pack, puzzles, sizes, ledger.get(target, {}), args.validator)
        print(f"{target}: {len(puzzles)} -> {os.path.relpath(path, REPO)}", flush=True)
    numbering.write_ledger(ledger)

if __name__ == "__main__":
    main()
