#!/usr/bin/env python3
"""Paints a level's summer background: level 1's meadow and hills, the level's own roads
drawn from its road file (points + the screen centre 512, 384), and trees and bushes
scattered by a seed where no road and no road object stands.

    level_background.py LEVEL SEED > data/art/images/levels/LEVEL/background.svg
"""
import math
import random
import re
import sys
import xml.etree.ElementTree as ET
from pathlib import Path

DATA = Path(__file__).resolve().parents[2] / "data"
CENTRE = (512, 384)
# Layers of a road, bottom up: shadow, kerb, surface, speckle, two wheel ruts.
ROAD_LAYERS = [
    'stroke="#2b1b0e" stroke-width="40" stroke-linecap="round" stroke-linejoin="round" fill="none" opacity="0.25" filter="url(#soft)" transform="translate(3 5)"',
    'stroke="#8f5a32" stroke-width="38" stroke-linecap="round" stroke-linejoin="round" fill="none"',
    'stroke="url(#road)" stroke-width="32" stroke-linecap="round" stroke-linejoin="round" fill="none"',
    'stroke="#fff" stroke-width="32" stroke-linecap="round" stroke-linejoin="round" fill="none" filter="url(#speckle)"',
    'stroke="#a8743f" stroke-width="2.5" stroke-dasharray="14 18" fill="none" opacity="0.55" transform="translate(0 -6)"',
    'stroke="#a8743f" stroke-width="2.5" stroke-dasharray="10 22" fill="none" opacity="0.55" transform="translate(0 6)"',
]
TREE = """  <g transform="translate({x} {y}) scale({s})">
    <ellipse cx="18" cy="40" rx="46" ry="12" fill="#1e3316" opacity="0.35" filter="url(#soft)"/>
    <rect x="-6" y="8" width="12" height="34" rx="3" fill="#6b4226" stroke="#2b1b0e" stroke-width="2"/>
    <circle cx="0" cy="-8" r="32" fill="#3f6a2c" stroke="#24391b" stroke-width="2.5"/>
    <circle cx="-10" cy="-18" r="18" fill="#7fae4e"/><circle cx="12" cy="-4" r="14" fill="#4f7a3a"/>
    <circle cx="-14" cy="-22" r="7" fill="#b5d67a" opacity="0.8"/>
  </g>"""
BUSH = """  <g transform="translate({x} {y}) scale({s})">
    <ellipse cx="8" cy="12" rx="26" ry="7" fill="#1e3316" opacity="0.3" filter="url(#soft)"/>
    <circle cx="-10" cy="0" r="12" fill="#3f6a2c" stroke="#24391b" stroke-width="2"/><circle cx="6" cy="-4" r="14" fill="#4f7a3a" stroke="#24391b" stroke-width="2"/><circle cx="-2" cy="-8" r="6" fill="#9cc45e"/>
  </g>"""


def read_roads(level):
    text = (DATA / "xml" / "levels" / str(level) / "path.xml").read_text()
    root = ET.fromstring("<root>" + text + "</root>")
    points = {p.get("id"): (float(p.get("x")) + CENTRE[0], float(p.get("y")) + CENTRE[1]) for p in root.iter("point")}
    pairs = [(points[p.get("p1")], points[p.get("p2")]) for p in root.iter("pair")]
    spots = [(float(o.get("x")) + CENTRE[0], float(o.get("y")) + CENTRE[1]) for o in root.iter("object")]
    return pairs, spots


def distance_to_segment(p, a, b):
    ax, ay = a
    bx, by = b
    dx, dy = bx - ax, by - ay
    t = 0.0 if dx == dy == 0 else max(0.0, min(1.0, ((p[0] - ax) * dx + (p[1] - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(p[0] - ax - t * dx, p[1] - ay - t * dy)


def main():
    level, seed = int(sys.argv[1]), int(sys.argv[2])
    base = (DATA / "art" / "images" / "levels" / "1" / "background.svg").read_text()
    head = base[: base.index("  <!-- field in the north-west -->")]
    head = re.sub(r"<!--.*?-->", "<!-- Level %d, summer: painted by tools/content/level_background.py from the "
                  "road file xml/levels/%d/path.xml; edit the road file and paint it again. -->" % (level, level),
                  head, count=1, flags=re.S)
    pairs, spots = read_roads(level)
    rng = random.Random(seed)
    out = [head]
    field_x, field_y = rng.choice([(70, 250), (600, 640), (60, 620)])
    out.append("  <!-- a field -->")
    out.append(f'  <g transform="translate({field_x} {field_y}) skewX(-12)">')
    out.append('    <rect width="170" height="92" rx="6" fill="url(#field)" stroke="#8f5a32" stroke-width="2"/>')
    out.append('    <path d="M10 14 H160 M10 30 H160 M10 46 H160 M10 62 H160 M10 78 H160" stroke="#a8741a" stroke-width="2" opacity="0.6"/>')
    out.append("  </g>")
    d = " ".join(f"M{a[0]:g} {a[1]:g} L{b[0]:g} {b[1]:g}" for a, b in pairs)
    out.append("  <!-- roads: soft shadow, kerb of trodden earth, dusty surface, speckle, wheel ruts -->")
    out += [f'  <path d="{d}" {layer}/>' for layer in ROAD_LAYERS]
    field_box = (field_x - 30, field_y - 20, field_x + 200, field_y + 110)
    decorations = []
    for _ in range(400):
        if len(decorations) >= 16:
            break
        x, y = rng.uniform(20, 1004), rng.uniform(215, 750)
        # the goal panel (top right) and the HUD buttons (bottom right) stay clear
        if (x > 700 and y < 300) or (x > 840 and y > 640):
            continue
        if field_box[0] < x < field_box[2] and field_box[1] < y < field_box[3]:
            continue
        if any(distance_to_segment((x, y + 20), a, b) < 58 for a, b in pairs):
            continue
        if any(math.hypot(x - sx, y - sy) < 90 for sx, sy in spots):
            continue
        if any(math.hypot(x - dx, y - dy) < 70 for dx, dy, _ in decorations):
            continue
        decorations.append((round(x), round(y), rng.random() < 0.65))
    out.append("  <!-- trees and bushes, lower ones in front -->")
    for x, y, tree in sorted(decorations, key=lambda d: d[1]):
        out.append((TREE if tree else BUSH).format(x=x, y=y, s=round(0.75 + (y - 215) / 535 * 0.35, 2)))
    out.append("</svg>")
    print("\n".join(out))


if __name__ == "__main__":
    main()
