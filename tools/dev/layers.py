#!/usr/bin/env python3
"""Checks that the level's parts include only parts below them.

The level's folders, lowest first: common, objects, roads, workers, houses, decor, bonuses, orders,
script, scene, windows. A file may include its own folder and any folder before it; the scene's public
header (scene/SceneVelkar.h) may be included from anywhere, since the level scene is how an
object finds the level it lives in. Also: the engine never includes the game, and the game
never includes tools/ or App/. Minigames: the frame (Game/minigames/frame) and the level
include no puzzle folder, and no puzzle folder includes another.

Prints every include that breaks these rules and exits 1 if there is one; --all also lists
the includes of the scene header.
"""
import os
import re
import sys

ORDER = ["common", "objects", "roads", "workers", "houses", "decor", "bonuses", "orders", "script", "scene", "windows"]
RANK = {name: i for i, name in enumerate(ORDER)}
SCENE_HEADER = "Game/level/scene/SceneVelkar.h"
INCLUDE = re.compile(r'^\s*#include "([^"]+)"', re.M)


def level_part(path):
    parts = path.split("/")
    if len(parts) >= 4 and parts[0] == "Game" and parts[1] == "level":
        return parts[2]
    return None


def minigame_part(path):
    parts = path.split("/")
    if len(parts) >= 4 and parts[0] == "Game" and parts[1] == "minigames":
        return parts[2]
    return None


def minigame_break(path, include):
    dst = minigame_part(include)
    if dst is None or dst == "frame":
        return None
    src = minigame_part(path)
    if src == dst:
        return None
    if src is not None:
        return f"{path} -> {include} ({src}/ includes the puzzle {dst}/)"
    if level_part(path) is not None:
        return f"{path} -> {include} (the level includes the puzzle {dst}/)"
    return None


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
    show_all = "--all" in sys.argv
    broken, scene_includes = [], []
    for top in ("Engine", "Game"):
        for folder, _, files in os.walk(os.path.join(root, top)):
            for name in files:
                if not name.endswith((".h", ".cpp")):
                    continue
                full = os.path.join(folder, name)
                path = os.path.relpath(full, root).replace(os.sep, "/")
                with open(full, encoding="utf-8") as source:
                    includes = INCLUDE.findall(source.read())
                for include in includes:
                    if top == "Engine" and include.startswith("Game/"):
                        broken.append(f"{path} -> {include} (the engine includes the game)")
                    elif top == "Game" and include.startswith(("tools/", "App/")):
                        broken.append(f"{path} -> {include} (the game includes a tool or the program)")
                    wrong = minigame_break(path, include)
                    if wrong:
                        broken.append(wrong)
                    src, dst = level_part(path), level_part(include)
                    if src in RANK and dst in RANK and RANK[dst] > RANK[src]:
                        if include == SCENE_HEADER:
                            scene_includes.append(f"{path} -> {include}")
                        else:
                            broken.append(f"{path} -> {include} ({src}/ includes {dst}/)")
    for line in broken:
        print(line)
    if show_all:
        for line in scene_includes:
            print(line)
    print(f"layers: {len(broken)} upward includes, {len(scene_includes)} of the scene header")
    return 1 if broken else 0


if __name__ == "__main__":
    sys.exit(main())
