#!/usr/bin/env python3
"""Writes the programs' icon: icons/tonewright.svg and the PNG sizes of
icons/hicolor/<size>x<size>/apps/tonewright.png.

The icon is a dark blue eighth note on a white disc.  Its shapes are given
once, below, on a grid of 32 units; the SVG states them and the PNG files are
drawn from them with 8 x 8 samples a pixel, so every size is the same picture.
The window's icon is the 32-pixel file, built into the programs.  Run it
again after changing a shape:

    python3 scripts/make_icons.py
"""

import os
import struct
import zlib

INK = (0, 0, 128)
PAPER = (255, 255, 255)
SIZES = (16, 24, 32, 48, 64, 128, 256)

DISC = (16.0, 16.0, 15.5)                  # centre x, y, radius
HEAD = (13.0, 23.0, 5.5, 4.0, -20.0)       # centre x, y, radii, rotation in degrees
STEM = (17.0, 5.0, 2.0, 19.0)              # left, top, width, height
FLAG = [(19.0, 5.0), (21.0, 5.0), (26.0, 12.0), (25.0, 17.0), (23.5, 17.0), (24.0, 13.0), (19.0, 9.0)]


def svg():
    cx, cy, r = DISC
    hx, hy, hrx, hry, angle = HEAD
    sx, sy, sw, sh = STEM
    flag = " ".join(f"{x:g},{y:g}" for x, y in FLAG)
    ink = "#%02x%02x%02x" % INK
    paper = "#%02x%02x%02x" % PAPER
    return f"""<?xml version="1.0" encoding="UTF-8"?>
<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32" viewBox="0 0 32 32">
  <circle cx="{cx:g}" cy="{cy:g}" r="{r:g}" fill="{paper}"/>
  <g fill="{ink}">
    <ellipse cx="{hx:g}" cy="{hy:g}" rx="{hrx:g}" ry="{hry:g}" transform="rotate({angle:g} {hx:g} {hy:g})"/>
    <rect x="{sx:g}" y="{sy:g}" width="{sw:g}" height="{sh:g}"/>
    <polygon points="{flag}"/>
  </g>
</svg>
"""


def inside_polygon(x, y, points):
    inside = False
    for (x1, y1), (x2, y2) in zip(points, points[1:] + points[:1]):
        if (y1 > y) != (y2 > y) and x < x1 + (y - y1) * (x2 - x1) / (y2 - y1):
            inside = not inside
    return inside


def colour_at(x, y):
    """The colour at a point of the 32-unit grid, or None outside the disc."""
    import math
    hx, hy, hrx, hry, angle = HEAD
    a = math.radians(-angle)
    dx, dy = x - hx, y - hy
    u = dx * math.cos(a) - dy * math.sin(a)
    v = dx * math.sin(a) + dy * math.cos(a)
    sx, sy, sw, sh = STEM
    if ((u / hrx) ** 2 + (v / hry) ** 2 <= 1.0 or (sx <= x < sx + sw and sy <= y < sy + sh)
            or inside_polygon(x, y, FLAG)):
        return INK
    cx, cy, r = DISC
    if (x - cx) ** 2 + (y - cy) ** 2 <= r * r:
        return PAPER
    return None


def png(size):
    samples = 8
    rows = []
    for row in range(size):
        line = bytearray([0])  # filter: none
        for column in range(size):
            red = green = blue = covered = 0
            for i in range(samples):
                for j in range(samples):
                    x = (column + (j + 0.5) / samples) * 32.0 / size
                    y = (row + (i + 0.5) / samples) * 32.0 / size
                    colour = colour_at(x, y)
                    if colour:
                        red += colour[0]
                        green += colour[1]
                        blue += colour[2]
                        covered += 1
            if covered:
                line += bytes([round(red / covered), round(green / covered), round(blue / covered),
                               round(255 * covered / samples ** 2)])
            else:
                line += bytes(4)
        rows.append(bytes(line))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(b"".join(rows), 9))
            + chunk(b"IEND", b""))


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "icons")
    with open(os.path.join(root, "tonewright.svg"), "w", encoding="utf-8") as out:
        out.write(svg())
    for size in SIZES:
        folder = os.path.join(root, "hicolor", f"{size}x{size}", "apps")
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, "tonewright.png"), "wb") as out:
            out.write(png(size))


if __name__ == "__main__":
    main()
