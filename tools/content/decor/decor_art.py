#!/usr/bin/env python3
"""Paints the level decor's pictures as SVG sources under data/ (the data build draws them):
the frames of every hidden animal, bushes and trees in summer and winter and the boats (one
atlas, "decor", so that a level's plants are drawn together), the river's water and ice, the
caustics' 32 tileable frames and the cat's video pictures.

    decor_art.py            writes every source again (the same bytes for the same script)
"""
import math
from pathlib import Path

DATA = Path(__file__).resolve().parents[3] / "data"
INK = "#2b1b0e"
HEAD = '<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
SOFT = '<filter id="soft" x="-50%" y="-50%" width="200%" height="200%"><feGaussianBlur stdDeviation="{s}"/></filter>'


def write(path, body, w, h, defs=""):
    path = DATA / path
    path.parent.mkdir(parents=True, exist_ok=True)
    text = HEAD.format(w=w, h=h) + "  <!-- painted by tools/content/decor/decor_art.py -->\n"
    text += f"  <defs>{SOFT.format(s=3)}{defs}</defs>\n" + body + "</svg>\n"
    path.write_text(text)


def f(v):
    return f"{v:.2f}".rstrip("0").rstrip(".")


def ellipse(cx, cy, rx, ry, fill, stroke=INK, width=2.0, extra=""):
    s = f' stroke="{stroke}" stroke-width="{f(width)}"' if stroke else ""
    return f'  <ellipse cx="{f(cx)}" cy="{f(cy)}" rx="{f(rx)}" ry="{f(ry)}" fill="{fill}"{s}{extra}/>\n'


def path(d, fill, stroke=INK, width=2.0, extra=""):
    s = f' stroke="{stroke}" stroke-width="{f(width)}" stroke-linecap="round" stroke-linejoin="round"' if stroke else ""
    return f'  <path d="{d}" fill="{fill}"{s}{extra}/>\n'


def shadow(cx, cy, rx, ry=None):
    return ellipse(cx + 3, cy, rx, ry or rx * 0.3, "#1e3316", None, 0, ' opacity="0.35" filter="url(#soft)"')


def eye(x, y, r, blink=0.0):
    if blink > 0.5:
        return path(f"M{f(x - r)} {f(y)} Q{f(x)} {f(y + r)} {f(x + r)} {f(y)}", "none", INK, 1.6)
    return ellipse(x, y, r, r, "#ffffff", INK, 1.2) + ellipse(x + r * 0.25, y + r * 0.1, r * 0.55, r * 0.6, INK, None) + \
        ellipse(x + r * 0.05, y - r * 0.3, r * 0.22, r * 0.22, "#ffffff", None)


def hole(cx, cy, rx):
    return ellipse(cx, cy, rx, rx * 0.38, "#8f5a32", INK, 2) + ellipse(cx, cy + 1, rx * 0.8, rx * 0.26, "#3a2414", None)


# Every animal is drawn on a 96 x 96 canvas, standing on (48, 84); hop lifts it, wave is -1..1.
def crab(t, hello):
    hop = 10 * math.sin(math.pi * t) if hello else 0
    wave = math.sin(t * math.pi * 6) if hello else 0.15 * math.sin(t * math.pi)
    side = 6 * math.sin(t * math.pi * 2) if hello else 0
    x, y = 48 + side, 70 - hop
    out = shadow(48 + side, 84, 26)
    for k in (-1, 1):
        for i in range(3):
            out += path(f"M{f(x + k * 12)} {f(y + 4 + i * 3)} q{f(k * 10)} {f(2 + i)} {f(k * 14)} {f(10 + i * 2)}", "none", INK, 2.4)
        ang = -0.9 - 0.5 * wave * k
        ax, ay = x + k * 20, y - 6
        cx, cy = ax + k * 10 * math.cos(ang), ay + 14 * math.sin(ang)
        out += path(f"M{f(x + k * 14)} {f(y - 2)} L{f(cx)} {f(cy)}", "none", INK, 3)
        open_ = 0.4 + 0.3 * abs(wave)
        out += path(f"M{f(cx)} {f(cy)} q{f(k * 10)} -12 {f(k * 2)} -16 l{f(-k * 3)} {f(8 * open_)} z", "#e0603a", INK, 1.8)
    out += ellipse(x, y, 20, 13, "#d9502e") + ellipse(x - 5, y - 5, 9, 4, "#f29a6a", None)
    out += path(f"M{f(x - 6)} {f(y - 12)} l-2 -9 M{f(x + 6)} {f(y - 12)} l2 -9", "none", INK, 2)
    return out + eye(x - 8, y - 22, 4) + eye(x + 8, y - 22, 4)


def jerboa(t, hello):
    hop = 22 * math.sin(math.pi * t) if hello else 0
    bob = 0 if hello else 1.5 * t
    x, y = 48, 62 - hop + bob
    out = shadow(48, 84, 18 - hop * 0.3)
    out += path(f"M{f(x + 10)} {f(y + 12)} C{f(x + 30)} {f(y + 20)} {f(x + 36)} {f(y + 4)} {f(x + 42)} {f(y - 6)}", "none", INK, 2.4)
    out += ellipse(x + 42, y - 8, 4, 5, "#f1e3c0", INK, 1.4)
    tuck = 6 * math.sin(math.pi * t) if hello else 0
    out += path(f"M{f(x + 2)} {f(y + 12)} l{f(4 - tuck)} {f(18 - tuck)} l8 0", "none", INK, 3)
    out += ellipse(x, y + 4, 13, 15, "#d8b070") + ellipse(x - 3, y + 8, 7, 8, "#f1e3c0", None)
    for k, lean in ((-1, -0.2), (1, 0.25)):
        ex = x + k * 6
        out += path(f"M{f(ex)} {f(y - 16)} q{f(k * 6 + lean * 8)} -22 {f(k * 3 + lean * 10)} -24 q{f(-k * 6)} 10 {f(-k * 4)} 24 z",
                    "#d8b070", INK, 1.8)
        out += path(f"M{f(ex)} {f(y - 18)} q{f(k * 3 + lean * 6)} -14 {f(k * 2 + lean * 8)} -16", "none", "#e8a0a0", 2.4)
    out += ellipse(x, y - 12, 10, 9, "#d8b070")
    return out + eye(x - 4, y - 13, 3.2) + eye(x + 5, y - 13, 3.2) + ellipse(x + 1, y - 7, 1.6, 1.2, INK, None)


def owl(t, hello):
    flap = math.sin(t * math.pi * 4) if hello else 0
    blink = 1.0 if (not hello and t > 0.85) else 0.0
    hop = 8 * math.sin(math.pi * t) if hello else 0
    x, y = 48, 58 - hop
    out = shadow(48, 84, 20)
    out += path(f"M{f(x - 22)} {f(y + 26)} H{f(x + 22)}", "none", "#6b4226", 6)
    for k in (-1, 1):
        spread = 8 + 14 * max(0.0, flap * k * k)
        out += path(f"M{f(x + k * 14)} {f(y - 6)} q{f(k * spread)} 10 {f(k * 4)} 28 q{f(-k * 6)} -12 {f(-k * 4)} -28 z", "#7a5230", INK, 1.8)
    out += ellipse(x, y + 4, 17, 22, "#9b6b3e") + ellipse(x, y + 10, 10, 13, "#d9c394", None)
    out += path(f"M{f(x - 14)} {f(y - 12)} l-4 -12 l10 6 z M{f(x + 14)} {f(y - 12)} l4 -12 l-10 6 z", "#7a5230", INK, 1.6)
    out += ellipse(x - 7, y - 8, 7, 7, "#f1e3c0", INK, 1.2) + ellipse(x + 7, y - 8, 7, 7, "#f1e3c0", INK, 1.2)
    out += eye(x - 7, y - 8, 4.2, blink) + eye(x + 7, y - 8, 4.2, blink)
    out += path(f"M{f(x - 2.5)} {f(y - 2)} l2.5 5 l2.5 -5 z", "#e8b33a", INK, 1)
    return out + path(f"M{f(x - 6)} {f(y + 26)} v3 M{f(x + 6)} {f(y + 26)} v3", "none", "#e8b33a", 2.4)


def penguin(t, hello):
    sway = 3 * math.sin(t * math.pi * 2) if not hello else 0
    flap = math.sin(t * math.pi * 6) if hello else 0
    hop = 12 * abs(math.sin(math.pi * t * 2)) if hello else 0
    x, y = 48 + sway, 58 - hop
    out = shadow(48, 84, 18)
    out += path(f"M{f(x - 10)} {f(y + 26)} l-6 3 h10 z M{f(x + 10)} {f(y + 26)} l6 3 h-10 z", "#e8913a", INK, 1.4)
    for k in (-1, 1):
        lift = 10 + 16 * (0.5 + 0.5 * flap)
        out += path(f"M{f(x + k * 13)} {f(y - 4)} q{f(k * 10)} {f(lift * 0.4)} {f(k * (4 + lift * 0.5))} {f(26 - lift * 0.5)}", "none", "#22262e", 6)
    out += ellipse(x, y + 4, 15, 24, "#22262e") + ellipse(x, y + 9, 10, 17, "#f4f6f8", None)
    out += ellipse(x, y - 14, 12, 11, "#22262e")
    out += ellipse(x - 5, y - 15, 4, 4.5, "#f4f6f8", None) + ellipse(x + 5, y - 15, 4, 4.5, "#f4f6f8", None)
    out += eye(x - 4.5, y - 15, 2.4) + eye(x + 4.5, y - 15, 2.4)
    return out + path(f"M{f(x - 4)} {f(y - 9)} l4 6 l4 -6 z", "#e8913a", INK, 1)


def rabbit(t, hello):
    hop = 16 * math.sin(math.pi * t * 2) ** 2 if hello else 0
    ear = math.sin(t * math.pi * 5) * 0.3 if hello else 0.1 * t
    x, y = 48, 64 - hop
    out = shadow(48, 84, 20 - hop * 0.4)
    out += ellipse(x + 14, y + 10, 6, 6, "#f4f1ea", INK, 1.4)
    out += ellipse(x, y + 6, 17, 14, "#b8a38c") + ellipse(x - 4, y + 10, 9, 7, "#e8ddd0", None)
    for k in (-1, 1):
        a = -math.pi / 2 + k * (0.25 + ear * k)
        ex, ey = x + k * 5, y - 14
        tx, ty = ex + 26 * math.cos(a), ey + 26 * math.sin(a)
        out += path(f"M{f(ex - 4)} {f(ey)} Q{f(tx - 6)} {f(ty)} {f(tx)} {f(ty)} Q{f(tx + 6)} {f(ty)} {f(ex + 4)} {f(ey)} z", "#b8a38c", INK, 1.6)
        out += path(f"M{f(ex)} {f(ey - 2)} L{f(tx * 0.7 + ex * 0.3)} {f(ty * 0.7 + ey * 0.3)}", "none", "#e8a0a0", 3)
    out += ellipse(x, y - 8, 12, 10, "#b8a38c")
    out += eye(x - 5, y - 10, 3) + eye(x + 5, y - 10, 3)
    twitch = 0.6 * math.sin(t * math.pi * 4)
    return out + ellipse(x, y - 4 + twitch, 2, 1.6, "#d0707a", None)


def scorpion(t, hello, first_rest=False):
    rise = 0 if first_rest else (min(1.0, t * 1.6) if hello else 0)
    x, y = 48, 80 - 12 * rise
    out = shadow(48, 84, 24) + hole(48, 82, 24)
    if rise <= 0.0:
        return out + eye(42, 80, 2.4) + eye(53, 80, 2.4)
    curl = 0.6 + 0.4 * math.sin(t * math.pi * 3)
    for k in (-1, 1):
        for i in range(3):
            out += path(f"M{f(x + k * 8)} {f(y + i * 3)} q{f(k * 8)} -2 {f(k * 12)} 6", "none", INK, 2)
        out += path(f"M{f(x + k * 10)} {f(y - 4)} q{f(k * 10)} -8 {f(k * 14)} -18", "none", INK, 2.6)
        out += ellipse(x + k * 24, y - 24, 5, 3.5, "#b47a32", INK, 1.4)
    pts = [(x, y + 2)]
    for i in range(1, 6):
        a = math.pi / 2 + i * 0.55 * curl
        pts.append((pts[-1][0] + 7 * math.cos(a) * 0.2 + 2, pts[-1][1] - 7 * math.sin(a) * rise))
    out += path("M" + " L".join(f"{f(px)} {f(py)}" for px, py in pts), "none", "#b47a32", 6)
    out += path("M" + " L".join(f"{f(px)} {f(py)}" for px, py in pts), "none", INK, 1.2)
    sx, sy = pts[-1]
    out += path(f"M{f(sx)} {f(sy)} q-6 -4 -8 4", "none", INK, 2.4)
    out += ellipse(x, y, 12, 7, "#c88a3c")
    return out + eye(x - 4, y - 5, 2.2) + eye(x + 4, y - 5, 2.2)


def snake(t, hello, first_rest=False):
    rise = 0 if first_rest else (min(1.0, t * 1.5) if hello else 0)
    out = shadow(48, 84, 24) + hole(48, 82, 22)
    if rise <= 0.0:
        return out + eye(43, 80, 2.4) + eye(53, 80, 2.4)
    sway = 5 * math.sin(t * math.pi * 4)
    top = 82 - 44 * rise
    d = f"M48 84 C{f(30 + sway)} {f(82 - 20 * rise)} {f(66 + sway)} {f(80 - 34 * rise)} {f(48 + sway)} {f(top)}"
    out += path(d, "none", INK, 12) + path(d, "none", "#6f9a3a", 9) + path(d, "none", "#c8d870", 2.5, ' stroke-dasharray="3 7"')
    hx, hy = 48 + sway, top
    if 0.4 < t < 0.6 or t > 0.9:
        out += path(f"M{f(hx + 2)} {f(hy + 6)} l2 7 l-2 2 M{f(hx + 4)} {f(hy + 13)} l3 2", "none", "#d04040", 1.4)
    out += ellipse(hx + 1, hy, 9, 7, "#6f9a3a")
    return out + eye(hx - 3, hy - 2, 2.4) + eye(hx + 5, hy - 2, 2.4)


# id: (drawer, Stay first frame and count, Hello first frame and count, Hello runs backwards)
ANIMALS = {
    "crab": (crab, (31, 9), (1, 30), False),
    "jerboa": (jerboa, (27, 5), (0, 20), True),
    "owl": (owl, (1, 20), (1, 29), False),
    "penguin": (penguin, (1, 35), (35, 31), False),
    "rabbit": (rabbit, (1, 11), (11, 25), False),
    "scorpion": (scorpion, (1, 1), (5, 16), False),
    "snake": (snake, (1, 1), (3, 36), False),
}


def animals():
    for name, (draw, (s0, sn), (h0, hn), backwards) in ANIMALS.items():
        frames = {}
        for n in range(h0, h0 + hn):
            t = (n - h0) / max(1, hn - 1)
            frames[n] = draw(1 - t if backwards else t, True)
        for n in range(s0, s0 + sn):  # the idle wins where the two ranges share a frame
            t = (n - s0) / max(1, sn - 1)
            frames[n] = draw(t, False, True) if draw in (scorpion, snake) else draw(t, False)
        for n, body in frames.items():
            write(f"art/images/misc/animals/{name}/{n}.svg", body, 96, 96)


def bush(kind, winter):
    greens = [("#3f6a2c", "#4f7a3a", "#9cc45e"), ("#4a7030", "#6b8f3a", "#b5d67a"), ("#35602e", "#4f7a3a", "#7fae4e")][kind]
    out = shadow(64, 92, 46, 10)
    blobs = [(-26, 0, 20), (0, -12, 26), (26, 0, 20), (-10, 6, 18), (14, 6, 18)][: 5 - (kind == 2)]
    for dx, dy, r in blobs:
        fill = "#8a7a6a" if winter else greens[0 if dy >= 0 else 1]
        out += ellipse(64 + dx, 72 + dy, r, r * 0.85, fill, "#24391b" if not winter else "#4a4038", 2.2)
        if not winter:
            out += ellipse(58 + dx, 66 + dy, r * 0.4, r * 0.3, greens[2], None, 0, ' opacity="0.8"')
    if winter:
        for dx, dy, r in blobs:
            out += path(f"M{f(64 + dx - r)} {f(72 + dy)} Q{f(64 + dx)} {f(72 + dy - r * 1.3)} {f(64 + dx + r)} {f(72 + dy)} "
                        f"Q{f(64 + dx)} {f(72 + dy - r * 0.5)} {f(64 + dx - r)} {f(72 + dy)} z", "#f4f8ff", "#b8c8da", 1.4)
        for i in range(6):
            out += ellipse(40 + i * 10, 60 + (i * 7) % 13, 1.5, 1.5, "#ffffff", None)
    elif kind == 1:
        for i in range(5):
            out += ellipse(44 + i * 10, 66 + (i * 5) % 11, 3, 3, "#e04848", INK, 1)
    return out


def tree(kind, winter):
    out = shadow(70, 178, 52, 12)
    out += path("M62 178 L64 110 Q70 104 76 110 L78 178 z", "#6b4226", INK, 2.2)
    out += path("M67 170 L68 120", "none", "#8f5a32", 2)
    if kind == 1:  # a fir
        for i, (w, y) in enumerate(((48, 150), (40, 118), (30, 88), (20, 58))):
            fill = "#2f4f24" if i % 2 else "#3f6a2c"
            out += path(f"M{70 - w} {y} L70 {y - 46} L{70 + w} {y} Q70 {y + 8} {70 - w} {y} z", fill, "#1e3316", 2.2)
            if winter:
                out += path(f"M{70 - w * 0.8} {y - 6} L70 {y - 44} L{70 + w * 0.8} {y - 6} Q70 {y - 14} {70 - w * 0.8} {y - 6} z",
                            "#f4f8ff", "#b8c8da", 1.2)
        return out
    if winter:  # bare branches with snow along them
        branches = ["M70 112 Q52 90 34 74", "M70 104 Q90 80 108 66", "M70 96 Q66 66 72 34", "M50 86 Q40 70 42 56",
                    "M92 80 Q104 60 100 46", "M70 70 Q56 54 52 40", "M72 60 Q86 46 90 30"]
        for b in branches:
            out += path(b, "none", "#4a3020", 5 if b.startswith("M70") else 3.4)
            out += path(b, "none", "#f4f8ff", 1.8, ' transform="translate(0 -2.5)"')
        return out + ellipse(70, 178, 40, 6, "#f4f8ff", None, 0, ' opacity="0.9"')
    crowns = [((70, 70, 46), (48, 88, 28), (94, 86, 28), (60, 52, 24)), ((70, 66, 44), (50, 92, 26), (92, 92, 26), (78, 46, 22)),
              ((70, 72, 40), (46, 94, 24), (96, 90, 24), (70, 40, 26))][0 if kind == 0 else 2]
    for i, (cx, cy, r) in enumerate(crowns):
        out += ellipse(cx, cy, r, r * 0.9, "#3f6a2c" if i == 0 else "#4f7a3a", "#24391b", 2.4)
    for cx, cy, r in crowns[:3]:
        out += ellipse(cx - r * 0.3, cy - r * 0.35, r * 0.35, r * 0.28, "#7fae4e", None, 0, ' opacity="0.9"')
    out += ellipse(48, 48, 7, 6, "#b5d67a", None, 0, ' opacity="0.8"')
    if kind == 2:
        for x, y in ((56, 84), (84, 64), (92, 96), (64, 100), (74, 50)):
            out += ellipse(x, y, 4.5, 4.5, "#e8a030", INK, 1.2)
    return out


def plants():
    for kind in range(3):
        for winter in (False, True):
            name = "winter" if winter else "base"
            write(f"atlases/decor/images/elements/decor/bush/{kind}/{name}.svg", bush(kind, winter), 128, 104)
            write(f"atlases/decor/images/elements/decor/tree/{kind}/{name}.svg", tree(kind, winter), 140, 190)


def boat(colour, sail, winter=False):
    out = ellipse(52, 52, 48, 8, "#f4f8ff", "#a9c8de", 1.4) if winter else ""
    out += path("M10 40 Q50 62 94 40 L86 54 Q50 66 18 54 z", colour, INK, 2.2)
    out += path("M14 42 Q50 58 90 42", "none", "#f1e3c0", 2, ' opacity="0.6"')
    if sail:
        out += path("M52 44 V6", "none", "#6b4226", 3)
        out += path("M54 8 Q78 22 80 40 H54 z", "#f1e3c0", INK, 1.8)
    else:
        out += path("M30 44 L74 30", "none", "#8f5a32", 3) + ellipse(66, 40, 8, 3, "#6b4226", INK, 1.4)
    if winter:  # frozen in for the winter, snow along the gunwale and in the hull
        out += path("M12 41 Q50 56 92 41 Q50 50 12 41 z", "#ffffff", "#b8c8da", 1.2)
        out += ellipse(50, 46, 26, 4, "#ffffff", None)
        if sail:
            out += path("M54 8 Q62 10 66 16", "none", "#ffffff", 3)
    return out


def river():
    defs = ('<linearGradient id="w" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#3f7fa8"/>'
            '<stop offset="0.5" stop-color="#5fa3c8"/><stop offset="1" stop-color="#3f7fa8"/></linearGradient>'
            '<linearGradient id="i" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="#e8f2fa"/>'
            '<stop offset="0.5" stop-color="#bcd6ea"/><stop offset="1" stop-color="#dfeaf4"/></linearGradient>'
            '<filter id="n" x="0" y="0" width="100%" height="100%"><feTurbulence type="fractalNoise" baseFrequency="0.02 0.12" '
            'numOctaves="3" seed="4" result="t"/><feColorMatrix in="t" type="matrix" values="0 0 0 0 1  0 0 0 0 1  0 0 0 0 1  0 0 0 1.2 -0.55"/>'
            '<feComposite in2="SourceGraphic" operator="in"/></filter>')
    # Drawn at the size a level shows them, so that the caustics' pattern keeps its shape.
    for name, w, h in (("water", 1080, 52), ("ice", 1080, 40)):
        bank = f"M0 6 Q{w / 4} 0 {w / 2} 5 T{w} 4 V{h - 5} Q{w * 3 / 4} {h} {w / 2} {h - 6} T0 {h - 4} Z"
        if name == "water":
            out = path(bank, "url(#w)", "#2f5f80", 2.4) + path(bank, "#ffffff", None, 0, ' filter="url(#n)" opacity="0.35"')
            for i in range(18):
                x = 24 + i * 60
                out += path(f"M{x} {12 + (i * 37) % (h - 24)} q10 -3 20 0", "none", "#cfe6f4", 2, ' opacity="0.7"')
        else:
            out = path(bank, "url(#i)", "#8aa6c0", 2.4) + path(bank, "#ffffff", None, 0, ' filter="url(#n)" opacity="0.5"')
            for i in range(12):
                x0 = 40 + i * 88
                out += path(f"M{x0} {8 + (i * 13) % 20} l{30 + (i * 17) % 40} {10 + (i * 7) % 14} l20 -6", "none", "#7a98b4", 1.4, ' opacity="0.8"')
            for x in range(30, w, 70):
                out += ellipse(x, 7 + (x * 3) % 5, 22, 3.5, "#ffffff", None, 0, ' opacity="0.85"')
        write(f"art/images/elements/decor/river/{name}.svg", out, w, h, defs)


def caustics():
    # Sines of whole periods across the tile, so that it repeats seamlessly, moving by whole
    # turns over the 32 frames, so that the loop has no seam either.
    size = 128
    for n in range(32):
        a = 2 * math.pi * n / 32
        body = ""
        for k, (freq, amp, speed) in enumerate(((1, 12, 1), (2, 8, -1))):
            for row in range(2):
                y0 = (row + k * 0.5) * size / 2
                pts = []
                for i in range(0, 33):
                    x = i * size / 32
                    y = y0 + amp * math.sin(2 * math.pi * freq * x / size + speed * a + row)
                    pts.append((x, y))
                d = "M" + " L".join(f"{f(x)} {f(y)}" for x, y in pts)
                for dy in (-size, 0, size):
                    body += path(d, "none", "#ffffff", 2.2, f' transform="translate(0 {dy})" opacity="0.7"')
                    body += path(d, "none", "#ffffff", 1.8, f' transform="rotate(90 {size / 2} {size / 2}) translate(0 {dy})" opacity="0.45"')
        blur = '<filter id="b" x="0" y="0" width="100%" height="100%"><feGaussianBlur stdDeviation="1.4"/></filter>'
        write(f"art/images/effects/caustics_blur/{n}.svg", f'  <g filter="url(#b)">\n{body}  </g>\n', size, size, blur)


def cat_pictures():
    def cat(pose):
        out = ""
        if pose == "hidden":  # a basket of hay with ears and eyes over its rim
            out += ellipse(64, 46, 14, 12, "#e09040") + path("M52 40 l2 -14 l8 8 z M76 40 l-2 -14 l-8 8 z", "#e09040", INK, 1.6)
            out += eye(58, 46, 3.2) + eye(70, 46, 3.2)
            return out
        if pose == "basket":
            out += ellipse(64, 74, 44, 10, "#1e3316", None, 0, ' opacity="0.3" filter="url(#soft)"')
            out += path("M24 52 H104 L96 80 Q64 90 32 80 z", "#b98250", INK, 2.4)
            for x in range(30, 104, 12):
                out += path(f"M{x} 54 l4 26", "none", "#8f5a32", 2)
            out += path("M22 52 Q64 40 106 52", "none", "#e8b33a", 5) + path("M22 52 Q64 40 106 52", "none", INK, 1.4)
            return out
        look = {"sit": 0, "left": -4, "right": 4}[pose]
        out += ellipse(66, 92, 30, 6, "#1e3316", None, 0, ' opacity="0.35" filter="url(#soft)"')
        out += path("M84 84 Q104 80 100 58", "none", INK, 7) + path("M84 84 Q104 80 100 58", "none", "#e09040", 4.6)
        out += ellipse(64, 72, 20, 18, "#e09040") + ellipse(64, 80, 10, 10, "#f8e8c8", None)
        for x in (52, 60, 68, 76):
            out += path(f"M{x - 6} 62 l5 3", "none", "#b06020", 2)
        hx = 64 + look
        out += ellipse(hx, 46, 16, 14, "#e09040") + path(f"M{hx - 13} 40 l2 -15 l9 8 z M{hx + 13} 40 l-2 -15 l-9 8 z", "#e09040", INK, 1.6)
        out += eye(hx - 6 + look * 0.4, 45, 3.4) + eye(hx + 6 + look * 0.4, 45, 3.4) + path(f"M{hx - 2} 51 l2 2 l2 -2", "none", INK, 1.4)
        out += path(f"M{hx - 8} 52 h-10 M{hx + 8} 52 h10", "none", INK, 0.9)
        return out + ellipse(56, 88, 6, 3.5, "#f8e8c8", INK, 1.4) + ellipse(72, 88, 6, 3.5, "#f8e8c8", INK, 1.4)

    for name in ("hidden", "basket", "sit", "left", "right"):
        path_ = DATA / "video" / "art" / f"cat_{name}.svg"
        path_.write_text(HEAD.format(w=128, h=104) + "  <!-- painted by tools/content/decor/decor_art.py -->\n"
                         f"  <defs>{SOFT.format(s=3)}</defs>\n" + cat(name) + "</svg>\n")


def main():
    animals()
    plants()
    write("atlases/decor/images/elements/decor/boats/boat_red.svg", boat("#b04a32", True), 104, 70)
    write("atlases/decor/images/elements/decor/boats/boat_blue.svg", boat("#3f6f9a", False), 104, 70)
    write("atlases/decor/images/elements/decor/boats/boat_red_winter.svg", boat("#b04a32", True, True), 104, 70)
    write("atlases/decor/images/elements/decor/boats/boat_blue_winter.svg", boat("#3f6f9a", False, True), 104, 70)
    river()
    caustics()
    cat_pictures()


if __name__ == "__main__":
    main()
