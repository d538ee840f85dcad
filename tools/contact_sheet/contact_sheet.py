#!/usr/bin/env python3
"""Renders every image of one resolution onto numbered PNG pages, with names.

    tools/contact_sheet/contact_sheet.py RES [OUTDIR]

RES is hd, nd or md. Images are found the way the game finds them: in
assets/images-RES first, then in assets/images. Pages go to OUTDIR (default
/tmp/tessarine-contact/RES), never into the repository. Needs rsvg-convert.
"""
import base64
import os
import struct
import subprocess
import sys
from xml.sax.saxutils import escape

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
COLS, ROWS = 6, 5
TILE_W, TILE_H = 220, 190
IMG_W, IMG_H = 200, 150


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if len(head) < 24 or head[:8] != b"\x89PNG\r\n\x1a\n":
        return None
    return struct.unpack(">II", head[16:24])


def collect(res):
    found = {}
    for folder in ("images", f"images-{res}"):   # later folders win, as in the game
        base = os.path.join(ROOT, "assets", folder)
        for dirpath, _dirs, files in os.walk(base):
            for name in files:
                if name.endswith(".png"):
                    full = os.path.join(dirpath, name)
                    found[os.path.relpath(full, base)] = full
    return sorted(found.items())


def tile(index, name, path):
    col, row = index % COLS, index // COLS
    x0, y0 = col * TILE_W, row * TILE_H
    size = png_size(path)
    parts = [f'<rect x="{x0 + 4}" y="{y0 + 4}" width="{TILE_W - 8}" height="{TILE_H - 8}" '
             f'fill="url(#checker)" stroke="#888" stroke-width="1"/>']
    if size:
        w, h = size
        scale = min(IMG_W / w, IMG_H / h, 2.0)   # small images enlarged for review
        if max(w, h) * scale < 16:          # make one-pixel images visible at all
            scale = 16 / max(w, h)
        dw, dh = w * scale, h * scale
        data = base64.b64encode(open(path, "rb").read()).decode("ascii")
        parts.append(f'<image x="{x0 + (TILE_W - dw) / 2:.1f}" y="{y0 + 10 + (IMG_H - dh) / 2:.1f}" '
                     f'width="{dw:.1f}" height="{dh:.1f}" preserveAspectRatio="none" '
                     f'href="data:image/png;base64,{data}"/>')
        label = f"{name}  {w}x{h}"
    else:
        label = f"{name}  (not a PNG)"
    if len(label) > 40:                   # keep the end: it tells the images apart
        label = "\u2026" + label[-39:]
    parts.append(f'<text x="{x0 + TILE_W / 2}" y="{y0 + TILE_H - 14}" font-family="Liberation Sans" '
                 f'font-size="10.5" text-anchor="middle" fill="#111">{escape(label)}</text>')
    return "".join(parts)


def main():
    if len(sys.argv) < 2 or sys.argv[1] not in ("hd", "nd", "md"):
        print(__doc__.strip(), file=sys.stderr)
        return 2
    res = sys.argv[1]
    out = sys.argv[2] if len(sys.argv) > 2 else f"/tmp/tessarine-contact/{res}"
    os.makedirs(out, exist_ok=True)
    images = collect(res)
    per_page = COLS * ROWS
    defs = ('<defs><pattern id="checker" width="16" height="16" patternUnits="userSpaceOnUse">'
            '<rect width="16" height="16" fill="#d8d8d8"/><rect width="8" height="8" fill="#bdbdbd"/>'
            '<rect x="8" y="8" width="8" height="8" fill="#bdbdbd"/></pattern></defs>')
    pages = 0
    for start in range(0, len(images), per_page):
        chunk = images[start:start + per_page]
        body = "".join(tile(i, n, p) for i, (n, p) in enumerate(chunk))
        w, h = COLS * TILE_W, ROWS * TILE_H
        svg = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}">{defs}'
               f'<rect width="{w}" height="{h}" fill="#f4f4f4"/>{body}</svg>')
        target = os.path.join(out, f"{res}-page-{pages + 1:02d}.png")
        subprocess.run(["rsvg-convert", "--format=png", "-o", target], input=svg.encode("utf-8"), check=True)
        pages += 1
    print(f"{len(images)} images of {res} on {pages} pages in {out}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
