#!/usr/bin/env python3
"""Plots the player's gold against game time from an autoplay trace into a PNG.

Usage: plot_autoplay.py TRACE.jsonl OUT.png [REPORT.json]

The trace's "gold" events give the gold held (grey) and, summed over its rises, the
gold earned (gold); both on a log scale, one grid line per power of ten. Milestones
of the report's "autoplay" section are marked as short red ticks on the time axis.
Only the standard library is used: the PNG is written by hand.
"""
import json
import math
import struct
import sys
import zlib

W, H = 960, 540
LEFT, RIGHT, TOP, BOTTOM = 70, 20, 20, 50

# 3x5 digits and the few letters the labels need.
GLYPHS = {
    "0": "111101101101111", "1": "010110010010111", "2": "111001111100111", "3": "111001111001111",
    "4": "101101111001001", "5": "111100111001111", "6": "111100111101111", "7": "111001001001001",
    "8": "111101111101111", "9": "111101111001111", "e": "000111111100111", "m": "000111111101101",
    "i": "010000010010010", "n": "000110101101101", " ": "000000000000000", "g": "111101111001111",
    "o": "000111101101111", "h": "100100111101101", "l": "110010010010111", "d": "001001111101111", "t": "010111010010011",
}


def png(pixels, path):
    raw = b"".join(b"\x00" + bytes(row) for row in pixels)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", W, H, 8, 2, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        f.write(chunk(b"IEND", b""))


def main(argv):
    if len(argv) < 3:
        sys.stderr.write(__doc__)
        return 2
    times, held, earned = [0.0], [0], [0]
    total, last = 0, 0
    with open(argv[1]) as f:
        for line in f:
            e = json.loads(line)
            if e.get("event") != "gold":
                continue
            gold = int(e["gold"])
            total += max(0, gold - last)
            last = gold
            times.append(float(e["t"]))
            held.append(gold)
            earned.append(total)
    milestones = {}
    if len(argv) > 3:
        with open(argv[3]) as f:
            milestones = json.load(f).get("autoplay", {}).get("milestones", {})
    end = max(times[-1], 60.0)
    top = max(1, math.ceil(math.log10(max(earned[-1], 10))))

    pixels = [[255] * (W * 3) for _ in range(H)]

    def put(x, y, c):
        if 0 <= x < W and 0 <= y < H:
            pixels[y][x * 3:x * 3 + 3] = c

    def sx(t):
        return LEFT + int((W - LEFT - RIGHT) * t / end)

    def sy(v):
        lv = math.log10(v) if v >= 1 else 0.0
        return H - BOTTOM - int((H - TOP - BOTTOM) * lv / top)

    def text(x, y, s, c=(60, 60, 60)):
        for ch in s:
            g = GLYPHS.get(ch, GLYPHS[" "])
            for i, bit in enumerate(g):
                if bit == "1":
                    for dx in range(2):
                        for dy in range(2):
                            put(x + (i % 3) * 2 + dx, y + (i // 3) * 2 + dy, c)
            x += 8

    # Grid: a line per power of ten and per minute (per ten minutes on long runs).
    for p in range(top + 1):
        y = sy(10 ** p)
        for x in range(LEFT, W - RIGHT):
            put(x, y, (225, 225, 225))
        text(LEFT - 44, y - 5, "1e" + str(p))
    minute = 60 if end <= 1200 else 600
    m = 0
    while m * minute <= end:
        x = sx(m * minute)
        for y in range(TOP, H - BOTTOM):
            put(x, y, (235, 235, 235))
        text(x - 4, H - BOTTOM + 8, str(m * minute // 60))
        m += 1
    text(W // 2 - 16, H - 18, "min")
    for x in range(LEFT, W - RIGHT):
        put(x, H - BOTTOM, (0, 0, 0))
    for y in range(TOP, H - BOTTOM + 1):
        put(LEFT, y, (0, 0, 0))

    def plot(values, colour):
        px, py = None, None
        for t, v in zip(times, values):
            x, y = sx(t), sy(v)
            if px is not None:
                # Steps: gold holds until the next change.
                for xx in range(px, x + 1):
                    put(xx, py, colour)
                for yy in range(min(py, y), max(py, y) + 1):
                    put(x, yy, colour)
            px, py = x, y

    plot(held, (150, 150, 150))
    plot(earned, (200, 150, 0))
    for name, t in milestones.items():
        if t is None:
            continue
        x = sx(float(t))
        for y in range(H - BOTTOM - 12, H - BOTTOM):
            for dx in range(2):
                put(x + dx, y, (200, 30, 30))
    text(LEFT + 10, TOP + 4, "gold", (200, 150, 0))
    text(LEFT + 10, TOP + 18, "held", (150, 150, 150))
    png(pixels, argv[2])
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
