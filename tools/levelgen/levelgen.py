#!/usr/bin/env python3
"""Writes the level scene assets/scenes/levels.json and the prefabs it places.

    tools/levelgen/levelgen.py            # from the repository root

The yards are designed here, in code, so that a bay, its six sensors and the judge's
references can never drift apart. The output is deterministic: the same script writes
byte-identical files, which are committed.
"""

import os
import sys

sys.dont_write_bytecode = True  # a tool run by hand: leave no caches in the tree

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import cargo  # noqa: E402
import levels  # noqa: E402
import route_kit  # noqa: E402
import routes  # noqa: E402
from level_scene import level_scene  # noqa: E402
from props import PREFABS  # noqa: E402
from scene_json import write  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))


def scene():
    yards = [build() for build in levels.LEVELS]
    return level_scene(yards, [y.id("root") for y in yards])


def main():
    for name, build in PREFABS.items():
        write(os.path.join(ROOT, "assets", "prefabs", name + ".json"), build())
    write(os.path.join(ROOT, "assets", "scenes", "levels.json"), scene())
    extra = dict((n, b()) for n, b in route_kit.PREFABS.items())
    extra.update(cargo.prefabs(ROOT))
    for name, doc in extra.items():
        write(os.path.join(ROOT, "assets", "prefabs", name + ".json"), doc)
    write(os.path.join(ROOT, "assets", "scenes", "routes.json"), routes.scene())
    write(os.path.join(ROOT, "assets", "scenes", "cargo.json"), cargo.scene())
    print("wrote assets/scenes/levels.json (%d levels) and %d prefabs" % (len(levels.LEVELS), len(PREFABS)))


if __name__ == "__main__":
    main()
