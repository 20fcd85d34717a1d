#!/usr/bin/env python3
"""Writes XandrelColours.xml: the palette document embedded in the program.

211 colours: three warm oranges, 205 of a hue sweep in five brightness bands, three
ambers. Values are fractions written the way the document has always held them, one of
them in exponent form. Run from this folder; the output is committed."""
import colorsys

first = [(0.96861225, 0.3961092, 0.0), (0.8981712, 0.2790429, 0.0), (0.9850482, 0.4226417, 0.0)]
last = [(0.9803922, 0.41176474, 0.0), (0.98823535, 0.43137258, 0.0), (1.0, 0.6901961, 0.0)]

def text(v):
    if v == 0.0:
        return "0.0"
    if v == 1.0:
        return "1.0"
    return ("%.8f" % v).rstrip("0")

rows = list(first)
bands = [(0.95, 0.95), (0.75, 1.0), (0.55, 0.85), (0.85, 0.65), (0.35, 1.0)]
for i in range(205):
    band = bands[i % 5]
    hue = (i // 5) / 41.0
    rows.append(colorsys.hsv_to_rgb(hue, band[0], band[1]))
rows += last

lines = ['<?xml version="1.0" encoding="UTF-8"?>', "", "<XandrelColours>", "  <FromImage>"]
for n, (r, g, b) in enumerate(rows):
    bt, gt, rt = text(b), text(g), text(r)
    if n == 3:
        bt = "4.411764E-4"
    lines.append('    <Colour B="%s" G="%s" R="%s"/>' % (bt, gt, rt))
lines += ["  </FromImage>", "</XandrelColours>", ""]

assert len(rows) == 211
with open("XandrelColours.xml", "w", encoding="utf-8") as f:
    f.write("\n".join(lines))
