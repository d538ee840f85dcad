"""Screen art: backgrounds, splash, logo, dialogs, menu cards, panels."""
import math
import random
from svg import *

ROT_CELLS = {2: "#DE0000", 3: "#009600", 4: "#3278FF", 5: "#C8B400", 1: "#000000", 9: "#969696"}


def scattered_tiles(w, h, seed, count, cell=40):
    # Faint tiles snapped to the board grid: the world of the game is squares.
    rnd = random.Random(seed)
    out = []
    for _ in range(count):
        size = rnd.choice((1, 1, 1, 2))
        x = rnd.randrange(0, w // cell) * cell
        y = rnd.randrange(0, h // cell) * cell
        op = rnd.choice((0.05, 0.07, 0.09))
        out.append(rect(x + 3, y + 3, cell * size - 6, cell * size - 6, "#FFFFFF", 6, f'opacity="{op}"'))
    return "".join(out)


def background_body(w, h, seed):
    defs = linear("bg", BG_TOP, BG_BOTTOM, 0.6, 1)
    body = (rect(0, 0, w, h, "url(#bg)") + scattered_tiles(w, h, seed, int(w * h / 9000))
            + rect(0, 0, w, h, "#000000", 0, 'opacity="0.06"'))
    return defs, body


def emblem(x, y, cell):
    """A tiny solved puzzle, a T with a bar of all the colours: the game's mark."""
    pattern = ["25349", "00100", "00100", "00100"]
    cols = {"1": "#000000", "2": "#DE0000", "5": "#C8B400", "3": "#009600", "4": "#3278FF", "9": "#969696"}
    out = [rect(x - cell * 0.3, y - cell * 0.3, cell * 5.6, cell * 4.6, "#FFFFFF", cell * 0.5)]
    for r, row in enumerate(pattern):
        for c, ch in enumerate(row):
            if ch != "0":
                out.append(rect(x + c * cell + 1, y + r * cell + 1, cell - 2, cell - 2, cols[ch], cell * 0.18))
            else:
                out.append(rect(x + c * cell + 1, y + r * cell + 1, cell - 2, cell - 2, "#E6EBF0", cell * 0.18))
    return "".join(out)


def wordmark(cx, cy, size):
    return (text(cx, cy + size * 0.08, "Tessarine", size, "#17324D", font=FONT_DISPLAY,
                 extra='opacity="0.45"')
            + text(cx, cy, "Tessarine", size, "#FFFFFF", font=FONT_DISPLAY,
                   outline="#17324D", outline_width=size * 0.09))


def logo(out):
    w, h = 480, 130
    body = emblem(18, 28, 17) + wordmark(306, 60, 64)
    out.add("logo.png", w, h, doc(w, h, body))


def app_icon():
    """The desktop icon: the game's mark on a tile of its background, square
    as icon themes want it; art/render-icons.sh makes the theme's sizes."""
    size, cell = 256, 38
    defs = linear("bg", BG_TOP, BG_BOTTOM, 0.6, 1)
    x = (size - cell * 5.6) / 2 + cell * 0.3
    y = (size - cell * 4.6) / 2 + cell * 0.3
    return doc(size, size, rect(8, 8, size - 16, size - 16, "url(#bg)", 44) + emblem(x, y, cell), defs)


def splash(out):
    # Larger than the design screen so that every workarea shape (from 4:3
    # to 20:9) is covered; the game shows the picture unscaled at the centre.
    w, h = 1440, 960
    defs, body = background_body(w, h, 7)
    cy = h / 2
    body += emblem(w / 2 - 72, cy - 190, 30)
    body += wordmark(w / 2, cy + 40, 120)
    dots = "".join(circle(w / 2 - 60 + i * 30, cy + 140, 7, ROT_CELLS[c]) for i, c in enumerate((2, 5, 3, 4, 9)))
    out.add("splash.png", w, h, doc(w, h, body + dots, defs))


def background(out):
    w, h = 960, 640
    defs, body = background_body(w, h, 3)
    out.add("background.png", w, h, doc(w, h, body, defs))


def loader(out):
    w, h = 320, 88
    out.add("loader-back.png", w, h, doc(w, h,
        rect(2, 4, w - 4, h - 4, "#000000", 40, 'opacity="0.25"')
        + rect(2, 2, w - 4, h - 6, "#17324D", 38, 'opacity="0.82"')
        + rect(2, 2, w - 4, h - 6, "none", 38, 'stroke="#FFFFFF" stroke-width="2" opacity="0.35"')))
    cols = ["#DE0000", "#FF9F1C", "#C8B400", "#009600", "#2A9D8F", "#3278FF", "#8A63D2", "#969696"]
    s = 56
    tiles = []
    for i in range(8):
        a = math.radians(i * 45 - 90)
        cx, cy = s / 2 + 19 * math.cos(a), s / 2 + 19 * math.sin(a)
        tiles.append(group(rect(-6, -6, 12, 12, cols[i], 3),
                           f"translate({cx:.2f},{cy:.2f}) rotate({i * 45})"))
    out.add("loader-icon.png", s, s, doc(s, s, "".join(tiles)))
    s2 = 48
    dots = []
    for i in range(8):
        a = math.radians(i * 45 - 90)
        dots.append(circle(s2 / 2 + 17 * math.cos(a), s2 / 2 + 17 * math.sin(a), 2.5 + i * 0.35,
                           "#FFFFFF", f'opacity="{0.25 + i * 0.1:.2f}"'))
    out.add("loader-icon2.png", s2, s2, doc(s2, s2, "".join(dots)))


def dialog(out):
    w, h = 600, 400
    defs = linear("dh", "#3D8BFD", "#2364C8")
    body = (rect(6, 12, w - 12, h - 14, "#000000", 30, 'opacity="0.25"')
            + rect(6, 6, w - 12, h - 14, "#FFFFFF", 30)
            + f'<path d="M 6 36 A 30 30 0 0 1 36 6 L {w - 36} 6 A 30 30 0 0 1 {w - 6} 36 L {w - 6} 128 L 6 128 Z" fill="url(#dh)"/>'
            + rect(6, 128, w - 12, 5, "#17324D", 0, 'opacity="0.12"')
            + rect(6, 6, w - 12, h - 14, "none", 30, f'stroke="{EDGE}" stroke-width="3"'))
    out.add("dialog-back.png", w, h, doc(w, h, body, defs))


def menu_card(name, top, bottom, icon):
    w, h = 280, 360
    defs = linear("g", top, bottom)
    body = (rect(8, 14, w - 16, h - 18, "#000000", 34, 'opacity="0.25"')
            + rect(8, 8, w - 16, h - 18, "url(#g)", 34)
            + rect(20, 18, w - 40, 90, "#FFFFFF", 26, 'opacity="0.14"')
            + f'<path d="M 8 240 L {w - 8} 240 L {w - 8} {h - 44} A 34 34 0 0 1 {w - 42} {h - 10} L 42 {h - 10} A 34 34 0 0 1 8 {h - 44} Z" fill="#000000" opacity="0.2"/>'
            + rect(8, 8, w - 16, h - 18, "none", 34, 'stroke="#FFFFFF" stroke-width="4" opacity="0.6"')
            + icon)
    return doc(w, h, body, defs)


def mini_grid(x, y, cell, pattern, colour, empty="#FFFFFF", r=4):
    out = []
    for r, row in enumerate(pattern):
        for c, ch in enumerate(row):
            out.append(rect(x + c * cell, y + r * cell, cell - 3, cell - 3,
                            colour if ch == "1" else empty, r, '' if ch == "1" else 'opacity="0.5"'))
    return "".join(out)


def main_menu(out):
    heart = ["01010", "11111", "11111", "01110", "00100"]
    stack = (rect(92, 44, 120, 120, "#FFFFFF", 16, 'opacity="0.35"')
             + rect(80, 56, 120, 120, "#FFFFFF", 16, 'opacity="0.6"')
             + rect(66, 68, 120, 120, "#FFFFFF", 16)
             + mini_grid(79, 81, 19.4, heart, "#E5484D", "#F2D7C9"))
    out.add("mainmenu-collections.png", 280, 360, menu_card("collections", "#FFB347", "#F3722C", stack))
    globe = (circle(140, 124, 70, "#FFFFFF")
             + circle(140, 124, 70, "none", 'stroke="#1F5FAF" stroke-width="6"')
             + path("M 140 54 C 105 84 105 164 140 194 C 175 164 175 84 140 54", stroke="#1F5FAF", width=5)
             + line(74, 100, 206, 100, "#1F5FAF", 5) + line(74, 148, 206, 148, "#1F5FAF", 5)
             + line(140, 54, 140, 194, "#1F5FAF", 5)
             + rect(168, 150, 52, 52, "#FFFFFF", 10, 'stroke="#1F5FAF" stroke-width="4"')
             + mini_grid(176, 158, 12.7, ["110", "011", "010"], "#3D8BFD", "#DCE8F8", r=1.5))
    out.add("mainmenu-online-puzzles.png", 280, 360, menu_card("online", "#6CB6FF", "#2F6FC4", globe))
    last = (rect(66, 54, 148, 148, "#FFFFFF", 18)
            + mini_grid(80, 68, 24.4, ["11000", "11100", "01110", "00110", "00000"], "#2EB872", "#DDEFE3")
            + circle(182, 172, 34, "#FF9F1C", 'stroke="#FFFFFF" stroke-width="5"')
            + path("M 172 154 L 198 172 L 172 190 Z", fill="#FFFFFF", stroke="#FFFFFF", width=4))
    out.add("mainmenu-lastgame.png", 280, 360, menu_card("lastgame", "#6DD3A0", "#2D8A5E", last))


def selector(out):
    # Pack card: the 128-unit icon sits at the centre, the name on the band
    # 82 units below it.
    w, h = 240, 200
    defs = linear("p", "#FFFFFF", "#EAF1F7")
    body = (rect(8, 8, w - 16, h - 8, "#000000", 22, 'opacity="0.22"')
            + rect(8, 3, w - 16, h - 6, "url(#p)", 22)
            + f'<path d="M 8 158 L {w - 8} 158 L {w - 8} {h - 25} A 22 22 0 0 1 {w - 30} {h - 3} L 30 {h - 3} A 22 22 0 0 1 8 {h - 25} Z" fill="#2B5F8E"/>'
            + rect(8, 3, w - 16, h - 6, "none", 22, f'stroke="{EDGE}" stroke-width="3"'))
    out.add("selector/selector-pack-back.png", w, h, doc(w, h, body, defs))
    w, h = 180, 200
    body = (rect(8, 10, w - 16, h - 14, "#000000", 20, 'opacity="0.22"')
            + rect(8, 6, w - 16, h - 14, "#FFFFFF", 20)
            + rect(8, 6, w - 16, 26, "#EAF1F7", 20) + rect(8, 20, w - 16, 12, "#EAF1F7")
            + rect(8, 6, w - 16, h - 14, "none", 20, f'stroke="{EDGE}" stroke-width="3"'))
    out.add("selector/selector-puzzle-back.png", w, h, doc(w, h, body))
    s = 100
    grid = "".join(rect(8 + x * 17, 8 + y * 17, 15, 15, "#E1E7ED", 3) for y in range(5) for x in range(5))
    body = rect(2, 2, s - 4, s - 4, "#F6F8FA", 10, f'stroke="{EDGE}" stroke-width="3"') + grid \
        + text(50, 50, "?", 56, "#9AA8B6", font=FONT_DISPLAY, outline="#F6F8FA", outline_width=8)
    out.add("selector/selector-puzzle-empty.png", s, s, doc(s, s, body))
    s = 96
    body = (circle(48, 50, 42, GREEN_DARK) + circle(48, 47, 42, GREEN)
            + circle(48, 47, 36, "none", 'stroke="#FFFFFF" stroke-width="4" opacity="0.7"')
            + path("M 28 48 L 42 62 L 68 34", stroke="#FFFFFF", width=10))
    out.add("badge-complete.png", s, s, doc(s, s, body))


def star_cluster(cx, cy, n, r):
    layouts = {1: [(0, 0)], 2: [(-0.6, 0.1), (0.6, -0.1)], 3: [(-0.95, 0.25), (0, -0.3), (0.95, 0.25)],
               4: [(-0.7, -0.45), (0.7, -0.45), (-0.7, 0.55), (0.7, 0.55)],
               5: [(-1.05, 0.15), (0, -0.55), (1.05, 0.15), (-0.55, 0.85), (0.55, 0.85)]}
    scale = {1: 1.25, 2: 1.0, 3: 0.85, 4: 0.75, 5: 0.7}[n]
    return "".join(gold_star(cx + dx * r * 1.25, cy + dy * r * 1.25, r * scale) for dx, dy in layouts[n])


def reward_card(top, bottom, ribbon, art, bright):
    w, h = 260, 230
    defs = linear("c", top, bottom)
    body = (rect(8, 12, w - 16, h - 16, "#000000", 26, 'opacity="0.25"')
            + rect(8, 8, w - 16, h - 16, "url(#c)", 26)
            + f'<path d="M 8 144 L {w - 8} 144 L {w - 8} {h - 34} A 26 26 0 0 1 {w - 34} {h - 8} L 34 {h - 8} A 26 26 0 0 1 8 {h - 34} Z" fill="{ribbon}"/>'
            + rect(8, 8, w - 16, h - 16, "none", 26, f'stroke="#FFFFFF" stroke-width="4" opacity="{0.7 if bright else 0.35}"')
            + art)
    return doc(w, h, body, defs)


def grey(art):
    return f'<g opacity="0.55">{art}</g>'


def rewards(out):
    for day in range(1, 6):
        badge = (circle(44, 42, 24, "#FFFFFF", 'opacity="0.9"')
                 + text(44, 42, str(day), 28, "#7A3B00", font=FONT_DISPLAY))
        halo = (circle(150, 80, 62, "#FFFFFF", 'opacity="0.22"')
                + circle(150, 80, 46, "#FFFFFF", 'opacity="0.25"'))
        art = badge + halo + star_cluster(150, 80, day, 34)
        out.add(f"daily-rewards/day{day}.png", 260, 230,
                reward_card("#FFD35C", "#FF9F1C", "#C75A00", art, True))
        off_badge = (circle(44, 42, 24, "#FFFFFF", 'opacity="0.55"')
                     + text(44, 42, str(day), 28, "#4A5866", font=FONT_DISPLAY))
        out.add(f"daily-rewards/off/day{day}.png", 260, 230,
                reward_card("#A9B8C6", "#7D8E9E", "#56677A", off_badge + grey(star_cluster(150, 80, day, 34)), False))
    clock = (circle(86, 78, 46, "#FFFFFF") + circle(86, 78, 46, "none", f'stroke="{PURPLE_DARK}" stroke-width="6"')
             + "".join(line(86 + 36 * math.cos(math.radians(a)), 78 + 36 * math.sin(math.radians(a)),
                            86 + 41 * math.cos(math.radians(a)), 78 + 41 * math.sin(math.radians(a)),
                            PURPLE_DARK, 4) for a in range(0, 360, 30))
             + line(86, 78, 86, 50, PURPLE_DARK, 6) + line(86, 78, 106, 88, PURPLE_DARK, 6)
             + circle(86, 78, 5, PURPLE_DARK))
    stars3 = star_cluster(188, 80, 3, 20)
    out.add("shop/shopitem-time-reward.png", 260, 230,
            reward_card("#B393F0", "#7A52C7", "#51318F", clock + stars3, True))
    out.add("shop/off/shopitem-time-reward.png", 260, 230,
            reward_card("#A9B8C6", "#7D8E9E", "#56677A", grey(clock + stars3), False))
    screen = (rect(38, 36, 100, 80, "#FFFFFF", 14) + rect(46, 44, 84, 64, "#2C3E50", 8)
              + path("M 78 58 L 102 76 L 78 94 Z", fill="#FFFFFF", stroke="#FFFFFF", width=4)
              + rect(78, 116, 20, 10, "#FFFFFF") + rect(66, 124, 44, 6, "#FFFFFF", 3))
    stars4 = star_cluster(196, 80, 4, 19)
    out.add("shop/shopitem-videoad4.png", 260, 230,
            reward_card("#FF8A8E", "#E5484D", "#A8262B", screen + stars4, True))
    out.add("shop/off/shopitem-videoad4.png", 260, 230,
            reward_card("#A9B8C6", "#7D8E9E", "#56677A", grey(screen + stars4), False))


def profile(out):
    # Layout points inside the panel (y up from its bottom edge) come from the
    # toolbar code: avatar (43, 45) 64 wide, name from (84, 56), bar from
    # (93, 27), level at (307, 45). SVG y runs down, so y_svg = 90 - y.
    w, h = 344, 90
    defs = linear("pb", "#8C4A2A", "#5E2B17")
    bar_w = 180
    body = (rect(2, 5, w - 4, h - 6, "#000000", 30, 'opacity="0.3"')
            + rect(2, 2, w - 4, h - 6, "url(#pb)", 30)
            + rect(2, 2, w - 4, h - 6, "none", 30, 'stroke="#F2B84B" stroke-width="3"')
            + circle(43, 45, 35, "#F2B84B") + circle(43, 45, 32, "#3A1A0E")
            + rect(93, 90 - 27 - 8, bar_w, 16, "#3A1A0E", 8)
            + f'<linearGradient id="pf" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="#FFD45C"/><stop offset="1" stop-color="#FF8A00"/></linearGradient>'
            + rect(95, 90 - 27 - 6, bar_w - 4, 12, "url(#pf)", 6)
            + circle(307, 45, 27, "#F2B84B") + circle(307, 45, 23, "#FFE08A")
            + star(307, 45, 21, "#FFFFFF", extra='opacity="0.45"'))
    out.add("tools/tool-profile-back.png", w, h, doc(w, h, body, defs))
    out.add("tools/tool-profile-progress.png", bar_w, 16, doc(bar_w, 16, rect(0, 0, bar_w, 16, "#3A1A0E", 8)))
    s = 64
    body = (circle(32, 32, 32, "#8FC7F0") + circle(32, 25, 12, "#FFFFFF")
            + path("M 10 58 C 12 42 22 38 32 38 C 42 38 52 42 54 58 Z", fill="#FFFFFF"))
    clip = '<clipPath id="a"><circle cx="32" cy="32" r="32"/></clipPath>'
    out.add("pellamy-avatar.png", s, s, doc(s, s, f'<g clip-path="url(#a)">{body}</g>', clip))


def small(out):
    out.add("ico-star.png", 48, 48, doc(48, 48, gold_star(24, 25, 22)))
    # One pixel each: lines, stencils and the missing-image dot are stretched.
    out.add("dot-black.png", 1, 1, doc(1, 1, rect(0, 0, 1, 1, "#000000")), common=True)
    out.add("null.png", 2, 2, doc(2, 2, ""), common=True)


def build(out):
    background(out)
    splash(out)
    logo(out)
    loader(out)
    dialog(out)
    main_menu(out)
    selector(out)
    rewards(out)
    profile(out)
    small(out)
