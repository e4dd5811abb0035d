#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Draws Orendel's icon set into res/icons/ as PNG files.

Every icon is a hand-made pixel map (one letter per pixel, see PALETTE) or is
built from a few primitives on a Canvas. The style: flat fills, a 1-pixel dark
outline, readable on the light grey and beige button faces. Only the standard
library is used, so anyone can redraw the set with

    python3 scripts/draw-icons.py
"""

import os
import struct
import zlib

OUT_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "res", "icons")

PALETTE = {
    "K": (40, 40, 48),  # outline and glyphs
    "G": (92, 94, 104),  # dark grey
    "g": (140, 142, 150),  # grey
    "s": (190, 192, 200),  # silver
    "W": (255, 255, 255),  # white
    "B": (28, 62, 122),  # dark blue
    "b": (52, 101, 178),  # blue
    "c": (118, 164, 222),  # light blue
    "C": (196, 222, 248),  # pale blue
    "r": (220, 44, 40),  # red
    "Y": (255, 222, 70),  # yellow
    "y": (222, 168, 24),  # ochre
    "N": (54, 132, 24),  # dark green
    "n": (126, 204, 60),  # green
}


class Canvas:
    """A square RGBA image; None marks a transparent pixel."""

    def __init__(self, size):
        self.size = size
        self.pixels = [[None] * size for _ in range(size)]

    def put(self, x, y, letter):
        if 0 <= x < self.size and 0 <= y < self.size:
            self.pixels[y][x] = PALETTE[letter]

    def map(self, rows, x0=0, y0=0):
        """Paints a pixel map; '.' leaves the pixel as it is."""
        for y, row in enumerate(rows):
            for x, letter in enumerate(row):
                if letter != ".":
                    self.put(x0 + x, y0 + y, letter)

    def clear(self, x, y):
        self.pixels[y][x] = None

    def rect(self, x0, y0, x1, y1, fill, outline="K"):
        """A filled rectangle, both corners inclusive, with a 1-pixel outline."""
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                edge = x in (x0, x1) or y in (y0, y1)
                self.put(x, y, outline if edge else fill)

    def doubled(self):
        """The canvas at twice the size by Scale2x: every pixel becomes four,
        and a corner takes a neighbour's colour where two neighbours meeting
        there agree, so diagonal edges stay crisp instead of stair-stepped
        or blurred. High-DPI screens show these as the @2x icons."""
        big = Canvas(self.size * 2)

        def at(x, y):
            if 0 <= x < self.size and 0 <= y < self.size:
                return self.pixels[y][x]
            return self.pixels[min(max(y, 0), self.size - 1)][min(max(x, 0), self.size - 1)]

        for y in range(self.size):
            for x in range(self.size):
                p = at(x, y)
                a, b, c, d = at(x, y - 1), at(x + 1, y), at(x - 1, y), at(x, y + 1)
                corners = [p, p, p, p]
                if c == a and c != d and a != b:
                    corners[0] = a
                if a == b and a != c and b != d:
                    corners[1] = b
                if d == c and d != b and c != a:
                    corners[2] = c
                if b == d and b != a and d != c:
                    corners[3] = d
                big.pixels[2 * y][2 * x], big.pixels[2 * y][2 * x + 1] = corners[0], corners[1]
                big.pixels[2 * y + 1][2 * x], big.pixels[2 * y + 1][2 * x + 1] = corners[2], corners[3]
        return big

    def png(self):
        raw = b""
        for row in self.pixels:
            raw += b"\0" + b"".join(bytes(p + (255,)) if p else b"\0\0\0\0" for p in row)
        header = struct.pack(">IIBBBBB", self.size, self.size, 8, 6, 0, 0, 0)
        return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + \
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + \
        struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)


def from_map(rows):
    assert len(rows) == 16 and all(len(r) == 16 for r in rows), rows
    canvas = Canvas(16)
    canvas.map(rows)
    return canvas


def disc(canvas, fill, radius=7.3, centre=7.5):
    """A filled disc with a 1-pixel outline."""
    def inside(x, y):
        return (x + 0.5 - centre) ** 2 + (y + 0.5 - centre) ** 2 <= radius ** 2
    for y in range(canvas.size):
        for x in range(canvas.size):
            if inside(x, y):
                neighbours = ((x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1))
                edge = not all(inside(nx, ny) for nx, ny in neighbours)
                canvas.put(x, y, "K" if edge else fill)


# Icons that are a single pixel map.
MAPS = {
    "bold": [
        "................",
        "................",
        "...KKKKKKKK.....",
        "....KKK..KKK....",
        "....KKK...KKK...",
        "....KKK...KKK...",
        "....KKK..KKK....",
        "....KKKKKKK.....",
        "....KKK...KKK...",
        "....KKK....KKK..",
        "....KKK....KKK..",
        "....KKK...KKK...",
        "...KKKKKKKKK....",
        "................",
        "................",
        "................",
    ],
    "italic": [
        "................",
        "................",
        "......KKKKKKK...",
        "........KKK.....",
        "........KKK.....",
        ".......KKK......",
        ".......KKK......",
        ".......KKK......",
        "......KKK.......",
        "......KKK.......",
        ".....KKK........",
        ".....KKK........",
        "...KKKKKKK......",
        "................",
        "................",
        "................",
    ],
    "underline": [
        "................",
        "...KKK....KKK...",
        "...KKK....KKK...",
        "...KKK....KKK...",
        "...KKK....KKK...",
        "...KKK....KKK...",
        "...KKK....KKK...",
        "...KKK....KKK...",
        "...KKK....KKK...",
        "...KKKK..KKKK...",
        "....KKKKKKKK....",
        ".....KKKKKK.....",
        "................",
        "..KKKKKKKKKKKK..",
        "................",
        "................",
    ],
    "font-color": [
        "................",
        "......KKKK......",
        "......KKKK......",
        ".....KKKKKK.....",
        ".....KK..KK.....",
        "....KKK..KKK....",
        "....KKK..KKK....",
        "...KKKKKKKKKK...",
        "...KKK....KKK...",
        "..KKK......KKK..",
        "..KKK......KKK..",
        "................",
        ".KKKKKKKKKKKKKK.",
        ".KrrrrrrrrrrrrK.",
        ".KrrrrrrrrrrrrK.",
        ".KKKKKKKKKKKKKK.",
    ],
    "align-left": [
        "................",
        "................",
        "..KKKKKKKKKKKK..",
        "................",
        "..KKKKKKKK......",
        "................",
        "..KKKKKKKKKKKK..",
        "................",
        "..KKKKKKKK......",
        "................",
        "..KKKKKKKKKKKK..",
        "................",
        "..KKKKKKKK......",
        "................",
        "................",
        "................",
    ],
    "align-center": [
        "................",
        "................",
        "..KKKKKKKKKKKK..",
        "................",
        "....KKKKKKKK....",
        "................",
        "..KKKKKKKKKKKK..",
        "................",
        "....KKKKKKKK....",
        "................",
        "..KKKKKKKKKKKK..",
        "................",
        "....KKKKKKKK....",
        "................",
        "................",
        "................",
    ],
    "align-right": [
        "................",
        "................",
        "..KKKKKKKKKKKK..",
        "................",
        "......KKKKKKKK..",
        "................",
        "..KKKKKKKKKKKK..",
        "................",
        "......KKKKKKKK..",
        "................",
        "..KKKKKKKKKKKK..",
        "................",
        "......KKKKKKKK..",
        "................",
        "................",
        "................",
    ],
    "close": [
        "................",
        "................",
        "................",
        "................",
        "....KK....KK....",
        "....KKK..KKK....",
        ".....KKKKKK.....",
        "......KKKK......",
        "......KKKK......",
        ".....KKKKKK.....",
        "....KKK..KKK....",
        "....KK....KK....",
        "................",
        "................",
        "................",
        "................",
    ],
    "minimize": [
        "................",
        "................",
        "................",
        "................",
        "................",
        "................",
        "................",
        "................",
        "................",
        "................",
        "................",
        "....KKKKKKKK....",
        "....KKKKKKKK....",
        "................",
        "................",
        "................",
    ],
    "hide-to-tray": [
        "................",
        "......KKKK......",
        "......KccK......",
        "......KccK......",
        "......KccK......",
        "......KccK......",
        "...KKKKccKKKK...",
        "....KccccccK....",
        "KKK..KccccK..KKK",
        "KsK...KccK...KsK",
        "KsK....KK....KsK",
        "KsKKKKKKKKKKKKsK",
        "KssssssssssssssK",
        "KssssssssssssssK",
        "KKKKKKKKKKKKKKKK",
        "................",
    ],
    "picture": [
        "................",
        "................",
        ".KKKKKKKKKKKKKK.",
        ".KCCCCCCCCCCCCK.",
        ".KCCCCCCCCYYCCK.",
        ".KCCCCCCCYYYYCK.",
        ".KCCCCCCCYYYYCK.",
        ".KCCCCCCCCYYCCK.",
        ".KCCCnCCCCCCCCK.",
        ".KCCnnnCCCCCCCK.",
        ".KCnnnnnCCCCnCK.",
        ".KnnnnnnnCCnnnK.",
        ".KNNNNNNNNNNNNK.",
        ".KKKKKKKKKKKKKK.",
        "................",
        "................",
    ],
    "microphone": [
        "................",
        "......KKKK......",
        ".....KssssK.....",
        ".....KGGGGK.....",
        ".....KssssK.....",
        ".....KGGGGK.....",
        ".....KssssK.....",
        "...K.KGGGGK.K...",
        "...K.KssssK.K...",
        "...K..KKKK..K...",
        "....K......K....",
        ".....KKKKKK.....",
        ".......KK.......",
        ".......KK.......",
        ".....KKKKKK.....",
        "................",
    ],
    "open-folder": [
        "................",
        "................",
        "................",
        ".KKKK...........",
        "KyyyyKKKKKKKKK..",
        "KyyyyyyyyyyyyK..",
        "KyyyyyyyyyyyyK..",
        "KyyyKKKKKKKKKKKK",
        "KyyKYYYYYYYYYYK.",
        "KyyKYYYYYYYYYK..",
        "KyKYYYYYYYYYYK..",
        "KyKYYYYYYYYYK...",
        "KKYYYYYYYYYYK...",
        "KKKKKKKKKKKKK...",
        "................",
        "................",
    ],
    "play-media": [
        "..........KKKKK.",
        "..........KKKKK.",
        "..........K...K.",
        "..........K...K.",
        "..........K...K.",
        ".KK.....KKK.KKK.",
        ".KnKK...KKK.KKK.",
        ".KnnnKK.........",
        ".KnnnnnKK.......",
        ".KnnnnnnnKK.....",
        ".KnnnnnnnnnK....",
        ".KnnnnnnnKK.....",
        ".KnnnnnKK.......",
        ".KnnnKK.........",
        ".KnKK...........",
        ".KK.............",
    ],
    "settings": [
        "................",
        "......KKKK......",
        "..KK..KssK..KK..",
        ".KssKKssssKKssK.",
        ".KssssssssssssK.",
        "..KssssKKssssK..",
        "KKsssKK..KKsssKK",
        "KssssK....KssssK",
        "KssssK....KssssK",
        "KKsssKK..KKsssKK",
        "..KssssKKssssK..",
        ".KssssssssssssK.",
        ".KssKKssssKKssK.",
        "..KK..KssK..KK..",
        "......KKKK......",
        "................",
    ],
    "diary-page": [
        "................",
        "...KKKKKKKKKKK..",
        ".KKKWWWWWWWWWK..",
        "..KKGrWWWWWWWK..",
        "...KWrcccccccK..",
        ".KKKWrWWWWWWWK..",
        "..KKGrcccccccK..",
        "...KWrWWWWWWWK..",
        ".KKKWrcccccccK..",
        "..KKGrWWWWWWWK..",
        "...KWrcccccccK..",
        ".KKKWrWWWWWWWK..",
        "..KKGrcccccccK..",
        "...KWrWWWWWWWK..",
        "...KKKKKKKKKKK..",
        "................",
    ],
    "background-color": [
        "................",
        "......KKK.......",
        ".....K...K......",
        "....KKK...K.....",
        "...KWssK...K....",
        "..KWssssK..K....",
        ".KWsssssKrrK....",
        "KWssssssrrrK....",
        ".KsssssrrrrK....",
        "..KssssrrrK.....",
        "...KssrrrK......",
        "....KsrrK..KK...",
        ".....KKK..KrrK..",
        "..........KrrK..",
        "..........KrrK..",
        "...........KK...",
    ],
    "envelope": [
        "................",
        "................",
        "KKKKKKKKKKKKKKKK",
        "KgWWWWWWWWWWWWgK",
        "KWgWWWWWWWWWWgWK",
        "KWWgWWWWWWWWgWWK",
        "KWWWgWWWWWWgWWWK",
        "KWWWWgWWWWgWWWWK",
        "KWWWWWggggWWWWWK",
        "KWWWgWWWWWWgWWWK",
        "KWWgWWWWWWWWgWWK",
        "KWgWWWWWWWWWWgWK",
        "KgWWWWWWWWWWWWgK",
        "KKKKKKKKKKKKKKKK",
        "................",
        "................",
    ],
}


BELL = [
    "......KK........",
    ".....KYYK.......",
    "....KYYYyK......",
    "...KYWYYYyK.....",
    "...KYWYYYyK.....",
    "...KYYYYYyK.....",
    "...KYYYYYyK.....",
    "..KYYYYYYYyK....",
    ".KYYYYYYYYYyK...",
    ".KKKKKKKKKKKK...",
    "......KyK.......",
    ".......K........",
]

PLUS_BADGE = [
    "..KKK..",
    "..KnK..",
    "KKKnKKK",
    "KnnnnnK",
    "KKKnKKK",
    "..KnK..",
    "..KKK..",
]

MINUS_BADGE = [
    "KKKKKKK",
    "KrrrrrK",
    "KKKKKKK",
]

# A magnifying glass, drawn over the lower right of a page.
LENS = [
    "..KKKK.....",
    ".KCCCCK....",
    "KCWCCCCK...",
    "KCWCCCCK...",
    "KCCCCCCK...",
    "KCCCCCCK...",
    ".KCCCCKK...",
    "..KKKKGGK..",
    "......KGGK.",
    ".......KGGK",
    "........KK.",
]

PAGE_WITH_CORNER = [
    ".KKKKKKK........",
    ".KWWWWWKK.......",
    ".KWggggKWK......",
    ".KWWWWWKKKK.....",
    ".KWggggggWK.....",
    ".KWWWWWWWWK.....",
    ".KWggggggWK.....",
    ".KWWWWWWWWK.....",
    ".KWggggggWK.....",
    ".KWWWWWWWWK.....",
    ".KWggggggWK.....",
    ".KWWWWWWWWK.....",
    ".KWggggggWK.....",
    ".KKKKKKKKKK.....",
]


def bell_with(badge, badge_top):
    canvas = Canvas(16)
    canvas.map(BELL, 0, 1)
    canvas.map(badge, 9, badge_top)
    return canvas


def find_in_text():
    canvas = Canvas(16)
    canvas.map(PAGE_WITH_CORNER)
    canvas.map(LENS, 5, 5)
    return canvas


def lined_page(canvas, x0, y0, x1, y1):
    canvas.rect(x0, y0, x1, y1, "W")
    for y in range(y0 + 2, y1 - 1, 2):
        for x in range(x0 + 2, x1 - 1):
            canvas.put(x, y, "g")


def search_all():
    canvas = Canvas(16)
    lined_page(canvas, 6, 0, 14, 9)
    lined_page(canvas, 3, 2, 11, 11)
    lined_page(canvas, 0, 4, 8, 13)
    canvas.map(LENS, 5, 5)
    return canvas


QUESTION_MARK = [
    "......WWWW......",
    ".....WWWWWW.....",
    ".....WW..WW.....",
    ".........WW.....",
    "........WW......",
    ".......WW.......",
    ".......WW.......",
    "................",
    ".......WW.......",
    ".......WW.......",
]

LETTER_I = [
    ".......BB.......",
    ".......BB.......",
    "................",
    "......BBB.......",
    ".......BB.......",
    ".......BB.......",
    ".......BB.......",
    ".......BB.......",
    "......BBBB......",
]

LAND = [
    "................",
    "......nnn.......",
    "....nnnnn..nn...",
    "...nnnnnn.nnnn..",
    "..nnnnnn..nnnnn.",
    "..nnnnn....nnnn.",
    "...nnn......nn..",
    "....nnn.........",
    ".....nnnn.......",
    "......nnnn...nn.",
    "......nnnn..nnn.",
    ".......nnn..nnn.",
    ".......nn...nn..",
    "........n.......",
    "................",
    "................",
]


def help_icon():
    canvas = Canvas(16)
    disc(canvas, "b")
    canvas.map(QUESTION_MARK, 0, 3)
    return canvas


def about_icon():
    canvas = Canvas(16)
    disc(canvas, "W")
    canvas.map(LETTER_I, 0, 3)
    return canvas


def globe():
    canvas = Canvas(16)
    disc(canvas, "b")
    ocean = PALETTE["b"]
    for y, row in enumerate(LAND):
        for x, letter in enumerate(row):
            if letter != "." and canvas.pixels[y][x] == ocean:
                canvas.put(x, y, letter)
    return canvas


def diskette(canvas, x, y, size):
    last = size - 1
    canvas.rect(x, y, x + last, y + last, "b")
    canvas.clear(x + last, y)
    canvas.rect(x + 3, y, x + last - 3, y + 4, "s")
    for row in range(y + 1, y + 4):
        canvas.put(x + last - 5, row, "G")
    canvas.rect(x + 2, y + last - 5, x + last - 2, y + last, "W")
    for col in range(x + 4, x + last - 3):
        canvas.put(col, y + last - 3, "g")


def save_all():
    canvas = Canvas(16)
    diskette(canvas, 4, 0, 12)
    diskette(canvas, 0, 4, 12)
    return canvas


DIARY_16 = [
    "................",
    "..KKKKKKKKKKKKK.",
    ".KBBKbbbbbbbbbK.",
    ".KBBKbKKKKKKKbK.",
    ".KBBKbKrrrrrKbK.",
    ".KBBKbKrrrrrKbK.",
    ".KBBKbKWWWWWKbK.",
    ".KBBKbKWgWgWKbK.",
    ".KBBKbKWWWWWKbK.",
    ".KBBKbKWgWrWKbK.",
    ".KBBKbKWWWWWKbK.",
    ".KBBKbKKKKKKKbK.",
    ".KBBKbbbbbbbbbK.",
    "..KKKKKKKKKKKKK.",
    "..........KrK...",
    "..........KrK...",
]

# Marks the application icon while the main window is hidden in the tray.
TRAY_ARROW = [
    "KKKKKKK",
    "KcccccK",
    ".KcccK.",
    "..KcK..",
    "...K...",
]


def diary_16():
    return from_map(DIARY_16)


def diary_32():
    canvas = Canvas(32)
    canvas.rect(2, 1, 29, 27, "b")
    canvas.clear(2, 1)
    canvas.clear(2, 27)
    canvas.rect(3, 2, 8, 26, "B", "B")
    canvas.rect(8, 1, 8, 27, "K")
    for row in (5, 23):
        canvas.rect(3, row, 7, row, "y", "y")
    canvas.rect(12, 6, 26, 21, "W")
    canvas.rect(13, 7, 25, 10, "r", "r")
    for ring_x in (15, 22):
        canvas.rect(ring_x, 4, ring_x + 2, 8, "s")
    for row in (12, 15, 18):
        for col in (14, 17, 20, 23):
            canvas.rect(col, row, col + 1, row + 1, "g", "g")
    canvas.rect(20, 18, 21, 19, "r", "r")
    canvas.rect(21, 26, 24, 31, "r")
    return canvas


def greyed(canvas):
    """The canvas washed out to light greys, keeping its shape and outline."""
    for row in canvas.pixels:
        for x, pixel in enumerate(row):
            if pixel and pixel != PALETTE["K"]:
                luma = (299 * pixel[0] + 587 * pixel[1] + 114 * pixel[2]) // 1000
                grey = 120 + luma * 135 // 255
                row[x] = (grey, grey, grey)
    return canvas


def diary_hidden():
    canvas = greyed(diary_16())
    canvas.map(TRAY_ARROW, 9, 11)
    return canvas


# Icons put together from the pieces above, by file name.
DRAWN = {
    "alarm-add": lambda: bell_with(PLUS_BADGE, 9),
    "alarm-remove": lambda: bell_with(MINUS_BADGE, 11),
    "find-in-page": find_in_text,
    "search-all": search_all,
    "help": help_icon,
    "about": about_icon,
    "web-page": globe,
    "save-all": save_all,
    "app-16": diary_16,
    "app-32": diary_32,
    "app-hidden-16": diary_hidden,
}


def save(canvas, name):
    """Writes the icon and its @2x form, which Qt picks on high-DPI screens."""
    for image, file_name in ((canvas, name + ".png"), (canvas.doubled(), name + "@2x.png")):
        with open(os.path.join(OUT_DIR, file_name), "wb") as out:
            out.write(image.png())


def main():
    os.makedirs(OUT_DIR, exist_ok=True)
    for name, rows in MAPS.items():
        save(from_map(rows), name)
    for name, draw in DRAWN.items():
        save(draw(), name)


if __name__ == "__main__":
    main()
