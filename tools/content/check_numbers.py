#!/usr/bin/env python3
"""Fails when a puzzle of the sources has a number the ledger retired
(tools/content/retired_numbers.tsv): a player may have progress saved under
it for another picture. CI runs it; so does compile.py.
Usage:
    tools/content/check_numbers.py --validator build/tools/validator/puzzle-validator
"""

import argparse
import glob
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import numbering  # noqa: E402
from puzzle_source import DEFAULT_VALIDATOR, parse_all  # noqa: E402

REPO = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))


def live_numbers(validator):
    files = sorted(glob.glob(os.path.join(REPO, "content", "*", "[0-9]*.txt")))
    return {p.idx: os.path.relpath(pack.file, REPO) for pack in parse_all(files, validator) for p in pack.puzzles}


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--validator", default=DEFAULT_VALIDATOR)
    args = parser.parse_args()
    live = live_numbers(args.validator)
    problems = numbering.in_use_again(numbering.read_ledger(), live)
    print("\n".join(problems) or f"{len(live)} puzzles, none with a retired number", file=sys.stderr if problems else sys.stdout)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
