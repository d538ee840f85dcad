"""Puzzle numbers that survive a rebuild.

A puzzle's number names the player's progress file (with its build), so a
picture keeps its number for as long as it stays in its pack at the same
board size, and its build for as long as its grid stays the same. A new
picture takes the lowest number of its pack's range that no picture has held;
a picture that leaves gives its number up for good, recorded in the ledger
(retired_numbers.tsv) so that no later picture is laid over the progress a
player made on it. Only the picture that held a number may take it back.

A picture is known by its key, (emoji, board size): the same emoji at another
size is another puzzle."""

import hashlib
import os

LEDGER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "retired_numbers.tsv")
LEDGER_HEAD = [
    "# Puzzle numbers no longer in use, which no other picture may take: a player may",
    "# have progress saved under them. Written by tools/content/convert_twemoji.py; the",
    "# first entries come from the repository's history. A picture that comes back to",
    "# its pack at the same size takes its number back (its build raised if its grid",
    "# differs).",
    "# pack\tidx\temoji\tsize\tbuild\tcells",
]


def cells_digest(cells):
    """A short fingerprint of a grid's cells: enough to tell whether a
    returning picture is the one a player's progress was saved on."""
    return hashlib.sha1(cells.encode("ascii")).hexdigest()[:16]


class Retired:
    """One ledger line: the number a picture held and what it was."""

    def __init__(self, pack, idx, key, build, digest):
        self.pack, self.idx, self.key, self.build, self.digest = pack, idx, key, build, digest

    def line(self):
        return f"{self.pack}\t{self.idx}\t{self.key[0]}\t{self.key[1]}\t{self.build}\t{self.digest}"


def read_ledger(path=LEDGER):
    """pack path -> {idx: Retired}."""
    ledger = {}
    if not os.path.exists(path):
        return ledger
    with open(path, encoding="utf-8") as f:
        for line in f:
            if line.startswith("#") or not line.strip():
                continue
            pack, idx, stem, size, build, digest = line.rstrip("\n").split("\t")
            ledger.setdefault(pack, {})[int(idx)] = Retired(pack, int(idx), (stem, int(size)), int(build), digest)
    return ledger


def write_ledger(ledger, path=LEDGER):
    entries = sorted((r for pack in ledger.values() for r in pack.values()), key=lambda r: (r.pack, r.idx))
    tmp = path + ".tmp"
    with open(tmp, "w", encoding="utf-8") as f:
        f.write("\n".join(LEDGER_HEAD + [r.line() for r in entries]) + "\n")
    os.replace(tmp, path)


def in_use_again(ledger, live):
    """Problems of a catalogue whose puzzles (idx -> source file) use a
    retired number: a hand edit or a tool that ignored the ledger."""
    return [f"{live[r.idx]}: puzzle {r.idx} has a retired number (held by emoji {r.key[0]} at {r.key[1]}, "
            f"tools/content/retired_numbers.tsv)"
            for pack in ledger.values() for r in pack.values() if r.idx in live]


def assign(pack, first, limit, previous, retired, picks):
    """Numbers and builds of a pack's pictures.

    previous: key -> (idx, build, cells) of the pack as it stands;
    retired: {idx: Retired} of the pack, from the ledger;
    picks: [(key, cells)] in the order the pack chose them;
    first, limit: the pack's range, limit excluded (None: open above).
    Returns ([(idx, build)] in the order of picks, the pack's new retired)."""
    keys = [key for key, _ in picks]
    if len(set(keys)) != len(keys):
        raise ValueError(f"{pack}: a picture is chosen twice at one size")
    retired = dict(retired)
    # A picture that left more than once has held several numbers: it takes
    # back one its grid was saved under if there is one, the lowest first.
    by_key = {}
    for r in sorted(retired.values(), key=lambda r: r.idx):
        by_key.setdefault(r.key, []).append(r)
    out = [None] * len(picks)
    for n, (key, cells) in enumerate(picks):
        if key in previous:
            idx, build, old_cells = previous[key]
            out[n] = (idx, build if old_cells == cells else build + 1)
        elif key in by_key:
            held = by_key[key]
            back = retired.pop(next((r for r in held if r.digest == cells_digest(cells)), held[0]).idx)
            out[n] = (back.idx, back.build if back.digest == cells_digest(cells) else back.build + 1)
    for key, (idx, build, cells) in previous.items():
        if key not in keys:
            retired[idx] = Retired(pack, idx, key, build, cells_digest(cells))
    taken = {n for n, _ in filter(None, out)} | set(retired)
    number = first
    for n in range(len(picks)):
        if out[n] is not None:
            continue
        while number in taken:
            number += 1
        if limit is not None and number >= limit:
            raise ValueError(f"{pack}: no number left below {limit}")
        out[n] = (number, 1)
        taken.add(number)
    return out, retired
