"""Which Twemoji pictures go into which pack, at which size and in which
kind: colour, or black and white."""


def _ranges(*pairs):
    return [(a, b) for a, b in pairs]


CATEGORIES = {
    # Not the plants, nests, wood and feathers that share the animals' block.
    "animal": _ranges((0x1F400, 0x1F43F), (0x1F980, 0x1F9AE), (0x1FAB0, 0x1FAB3), (0x1F54A, 0x1F54A),
                      (0x1F577, 0x1F578), (0x1FABC, 0x1FABC), (0x1FABF, 0x1FABF)),
    "nature": _ranges((0x1F300, 0x1F32C), (0x1F330, 0x1F344), (0x1F490, 0x1F490), (0x2600, 0x2604),
                      (0x26C4, 0x26C5), (0x2614, 0x2614), (0x26A1, 0x26A1), (0x2744, 0x2744), (0x1FAB4, 0x1FABB),
                      (0x1FABD, 0x1FABE)),
    "food": _ranges((0x1F345, 0x1F37F), (0x1F950, 0x1F96F), (0x1F9C0, 0x1F9CB), (0x1FAD0, 0x1FADF), (0x2615, 0x2615)),
    "travel": _ranges((0x1F680, 0x1F6C5), (0x1F6E0, 0x1F6FC), (0x1F3D4, 0x1F3F0), (0x26F0, 0x26FD), (0x2708, 0x2708),
                      (0x1F3CD, 0x1F3CE)),
    "activity": _ranges((0x1F380, 0x1F3C2), (0x1F3C5, 0x1F3C6), (0x1F3C8, 0x1F3C9), (0x1F3CF, 0x1F3D3),
                        (0x1F93F, 0x1F94F), (0x26BD, 0x26BE), (0x1FA80, 0x1FA8F), (0x1F3AE, 0x1F3AF), (0x265F, 0x265F)),
    "object": _ranges((0x1F4A0, 0x1F4A8), (0x1F4AA, 0x1F4FF), (0x1F500, 0x1F53D), (0x1F56F, 0x1F573),
                      (0x1F57B, 0x1F5FF), (0x1F9E0, 0x1F9FF), (0x1FA70, 0x1FA7F), (0x1FA90, 0x1FAAF), (0x2328, 0x2328),
                      (0x23F0, 0x23F3), (0x260E, 0x260E), (0x2602, 0x2602), (0x2692, 0x26A0), (0x2702, 0x2712)),
    "symbol": _ranges((0x2190, 0x21FF), (0x2605, 0x2613), (0x2615, 0x2691), (0x26A2, 0x26C3), (0x26C6, 0x26EF),
                      (0x2713, 0x27BF), (0x2B00, 0x2BFF), (0x1F493, 0x1F49F), (0x1F4AF, 0x1F4AF)),
    "face": _ranges((0x1F600, 0x1F644), (0x1F910, 0x1F92F), (0x1F970, 0x1F97F), (0x1FAE0, 0x1FAEF),
                    (0x1F47B, 0x1F480), (0x1F4A9, 0x1F4A9), (0x1F916, 0x1F916)),
}

# Not pictures a board can show: skin-tone variants, joined sequences of
# people, keycaps, letters in boxes, hands and bodies.
_EXCLUDED = _ranges((0x1F3FB, 0x1F3FF), (0x200D, 0x200D), (0x20E3, 0x20E3), (0x1F170, 0x1F251), (0x3030, 0x3299),
                    (0x1F446, 0x1F450), (0x1F590, 0x1F596), (0x270A, 0x270D), (0x1F918, 0x1F91F), (0x1FAF0, 0x1FAF8),
                    (0x1F44A, 0x1F44F), (0x1F4AA, 0x1F4AA), (0x1F9B4, 0x1F9BF), (0x1F9D0, 0x1F9DF), (0x1F442, 0x1F445),
                    (0x1F5E3, 0x1F5E3), (0x1F4AC, 0x1F4AD), (0x1F5E8, 0x1F5EF))


# Pictures that passed every automatic check but did not read when the packs
# were reviewed as a player sees them (tools/content/review_sheet.py): emoji
# code points and the kind of board ("colour", "line", "silhouette", "solid").
DOES_NOT_READ = {
    # Shadows at 15 x 15.
    ("1f9a5", "solid"),  # Sloth: a blob
    ("1f409", "solid"),  # Dragon
    ("1f412", "solid"),  # Monkey
    ("1f990", "solid"),  # Shrimp
    ("1fab1", "solid"),  # Worm
    ("1f98e", "solid"),  # Lizard
    # Line art at 15 x 15.
    ("1f42f", "line"),  # Tiger face
    ("1f99a", "line"),  # Peacock
    ("1f414", "line"),  # Chicken
    ("1f98d", "line"),  # Gorilla
    ("1f993", "line"),  # Zebra
    ("1f9a7", "line"),  # Orangutan
    ("1f9aa", "line"),  # Oyster
    ("1f417", "line"),  # Boar
    ("1f99d", "line"),  # Raccoon
    ("1f439", "line"),  # Hamster
    ("1f997", "line"),  # Cricket
    ("1f401", "line"),  # Mouse
    # In colour.
    ("1f3f0", "colour"),  # Castle: a grey block
    ("1f990", "colour"),  # Shrimp: reads as a pistol
    ("1f1ea-1f1fa", "colour"),  # Flag of the European Union: the ring of stars is lost
    ("1f1eb-1f1f2", "colour"),  # Flag of Micronesia: the same
    # Food at 15 x 15 in colour: browns and creams have no colour of their own.
    ("1f4e0", "colour"),  # Fax machine
    ("1f376", "colour"),  # Sake
    ("1f95f", "colour"),  # Dumpling
    ("1f963", "colour"),  # Bowl with spoon
    ("1f967", "colour"),  # Pie
    ("1f969", "colour"),  # Cut of meat
    ("1f96e", "colour"),  # Moon cake
    ("1f96f", "colour"),  # Bagel
    ("1f9ca", "colour"),  # Ice
    ("2615", "colour"),  # Hot beverage
    ("1f4d5", "colour"),  # Closed book
    ("1f95a", "colour"),  # Egg
    ("1f961", "colour"),  # Takeout box
    ("1f9c0", "colour"),  # Cheese wedge
    ("1f9c5", "colour"),  # Onion
    ("1fad0", "colour"),  # Blueberries
    ("1f4b6", "colour"),  # Euro banknote
    ("1f95e", "colour"),  # Pancakes
    ("1f960", "colour"),  # Fortune cookie
    ("1f965", "colour"),  # Coconut
    ("1f9c3", "colour"),  # Beverage box
    ("1f9c6", "colour"),  # Falafel
    ("1f9c7", "colour"),  # Waffle
    ("1f959", "colour"),  # Stuffed flatbread
    ("1f964", "colour"),  # Cup with straw
    ("1f96a", "colour"),  # Sandwich
    ("1f9c8", "colour"),  # Butter
    ("1f372", "colour"),  # Pot of food
    ("1f957", "colour"),  # Green salad
    ("1f4e1", "colour"),  # Satellite antenna
    ("1f958", "colour"),  # Shallow pan of food
    # Stencils at 20 x 20.
    ("1f9ee", "solid"),  # Abacus
    ("1f3e8", "solid"),  # Hotel
    ("1f3ea", "solid"),  # Convenience store
    ("1f3eb", "solid"),  # School
    ("1f688", "solid"),  # Light rail
    ("1f372", "solid"),  # Pot of food
    ("1fa86", "solid"),  # Nesting dolls
    ("1f3f0", "solid"),  # Castle
    ("1f35c", "solid"),  # Steaming bowl
    ("1f363", "solid"),  # Sushi
    ("1f364", "solid"),  # Fried shrimp
    ("1f9c3", "solid"),  # Beverage box
    ("1fada", "solid"),  # Ginger root
    ("1fa97", "solid"),  # Accordion
    ("1f3d8", "solid"),  # Houses
    ("1f685", "solid"),  # Bullet train
    ("1f35d", "solid"),  # Spaghetti
    ("1f943", "solid"),  # Tumbler glass
    ("1fa81", "solid"),  # Kite
    ("1f958", "solid"),  # Shallow pan of food
    ("1f9c5", "solid"),  # Onion
    ("1f961", "solid"),  # Takeout box
    ("1f3da", "solid"),  # Derelict house
    ("1f96a", "solid"),  # Sandwich
    ("1f940", "solid"),  # Wilted flower
    ("1f35f", "solid"),  # French fries
    ("1f9ee", "line"),  # Abacus
    ("1f3e8", "line"),  # Hotel
    ("1f3ea", "line"),  # Convenience store
    ("1f3eb", "line"),  # School
    ("1f688", "line"),  # Light rail
    ("1f372", "line"),  # Pot of food
    ("1fa86", "line"),  # Nesting dolls
    ("1f3f0", "line"),  # Castle
    ("1f35c", "line"),  # Steaming bowl
    ("1f363", "line"),  # Sushi
    ("1f364", "line"),  # Fried shrimp
    ("1f9c3", "line"),  # Beverage box
    ("1fada", "line"),  # Ginger root
    ("1fa97", "line"),  # Accordion
    ("1f3d8", "line"),  # Houses
    ("1f685", "line"),  # Bullet train
    ("1f35d", "line"),  # Spaghetti
    ("1f943", "line"),  # Tumbler glass
    ("1fa81", "line"),  # Kite
    ("1f958", "line"),  # Shallow pan of food
    ("1f9c5", "line"),  # Onion
    ("1f961", "line"),  # Takeout box
    ("1f3da", "line"),  # Derelict house
    ("1f96a", "line"),  # Sandwich
    ("1f940", "line"),  # Wilted flower
    ("1f35f", "line"),  # French fries
    # Desk things at 15 x 15.
    ("1f4b7", "solid"),  # Pound banknote
    ("1f4c6", "solid"),  # Tear-off calendar
    ("1f4d2", "solid"),  # Ledger
    ("1f4c7", "solid"),  # Card index
    ("1f4d3", "solid"),  # Notebook
    ("1f4da", "solid"),  # Books
    ("1f4ea", "solid"),  # Closed mailbox with lowered flag
    ("1f4ee", "solid"),  # Postbox
    ("1f4fd", "solid"),  # Film projector
    ("1f570", "solid"),  # Mantelpiece clock
    ("1f5c3", "solid"),  # Card file box
    ("1f4ae", "solid"),  # White flower
    ("1f5a8", "solid"),  # Printer
    ("1f5b2", "solid"),  # Trackball
    ("1f4ff", "solid"),  # Prayer beads
    ("1f4dd", "solid"),  # Memo
    ("1f5dc", "solid"),  # Clamp
    ("1f4b7", "line"),  # Pound banknote
    ("1f4c6", "line"),  # Tear-off calendar
    ("1f4d2", "line"),  # Ledger
    ("1f4c7", "line"),  # Card index
    ("1f4d3", "line"),  # Notebook
    ("1f4da", "line"),  # Books
    ("1f4ea", "line"),  # Closed mailbox with lowered flag
    ("1f4ee", "line"),  # Postbox
    ("1f4fd", "line"),  # Film projector
    ("1f570", "line"),  # Mantelpiece clock
    ("1f5c3", "line"),  # Card file box
    ("1f4ae", "line"),  # White flower
    ("1f5a8", "line"),  # Printer
    ("1f5b2", "line"),  # Trackball
    ("1f4ff", "line"),  # Prayer beads
    ("1f4dd", "line"),  # Memo
    ("1f5dc", "line"),  # Clamp
    # Found in the blind sample.
    ("1f43c", "line"),  # Panda at 15 x 15
    ("1fab7", "colour"),  # Lotus: a red blot
    ("1f4ae", "colour"),  # White flower
    ("1f311", "colour"),  # Moon phase: a disc with a rim
    ("1f312", "colour"),  # Moon phase: a disc with a rim
    ("1f313", "colour"),  # Moon phase: a disc with a rim
    ("1f314", "colour"),  # Moon phase: a disc with a rim
    ("1f315", "colour"),  # Moon phase: a disc with a rim
    ("1f316", "colour"),  # Moon phase: a disc with a rim
    ("1f317", "colour"),  # Moon phase: a disc with a rim
    ("1f318", "colour"),  # Moon phase: a disc with a rim
    # Office things at 20 x 20 in colour.
    ("1f532", "colour"),  # Black square button
    ("1f4d7", "colour"),  # Green book
    ("1f4f0", "colour"),  # Newspaper
    ("1f4f9", "colour"),  # Video camera
    ("1f516", "colour"),  # Bookmark
    ("1f4ea", "colour"),  # Closed mailbox with lowered flag
    ("1f4eb", "colour"),  # Closed mailbox with raised flag
    ("1f4ed", "colour"),  # Open mailbox with lowered flag
    ("1f4ee", "colour"),  # Postbox
    ("1f4fd", "colour"),  # Film projector
}


def category_of(stem):
    cps = [int(x, 16) for x in stem.split("-")]
    if len(cps) == 2 and all(0x1F1E6 <= cp <= 0x1F1FF for cp in cps):
        return "flag"
    if cps[0] == 0x1F3F4 and len(cps) > 2 and all(0xE0020 <= cp <= 0xE007F for cp in cps[1:]):
        return "flag"
    if any(a <= cp <= b for cp in cps for a, b in _EXCLUDED):
        return None
    if len(cps) > 2 or (len(cps) == 2 and cps[1] != 0xFE0F):
        return None
    for name, ranges in CATEGORIES.items():
        if any(a <= cps[0] <= b for a, b in ranges):
            return name
    return None


def _pack(collection, number, path, size, shape, mode, categories, count, en, ru, sub_en, sub_ru):
    first = (number * 100 + 1) if collection == "offline" else (10000 + number * 100 + 1)
    return {"collection": collection, "file": f"{number:02d}-{path}.txt",
            "path": f"{collection}-{path}", "idx": number if collection == "offline" else 100 + number,
            "first-idx": first, "size": size, "shape": shape, "mode": mode, "categories": categories,
            "count": count, "name-en": en, "name-ru": ru, "subtitle-en": sub_en, "subtitle-ru": sub_ru}


# Pack 1 of the offline collection (5 x 5) and most of pack 2 are drawn by
# hand in their source files; everything below is converted.
PACKS = [
    _pack("offline", 3, "fruit-garden", 15, "square", "colour", ["food", "nature"], 30,
          "Fruit Garden", "Фруктовый сад", "15 × 15, in colour", "15 × 15, в цвете"),
    _pack("offline", 4, "shadows", 15, "square", "silhouette", ["animal"], 30,
          "Animal Shadows", "Тени животных", "15 × 15", "15 × 15"),
    _pack("offline", 5, "zoo", 20, "square", "colour", ["animal"], 30,
          "Zoo", "Зоопарк", "20 × 20, in colour", "20 × 20, в цвете"),
    _pack("offline", 6, "household", 20, "square", "shapes", ["object"], 30,
          "Everyday Things", "Вещи вокруг нас", "20 × 20", "20 × 20"),
    _pack("offline", 7, "journey", 25, "square", "colour", ["travel"], 30,
          "Journey", "Путешествие", "25 × 25, in colour", "25 × 25, в цвете"),
    _pack("offline", 8, "signs", 25, "square", "black", ["symbol", "activity"], 30,
          "Signs and Games", "Знаки и игры", "25 × 25", "25 × 25"),
    _pack("offline", 9, "flags", 20, "free", "colour", ["flag"], 40,
          "Flags of the World", "Флаги мира", "Wide boards, in colour", "Широкие поля, в цвете"),
    _pack("offline", 10, "odd-shapes", 20, "free", "colour", ["object", "travel", "activity"], 35,
          "Odd Shapes", "Необычные формы", "Boards of every shape, in colour", "Поля любой формы, в цвете"),
]

_ONLINE = [
    ("faces", 15, "square", "colour", ["face"], "Faces", "Лица"),
    ("snacks", 15, "square", "colour", ["food", "object"], "Snacks and Things", "Еда и вещи"),
    ("little-beasts", 15, "square", "line", ["animal"], "Little Beasts", "Зверушки"),
    ("weather", 15, "square", "colour", ["nature", "symbol"], "Weather and Signs", "Погода и знаки"),
    # The objects' block is mostly what lies on a desk, not tools.
    # Its name promises desk things, so it takes no others.
    ("toolbox", 15, "square", "shapes", ["object"], "Desk Drawer", "Ящик стола"),
    # A stencil is a solid shape.
    ("kitchen", 20, "square", "silhouette", ["food", "object"], "Stencils", "Трафареты"),
    ("wildlife", 20, "square", "colour", ["animal"], "Wildlife", "Дикая природа"),
    ("moods", 20, "square", "shapes", ["face"], "Ink Sketches", "Наброски тушью"),
    ("playtime", 20, "square", "colour", ["activity"], "Playtime", "Время игр"),
    ("street", 20, "square", "colour", ["travel"], "On the Street", "На улице"),
    ("office", 20, "square", "colour", ["object"], "Office", "Офис"),
    ("symbols", 20, "square", "black", ["symbol", "activity"], "Black and White", "Чёрное и белое"),
    ("banners", 20, "free", "colour", ["flag"], "Banners", "Знамёна"),
    ("silhouettes", 25, "square", "silhouette", ["animal", "nature"], "Silhouettes", "Силуэты"),
    ("feast", 25, "square", "silhouette", ["food", "nature", "object"], "Shadow Play", "Театр теней"),
    ("city", 25, "square", "colour", ["travel", "activity"], "City Lights", "Огни города"),
    ("gadgets", 25, "square", "colour", ["object"], "Gadgets", "Гаджеты"),
    ("pennants", 25, "free", "colour", ["flag"], "Pennants", "Вымпелы"),
    ("big-shapes", 30, "free", "shapes", ["object", "symbol", "activity"], "Big Shapes", "Большие формы"),
    # Faces come last: the Faces pack has them, and thirty of them in a row
    # made a pack of faces out of this one.
    ("grand-tour", 30, "square", "colour", ["animal", "travel", "object", "symbol", "food", "nature", "activity",
                                            "face"], "Grand Tour", "Большое путешествие"),
]

_EVERYTHING = ["object", "activity", "symbol", "travel", "food", "nature", "animal", "face"]

for _n, (_path, _size, _shape, _mode, _cats, _en, _ru) in enumerate(_ONLINE, 1):
    if _mode in ("black", "shapes", "silhouette") and _path == "symbols":
        # Animals and plants are left to the Silhouettes that follow.
        _cats = _cats + [c for c in _EVERYTHING if c not in _cats and c not in ("animal", "nature")]
    elif (_mode in ("black", "shapes") or _path == "kitchen") and _path != "toolbox":
        # Line art fails the uniqueness check more often: any picture may fill
        # up (Little Beasts, whose name promises animals, is line art alone).
        _cats = _cats + [c for c in _EVERYTHING if c not in _cats]
    # Flags are all wide: their boards are one shape, not every shape.
    _wide = _cats == ["flag"]
    _shape_en = f"{_size} × {_size}" if _shape == "square" else "Wide boards" if _wide else "Boards of every shape"
    _shape_ru = f"{_size} × {_size}" if _shape == "square" else "Широкие поля" if _wide else "Поля любой формы"
    # The last pack takes every kind of picture and makes up for packs that
    # came out short of fifty.
    # The last pack, and the black-and-white one that takes any picture, hold
    # more, so that the collection keeps its thousand after the review.
    _count = 60 if _n == len(_ONLINE) or _path == "symbols" else 50
    PACKS.append(_pack("online", _n, _path, _size, _shape, _mode, _cats, _count, _en, _ru,
                       _shape_en + (", in colour" if _mode == "colour" else ""),
                       _shape_ru + (", в цвете" if _mode == "colour" else "")))
# The grand tour ends the collection: when the fresh pictures run out it
# shows, at thirty cells, pictures that smaller boards showed before.
PACKS[-1]["revisits"] = True
