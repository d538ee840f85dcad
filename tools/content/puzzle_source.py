"""Our puzzle sources (see content/README.md).

The format has one reader, the validator's (tools/validator/source_reader.cpp):
parse() asks it for what the files hold (`puzzle-validator --dump-json`), so a
rule of the format is written once. What stays here is writing: new blocks
(format_puzzle) and the tier lines the compiler records (set_tiers), placed at
the lines the reader names."""

import json
import os
import re
import subprocess

REPO = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
DEFAULT_VALIDATOR = os.path.join(REPO, "build", "tools", "validator", "puzzle-validator")
VALUE_LETTER = {"0": ".", "1": "#", "2": "r", "3": "g", "4": "b", "5": "y", "9": "s"}
# The game's colours of the cell values (thumbnails use the same).
VALUE_RGB = {"0": (255, 255, 255), "1": (0, 0, 0), "2": (222, 0, 0), "3": (0, 150, 0),
             "4": (50, 120, 255), "5": (200, 180, 0), "9": (150, 150, 150)}
PACK_PATH = re.compile(r"^[a-z0-9-]+$")


class Puzzle:
    def __init__(self, written):
        self.line = written["line"]
        self.keys = {}        # key -> value, in file order; "grid" is not one
        self.lines = {}       # key -> its line, "grid" included
        for key, value, line in written["keys"]:
            if key != "grid":
                self.keys[key] = value
            self.lines[key] = line
        self.width = written["width"]
        self.height = written["height"]
        self._sequence = written["sequence"]

    @property
    def idx(self):
        return int(self.keys["puzzle"])

    def sequence(self):
        return self._sequence


class Pack:
    def __init__(self, written):
        self.file = written["file"]
        self.keys = {key: value for key, value, _ in written["keys"]}
        self.puzzles = [Puzzle(p) for p in written["puzzles"]]


def parse_all(paths, validator=DEFAULT_VALIDATOR):
    """The packs of the files, in their order; ValueError naming every
    problem when one does not read."""
    if not paths:
        return []
    out = subprocess.run([validator, "--dump-json"] + list(paths), capture_output=True, text=True,
                         encoding="utf-8")
    if out.returncode != 0:
        raise ValueError(out.stderr.strip() or f"{validator} failed with status {out.returncode}")
    return [Pack(f) for f in json.loads(out.stdout)["files"]]


def parse(path, validator=DEFAULT_VALIDATOR):
    return parse_all([path], validator)[0]


def format_puzzle(keys, grid):
    out = [f"{k}: {v}" for k, v in keys.items() if k != "grid"]
    out.append("grid:")
    out.extend(grid)
    return "\n".join(out) + "\n"


def grid_from_sequence(sequence, width):
    rows = [sequence[i:i + width] for i in range(0, len(sequence), width)]
    return ["".join(VALUE_LETTER[c] for c in r) for r in rows]


def set_tiers(pack, tiers):
    """Rewrites the "tier:" line of every puzzle of the pack whose idx is in
    `tiers` (or adds one above its grid), keeping the rest of the file as it
    is."""
    with open(pack.file, encoding="utf-8") as f:
        lines = f.read().split("\n")
    # From the bottom up, so that an added line moves none still to come.
    for p in sorted(pack.puzzles, key=lambda p: p.line, reverse=True):
        if p.idx not in tiers:
            continue
        if "tier" in p.lines:
            lines[p.lines["tier"] - 1] = f"tier: {tiers[p.idx]}"
        else:
            lines.insert(p.lines["grid"] - 1, f"tier: {tiers[p.idx]}")
    text = "\n".join(lines)
    tmp = pack.file + ".tmp"
    with open(tmp, "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(tmp, pack.file)
