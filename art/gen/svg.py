"""Small helpers for writing flat SVG art by hand.

Everything is drawn in design units (one unit = one pixel of the 960 x 640
set); the render script scales each file to the three resolutions.
"""
import math

# The six cell colours of the puzzle model, exactly; thumbnails and the board
# must agree on them.
CELL_RGB = {
    1: (0, 0, 0),
    2: (222, 0, 0),
    3: (0, 150, 0),
    4: (50, 120, 255),
    5: (200, 180, 0),
    9: (150, 150, 150),
}
COLOURS = (1, 2, 3, 4, 5, 9)

# The rest of the palette: a calm blue-teal world with warm orange for
# whatever is selected or rewarding.
INK = "#2C3E50"          # icons on white buttons
INK_SOFT = "#8A99A8"     # disabled / secondary icons
PAPER = "#FFFFFF"
EDGE = "#D3DCE6"         # rim of white buttons
ACCENT = "#FF9F1C"       # selected tool, rewards
ACCENT_DARK = "#E06C00"
GOLD = "#FFC93C"
GOLD_DARK = "#E89B00"
GREEN = "#2EB872"
GREEN_DARK = "#1E8A53"
RED = "#E5484D"
RED_DARK = "#B4262B"
BLUE = "#3D8BFD"
BLUE_DARK = "#2364C8"
PURPLE = "#8A63D2"
PURPLE_DARK = "#6441A8"
BG_TOP = "#2B5F8E"
BG_BOTTOM = "#2A9D8F"

FONT_UI = "Liberation Sans"
FONT_DISPLAY = "Comfortaa"


def hexrgb(rgb):
    return "#%02X%02X%02X" % rgb


def doc(w, h, body, defs=""):
    d = f"<defs>{defs}</defs>" if defs else ""
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="0 0 {w} {h}">{d}{body}</svg>\n')


def rect(x, y, w, h, fill, r=0, extra=""):
    return (f'<rect x="{x:g}" y="{y:g}" width="{w:g}" height="{h:g}" rx="{r:g}" '
            f'fill="{fill}" {extra}/>')


def circle(cx, cy, r, fill, extra=""):
    return f'<circle cx="{cx:g}" cy="{cy:g}" r="{r:g}" fill="{fill}" {extra}/>'


def path(d, fill="none", stroke=None, width=0, extra=""):
    s = f' stroke="{stroke}" stroke-width="{width:g}" stroke-linecap="round" stroke-linejoin="round"' if stroke else ""
    return f'<path d="{d}" fill="{fill}"{s} {extra}/>'


def line(x1, y1, x2, y2, stroke, width, extra=""):
    return (f'<line x1="{x1:g}" y1="{y1:g}" x2="{x2:g}" y2="{y2:g}" stroke="{stroke}" '
            f'stroke-width="{width:g}" stroke-linecap="round" {extra}/>')


def text(x, y, s, size, fill, font=FONT_UI, weight=700, anchor="middle",
         outline=None, outline_width=0, extra=""):
    """Text with its baseline placed so that digits and capitals are centred on y."""
    base = y + size * 0.36
    o = ""
    if outline:
        o = (f' stroke="{outline}" stroke-width="{outline_width:g}" stroke-linejoin="round" '
             f'paint-order="stroke"')
    return (f'<text x="{x:g}" y="{base:g}" font-family="{font}" font-weight="{weight}" '
            f'font-size="{size:g}" text-anchor="{anchor}" fill="{fill}"{o} {extra}>{s}</text>')


def star_points(cx, cy, outer, inner, n=5, rot=-90.0):
    pts = []
    for i in range(n * 2):
        r = outer if i % 2 == 0 else inner
        a = math.radians(rot + i * 180.0 / n)
        pts.append(f"{cx + r * math.cos(a):.2f},{cy + r * math.sin(a):.2f}")
    return " ".join(pts)


def star(cx, cy, outer, fill, stroke=None, width=0, inner_ratio=0.48, extra=""):
    s = f' stroke="{stroke}" stroke-width="{width:g}" stroke-linejoin="round"' if stroke else ""
    return (f'<polygon points="{star_points(cx, cy, outer, outer * inner_ratio)}" '
            f'fill="{fill}"{s} {extra}/>')


def gold_star(cx, cy, outer):
    """The game's star: gold with a darker rim and a soft highlight."""
    return (star(cx, cy, outer, GOLD, GOLD_DARK, max(1.5, outer * 0.12))
            + star(cx - outer * 0.08, cy - outer * 0.1, outer * 0.45, "#FFE594",
                   extra='opacity="0.8"'))


def linear(id_, top, bottom, x2=0, y2=1):
    return (f'<linearGradient id="{id_}" x1="0" y1="0" x2="{x2}" y2="{y2}">'
            f'<stop offset="0" stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/>'
            f'</linearGradient>')


def group(body, transform="", extra=""):
    t = f' transform="{transform}"' if transform else ""
    return f"<g{t} {extra}>{body}</g>"
