"""Turns a rendered picture into a grid of the game's cell values: each cell
takes the colour most of its pixels have, among blank and the six colours."""

import colorsys


def classify(r, g, b, a):
    """The cell value of one pixel, as a character."""
    if a < 128:
        return "0"
    h, s, v = colorsys.rgb_to_hsv(r / 255, g / 255, b / 255)
    if v < 0.22:
        return "1"
    if s < 0.22 or (s < 0.35 and v < 0.45):
        return "1" if v < 0.35 else "9"
    hue = h * 360
    if hue < 18 or hue >= 335:
        return "2"
    if hue < 45:
        # Orange: light orange reads as yellow, dark orange and brown as red.
        return "5" if v > 0.75 and s > 0.5 else "2"
    if hue < 70:
        return "5"
    if hue < 165:
        return "3"
    if hue < 275:
        return "4"
    return "2"  # pinks and magentas


def cells(width, height, rows, cells_x, cells_y, blank_share=0.5):
    """rows: RGBA rows of a picture of cells_x*k by cells_y*k pixels."""
    kx, ky = width // cells_x, height // cells_y
    grid = []
    for cy in range(cells_y):
        line = []
        for cx in range(cells_x):
            counts = {}
            for y in range(cy * ky, (cy + 1) * ky):
                row = rows[y]
                for x in range(cx * kx, (cx + 1) * kx):
                    i = x * 4
                    v = classify(row[i], row[i + 1], row[i + 2], row[i + 3])
                    counts[v] = counts.get(v, 0) + 1
            total = kx * ky
            if counts.get("0", 0) >= total * blank_share:
                line.append("0")
            else:
                counts.pop("0", None)
                line.append(max(sorted(counts), key=lambda k: counts[k]))
        grid.append("".join(line))
    return grid
