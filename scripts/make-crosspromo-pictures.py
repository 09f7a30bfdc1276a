#!/usr/bin/env python3
"""Writes the bundled cross-promotion pictures: one small PNG per creative of each
promoted game, a plate of the game's colour with a stripe per creative index.
Standard library only. Run from the repository root; the files are committed."""
import os
import struct
import zlib

ROOT = os.path.join("assets", "crosspromo")
# name: (creatives, (r, g, b))
GAMES = {
    "Pancake_Tower": (2, (0xE8, 0xA8, 0x38)),
    "Sushi_Sprint": (1, (0xD8, 0x4A, 0x4A)),
    "Taco_Truck_Tycoon": (3, (0x3C, 0xA0, 0x5A)),
}
SIZES = {"IconS": 64, "IconM": 128}


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def png(size, colour, index):
    rows = bytearray()
    stripe = size // 8
    for y in range(size):
        rows.append(0)  # no filter
        for x in range(size):
            border = x < 3 or y < 3 or x >= size - 3 or y >= size - 3
            in_stripe = (index + 1) * stripe <= y < (index + 1) * stripe + stripe // 2 and size // 4 <= x < size * 3 // 4
            if border:
                rows += bytes((0x30, 0x30, 0x30, 0xFF))
            elif in_stripe:
                rows += bytes((0xFF, 0xFF, 0xFF, 0xFF))
            else:
                shade = 0.75 + 0.25 * (1 - y / size)
                rows += bytes(int(c * shade) for c in colour) + b"\xff"
    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b"")


def main():
    for kind, size in SIZES.items():
        os.makedirs(os.path.join(ROOT, kind), exist_ok=True)
        for name, (count, colour) in GAMES.items():
            for index in range(count):
                suffix = str(index) if index > 0 else ""
                with open(os.path.join(ROOT, kind, name + suffix + ".png"), "wb") as out:
                    out.write(png(size, colour, index))


if __name__ == "__main__":
    main()
