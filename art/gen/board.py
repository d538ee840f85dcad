"""Board art: cells, previews, clue backgrounds, clue digits, the ruler."""
from svg import *

CELL = 40
MAX_CLUE = 99          # clue counts and marks-grid numbers the digit set covers
RULER_CELLS = 50       # longest line the ruler strips must span
RULER_H = 60


def cells(out):
    for v in COLOURS:
        # Flat and edge to edge: the cell must read as exactly the model colour.
        out.add(f"point{v}.png", CELL, CELL, doc(CELL, CELL, rect(0, 0, CELL, CELL, hexrgb(CELL_RGB[v]))))
    # The blank mark: a small soft cross, quiet next to painted cells.
    out.add("point0.png", CELL, CELL, doc(CELL, CELL,
        line(14, 14, 26, 26, "#7F8C9A", 3.2) + line(26, 14, 14, 26, "#7F8C9A", 3.2)))
    out.add("point-star.png", CELL, CELL, doc(CELL, CELL,
        rect(1, 1, 38, 38, "#FFD34D", 4, 'opacity="0.6"') + gold_star(20, 21, 13)))
    out.add("point-star-off.png", CELL, CELL, doc(CELL, CELL,
        rect(1, 1, 38, 38, "#F28B82", 4, 'opacity="0.45"')
        + star(20, 21, 13, "#FFFFFF", "#B0413E", 2, extra='opacity="0.9"')))
    out.add("point-rule.png", CELL, CELL, doc(CELL, CELL,
        rect(0, 0, CELL, CELL, "#5DADE2", 0, 'opacity="0.35"')))
    out.add("point-erase.png", CELL, CELL, doc(CELL, CELL,
        rect(1, 1, 38, 38, "#FFFFFF", 4, 'opacity="0.75" stroke="#F28B82" stroke-width="2"')
        + line(15, 15, 25, 25, "#E5484D", 2.6) + line(25, 15, 15, 25, "#E5484D", 2.6)))


GLYPH = 20
# The colour-blind mode's shapes, one per cell colour (the game's table in
# models/colour_glyph.cpp), each in a light and a dark tone. Plain filled
# outlines that stay apart when a few pixels high; no cross, which is the
# blank mark's.
GLYPH_TONES = {"light": "#FFFFFF", "dark": "#141414"}


def glyph_shape(shape, fill):
    c = GLYPH / 2
    if shape == "dot":
        return circle(c, c, 6.5, fill)
    if shape == "triangle":
        return path("M 10 1.8 L 18.6 17.2 L 1.4 17.2 Z", fill=fill)
    if shape == "square":
        return rect(3.5, 3.5, 13, 13, fill)
    if shape == "diamond":
        return path("M 10 0.8 L 19.2 10 L 10 19.2 L 0.8 10 Z", fill=fill)
    if shape == "bar":
        return rect(1.5, 6.5, 17, 7, fill)
    if shape == "ring":
        return circle(c, c, 7, "none", f'stroke="{fill}" stroke-width="3.6"')
    raise SystemExit(f"no glyph {shape}")


def glyphs(out):
    for shape in ("dot", "triangle", "square", "diamond", "bar", "ring"):
        for tone, fill in GLYPH_TONES.items():
            out.add(f"glyphs/glyph-{shape}-{tone}.png", GLYPH, GLYPH, doc(GLYPH, GLYPH, glyph_shape(shape, fill)))


def clue_backs(out):
    for v in COLOURS:
        out.add(f"condback{v}.png", CELL, CELL, doc(CELL, CELL,
            rect(2, 2, 36, 36, hexrgb(CELL_RGB[v]), 7)))


def clue_digits(out):
    # White figures with a dark rim read on every clue colour, on the white
    # board in the marks grid, and still keep their shape when dimmed.
    for n in range(1, MAX_CLUE + 1):
        size = 26 if n < 10 else 21
        body = text(20, 20, str(n), size, "#FFFFFF", outline="#17202A", outline_width=4.2,
                    extra='letter-spacing="-0.5"' if n >= 10 else "")
        out.add(f"condvalues/condvalue-{n}.png", CELL, CELL, doc(CELL, CELL, body))


def ruler(out):
    w = RULER_CELLS * CELL
    for name, fill, edge in (("rule.png", "#FFF3C4", "#E3B94B"),
                             ("rule-active.png", "#FFB85C", "#D9781A")):
        ticks = []
        for i in range(RULER_CELLS + 1):
            x = i * CELL
            major = i % 5 == 0
            h = 18 if major else 10
            ticks.append(line(x, RULER_H - 2, x, RULER_H - 2 - h, "#6B4A12", 2.4 if major else 1.6))
            if i < RULER_CELLS:
                ticks.append(line(x + CELL / 2, RULER_H - 2, x + CELL / 2, RULER_H - 7, "#6B4A12", 1.2))
        body = (rect(0, 0, w, RULER_H, fill, 0, 'opacity="0.92"')
                + rect(0, 0, w, 3, edge) + rect(0, RULER_H - 3, w, 3, edge)
                + "".join(ticks))
        out.add(name, w, RULER_H, doc(w, RULER_H, body))


def build(out):
    cells(out)
    clue_backs(out)
    glyphs(out)
    clue_digits(out)
    ruler(out)
