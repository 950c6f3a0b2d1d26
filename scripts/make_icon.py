#!/usr/bin/env python3
"""Writes the programs' Windows icon: a dark blue note on a white disc, 32 x 32
pixels, the same picture the Linux window shows (platform/fltk/program_icon.cpp).

Usage: make_icon.py OUTPUT.ico
"""
import struct
import sys

SIZE = 32
CLEAR = (0, 0, 0, 0)
PAPER = (255, 255, 255, 255)
INK = (0, 0, 128, 255)


def inside_ellipse(x, y, cx, cy, rx, ry):
    dx = (x - cx) / rx
    dy = (y - cy) / ry
    return dx * dx + dy * dy <= 1.0


def pixel_at(column, row):
    x = column + 0.5
    y = row + 0.5
    head = inside_ellipse(x, y, 13.0, 23.0, 5.5, 4.0)
    stem = 17 <= column <= 18 and 5 <= row <= 23
    # The flag runs down and to the right from the top of the stem.
    flag_row = row - 5
    flag = (0 <= flag_row <= 9 and column >= 19 and column - 19 <= flag_row // 2 + 1
            and column - 19 >= flag_row // 2 - 1)
    if head or stem or flag:
        return INK
    if inside_ellipse(x, y, 16.0, 16.0, 15.5, 15.5):
        return PAPER
    return CLEAR


def icon_bytes():
    # The image: a bitmap header of twice the height (colour rows, then the
    # mask), rows bottom up, pixels as blue, green, red, alpha.
    colour = bytearray()
    mask = bytearray()
    for row in reversed(range(SIZE)):
        bits = 0
        for column in range(SIZE):
            red, green, blue, alpha = pixel_at(column, row)
            colour += bytes((blue, green, red, alpha))
            if alpha == 0:
                bits |= 1 << (SIZE - 1 - column)
        mask += struct.pack(">I", bits)
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE * 2, 1, 32, 0, len(colour) + len(mask), 0, 0, 0, 0)
    image = header + colour + mask
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", SIZE, SIZE, 0, 0, 1, 32, len(image), 6 + 16)
    return directory + entry + image


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    with open(sys.argv[1], "wb") as out:
        out.write(icon_bytes())


if __name__ == "__main__":
    main()
