#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Draws every picture of Sorvani: the thirteen flags, the six button images
and the program icon.

All pixel art is written as XPM (plain text, one character per pixel, so a
change to a picture reads as a change in a diff); the large program icons are
PNG and an SVG. The 16-pixel icon is PNG, and the 32-pixel one is written as
PNG too, for icon themes, which want PNG at every size. Run it from anywhere:

    python3 resources/draw_images.py

It rewrites the files beside it and prints the ones whose content changed;
running it twice changes nothing. Python 3 standard library only.
"""

import math
import struct
import sys
import zlib
from pathlib import Path

HERE = Path(__file__).resolve().parent

# One palette for the whole set, so that every picture is drawn with the same
# colours. Each colour keeps its letter in every XPM file. None is transparent.
PALETTE = {
    " ": None,
    "k": (0, 0, 0),          # black: lettering, outlines
    "w": (255, 255, 255),    # white
    "s": (192, 192, 192),    # silver: button-face grey
    "e": (128, 128, 128),    # grey: shadows
    "d": (64, 64, 64),       # dark grey
    "r": (206, 17, 38),      # flag red
    "m": (128, 0, 0),        # maroon: dark red details
    "y": (255, 204, 0),      # flag yellow / gold
    "Y": (255, 255, 128),    # pale yellow: light
    "g": (0, 146, 70),       # flag green
    "b": (0, 85, 164),       # flag blue (France, Finland, Greece)
    "n": (0, 51, 153),       # dark blue (Europe, Netherlands)
    "c": (0, 161, 222),      # light blue (Luxembourg)
    "o": (128, 128, 0),      # olive: the transparent colour of button images
    "t": (0, 128, 128),      # teal
    "T": (0, 64, 64),        # dark teal
    "L": (32, 176, 32),      # tick green
    "G": (0, 96, 0),         # dark green
    "v": (168, 200, 160),    # calculator display
    "u": (139, 90, 43),      # clipboard board
    "h": (205, 160, 96),     # light wood
    "l": (236, 236, 236),    # light plate behind the search's flags
}

FLAG_SIZE = 32


class Canvas:
    """A picture as rows of palette letters."""

    def __init__(self, width, height, fill=" "):
        self.width = width
        self.height = height
        self.rows = [[fill] * width for _ in range(height)]

    def put(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.rows[y][x] = colour

    def get(self, x, y):
        return self.rows[y][x]

    def rect(self, x, y, width, height, colour):
        for yy in range(y, y + height):
            for xx in range(x, x + width):
                self.put(xx, yy, colour)

    def sprite(self, x, y, rows, keep="."):
        """Copies a drawing of letters onto the canvas; `keep` leaves a pixel as it is."""
        for dy, row in enumerate(rows):
            for dx, colour in enumerate(row):
                if colour != keep:
                    self.put(x + dx, y + dy, colour)

    def text(self):
        return ["".join(row) for row in self.rows]


def sprite_size(rows):
    widths = {len(row) for row in rows}
    assert len(widths) == 1, rows
    return widths.pop(), len(rows)


# ---------------------------------------------------------------------------
# The lettering font: capitals about 3 x 5, wider only where a letter needs it
# (M, N). Rows above the cap height carry accents.

GLYPHS = {
    "A": [".X.", "X.X", "XXX", "X.X", "X.X"],
    "B": ["XX.", "X.X", "XX.", "X.X", "XX."],
    "C": [".XX", "X..", "X..", "X..", ".XX"],
    "D": ["XX.", "X.X", "X.X", "X.X", "XX."],
    "E": ["XXX", "X..", "XX.", "X..", "XXX"],
    "F": ["XXX", "X..", "XX.", "X..", "X.."],
    "G": [".XX", "X..", "X.X", "X.X", ".XX"],
    "H": ["X.X", "X.X", "XXX", "X.X", "X.X"],
    "I": ["XXX", ".X.", ".X.", ".X.", "XXX"],
    "J": ["..X", "..X", "..X", "X.X", ".X."],
    "K": ["X.X", "X.X", "XX.", "X.X", "X.X"],
    "L": ["X..", "X..", "X..", "X..", "XXX"],
    "M": ["X...X", "XX.XX", "X.X.X", "X...X", "X...X"],
    "N": ["X..X", "XX.X", "X.XX", "X..X", "X..X"],
    "O": [".X.", "X.X", "X.X", "X.X", ".X."],
    "P": ["XX.", "X.X", "XX.", "X..", "X.."],
    "Q": [".X.", "X.X", "X.X", "XX.", ".XX"],
    "R": ["XX.", "X.X", "XX.", "X.X", "X.X"],
    "S": [".XX", "X..", ".X.", "..X", "XX."],
    "T": ["XXX", ".X.", ".X.", ".X.", ".X."],
    "U": ["X.X", "X.X", "X.X", "X.X", "XXX"],
    "V": ["X.X", "X.X", "X.X", "X.X", ".X."],
    "W": ["X...X", "X...X", "X.X.X", "XX.XX", "X...X"],
    "X": ["X.X", "X.X", ".X.", "X.X", "X.X"],
    "Y": ["X.X", "X.X", ".X.", ".X.", ".X."],
    "Z": ["XXX", "..X", ".X.", "X..", "XXX"],
    "-": ["..", "..", "XX", "..", ".."],
}
# Accents sit on two rows above the letter, with one free row between.
ACCENTS = {
    "Ñ": ("N", [".X.X", "X.X."]),
}
LETTER_GAP = 1
CAP_HEIGHT = 5


def glyph(letter):
    if letter in ACCENTS:
        return GLYPHS[ACCENTS[letter][0]]
    return GLYPHS[letter]


def word_width(word):
    widths = [sprite_size(glyph(letter))[0] for letter in word]
    return sum(widths) + LETTER_GAP * (len(widths) - 1)


def draw_word(canvas, word, top, colour="k"):
    """Centres `word` on the canvas with its capitals starting at row `top`."""
    width = word_width(word)
    assert width <= canvas.width, word
    x = (canvas.width - width) // 2
    for letter in word:
        rows = glyph(letter)
        canvas.sprite(x, top, [row.replace("X", colour) for row in rows])
        if letter in ACCENTS:
            accent = ACCENTS[letter][1]
            canvas.sprite(x, top - 1 - len(accent), [row.replace("X", colour) for row in accent])
        x += sprite_size(rows)[0] + LETTER_GAP


# ---------------------------------------------------------------------------
# Flags. Each national flag sits in a frame at the top of its square with its
# lettering beneath; the frame and field are the same for all twelve.

FRAME_X, FRAME_Y, FRAME_W, FRAME_H = 1, 0, 30, 20
FIELD_X, FIELD_Y, FIELD_W, FIELD_H = FRAME_X + 1, FRAME_Y + 1, FRAME_W - 2, FRAME_H - 2
FRAME_COLOUR = "d"
LETTERING_TOP = FRAME_Y + FRAME_H + 1       # first row below the frame and its gap
LETTERING_ROWS = FLAG_SIZE - LETTERING_TOP  # 11: room for two lines


def national_flag(field, lines, background=" "):
    """`field` draws the flag on a FIELD_W x FIELD_H canvas; `lines` is the lettering."""
    canvas = Canvas(FLAG_SIZE, FLAG_SIZE, background)
    canvas.rect(FRAME_X, FRAME_Y, FRAME_W, FRAME_H, FRAME_COLOUR)
    inner = Canvas(FIELD_W, FIELD_H, "w")
    field(inner)
    canvas.sprite(FIELD_X, FIELD_Y, inner.text(), keep=None)
    block = len(lines) * CAP_HEIGHT + (len(lines) - 1)
    top = LETTERING_TOP + (LETTERING_ROWS - block + 1) // 2
    for line in lines:
        draw_word(canvas, line, top)
        top += CAP_HEIGHT + 1
    return canvas


def horizontal_stripes(*colours):
    def field(c):
        heights = split(FIELD_H, len(colours))
        y = 0
        for colour, height in zip(colours, heights):
            c.rect(0, y, FIELD_W, height, colour)
            y += height
    return field


def vertical_stripes(*colours):
    def field(c):
        widths = split(FIELD_W, len(colours))
        x = 0
        for colour, width in zip(colours, widths):
            c.rect(x, 0, width, FIELD_H, colour)
            x += width
    return field


def split(total, parts):
    """Splits `total` pixels into `parts` bands, any extra pixel going to the middle."""
    base, extra = divmod(total, parts)
    sizes = [base] * parts
    middle = parts // 2
    for i in range(extra):
        sizes[middle + (i + 1) // 2 * (1 if i % 2 else -1)] += 1
    return sizes


AUSTRIAN_EAGLE = [
    ".....yy.....",
    "....ykk.....",
    "k.k..kk..k.k",
    "kkkk.kk.kkkk",
    "kkkkkkkkkkkk",
    ".kkkkrrkkkk.",
    "..kkkwwkkk..",
    "...kkrrkk...",
    "....kkkk....",
    "...k.kk.k...",
    "..k......k..",
]

SPANISH_ARMS = [
    "...mm...",
    ".m.mm.m.",
    ".mmmmmm.",
    "sryrwmws",
    "srrrwwws",
    "srrrrrrs",
    "syryrmrs",
    "s.yrrr.s",
    "ss.rr.ss",
]

PORTUGUESE_SPHERE = [
    "....yyyyy....",
    "..yy.....yy..",
    ".y..wwwww..y.",
    ".yyywwnwwyyy.",
    "y...wnnnw...y",
    "y...wwnww...y",
    "y...wwwww...y",
    ".yyywwwwwyyy.",
    ".y...www...y.",
    "..yy..w..yy..",
    "....yyyyy....",
]


def field_austria(c):
    horizontal_stripes("r", "w", "r")(c)
    width, height = sprite_size(AUSTRIAN_EAGLE)
    c.sprite((FIELD_W - width) // 2, (FIELD_H - height) // 2, AUSTRIAN_EAGLE)


def field_spain(c):
    c.rect(0, 0, FIELD_W, FIELD_H, "r")
    c.rect(0, 4, FIELD_W, FIELD_H - 8, "y")
    c.sprite(5, 4, SPANISH_ARMS)


def field_finland(c):
    c.rect(0, 7, FIELD_W, 4, "b")
    c.rect(8, 0, 4, FIELD_H, "b")


def field_greece(c):
    for stripe in range(9):
        c.rect(0, stripe * 2, FIELD_W, 2, "b" if stripe % 2 == 0 else "w")
    c.rect(0, 0, 10, 10, "b")
    c.rect(4, 0, 2, 10, "w")
    c.rect(0, 4, 10, 2, "w")


def field_ireland(c):
    vertical_stripes("g", "w", "r")(c)
    x0 = sum(split(FIELD_W, 3)[:2])
    for y in range(FIELD_H):
        for x in range(x0, FIELD_W):
            # Orange is not in the palette: red and yellow in a checkerboard.
            c.put(x, y, "y" if (x + y) % 2 else "r")


def field_portugal(c):
    c.rect(0, 0, 11, FIELD_H, "g")
    c.rect(11, 0, FIELD_W - 11, FIELD_H, "r")
    width, height = sprite_size(PORTUGUESE_SPHERE)
    c.sprite(11 - width // 2, (FIELD_H - height) // 2, PORTUGUESE_SPHERE)


def european_flag():
    canvas = Canvas(FLAG_SIZE, FLAG_SIZE)
    size, shadow = 29, 2
    canvas.rect(shadow, shadow, size, size, "e")
    canvas.rect(0, 0, size, size, "n")
    centre = size // 2
    star = [".y.", "yyy", ".y."]
    for hour in range(12):
        angle = math.radians(30 * hour)
        x = centre + round(10 * math.sin(angle))
        y = centre - round(10 * math.cos(angle))
        canvas.sprite(x - 1, y - 1, star)
    return canvas


# In the order of the currency table: the code, the flag's field and the
# lettering beneath it (the European flag is drawn whole), and the background.
FLAGS = [
    ("eur", None, None, " "),
    ("ats", field_austria, ["AUSTRIA"], " "),
    ("bef", vertical_stripes("k", "y", "r"), ["BELGIUM"], " "),
    ("dem", horizontal_stripes("k", "r", "y"), ["DEUTSCH-", "LAND"], " "),
    ("esp", field_spain, ["ESPAÑA"], " "),
    ("fmk", field_finland, ["FINLAND"], " "),
    ("frf", vertical_stripes("b", "w", "r"), ["FRANCE"], " "),
    ("grd", field_greece, ["HELLAS"], "s"),
    ("iep", field_ireland, ["IRELAND"], " "),
    ("itl", vertical_stripes("g", "w", "r"), ["ITALIA"], " "),
    ("luf", horizontal_stripes("r", "w", "c"), ["LUXEM-", "BOURG"], " "),
    ("nlg", horizontal_stripes("r", "w", "n"), ["NEDER-", "LANDE"], " "),
    ("pte", field_portugal, ["PORTUGAL"], " "),
]


def flag(field, lines, background):
    """The flag as the window shows it."""
    return european_flag() if field is None else national_flag(field, lines, background)


# ---------------------------------------------------------------------------
# The flags as the desktop's search shows them beside a result: GNOME Shell
# draws them 24 pixels high and KRunner 22, where no 3 x 5 lettering can be
# read and the frame alone gets lost on a dark theme. So the search's flag is
# the field alone, framed, on a light plate with a grey rim, which stands out
# on dark and light backgrounds alike; the currency's code is in the result's
# own text. It is written at twice the size, pixel for pixel, for screens
# that draw the icons at double density.

SEARCH_SCALE = 2
SEARCH_FRAME_Y = (FLAG_SIZE - FRAME_H) // 2


def field_europe(c):
    c.rect(0, 0, FIELD_W, FIELD_H, "n")
    star = [".y.", "yyy", ".y."]
    centre_x, centre_y = FIELD_W // 2, FIELD_H // 2
    for hour in range(12):
        angle = math.radians(30 * hour)
        x = centre_x + round(7 * math.sin(angle))
        y = centre_y - round(7 * math.cos(angle))
        c.sprite(x - 1, y - 1, star)


def search_flag(field):
    canvas = Canvas(FLAG_SIZE, FLAG_SIZE, "l")
    last = FLAG_SIZE - 1
    canvas.rect(0, 0, FLAG_SIZE, 1, "e")
    canvas.rect(0, last, FLAG_SIZE, 1, "e")
    canvas.rect(0, 0, 1, FLAG_SIZE, "e")
    canvas.rect(last, 0, 1, FLAG_SIZE, "e")
    for x, y in ((0, 0), (last, 0), (0, last), (last, last)):
        canvas.put(x, y, " ")
    canvas.rect(FRAME_X, SEARCH_FRAME_Y, FRAME_W, FRAME_H, FRAME_COLOUR)
    inner = Canvas(FIELD_W, FIELD_H, "w")
    (field or field_europe)(inner)
    canvas.sprite(FIELD_X, SEARCH_FRAME_Y + 1, inner.text(), keep=None)
    return canvas


def scaled_rgba(canvas, factor):
    rows = []
    for row in canvas_rgba(canvas):
        wide = [pixel for pixel in row for _ in range(factor)]
        rows.extend([wide] * factor)
    return rows


# ---------------------------------------------------------------------------
# Button images: two cells side by side, the picture on the left and its grey
# outline for the disabled button on the right. Olive is the transparent colour.

CALCULATOR = [
    "ooookkkkkkkkoooo",
    "ooksssssssssskoo",
    "ooskkkkkkkkkskoo",
    "ooskvvvvvvvkskoo",
    "ooskvvkvkkvkskoo",
    "ooskkkkkkkkkskoo",
    "ooksssssssssskoo",
    "ooksddsddsddskoo",
    "ooksddsddsddskoo",
    "ooksssssssssskoo",
    "ooksddsddsddskoo",
    "ooksddsddsddskoo",
    "ooksssssssssskoo",
    "ooksddsddsrrskoo",
    "ooksddsddsrrskoo",
    "oookkkkkkkkkkooo",
]

CLIPBOARD = [
    "kkkooooookkkkooo",
    "kwkkooooksssskoo",
    "kwwwkokkksssskkk",
    "keeekokukkkkkkuk",
    "kwwwkokuwwwwwwuk",
    "keeekokuweeeewuk",
    "kkkkkokuwwwwwwuk",
    "ooooookuweeeewuk",
    "oooorrkuwwwwwwuk",
    "oooorrruweeeewuk",
    "rrrrrrrrwwwwwwuk",
    "rrrrrrrrreeeewuk",
    "rrrrrrrrwwwwwwuk",
    "oooorrruweeeewuk",
    "oooorrkuuuuuuuuk",
    "ooooookkkkkkkkkk",
]

LIGHT_BULB = [
    "ooooooookooooooo",
    "ooyooookooooyooo",
    "oooyokkkkkooyooo",
    "ooookYYYYYkooooo",
    "oookYYwYYYYkoooo",
    "ookYYwYYYYYYkooo",
    "yykYYwYYYYYYkyyo",
    "ookYYYYYYYYYkooo",
    "ookYYYYYYYYYkooo",
    "oooykYYYYYYkyooo",
    "ooyookYYYYkooyoo",
    "oooooksssskooooo",
    "oooookddddkooooo",
    "oooooksssskooooo",
    "oooooodddkoooooo",
    "ooooooookooooooo",
]

EXIT_DOOR = [
    "ooGGGGGGGGGGGooooo",
    "ooGLLLLLLLLLGooooo",
    "ooGLwwLwLwwLGooooo",
    "ooGLLLLLLLLLGooooo",
    "ooGGGGGGGGGGGooooo",
    "ooooooooooooooooko",
    "ookkkkkkkkkkkokkko",
    "ookuuuuuuuuukkhhko",
    "ookuYYYYYYYukuhhko",
    "ookuYYYYYYYukuhhko",
    "ookuYYYYYYYukuhhko",
    "ookuYYYYYYYukuhhko",
    "ookuYYYYYYYukukhko",
    "ookuYYYYYYYukuhhko",
    "ookuYYYYYYYukuhhko",
    "ookuYYYYYYYukuhhko",
    "ookuYYYYYYYukuhhko",
    "ookuYYYYYYYukkkkko",
]

QUESTION_MARK = [
    "oooooooooooooooooo",
    "oooooooTTTTToooooo",
    "oooooTTtttttTToooo",
    "ooooTtttttttttTooo",
    "ooooTtttTTTtttTooo",
    "ooooTTTTooTtttTooo",
    "oooooooooTttttTooo",
    "ooooooooTttttToooo",
    "oooooooTttttTooooo",
    "oooooooTtttToooooo",
    "oooooooTtttToooooo",
    "oooooooTTTTToooooo",
    "oooooooooooooooooo",
    "oooooooTTTTToooooo",
    "oooooooTtttToooooo",
    "oooooooTtttToooooo",
    "oooooooTTTTToooooo",
    "oooooooooooooooooo",
]

TICK = [
    "oooooooooooooooooo",
    "ooooooooooooooGGoo",
    "oooooooooooooGLLGo",
    "ooooooooooooGLLLGo",
    "oooooooooooGLLLGoo",
    "ooooooooooGLLLGooo",
    "oooooooooGLLLGoooo",
    "ooGGooooGLLLGooooo",
    "oGLLGooGLLLGoooooo",
    "oGLLLGGLLLGooooooo",
    "ooGLLLLLLGoooooooo",
    "oooGLLLLGooooooooo",
    "ooooGLLGoooooooooo",
    "oooooGGooooooooooo",
    "oooooooooooooooooo",
    "oooooooooooooooooo",
    "oooooooooooooooooo",
    "oooooooooooooooooo",
]

BUTTONS = [
    ("calculator", CALCULATOR),
    ("clipboard", CLIPBOARD),
    ("about", LIGHT_BULB),
    ("close", EXIT_DOOR),
    ("help", QUESTION_MARK),
    ("ok", TICK),
]


def luminance(colour):
    r, g, b = PALETTE[colour]
    return 0.299 * r + 0.587 * g + 0.114 * b


def disabled_cell(cell):
    """The grey outline of a picture, etched like a disabled Windows button: the
    outline and dark details in grey, with a white copy one pixel down and right."""
    width, height = sprite_size(cell)

    def opaque(x, y):
        return 0 <= x < width and 0 <= y < height and cell[y][x] != "o"

    ink = set()
    for y in range(height):
        for x in range(width):
            if not opaque(x, y):
                continue
            edge = not all(opaque(x + dx, y + dy) for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))
            if edge or luminance(cell[y][x]) < 80:
                ink.add((x, y))
    out = Canvas(width, height, "o")
    for x, y in ink:
        out.put(x + 1, y + 1, "w")
    for x, y in ink:
        out.put(x, y, "e")
    return out.text()


def two_cell_image(cell):
    width, height = sprite_size(cell)
    assert width == height, "button cells are square"
    disabled = disabled_cell(cell)
    canvas = Canvas(2 * width, height, "o")
    canvas.sprite(0, 0, cell, keep=None)
    canvas.sprite(width, 0, disabled, keep=None)
    assert canvas.get(0, height - 1) == "o", "the bottom-left pixel names the transparent colour"
    return canvas


# ---------------------------------------------------------------------------
# The program icon: a black euro sign on a raised light grey square. The
# geometry below, in units of a 32-pixel square, draws the smooth large
# versions and the SVG; the 16 and 32 pixel versions follow it by hand.

EURO_CENTRE = (18.5, 16.0)
EURO_OUTER, EURO_INNER = 11.0, 8.0
EURO_GAP_DEGREES = 40          # half-opening of the C, towards the right
EURO_BARS = [(12.0, 14.0), (18.0, 20.0)]   # (top, bottom) of the two bars
EURO_BAR_LEFT, EURO_BAR_RIGHT = 5.0, 22.0
BEVEL = 2                      # highlight and shadow width at 32 pixels


def euro_covers(x, y):
    """True if the point (x, y), in 32-pixel units, lies in the euro sign."""
    cx, cy = EURO_CENTRE
    dx, dy = x - cx, y - cy
    r = math.hypot(dx, dy)
    if EURO_INNER <= r <= EURO_OUTER:
        angle = math.degrees(math.atan2(-dy, dx))
        if abs(angle) > EURO_GAP_DEGREES:
            return True
    for top, bottom in EURO_BARS:
        if top <= y <= bottom and EURO_BAR_LEFT <= x <= EURO_BAR_RIGHT:
            return True
    return False


def bevel_colour(x, y, size, bevel):
    """Face, highlight or shadow of the raised square at the point (x, y)."""
    if x < bevel and y < size - x or y < bevel and x < size - y:
        return "w"
    if x >= size - bevel or y >= size - bevel:
        return "e"
    return "s"


# The euro sign of the pixel icons, drawn by hand: at 32 and 16 pixels a traced
# outline comes out lumpy.
EURO_32 = [
    "..........kkkkkk........",
    "........kkkkkkkkkk......",
    "......kkkkkkkkkkkkkk....",
    ".....kkkkk......kkkkk...",
    "....kkkk..........kkk...",
    "....kkk.............k...",
    "...kkkk.................",
    "kkkkkkkkkkkkkkkkk.......",
    "kkkkkkkkkkkkkkkkk.......",
    "...kkk..................",
    "...kkk..................",
    "...kkk..................",
    "...kkk..................",
    "kkkkkkkkkkkkkkkkk.......",
    "kkkkkkkkkkkkkkkkk.......",
    "...kkkk.................",
    "....kkk.............k...",
    "....kkkk..........kkk...",
    ".....kkkkk......kkkkk...",
    "......kkkkkkkkkkkkkk....",
    "........kkkkkkkkkk......",
    "..........kkkkkk........",
]
EURO_16 = [
    ".....kkkk..",
    "...kkkkkkk.",
    "..kkk....kk",
    "kkkkkkkk...",
    "..kk.......",
    "..kk.......",
    "kkkkkkkk...",
    "..kkk....kk",
    "...kkkkkkk.",
    ".....kkkk..",
]


def pixel_icon(size):
    """The icon at 16 or 32 pixels: hard-edged, palette colours only."""
    canvas = Canvas(size, size)
    bevel = max(1, BEVEL * size // 32)
    for y in range(size):
        for x in range(size):
            canvas.put(x, y, bevel_colour(x, y, size, bevel))
    euro = EURO_32 if size == 32 else EURO_16
    width, height = sprite_size(euro)
    canvas.sprite((size - width) // 2 + 1, (size - height) // 2, euro)
    return canvas


def smooth_icon(size):
    """The icon at 48 pixels and more: antialiased RGBA rows."""
    bevel = BEVEL * size / 32
    scale = 32 / size
    samples = 4
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            acc = [0.0, 0.0, 0.0]
            for j in range(samples):
                for i in range(samples):
                    px, py = x + (i + 0.5) / samples, y + (j + 0.5) / samples
                    if euro_covers(px * scale, py * scale):
                        colour = PALETTE["k"]
                    else:
                        colour = PALETTE[bevel_colour(px, py, size, bevel)]
                    for k in range(3):
                        acc[k] += colour[k]
            n = samples * samples
            row.append(tuple(round(a / n) for a in acc) + (255,))
        rows.append(row)
    return rows


def icon_svg():
    cx, cy = EURO_CENTRE
    mid = (EURO_OUTER + EURO_INNER) / 2
    stroke = EURO_OUTER - EURO_INNER
    gap = math.radians(EURO_GAP_DEGREES)
    start = (cx + mid * math.cos(gap), cy - mid * math.sin(gap))
    end = (cx + mid * math.cos(gap), cy + mid * math.sin(gap))
    bars = "".join(
        f'  <rect x="{EURO_BAR_LEFT:g}" y="{top:g}" width="{EURO_BAR_RIGHT - EURO_BAR_LEFT:g}" '
        f'height="{bottom - top:g}" fill="#000000"/>\n'
        for top, bottom in EURO_BARS
    )
    b = BEVEL
    return (
        '<?xml version="1.0" encoding="UTF-8"?>\n'
        '<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 32 32">\n'
        '  <title>Sorvani</title>\n'
        '  <rect width="32" height="32" fill="#c0c0c0"/>\n'
        f'  <polygon points="0,0 32,0 {32 - b},{b} {b},{b} {b},{32 - b} 0,32" fill="#ffffff"/>\n'
        f'  <polygon points="32,0 32,32 0,32 {b},{32 - b} {32 - b},{32 - b} {32 - b},{b}" fill="#808080"/>\n'
        f'  <path d="M {start[0]:.3f} {start[1]:.3f} A {mid:g} {mid:g} 0 1 0 {end[0]:.3f} {end[1]:.3f}" '
        f'fill="none" stroke="#000000" stroke-width="{stroke:g}"/>\n'
        f"{bars}"
        "</svg>\n"
    )


# ---------------------------------------------------------------------------
# Writers.

def xpm(name, canvas):
    used = sorted({c for row in canvas.rows for c in row}, key=list(PALETTE).index)
    assert len(used) <= 16, f"{name} uses {len(used)} colours"
    lines = ["/* XPM */", f"static const char *const {name.replace('-', '_')}_xpm[] = {{"]
    lines.append(f'"{canvas.width} {canvas.height} {len(used)} 1",')
    for c in used:
        value = "None" if PALETTE[c] is None else "#%02X%02X%02X" % PALETTE[c]
        lines.append(f'"{c} c {value}",')
    body = [f'"{row}"' for row in canvas.text()]
    lines.append(",\n".join(body))
    lines.append("};")
    return ("\n".join(lines) + "\n").encode("ascii")


def png(rows):
    """An 8-bit RGBA PNG from rows of (r, g, b, a) tuples."""
    height, width = len(rows), len(rows[0])
    raw = b"".join(b"\0" + bytes(v for pixel in row for v in pixel) for row in rows)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    return (
        b"\x89PNG\r\n\x1a\n"
        + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
        + chunk(b"IDAT", zlib.compress(raw, 9))
        + chunk(b"IEND", b"")
    )


def canvas_rgba(canvas):
    return [[(PALETTE[c] + (255,)) if PALETTE[c] else (0, 0, 0, 0) for c in row] for row in canvas.rows]


def all_files():
    files = {}
    for name, field, lines, background in FLAGS:
        files[f"flags/{name}.xpm"] = xpm(f"flag_{name}", flag(field, lines, background))
        # The search's flag, as PNG, which every icon loader reads.
        files[f"flags/{name}.png"] = png(scaled_rgba(search_flag(field), SEARCH_SCALE))
    for name, cell in BUTTONS:
        files[f"buttons/{name}.xpm"] = xpm(f"button_{name}", two_cell_image(cell))
    files["icon/sorvani-32.xpm"] = xpm("sorvani_32", pixel_icon(32))
    # The same picture for icon themes, which want PNG at every size.
    files["icon/sorvani-32.png"] = png(canvas_rgba(pixel_icon(32)))
    files["icon/sorvani-16.png"] = png(canvas_rgba(pixel_icon(16)))
    for size in (48, 64, 128, 256):
        files[f"icon/sorvani-{size}.png"] = png(smooth_icon(size))
    files["icon/sorvani.svg"] = icon_svg().encode("ascii")
    return files


def main():
    changed = 0
    for relative, content in all_files().items():
        path = HERE / relative
        if path.exists() and path.read_bytes() == content:
            continue
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_bytes(content)
        print(f"wrote {path.relative_to(HERE.parent)}")
        changed += 1
    if not changed:
        print("all images up to date")
    return 0


if __name__ == "__main__":
    sys.exit(main())
