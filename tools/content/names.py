"""Puzzle names as a player should read them.

The emoji names we start from are written for screen readers: the Russian
ones drop "ё" and some say something else than the picture shows, and the
English ones lower-case every word after the first, names of places too.
"""

import re

# Pictures whose Russian (or English) name tells another story than the
# picture: emoji code points -> (English, Russian); None keeps that language.
BY_PICTURE = {
    "1f5dc": (None, "Струбцина"),
    "1f6c5": (None, "Камера хранения"),
    "1f3a6": (None, "Кино"),
    "1f624": (None, "Пар из ноздрей"),
    "1f926": (None, "Рука-лицо"),
    "1f635": (None, "Глаза-крестики"),
    "1f6a0": (None, "Канатная дорога"),
    "1f342": (None, "Опавший лист"),
    "1f6bc": (None, "Комната матери и ребёнка"),
}

# Words that are written with "ё" in every form met in the names. Words whose
# forms differ by it ("звезды" of one star, "звёзды" of many) are phrases.
_YO_WORDS = """
боксёрская влюблённое влюблённый вертолёт взлёт ёж ёлка жёлтая жёлтое жёлтый
зелёная зелёное зелёный звёздная звёздочка лёгкий лепёшка матрёшка мёд
мёрзнет объединённых орёл перечёркнутый печёный пронзённое свёрнутая смеётся
слёз счёты тёмных тёмный чёрное чёрной чёрный чертёнок чётки четырёхлистный
шатёр шестерёнка щётка цыплёнок идёт дождём киноплёнка
""".split()
_YO_PHRASES = {"звезды в глазах": "звёзды в глазах", "слезы рекой": "слёзы рекой",
               "сдерживает слезы": "сдерживает слёзы", "все равно": "всё равно"}
YO = {w.replace("ё", "е"): w for w in _YO_WORDS}

# English words that keep their capitals inside a name.
_ENGLISH_WORDS = ["DVD", "CD", "TV", "ID", "OK", "SOS", "ATM", "USB", "WC", "VS", "Fuji", "Milky Way", "Tokyo",
                  "Japanese", "European"]


def _keep_case(word, model):
    return model[0].upper() + model[1:] if word[:1].isupper() else model


def mended_ru(text):
    for plain, proper in _YO_PHRASES.items():
        text = re.sub(plain, lambda m, p=proper: _keep_case(m.group(0), p), text, flags=re.IGNORECASE)
    return re.sub(r"[А-Яа-яЁё]+", lambda m: _keep_case(m.group(0), YO.get(m.group(0).lower(), m.group(0))), text)


def mended_en(text):
    for word in _ENGLISH_WORDS:
        text = re.sub(r"(?<![A-Za-z])" + re.escape(word) + r"(?![A-Za-z])", word, text, flags=re.IGNORECASE)
    return text[:1].upper() + text[1:]


def mended(stem, en, ru):
    """The names of a picture (`stem`: its emoji code points, or None for a
    picture drawn by hand), mended."""
    fixed_en, fixed_ru = BY_PICTURE.get(stem, (None, None)) if stem else (None, None)
    return mended_en(fixed_en or en), mended_ru(fixed_ru or ru)
