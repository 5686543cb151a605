#!/usr/bin/env python3
"""Draws the home-screen icons of the web build: a ringed station with its docking spokes over deep space.

Writes web/icons/icon-192.png and icon-512.png. Only the standard library: shapes are tested per pixel on
a 4x4 grid of samples and the result packed into a PNG with zlib.
"""
import math
import os
import struct
import zlib

NAVY = (14, 22, 38)
BLUE = (38, 92, 150)
GOLD = (255, 196, 64)
PALE = (230, 238, 248)


def shade(x, y):
    """Colour of the point (x, y) in a 1 x 1 square, or None for the background."""
    cx, cy = x - 0.5, y - 0.5
    r = math.hypot(cx, cy)
    if 0.27 <= r <= 0.33:
        return GOLD  # the habitat ring
    if r <= 0.11:
        return PALE  # the hub
    for angle in (0, 90, 180, 270):
        a = math.radians(angle + 45)
        along = cx * math.cos(a) + cy * math.sin(a)
        across = -cx * math.sin(a) + cy * math.cos(a)
        if 0.1 <= along <= 0.28 and abs(across) <= 0.025:
            return BLUE  # spokes
    if math.hypot(cx - 0.3, cy + 0.3) <= 0.05:
        return PALE  # a passing drone
    return None


def render(size):
    rows = []
    n = 4
    for py in range(size):
        row = bytearray([0])
        for px in range(size):
            acc = [0, 0, 0]
            for sy in range(n):
                for sx in range(n):
                    c = shade((px + (sx + 0.5) / n) / size, (py + (sy + 0.5) / n) / size) or NAVY
                    for i in range(3):
                        acc[i] += c[i]
            row += bytes(v // (n * n) for v in acc)
        rows.append(bytes(row))
    raw = b"".join(rows)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def main():
    out = os.path.join(os.path.dirname(__file__), "..", "..", "web", "icons")
    os.makedirs(out, exist_ok=True)
    for size in (192, 512):
        with open(os.path.join(out, f"icon-{size}.png"), "wb") as f:
            f.write(render(size))


if __name__ == "__main__":
    main()
