#!/usr/bin/env python3
"""Turns the pixel drawings in pictures/ into the icon, cursor and bitmap files that resources.rc names.

    pictures.py icon   DRAWING OUT.ico     every picture of the drawing becomes one size of the icon
    pictures.py cursor DRAWING OUT.cur     one monochrome picture with its hot spot
    pictures.py strip  DRAWING OUT.bmp     numbered pictures side by side in a 16-colour bitmap

A drawing is a text file:

    # a comment
    colour K 000000           a character and the colour it stands for (red, green, blue in hexadecimal);
    colour . none             "none" is transparent, "invert" inverts the screen (cursors only)
    hotspot 15 15             cursors: the pixel that points
    strip 72 background .     strips: the number of pictures and the character of unused pixels
    picture 5 cut 16x16       a picture, its label (strips: its index and a word), and its size,
    ................          followed by one line per row of pixels, top row first
"""
import struct
import sys

# A strip's colours: the 16 colours of the standard Windows palette, in palette order.
STANDARD_PALETTE = [
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
]
NONE, INVERT = "none", "invert"


class DrawingError(Exception):
    pass


class Drawing:
    def __init__(self):
        self.colours = {}
        self.pictures = []  # (label words, width, height, rows)
        self.hotspot = None
        self.strip_count = None
        self.background = None


def parse(path):
    drawing = Drawing()
    with open(path, encoding="utf-8") as file:
        lines = [line.rstrip("\n") for line in file]
    number = 0

    def fail(message):
        raise DrawingError(f"{path}:{number}: {message}")

    while number < len(lines):
        line = lines[number]
        number += 1
        words = line.split()
        if not words or words[0].startswith("#"):
            continue
        keyword = words[0]
        if keyword == "colour" and len(words) == 3 and len(words[1]) == 1:
            value = words[2].lower()
            if value in (NONE, INVERT):
                drawing.colours[words[1]] = value
            elif len(value) == 6:
                drawing.colours[words[1]] = int(value, 16)
            else:
                fail(f"bad colour {words[2]!r}")
        elif keyword == "hotspot" and len(words) == 3:
            drawing.hotspot = (int(words[1]), int(words[2]))
        elif keyword == "strip" and len(words) == 4 and words[2] == "background":
            drawing.strip_count, drawing.background = int(words[1]), words[3]
        elif keyword == "picture" and len(words) >= 3:
            width, _, height = words[-1].partition("x")
            width, height = int(width), int(height)
            rows = lines[number:number + height]
            if len(rows) < height:
                fail("the picture ends early")
            for offset, row in enumerate(rows):
                if len(row) != width:
                    number += offset + 1
                    fail(f"row has {len(row)} pixels, not {width}")
                unknown = set(row) - drawing.colours.keys()
                if unknown:
                    number += offset + 1
                    fail(f"no colour for {''.join(sorted(unknown))!r}")
            drawing.pictures.append((words[1:-1], width, height, rows))
            number += height
        else:
            fail(f"cannot read {line!r}")
    if not drawing.pictures:
        raise DrawingError(f"{path}: no picture")
    return drawing


def mask_rows(width, height, is_clear):
    """The AND mask of an icon or cursor, bottom row first, each row padded to 32 bits."""
    stride = (width + 31) // 32 * 4
    data = bytearray()
    for y in reversed(range(height)):
        row = bytearray(stride)
        for x in range(width):
            if is_clear(x, y):
                row[x // 8] |= 0x80 >> (x % 8)
        data += row
    return bytes(data)


def bitmap_header(width, height, bits, palette_size=0):
    # Icons and cursors store the colour rows and the mask one above the other: twice the height.
    return struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, 0, 0, 0, 0, palette_size, 0)


def icon_image(drawing, width, height, rows):
    pixels = bytearray()
    for row in reversed(rows):
        for char in row:
            colour = drawing.colours[char]
            if colour == INVERT:
                raise DrawingError("icons cannot invert the screen")
            if colour == NONE:
                pixels += b"\0\0\0\0"
            else:
                pixels += struct.pack("<BBBB", colour & 0xFF, colour >> 8 & 0xFF, colour >> 16, 0xFF)
    mask = mask_rows(width, height, lambda x, y: drawing.colours[rows[y][x]] == NONE)
    return bitmap_header(width, height * 2, 32) + bytes(pixels) + mask


def cursor_image(drawing, width, height, rows):
    def colour(x, y):
        value = drawing.colours[rows[y][x]]
        if value not in (NONE, INVERT, 0x000000, 0xFFFFFF):
            raise DrawingError("cursors are black, white, none or invert")
        return value

    # Screen = (screen AND mask) XOR colour: clear is 1/0, black 0/0, white 0/1, invert 1/1.
    colours = mask_rows(width, height, lambda x, y: colour(x, y) in (0xFFFFFF, INVERT))
    mask = mask_rows(width, height, lambda x, y: colour(x, y) in (NONE, INVERT))
    palette = struct.pack("<II", 0x000000, 0xFFFFFF)
    return bitmap_header(width, height * 2, 1, 2) + palette + colours + mask


def directory(kind, entries):
    """An .ico (kind 1) or .cur (kind 2) file: the directory, then the images."""
    head = struct.pack("<HHH", 0, kind, len(entries))
    offset = len(head) + 16 * len(entries)
    table, images = b"", b""
    for width, height, field1, field2, image in entries:
        table += struct.pack("<BBBBHHII", width % 256, height % 256, 0, 0, field1, field2, len(image), offset)
        images += image
        offset += len(image)
    return head + table + images


def make_icon(drawing):
    entries = []
    for _, width, height, rows in drawing.pictures:
        entries.append((width, height, 1, 32, icon_image(drawing, width, height, rows)))
    return directory(1, entries)


def make_cursor(drawing):
    if len(drawing.pictures) != 1 or drawing.hotspot is None:
        raise DrawingError("a cursor has one picture and a hot spot")
    _, width, height, rows = drawing.pictures[0]
    x, y = drawing.hotspot
    if not (0 <= x < width and 0 <= y < height):
        raise DrawingError("the hot spot lies outside the picture")
    return directory(2, [(width, height, x, y, cursor_image(drawing, width, height, rows))])


def make_strip(drawing):
    if drawing.strip_count is None:
        raise DrawingError("a strip needs its 'strip' line")
    _, width, height, _ = drawing.pictures[0]
    pictures = {}
    for label, picture_width, picture_height, rows in drawing.pictures:
        index = int(label[0])
        if (picture_width, picture_height) != (width, height) or not 0 <= index < drawing.strip_count:
            raise DrawingError(f"picture {index} does not fit the strip")
        if index in pictures:
            raise DrawingError(f"picture {index} is drawn twice")
        pictures[index] = rows
    empty = [drawing.background * width] * height

    def palette_index(char):
        colour = drawing.colours[char]
        if colour not in STANDARD_PALETTE:
            raise DrawingError(f"{char!r} is not one of the 16 standard colours")
        return STANDARD_PALETTE.index(colour)

    total_width = width * drawing.strip_count
    stride = (total_width * 4 + 31) // 32 * 4
    pixels = bytearray()
    for y in reversed(range(height)):
        line = "".join(pictures.get(index, empty)[y] for index in range(drawing.strip_count))
        row = bytearray(stride)
        for x, char in enumerate(line):
            row[x // 2] |= palette_index(char) << (0 if x % 2 else 4)
        pixels += row
    palette = b"".join(struct.pack("<BBBB", c & 0xFF, c >> 8 & 0xFF, c >> 16, 0) for c in STANDARD_PALETTE)
    info = struct.pack("<IiiHHIIiiII", 40, total_width, height, 1, 4, 0, len(pixels), 0, 0, 16, 0)
    offset = 14 + len(info) + len(palette)
    return struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset) + info + palette + bytes(pixels)


MAKERS = {"icon": make_icon, "cursor": make_cursor, "strip": make_strip}


def main(arguments):
    if len(arguments) != 3 or arguments[0] not in MAKERS:
        print(__doc__, file=sys.stderr)
        return 2
    kind, source, target = arguments
    try:
        data = MAKERS[kind](parse(source))
    except (DrawingError, ValueError) as error:
        print(f"pictures.py: {error}", file=sys.stderr)
        return 1
    with open(target, "wb") as file:
        file.write(data)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
