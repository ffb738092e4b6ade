"""The world every level scene shares around its level roots: sun, ground, wallet, the judge's
screens and sounds, the rig, adverts, the driver on foot, the HUD, the company menu and the reversing aids. The
yards, the routes and the cargo runs differ only in their roots and in which level numbers
their loader shows."""

from company import company_menu
from hud import SUCCESS, adverts, driver, hud, reversing_world, rig
from scene_json import comp, obj, renderer


def level_scene(yards, loader_levels, ground_tag="Road", extra=()):
    """`loader_levels` is the LevelLoader's list, one id per level number; `extra` objects go
    right after the System object (a placeholder root for numbers the scene does not hold)."""
    system = obj("System", comps=[
        comp("RenderSettings", skybox="SkyDay", pixelLightCount=4, fogStart=160, fogEnd=520),
        # Shows the root of "TruckLevelID" and hides the others, before any of them wakes.
        comp("LevelLoader", Levels=loader_levels),
    ])
    return {"objects": [
        system,
        *extra,
        obj("Sun", pos=[0, 0, 0], rot=[52, -38, 0], comps=[
            comp("Light", lightType="Directional", intensity=1.1, shadows=True, shadowStrength=0.6)]),
        obj("Ground", tag=ground_tag, comps=[comp("BoxCollider", center=[0, -0.5, 0], size=[1200, 1, 1200])]),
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
        driver(),
        hud([y.id("switcher") for y in yards]),
        company_menu(),
        *reversing_world(),
    ] + [y.root() for y in yards]}
