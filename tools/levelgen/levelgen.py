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

import levels  # noqa: E402
from company import company_menu  # noqa: E402
from hud import SUCCESS, adverts, hud, reversing_world, rig  # noqa: E402
from props import PREFABS  # noqa: E402
from scene_json import comp, obj, renderer, write  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))


def scene():
    yards = [build() for build in levels.LEVELS]
    roots = [y.root() for y in yards]
    system = obj("System", comps=[
        comp("RenderSettings", skybox="SkyDay", pixelLightCount=4, fogStart=160, fogEnd=520),
        # Shows the root of "TruckLevelID" and hides the others, before any of them wakes.
        comp("LevelLoader", Levels=[y.id("root") for y in yards]),
    ])
    objects = [
        system,
        obj("Sun", pos=[0, 0, 0], rot=[52, -38, 0], comps=[
            comp("Light", lightType="Directional", intensity=1.1, shadows=True, shadowStrength=0.6)]),
        obj("Ground", tag="Road", comps=[comp("BoxCollider", center=[0, -0.5, 0], size=[1200, 1, 1200])]),
        obj("Grass", pos=[0, -0.02, 0], scale=[900, 1, 900], comps=[renderer("plane", "Grass", shadows=False)]),
        obj("Wallet", id="wallet", comps=[
            comp("AudioSource", playOnAwake=False),
            comp("T_Money", totalMoneyKey="Coins", totalMoneyText="coinLabel", buyClip="cash", errorClip="click")]),
        obj("Menus", id=SUCCESS, comps=[comp("Success", LoadingTXT="loading")]),
        obj("HitSound", id="hitSound", comps=[comp("AudioSource", clip="box", playOnAwake=False)]),
        obj("CashSound", id="cashSound", comps=[comp("AudioSource", clip="cash", playOnAwake=False)]),
        obj("TollSound", id="tollSound", comps=[comp("AudioSource", clip="horn1", playOnAwake=False)]),
        obj("CameraDistance", id="distance", comps=[comp("kameraacisi", deger=16)]),
        rig(),
        adverts(),
        hud([y.id("switcher") for y in yards]),
        company_menu(),
    ] + reversing_world() + roots
    return {"objects": objects}


def main():
    for name, build in PREFABS.items():
        write(os.path.join(ROOT, "assets", "prefabs", name + ".json"), build())
    write(os.path.join(ROOT, "assets", "scenes", "levels.json"), scene())
    print("wrote assets/scenes/levels.json (%d levels) and %d prefabs" % (len(levels.LEVELS), len(PREFABS)))


if __name__ == "__main__":
    main()
