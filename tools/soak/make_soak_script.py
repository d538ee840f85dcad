#!/usr/bin/env python3
"""Writes the automation script of the soak: the way from a fresh start to
the first puzzle of the 25 x 25 pack "Signs and Games", then MINUTES virtual
minutes of random play there (strokes, taps, undo, tools, zoom, hints, pause,
back to the list and in again), with a dump of the scene tree at the start
of every minute.

    make_soak_script.py OUT_DIR MINUTES SEED > soak.script
"""
import random
import sys

# Screen pixels from the top-left at 1280 x 800, as the dumps report them.
CELL0_X, CELL0_Y, CELL = 347.41, 78.15, 29.26
SIDE = 25
PAUSE = (62.5, 62.5)       # the pause screen's close button lies there too
UNDO = (62.5, 187.5)
HINT = (62.5, 517.5)
ZOOM = (62.5, 737.5)
CONTINUE = (640, 400)
TOOLS = [(1217.5, 235), (1217.5, 345), (1217.5, 455), (1217.5, 565)]
FIRST_PUZZLE = (352, 290)

PROLOGUE = """# Daily reward, main menu, offline packs, second page, the pack, its first puzzle.
wait 4
tap-node 470001
wait 8
tap-node 9013
wait 3
tap-node 450010
wait 3
tap-node 460003
wait 2
tap-node 460011
wait 2
tap-node 460010
wait 3
"""


def cell(rng):
    i, j = rng.randrange(SIDE), rng.randrange(SIDE)
    return CELL0_X + CELL * i, CELL0_Y + CELL * j


def tap(point):
    return "tap %.1f %.1f" % point


def action(rng):
    roll = rng.random()
    if roll < 0.40:
        (x1, y1), (x2, y2) = cell(rng), cell(rng)
        if rng.random() < 0.5:
            y2 = y1
        else:
            x2 = x1
        return ["drag %.1f %.1f %.1f %.1f %d" % (x1, y1, x2, y2, rng.randint(3, 12))]
    if roll < 0.55:
        return [tap(cell(rng))]
    if roll < 0.65:
        return [tap(UNDO)]
    if roll < 0.75:
        return [tap(rng.choice(TOOLS))]
    if roll < 0.82:
        (x1, y1), (x2, y2) = cell(rng), cell(rng)
        return [tap(ZOOM), "wait 0.5", "drag %.1f %.1f %.1f %.1f 8" % (x1, y1, x2, y2), "wait 0.5", tap(ZOOM)]
    if roll < 0.87:
        return [tap(HINT), "wait 1", tap(cell(rng))]
    if roll < 0.95:
        return [tap(PAUSE), "wait 1.5", tap(CONTINUE)]
    return [tap(PAUSE), "wait 1.5", tap(PAUSE), "wait 2", tap(FIRST_PUZZLE), "wait 2"]


def main():
    out, minutes, seed = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
    rng = random.Random(seed)
    lines = [PROLOGUE]
    for minute in range(minutes):
        lines.append("dump %s/minute-%02d.json" % (out, minute))
        # Waits fill the minute; the steps themselves take a frame or a few.
        spent = 0.0
        while spent < 58.0:
            lines.extend(action(rng))
            pause = round(rng.uniform(0.3, 2.0), 2)
            lines.append("wait %.2f" % pause)
            spent += pause + 0.2
        lines.append("wait %.2f" % max(0.0, 60.0 - spent))
    lines.append("dump %s/minute-%02d.json" % (out, minutes))
    lines.append("quit")
    print("\n".join(lines))


main()
