"""Reading and writing our puzzle sources (see content/README.md)."""

import os
import re

DEFAULT_PALETTE = ".=0 #=1 r=2 g=3 b=4 y=5 s=9"
VALUE_LETTER = {"0": ".", "1": "#", "2": "r", "3": "g", "4": "b", "5": "y", "9": "s"}
# The game's colours of the cell values (thumbnails use the same).
VALUE_RGB = {"0": (255, 255, 255), "1": (0, 0, 0), "2": (222, 0, 0), "3": (0, 150, 0),
             "4": (50, 120, 255), "5": (200, 180, 0), "9": (150, 150, 150)}
PACK_PATH = re.compile(r"^[a-z0-9-]+$")


class Puzzle:
    def __init__(self):
        self.keys = {}        # key -> value, in file order
        self.grid = []        # rows of palette letters
        self.line = 0

    @property
    def idx(self):
        return int(self.keys["puzzle"])

    def palette(self):
        mapping = {}
        for token in self.keys.get("palette", DEFAULT_PALETTE).split():
            letter, value = token.split("=")
            mapping[letter] = value
        return mapping

    def sequence(self):
        p = self.palette()
        return "".join(p[c] for row in self.grid for c in row)

    @property
    def width(self):
        return len(self.grid[0])

    @property
    def height(self):
        return len(self.grid)


class Pack:
    def __init__(self, path):
        self.file = path
        self.keys = {}
        self.puzzles = []


def parse(path):
    pack = Pack(path)
    current, in_grid = None, False
    with open(path, encoding="utf-8") as f:
        for number, raw in enumerate(f, 1):
            line = raw.strip()
            if in_grid:
                if line:
                    current.grid.append(line)
                    continue
                in_grid = False
                continue
            if not line or line.startswith("#"):
                continue
            key, sep, value = line.partition(":")
            if not sep:
                raise ValueError(f"{path}:{number}: expected 'key: value'")
            key, value = key.strip(), value.strip()
            if key == "puzzle":
                current = Puzzle()
                current.line = number
                pack.puzzles.append(current)
            if current is None:
                pack.keys[key] = value
            elif key == "grid":
                in_grid = True
            else:
                current.keys[key] = value
    return pack


def format_puzzle(keys, grid):
    out = [f"{k}: {v}" for k, v in keys.items() if k != "grid"]
    out.append("grid:")
    out.extend(grid)
    return "\n".join(out) + "\n"


def grid_from_sequence(sequence, width):
    rows = [sequence[i:i + width] for i in range(0, len(sequence), width)]
    return ["".join(VALUE_LETTER[c] for c in r) for r in rows]


def set_tiers(path, tiers):
    """Rewrites the "tier:" line of every puzzle block whose idx is in
    `tiers`, keeping the rest of the file as it is."""
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    out, current, has_tier, in_grid = [], None, False, False
    for line in lines:
        s = line.strip()
        if in_grid:
            out.append(line)
            if not s:
                in_grid = False
            continue
        key, sep, value = s.partition(":")
        key = key.strip()
        if sep and key == "puzzle":
            current, has_tier = int(value), False
        elif sep and key == "tier" and current in tiers:
            out.append(f"tier: {tiers[current]}")
            has_tier = True
            continue
        elif sep and key == "grid" and current in tiers and not has_tier:
            out.append(f"tier: {tiers[current]}")
        if sep and key == "grid":
            in_grid = True
        out.append(line)
    text = "\n".join(out)
    tmp = path + ".tmp"
    with open(tmp, "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(tmp, path)
