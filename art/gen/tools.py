"""Toolbar buttons: 88 x 88 slots holding a button of about 64 units.

A plain button is white with a slate icon. The selected ("-on") form is larger,
orange, ringed in white and glowing, so the active tool is found at a glance.
"""
import math
from svg import *

S = 88
C = S / 2


def base_off():
    return (rect(11, 13, 66, 66, "#000000", 18, 'opacity="0.18"')
            + rect(11, 10, 66, 66, PAPER, 18, f'stroke="{EDGE}" stroke-width="2"'))


def base_on():
    return (rect(3, 3, 82, 82, ACCENT, 24, 'opacity="0.35"')
            + rect(7, 9, 74, 74, "#000000", 21, 'opacity="0.2"')
            + rect(7, 6, 74, 74, ACCENT, 21)
            + rect(11, 10, 66, 66, "none", 17, 'stroke="#FFFFFF" stroke-width="4"'))


def base_filled(fill, dark):
    return (rect(11, 13, 66, 66, dark, 18)
            + rect(11, 10, 66, 66, fill, 18)
            + rect(15, 13, 58, 26, "#FFFFFF", 14, 'opacity="0.14"'))


def button(icon, on=False):
    return doc(S, S, (base_on() if on else base_off()) + group(icon, "translate(0,-1)"))


def filled_button(icon, fill, dark):
    return doc(S, S, base_filled(fill, dark) + group(icon, "translate(0,-1)"))


# --- icons, drawn around the slot centre (44, 44) ---

def i_pause(c):
    return rect(31, 29, 9, 30, c, 3) + rect(48, 29, 9, 30, c, 3)


def i_undo(c):
    return (path("M 58 58 C 66 46 60 30 44 30 L 34 30", stroke=c, width=6)
            + path("M 38 20 L 27 30 L 38 40 Z", fill=c, stroke=c, width=3))


def i_star(c, fill=None):
    return star(C, 45, 22, fill or c, c, 3)


def i_move(c):
    a = path("M 44 24 L 44 64 M 24 44 L 64 44", stroke=c, width=5)
    heads = "".join(path(d, fill=c, stroke=c, width=2) for d in (
        "M 44 17 L 37 26 L 51 26 Z", "M 44 71 L 37 62 L 51 62 Z",
        "M 17 44 L 26 37 L 26 51 Z", "M 71 44 L 62 37 L 62 51 Z"))
    return a + heads


def i_swatch(v):
    if v == 0:
        return (rect(25, 25, 38, 38, "#FFFFFF", 6, f'stroke="{EDGE}" stroke-width="2"')
                + line(37, 37, 51, 51, "#7F8C9A", 4) + line(51, 37, 37, 51, "#7F8C9A", 4))
    return rect(24, 24, 40, 40, hexrgb(CELL_RGB[v]), 8, 'stroke="#FFFFFF" stroke-width="3"')


def i_colour_glyphs(on):
    """Four cell colours; with the colour-blind mode on, each carries its glyph."""
    import board
    body = ""
    for (x, y), v, shape, tone in (((22, 22), 2, "triangle", "light"), ((46, 22), 3, "square", "dark"),
                                   ((22, 46), 4, "diamond", "dark"), ((46, 46), 5, "bar", "dark")):
        body += rect(x, y, 20, 20, hexrgb(CELL_RGB[v]), 4)
        if on:
            body += group(board.glyph_shape(shape, board.GLYPH_TONES[tone]),
                          f"translate({x + 3},{y + 3}) scale(0.7)")
    return body


def i_eraser(c, pink="#F28B82"):
    body = (rect(-15, -9, 30, 18, pink, 4) + rect(-15, -9, 11, 18, c, 3)
            + rect(-15, -9, 30, 18, "none", 4, f'stroke="{c}" stroke-width="3"'))
    return group(body, "translate(44,42) rotate(-40)") + line(26, 63, 62, 63, c, 3)


def i_ruler(c, fill="#FFE08A"):
    ticks = "".join(line(-20 + i * 8, -7, -20 + i * 8, -7 + (8 if i % 2 == 0 else 4), c, 2)
                    for i in range(6))
    body = rect(-26, -9, 52, 18, fill, 3, f'stroke="{c}" stroke-width="3"') + ticks
    return group(body, "translate(44,44) rotate(-35)")


def i_hint_size(size, c, lit, unlit="#E3E8EE"):
    cells = {1: {(1, 1)}, 2: {(1, 0), (0, 1), (1, 1), (2, 1), (1, 2)},
             3: {(x, y) for x in range(3) for y in range(3)}}[size]
    out = []
    for y in range(3):
        for x in range(3):
            on = (x, y) in cells
            out.append(rect(24 + x * 14, 24 + y * 14, 12, 12, lit if on else unlit, 3))
    return "".join(out)


def i_check(c, progress=1.0):
    length = 62
    dash = f'stroke-dasharray="{length * progress:.2f} {length}"' if progress < 1 else ""
    return path("M 27 45 L 39 57 L 62 32", stroke=c, width=9, extra=dash)


def i_cross(c, w=8):
    return line(30, 30, 58, 58, c, w) + line(58, 30, 30, 58, c, w)


def i_question(c):
    return text(C, 45, "?", 46, c, font=FONT_DISPLAY)


def i_chess(c):
    out = []
    for y in range(4):
        for x in range(4):
            dark = ((x // 2) + (y // 2)) % 2 == 0
            out.append(rect(24 + x * 10, 24 + y * 10, 10, 10, "#AEB9C4" if dark else "#F4F6F8"))
    out.append(rect(24, 24, 40, 40, "none", 3, f'stroke="{c}" stroke-width="2.5"'))
    return "".join(out)


def i_marks(c):
    out = [rect(24, 24, 40, 40, "#FFFFFF", 3, f'stroke="{c}" stroke-width="2.5"')]
    for i in (1, 2, 3):
        out.append(line(24 + i * 10, 24, 24 + i * 10, 64, "#C5CED8", 1.2))
        out.append(line(24, 24 + i * 10, 64, 24 + i * 10, "#C5CED8", 1.2))
    out.append(text(29, 29.5, "1", 9, c))
    out.append(text(39, 29.5, "2", 9, c))
    out.append(text(49, 29.5, "3", 9, c))
    out.append(text(29, 39.5, "2", 9, c))
    out.append(text(29, 49.5, "3", 9, c))
    return "".join(out)


def i_magnifier(c, sign):
    g = (circle(40, 40, 15, "#FFFFFF", f'stroke="{c}" stroke-width="5"')
         + line(51, 51, 63, 63, c, 8) + line(33, 40, 47, 40, c, 4))
    if sign > 0:
        g += line(40, 33, 40, 47, c, 4)
    return g


def i_arrow(c, direction):
    d = "M 50 26 L 32 44 L 50 62" if direction < 0 else "M 38 26 L 56 44 L 38 62"
    return path(d, stroke=c, width=9)


def i_globe(c):
    return (circle(44, 44, 20, "#FFFFFF", f'stroke="{c}" stroke-width="4"')
            + path("M 44 24 C 33 34 33 54 44 64 C 55 54 55 34 44 24", stroke=c, width=3)
            + line(25, 38, 63, 38, c, 3) + line(25, 50, 63, 50, c, 3))


def i_speaker(c, on):
    g = path("M 24 37 L 33 37 L 45 27 L 45 61 L 33 51 L 24 51 Z", fill=c, stroke=c, width=3)
    if on:
        g += path("M 52 37 Q 56 44 52 51", stroke=c, width=4)
        g += path("M 57 31 Q 65 44 57 57", stroke=c, width=4)
    else:
        g += line(53, 37, 65, 51, RED, 5) + line(65, 37, 53, 51, RED, 5)
    return g


def i_play(c):
    return path("M 36 27 L 62 44 L 36 61 Z", fill=c, stroke=c, width=5)


def i_reset(c):
    return (path("M 61 47 A 17 17 0 1 1 56 31", stroke=c, width=6)
            + path("M 50 22 L 62 30 L 51 39 Z", fill=c, stroke=c, width=3))


def i_share(c):
    return (line(32, 44, 56, 31, c, 4) + line(32, 44, 56, 57, c, 4)
            + circle(32, 44, 8, c) + circle(57, 30, 8, c) + circle(57, 58, 8, c))


def i_heart(c):
    return path("M 44 63 C 18 46 22 26 35 26 C 40 26 43 29 44 33 "
                "C 45 29 48 26 53 26 C 66 26 70 46 44 63 Z", fill=c, stroke=c, width=2)


def gear_path(cx, cy, outer, inner, teeth):
    pts = []
    for i in range(teeth * 4):
        a = math.radians(i * 360.0 / (teeth * 4) - 90)
        r = outer if (i % 4) in (1, 2) else inner
        pts.append(f"{cx + r * math.cos(a):.2f},{cy + r * math.sin(a):.2f}")
    return "M " + " L ".join(pts) + " Z"


def i_gear(c):
    return (path(gear_path(44, 44, 23, 17, 8), fill=c, stroke=c, width=2)
            + circle(44, 44, 7, "#FFFFFF"))


def i_podium(c):
    return (rect(24, 44, 13, 20, c, 2) + rect(38, 32, 13, 32, c, 2) + rect(52, 50, 13, 14, c, 2)
            + star(44.5, 24, 7, GOLD, GOLD_DARK, 1.5))


def i_trophy(c):
    return (path("M 32 25 L 56 25 L 56 38 C 56 46 50 51 44 51 C 38 51 32 46 32 38 Z", fill=c)
            + path("M 32 29 L 25 29 C 25 38 29 41 33 41 M 56 29 L 63 29 C 63 38 59 41 55 41",
                   stroke=c, width=3.5)
            + rect(41, 50, 6, 8, c) + rect(33, 58, 22, 6, c, 2)
            + star(44, 36, 7, GOLD))


def i_thumbnail(c, on):
    out = [rect(22, 24, 44, 38, "#FFFFFF", 4, f'stroke="{c}" stroke-width="3"')]
    pic = ["0110", "1111", "0110", "0100"]
    cols = ["#DE0000", "#DE0000", "#009600", "#009600"] if on else ["#B8C2CC"] * 4
    for y, row in enumerate(pic):
        for x, ch in enumerate(row):
            if ch == "1":
                out.append(rect(30 + x * 7, 28 + y * 7, 6, 6, cols[y]))
    if not on:
        out.append(line(24, 66, 66, 22, RED, 5))
    return "".join(out)


def i_trash(c):
    return (rect(30, 32, 28, 32, c, 4) + rect(25, 25, 38, 6, c, 3) + rect(38, 20, 12, 6, c, 2)
            + line(38, 39, 38, 57, "#FFFFFF", 3) + line(44, 39, 44, 57, "#FFFFFF", 3)
            + line(50, 39, 50, 57, "#FFFFFF", 3))


def lang_button(code):
    if code == "ru":
        flag = (rect(18, 24, 52, 14, "#FFFFFF") + rect(18, 38, 52, 13, "#1C57C8")
                + rect(18, 51, 52, 14, "#D52B1E"))
    else:
        # A plain badge: English has no single flag.
        flag = rect(18, 24, 52, 41, "#2364C8") + rect(18, 24, 52, 14, "#FFFFFF", 0, 'opacity="0.15"')
    label = text(C, 44.5, code.upper(), 20, "#FFFFFF", outline="#17202A", outline_width=4)
    clip = f'<clipPath id="f"><rect x="18" y="24" width="52" height="41" rx="6"/></clipPath>'
    body = (base_off() + f'<g clip-path="url(#f)">{flag}</g>'
            + rect(18, 24, 52, 41, "none", 6, f'stroke="{EDGE}" stroke-width="2"') + label)
    return doc(S, S, body, clip)


def yes_frames(out):
    # The apply button breathes: the tick draws itself while a ring spreads
    # out and fades; frame 9 is the resting picture the loop lingers on.
    for f in range(10):
        p = (f + 1) / 10.0
        ring_r = 30 + 12 * p
        ring = circle(C, C, ring_r, "none",
                      f'stroke="{GREEN}" stroke-width="{4 * (1 - p) + 1:.2f}" opacity="{0.7 * (1 - p):.2f}"')
        body = base_filled(GREEN, GREEN_DARK) + i_check("#FFFFFF", min(1.0, 0.3 + 0.7 * p)) + (ring if f < 9 else "")
        out.add(f"tools/tool-yes-f{f}.png", S, S, doc(S, S, group(body, "translate(0,-1)")))


def badge_button(fill, dark, icon, corner=None):
    body = (circle(C, 47, 33, dark) + circle(C, 44, 33, fill)
            + circle(C, 44, 29, "none", 'stroke="#FFFFFF" stroke-width="2" opacity="0.5"')
            + icon + (corner or ""))
    return doc(S, S, body)


def plus_corner():
    return (circle(69, 68, 13, GREEN_DARK) + circle(69, 66, 13, GREEN)
            + line(62, 66, 76, 66, "#FFFFFF", 4) + line(69, 59, 69, 73, "#FFFFFF", 4))


def clock_icon():
    return (circle(C, 44, 22, "none", 'stroke="#FFFFFF" stroke-width="3" opacity="0.35"')
            + "".join(line(C + 19 * math.cos(math.radians(a)), 44 + 19 * math.sin(math.radians(a)),
                           C + 22 * math.cos(math.radians(a)), 44 + 22 * math.sin(math.radians(a)),
                           "#FFFFFF", 2.5, 'opacity="0.45"') for a in range(0, 360, 30)))


def build(out):
    add = lambda name, svg: out.add(name, S, S, svg)
    add("tools/tool-empty.png", doc(S, S, ""))
    add("tools/tool-pause.png", button(i_pause(INK)))
    add("tools/tool-undo.png", button(i_undo(INK)))
    for on in (False, True):
        sfx = "-on" if on else ""
        ic = "#FFFFFF" if on else INK
        add(f"tools/tool-star{sfx}.png", button(star(C, 45, 23, GOLD, ic if on else GOLD_DARK, 3), on))
        add(f"tools/tool-zoom-n-move{sfx}.png", button(i_move(ic), on))
        for v in (0,) + COLOURS:
            add(f"tools/tool-point{v}{sfx}.png", button(i_swatch(v), on))
        add(f"tools/tool-eraser{sfx}.png", button(i_eraser(ic), on))
        add(f"tools/tool-rule{sfx}.png", button(i_ruler(ic), on))
        for n in (1, 2, 3):
            add(f"tools/tool-hint-size{n}{sfx}.png",
                button(i_hint_size(n, ic, "#FFFFFF" if on else GOLD, "#C96F00" if on else "#E3E8EE"), on))
        add(f"tools/tool-chessgrid{sfx}.png", button(i_chess(ic), on))
        add(f"tools/tool-marksgrid{sfx}.png", button(i_marks(INK), on))
    add("tools/tool-yes.png", filled_button(i_check("#FFFFFF"), GREEN, GREEN_DARK))
    yes_frames(out)
    add("tools/tool-no.png", filled_button(i_cross("#FFFFFF"), RED, RED_DARK))
    add("tools/tool-howtoplay.png", button(i_question(BLUE)))
    add("tools/tool-zoom-in.png", button(i_magnifier(INK, +1)))
    add("tools/tool-zoom-out.png", button(i_magnifier(INK, -1)))
    add("tools/tool-close.png", button(i_cross(RED, 7)))
    add("tools/tool-arrow-left.png", button(i_arrow(INK, -1)))
    add("tools/tool-arrow-right.png", button(i_arrow(INK, +1)))
    add("tools/tool-menu.png", button(i_globe(BLUE)))
    add("tools/tool-sounds-on.png", button(i_speaker(INK, True)))
    add("tools/tool-sounds-off.png", button(i_speaker(INK_SOFT, False)))
    add("tools/tool-continue.png", filled_button(i_play("#FFFFFF"), GREEN, GREEN_DARK))
    add("tools/tool-reset.png", button(i_reset(ACCENT_DARK)))
    add("tools/tool-fb.png", button(i_share(BLUE)))
    add("tools/tool-like.png", button(i_heart(RED)))
    add("tools/tool-options.png", button(i_gear(INK)))
    add("tools/tool-star-plus.png", badge_button(ACCENT, ACCENT_DARK,
        star(C, 44, 27, "#FFFFFF", extra='opacity="0.22"'), plus_corner()))
    add("tools/tool-star-active.png", badge_button(ACCENT, ACCENT_DARK,
        star(C, 44, 27, "#FFFFFF", extra='opacity="0.22"')))
    add("tools/tool-star-time-reward.png", badge_button(PURPLE, PURPLE_DARK, clock_icon(),
        gold_star(69, 67, 12)))
    add("tools/tool-videoads4.png", badge_button(RED, RED_DARK,
        rect(27, 31, 34, 26, "#FFFFFF", 6) + path("M 40 37 L 51 44 L 40 51 Z", fill=RED, stroke=RED, width=2),
        gold_star(69, 67, 13) + text(69, 67.5, "4", 12, "#6B4A12")))
    add("tools/gc-leaderboards.png", filled_button(i_podium("#FFFFFF"), GREEN, GREEN_DARK))
    add("tools/gc-achievements.png", filled_button(i_trophy("#FFFFFF"), GREEN, GREEN_DARK))
    add("tools/tool-puzzle-preview-on.png", button(i_thumbnail(INK, True)))
    add("tools/tool-puzzle-preview-off.png", button(i_thumbnail(INK_SOFT, False)))
    add("tools/tool-cleanup.png", button(i_trash(RED)))
    add("tools/tool-colour-blind-on.png", button(i_colour_glyphs(True)))
    add("tools/tool-colour-blind-off.png", button(i_colour_glyphs(False)))
    add("tools/tool-lang-en.png", lang_button("en"))
    add("tools/tool-lang-ru.png", lang_button("ru"))
