#!/usr/bin/env python3
"""Writes the programs' Windows icon file: the PNG sizes of the icon that
scripts/make_icons.py draws (icons/hicolor/<size>x<size>/apps/tonewright.png),
packed into one .ico, each size as its PNG image (as Windows Vista and later
read them), so that Windows shows the same picture as the Linux desktop.

Usage: make_icon.py ICONS_FOLDER OUTPUT.ico
"""
import os
import struct
import sys

SIZES = (16, 24, 32, 48, 256)


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    icons, output = sys.argv[1], sys.argv[2]
    images = []
    for size in SIZES:
        with open(os.path.join(icons, "hicolor", f"{size}x{size}", "apps", "tonewright.png"), "rb") as png:
            images.append((size, png.read()))
    # The directory, one 16-byte entry per image (a size of 256 is written
    # as 0), then the images.
    data = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, png in images:
        side = 0 if size == 256 else size
        data += struct.pack("<BBBBHHII", side, side, 0, 0, 1, 32, len(png), offset)
        offset += len(png)
    for _, png in images:
        data += png
    with open(output, "wb") as out:
        out.write(data)


if __name__ == "__main__":
    main()
