#!/usr/bin/env python3
"""Figures of interface dumps (deepvein --ui-dump): the smallest text, the lowest contrast and the
overlapping texts of each, the sizes judged against a 540 x 960 screen.
Usage: tools/ui_figures.py DUMP.json..."""
import json
import sys


def luminance(hex_colour):
    def lin(c):
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = (int(hex_colour[1 + 2 * i:3 + 2 * i], 16) / 255 for i in range(3))
    return 0.2126 * lin(r) + 0.7152 * lin(g) + 0.0722 * lin(b)


def contrast(text):
    # The text's own alpha lets the backdrop through.
    alpha = int(text["color"][7:9], 16) / 255 if len(text["color"]) >= 9 else 1
    ink = [int(text["color"][1 + 2 * i:3 + 2 * i], 16) for i in range(3)]
    back = [int(text["behind"][1 + 2 * i:3 + 2 * i], 16) for i in range(3)]
    seen = "#" + "".join("%02X" % round(i * alpha + b * (1 - alpha)) for i, b in zip(ink, back))
    a, b = luminance(seen), luminance(text["behind"])
    return (max(a, b) + 0.05) / (min(a, b) + 0.05)


def overlaps(a, b):
    ax, ay, aw, ah = a["glyphs"]
    bx, by, bw, bh = b["glyphs"]
    return ax + 1 < bx + bw and bx + 1 < ax + aw and ay + 1 < by + bh and by + 1 < ay + ah


for path in sys.argv[1:]:
    dump = json.load(open(path))
    scale = min(dump["width"] / 540, dump["height"] / 960)
    texts = [e for e in dump["elements"] if e["kind"] == "text"]
    small = min(texts, key=lambda t: t["font_px"])
    low = min((t for t in texts if t["behind"]), key=contrast)
    pairs = sum(overlaps(a, b) for i, a in enumerate(texts) for b in texts[i + 1:])
    print("%s: %d texts; smallest %.1f px (%.1f at 540x960) '%s'; lowest contrast %.2f:1 '%s' %s on %s; "
          "%d overlapping pairs" % (path, len(texts), small["font_px"], small["font_px"] / scale, small["text"],
                                    contrast(low), low["text"], low["color"][:7], low["behind"], pairs))
