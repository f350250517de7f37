#!/usr/bin/env python3
"""Paints a level's background: level 1's meadow and hills, the level's own roads drawn from
its road file (points + the screen centre 512, 384), and trees and bushes scattered by a seed
where no road and no road object stands.

    level_background.py LEVEL SEED [--winter] [--scene ANIMAL,...] > data/art/images/levels/LEVEL/background.svg

--winter paints the same valley under snow. --scene leaves the trees and bushes out of the
picture and writes them, as swaying decor, into the level's art file
(data/xml/levels/LEVEL/scene.xml, between its "plants" comments), with the hidden animals
named in place of the last plants; --river Y0,Y1 keeps that band of the screen free for the
level's river; --cliff Y0,Y1 paints a rocky terrace edge from road-file height Y0 (its top)
down to Y1 (its foot) across the picture, for levels of two road tiers joined by a lift.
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


# Summer colours and what they become under snow.
WINTER = {
    "#a6cc62": "#f4f8fc", "#7fae4e": "#dde8f2", "#4f7a3a": "#c2d2e2", "#8fb08a": "#c8d6e4", "#6f9670": "#a8bccf",
    "#5f8a46": "#b4c6d8", "#86bde0": "#a9c4dc", "#e7efdc": "#eef2f6", "#ecd29c": "#f2f5f9", "#c79b5e": "#cbd5e0",
    "#8f5a32": "#8e9db0", "#a8743f": "#8e9cb0", "#5fa3c8": "#d4e6f2", "#3f7fa8": "#a9c8de", "#ecd27a": "#eef2f6",
    "#c8a048": "#d2dce6", "#a8741a": "#b8c4d2", "#1e3316": "#4a5a78",
    # the grass tufts become drifts of snow, the road's dust blue-grey speckle
    "0 0 0 0 0.18  0 0 0 0 0.32  0 0 0 0 0.12  0 0 0 1.5 -0.6": "0 0 0 0 0.62  0 0 0 0 0.70  0 0 0 0 0.82  0 0 0 1.2 -0.6",
    "0 0 0 0 0.45  0 0 0 0 0.30  0 0 0 0 0.16  0 0 0 1.7 -0.75": "0 0 0 0 0.58  0 0 0 0 0.64  0 0 0 0 0.74  0 0 0 1.4 -0.75",
    "summer: painted": "winter: painted", "kerb of trodden earth, dusty surface": "kerb of trodden snow, packed snow",
}
# Where a plant's picture stands against the painted one: the decor is placed by its centre.
TREE_LIFT, BUSH_LIFT = 17, 15
PLANTS_BEGIN, PLANTS_END = "  <!-- plants: written by tools/content/level_background.py -->", "  <!-- end of plants -->"


def write_scene(level, decorations, animals, rng):
    lines = [PLANTS_BEGIN]
    plants = sorted(decorations, key=lambda d: d[1])
    # Animals hide in the lowest spots that the bars along the bottom edge leave in view.
    hiding = [i for i, (x, y, _) in enumerate(plants) if y < 680 and 60 < x < 960][-len(animals):] if animals else []
    for i, (x, y, tree) in enumerate(plants):
        sx, sy = x - CENTRE[0], y - CENTRE[1]
        if i in hiding:
            animal = animals[hiding.index(i)]
            lines.append(f'  <object type="game_decor_animals" id="animal_{animal}" animal_type="{animal}" x="{sx}" y="{sy}" layer="-4"/>')
        elif tree:
            lines.append(f'  <object type="game_decor_tree" tree_type="{rng.randrange(3)}" x="{sx}" y="{sy - TREE_LIFT}" layer="-5"/>')
        else:
            lines.append(f'  <object type="game_decor_bush" bush_type="{rng.randrange(3)}" x="{sx}" y="{sy - BUSH_LIFT}" layer="-5"/>')
    lines.append(PLANTS_END)
    scene = DATA / "xml" / "levels" / str(level) / "scene.xml"
    text = scene.read_text()
    if PLANTS_BEGIN in text:
        text = text[: text.index(PLANTS_BEGIN)] + text[text.index(PLANTS_END) + len(PLANTS_END) + 1:]
    at = text.index('  <object type="container" id="sortable"')
    scene.write_text(text[:at] + "\n".join(lines) + "\n" + text[at:])


def paint_cliff(y0, y1, seed):
    """The terrace edge of a two-tier level: a grassy lip, a face of layered rock with its
    cracks, and the shadow it casts on the lower meadow. Its own random numbers, so that the
    plants scattered by the level's seed stay where they are."""
    rng = random.Random(seed * 7 + 3)
    top, foot = y0 + CENTRE[1], y1 + CENTRE[1]
    xs = list(range(-20, 1064, 48))
    lip = [(x, top + rng.uniform(-7, 7)) for x in xs]
    base = [(x, foot + rng.uniform(-6, 6)) for x in xs]
    face = " ".join(f"{x:g},{y:.1f}" for x, y in lip) + " " + " ".join(f"{x:g},{y:.1f}" for x, y in reversed(base))
    out = ["  <!-- the terrace edge: shadow on the lower meadow, rock face, grassy lip -->"]
    shadow = " ".join(f"{x:g},{y + 4:.1f}" for x, y in base) + f" 1064,{foot + 30:.1f} -20,{foot + 30:.1f}"
    out.append(f'  <polygon points="{shadow}" fill="#1e3316" opacity="0.3" filter="url(#soft)"/>')
    out.append(f'  <polygon points="{face}" fill="#8a7460" stroke="#4a3a2c" stroke-width="3" stroke-linejoin="round"/>')
    height = foot - top
    for band in (0.35, 0.62, 0.85):
        d = " ".join(f"{'M' if i == 0 else 'L'}{x:g} {top + band * height + rng.uniform(-4, 4):.1f}" for i, x in enumerate(xs))
        out.append(f'  <path d="{d}" stroke="#6a5646" stroke-width="2.5" fill="none" opacity="0.7"/>')
    for x in xs[1:-1]:
        if rng.random() < 0.55:
            cx = x + rng.uniform(-18, 18)
            cy = top + rng.uniform(0.25, 0.75) * height
            out.append(f'  <path d="M{cx:.1f} {cy:.1f} l{rng.uniform(-8, 8):.1f} {height * 0.18:.1f} l{rng.uniform(-8, 8):.1f} {height * 0.14:.1f}" '
                       'stroke="#4a3a2c" stroke-width="2" fill="none" opacity="0.8"/>')
        if rng.random() < 0.35:
            out.append(f'  <ellipse cx="{x + rng.uniform(-20, 20):.1f}" cy="{foot + rng.uniform(-4, 4):.1f}" rx="{rng.uniform(8, 14):.1f}" '
                       f'ry="{rng.uniform(5, 8):.1f}" fill="#9c8a76" stroke="#4a3a2c" stroke-width="2"/>')
    lip_path = " ".join(f"{'M' if i == 0 else 'L'}{x:g} {y:.1f}" for i, (x, y) in enumerate(lip))
    out.append(f'  <path d="{lip_path}" stroke="#4f7a3a" stroke-width="12" stroke-linecap="round" fill="none"/>')
    out.append(f'  <path d="{lip_path}" stroke="#7fae4e" stroke-width="5" stroke-linecap="round" fill="none" transform="translate(0 -3)"/>')
    return out


def main():
    level, seed = int(sys.argv[1]), int(sys.argv[2])
    winter = "--winter" in sys.argv
    animals = sys.argv[sys.argv.index("--scene") + 1].split(",") if "--scene" in sys.argv else None
    river = [int(v) for v in sys.argv[sys.argv.index("--river") + 1].split(",")] if "--river" in sys.argv else None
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
    cliff = [int(v) for v in sys.argv[sys.argv.index("--cliff") + 1].split(",")] if "--cliff" in sys.argv else None
    if cliff:
        out += paint_cliff(cliff[0], cliff[1], seed)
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
    if river:
        decorations = [d for d in decorations if not river[0] - 30 < d[1] < river[1] + 50]
    if cliff:
        decorations = [d for d in decorations if not cliff[0] + CENTRE[1] - 40 < d[1] < cliff[1] + CENTRE[1] + 30]
    if animals is not None:
        write_scene(level, decorations, animals, random.Random(seed))
    else:
        out.append("  <!-- trees and bushes, lower ones in front -->")
        for x, y, tree in sorted(decorations, key=lambda d: d[1]):
            out.append((TREE if tree else BUSH).format(x=x, y=y, s=round(0.75 + (y - 215) / 535 * 0.35, 2)))
    out.append("</svg>")
    text = "\n".join(out)
    if winter:
        for summer, snow in WINTER.items():
            text = text.replace(summer, snow)
    print(text)


if __name__ == "__main__":
    main()
