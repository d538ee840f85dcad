#!/usr/bin/env python3
"""Writes the SVG source of every game image and the list the render script reads.

    art/generate.py   (rewrites art/svg/, art/images.tsv, art/atlas-main.txt,
                       assets/manifest.txt and the desktop icon's SVG)

The SVG files are committed next to this generator; families such as the clue
digits or the tool frames are only practical to draw from code.
"""
import os
import shutil
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "gen"))

import board    # noqa: E402
import screens  # noqa: E402
import tools    # noqa: E402


ATLAS_PREFIXES = ("tools/", "point", "condback", "condvalues/", "glyphs/")
ATLAS_NAMES = {"ico-star.png", "badge-complete.png", "null.png"}


class Collection:
    def __init__(self):
        self.items = []
        self.names = set()

    def add(self, name, w, h, svg, common=False):
        if name in self.names:
            raise SystemExit(f"duplicate image {name}")
        self.names.add(name)
        self.items.append((name, w, h, svg, common))


def main():
    out = Collection()
    board.build(out)
    tools.build(out)
    screens.build(out)

    svg_root = os.path.join(HERE, "svg")
    shutil.rmtree(svg_root, ignore_errors=True)
    rows = []
    for name, w, h, svg, common in sorted(out.items):
        src = os.path.join("svg", name[:-4] + ".svg")
        os.makedirs(os.path.dirname(os.path.join(HERE, src)), exist_ok=True)
        with open(os.path.join(HERE, src), "w", encoding="utf-8") as f:
            f.write(svg)
        rows.append(f"{src}\t{name}\t{w}\t{h}\t{'common' if common else 'scaled'}\n")
    with open(os.path.join(HERE, "images.tsv"), "w", encoding="utf-8") as f:
        f.write("# svg\timage\twidth\theight\tfolder (design units; 'common' = one size in images/)\n")
        f.writelines(rows)

    manifest = os.path.join(HERE, "..", "assets", "manifest.txt")
    with open(manifest, "w", encoding="utf-8") as f:
        f.write("# Every image the game loads by a fixed name, one per line.\n"
                "# Looked up in images-<res>/ first, then images/. Names marked\n"
                "# 'common' live only in images/ because one size serves all.\n"
                "# Pack icons (selector/selector-pack-icon-*) follow the catalogue\n"
                "# and are listed by the content tools, not here.\n")
        for name, _w, _h, _svg, common in sorted(out.items):
            f.write(f"{name} common\n" if common else f"{name}\n")
    # The small, often repeated pictures go into the main atlas; screen-sized
    # art, the ruler strips and the stretched one-pixel dot stay files.
    packed = [name for name, w, h, _svg, _c in sorted(out.items)
              if name != "dot-black.png" and max(w, h) <= 400 and not name.startswith("rule")
              and (name.startswith(ATLAS_PREFIXES) or name in ATLAS_NAMES)]
    with open(os.path.join(HERE, "atlas-main.txt"), "w", encoding="utf-8") as f:
        f.write("# Images packed into atlas.main (written by art/generate.py)\n")
        f.writelines(n + "\n" for n in packed)
    icon = os.path.join(HERE, "..", "platform", "desktop", "share", "icons", "hicolor", "scalable", "apps",
                        "tessarine.svg")
    os.makedirs(os.path.dirname(icon), exist_ok=True)
    with open(icon, "w", encoding="utf-8") as f:
        f.write(screens.app_icon())
    print(f"{len(out.items)} images, {len(packed)} in the main atlas")


if __name__ == "__main__":
    main()
