#!/usr/bin/env python3
"""The campaign's difficulty curve at a glance: plays each level with the playtester and
writes a table and a plot of its playtester time, time limit, clicks, road points and
objects.

    campaign_report.py [--build build] [--levels 1-45] [--out campaign-report]

Writes OUT/campaign.md (a table), OUT/campaign.csv (the same figures) and OUT/campaign.png
(bars: time limit and the playtester's time; dots: clicks and objects), drawn as SVG and
turned into PNG by the build's xal-art. Levels without a road file are left out. Each level
is played alone with a fresh profile in the normal game mode (the stars come from the time
left), so the figures do not depend on the order of play.
"""
import argparse
import csv
import json
import os
import re
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
LEVELS = ROOT / "data" / "xml" / "levels"
FIELDS = ["level", "climate", "points", "objects", "houses", "seconds_used", "time_limit", "ratio", "stars",
          "clicks_placed", "clicks_refused", "bonuses_used", "boosters_used", "crafted", "minigames_solved", "won"]


def level_range(text):
    first, _, last = text.partition("-")
    return range(int(first), int(last or first) + 1)


def climates():
    table = {}
    tree = ET.parse(ROOT / "data" / "xml" / "config" / "climate.xml")
    for level in tree.getroot().iter("level"):
        table[level.get("id")] = level.get("type", "")
    return table


def road_counts(level):
    # A road file has four top-level elements and no single root: read it wrapped in one.
    text = re.sub(r"^\s*<\?xml[^>]*\?>", "", (LEVELS / str(level) / "path.xml").read_text(encoding="utf-8"))
    root = ET.fromstring("<road>" + text + "</road>")
    objects = root.find("objects")
    kinds = [o.get("resource_id", "") for o in (objects if objects is not None else [])]
    points = root.find("points")
    return {
        "points": len(points) if points is not None else 0,
        "objects": len(kinds),
        "houses": sum(1 for k in kinds if k.startswith("game_house_")),
    }


def play(autoplay, run_dir, level):
    """The playtester's report line for one level, played with a profile of its own."""
    with tempfile.TemporaryDirectory() as data, tempfile.TemporaryDirectory() as runtime:
        os.chmod(runtime, 0o700)
        env = dict(os.environ, XDG_DATA_HOME=data, XDG_RUNTIME_DIR=runtime)
        env.setdefault("SDL_VIDEODRIVER", "offscreen")
        env.setdefault("ALSOFT_DRIVERS", "null")
        # The normal mode: the stars come from the time left (a new profile plays relaxed).
        out = subprocess.run([str(autoplay), "--run-dir", str(run_dir), "--play-level", str(level), "--mode", "normal"],
                             env=env,
                             capture_output=True, text=True, timeout=300).stdout
    match = re.search(r'^(\{"level":.*\})$', out, re.M)
    if not match:
        raise RuntimeError(f"level {level}: the playtester printed no report")
    return json.loads(match.group(1))


def write_table(rows, folder):
    with open(folder / "campaign.csv", "w", newline="") as handle:
        writer = csv.DictWriter(handle, FIELDS)
        writer.writeheader()
        writer.writerows(rows)
    lines = ["| level | climate | points | objects | houses | playtester s | limit s | limit ÷ playtester | stars | clicks |",
             "|---|---|---|---|---|---|---|---|---|---|"]
    for r in rows:
        lines.append(f"| {r['level']} | {r['climate']} | {r['points']} | {r['objects']} | {r['houses']} | "
                     f"{r['seconds_used']:.1f} | {r['time_limit']:.0f} | {r['ratio']:.2f} | {r['stars']} | "
                     f"{r['clicks_placed']} |")
    (folder / "campaign.md").write_text("\n".join(lines) + "\n")


def plot_svg(rows):
    width, height = 1200, 590
    left, right, top, bottom = 70, 70, 50, 100
    plot_w, plot_h = width - left - right, height - top - bottom
    top_time = -(-max([r["time_limit"] for r in rows] + [1.0]) // 50) * 50  # whole ticks
    top_count = -(-max([max(r["clicks_placed"], r["objects"]) for r in rows] + [1]) // 5) * 5  # whole ticks
    step = plot_w / max(len(rows), 1)

    def ty(seconds):
        return top + plot_h - plot_h * seconds / top_time

    def cy(count):
        return top + plot_h - plot_h * count / top_count

    parts = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
             f'font-family="DejaVu Sans, sans-serif" font-size="13">',
             f'<rect width="{width}" height="{height}" fill="#fbf6ea"/>',
             f'<text x="{width / 2}" y="28" text-anchor="middle" font-size="18" fill="#3b2a17">'
             'Campaign difficulty: time limit, playtester time, clicks and objects per level</text>']
    for i in range(6):
        seconds = top_time * i / 5
        y = ty(seconds)
        parts.append(f'<line x1="{left}" y1="{y:.1f}" x2="{width - right}" y2="{y:.1f}" stroke="#e3d8c0"/>')
        parts.append(f'<text x="{left - 8}" y="{y + 4:.1f}" text-anchor="end" fill="#6b5a40">{seconds:.0f} s</text>')
        parts.append(f'<text x="{width - right + 8}" y="{cy(top_count * i / 5) + 4:.1f}" fill="#2d5f8a">'
                     f'{top_count * i / 5:.0f}</text>')
    clicks, objects = [], []
    for i, r in enumerate(rows):
        x = left + step * i
        bar = max(step * 0.7, 2)
        climate = "#a9c6e8" if r["climate"] == "winter" else "#c9dca0"
        parts.append(f'<rect x="{x + step * 0.15:.1f}" y="{ty(r["time_limit"]):.1f}" width="{bar:.1f}" '
                     f'height="{top + plot_h - ty(r["time_limit"]):.1f}" fill="{climate}"/>')
        used = "#c0562c" if r["won"] and r["stars"] == 3 else "#7a1010"
        parts.append(f'<rect x="{x + step * 0.3:.1f}" y="{ty(r["seconds_used"]):.1f}" width="{bar * 0.57:.1f}" '
                     f'height="{top + plot_h - ty(r["seconds_used"]):.1f}" fill="{used}"/>')
        centre = x + step * 0.5
        clicks.append(f"{centre:.1f},{cy(r['clicks_placed']):.1f}")
        objects.append(f"{centre:.1f},{cy(r['objects']):.1f}")
        parts.append(f'<text x="{centre:.1f}" y="{top + plot_h + 18}" text-anchor="middle" fill="#3b2a17">'
                     f'{r["level"]}</text>')
    for points, colour in ((clicks, "#2d5f8a"), (objects, "#6a3d8f")):
        if points:
            parts.append(f'<polyline points="{" ".join(points)}" fill="none" stroke="{colour}" stroke-width="2"/>')
            for p in points:
                x, y = p.split(",")
                parts.append(f'<circle cx="{x}" cy="{y}" r="3.5" fill="{colour}"/>')
    legend = [("#c9dca0", "time limit (summer)"), ("#a9c6e8", "time limit (winter)"),
              ("#c0562c", "playtester time"), ("#2d5f8a", "clicks (right scale)"), ("#6a3d8f", "objects (right scale)")]
    for i, (colour, name) in enumerate(legend):
        x = left + i * 210
        parts.append(f'<rect x="{x}" y="{height - 30}" width="14" height="14" fill="{colour}"/>')
        parts.append(f'<text x="{x + 20}" y="{height - 18}" fill="#3b2a17">{name}</text>')
    parts.append(f'<text x="{left + plot_w / 2}" y="{top + plot_h + 38}" text-anchor="middle" fill="#6b5a40">level</text>')
    parts.append("</svg>")
    return "\n".join(parts) + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--build", default="build", help="the build folder (bin/xal-autoplay, bin/xal-art, run/)")
    parser.add_argument("--levels", default="1-45", help="levels to play, A-B")
    parser.add_argument("--out", default="campaign-report", help="folder for campaign.md, .csv and .png")
    args = parser.parse_args()
    build = Path(args.build).resolve()
    autoplay, art, run_dir = build / "bin" / "xal-autoplay", build / "bin" / "xal-art", build / "run"
    for needed in (autoplay, art, run_dir):
        if not needed.exists():
            sys.exit(f"campaign_report: {needed} is missing; build the game first")
    out = Path(args.out)
    out.mkdir(parents=True, exist_ok=True)
    climate = climates()
    rows = []
    for level in level_range(args.levels):
        if not (LEVELS / str(level) / "path.xml").exists():
            continue
        report = play(autoplay, run_dir, level)
        row = {"level": level, "climate": climate.get(str(level), ""), **road_counts(level)}
        for field in FIELDS:
            if field in report:
                row[field] = report[field]
        row["ratio"] = row["time_limit"] / row["seconds_used"] if row["seconds_used"] > 0 else 0.0
        rows.append(row)
        print(f"level {level}: {row['seconds_used']:.1f} s of {row['time_limit']:.0f} s, {row['stars']} stars, "
              f"{row['clicks_placed']} clicks", flush=True)
    if not rows:
        sys.exit("campaign_report: no level in that range has a road file")
    write_table(rows, out)
    svg = out / "campaign.svg"
    svg.write_text(plot_svg(rows))
    subprocess.run([str(art), str(svg), str(out / "campaign.png")], check=True)
    print(f"wrote {out / 'campaign.md'}, {out / 'campaign.csv'} and {out / 'campaign.png'}")


if __name__ == "__main__":
    main()
