#!/usr/bin/env python3
"""Writes assets/scenes/giris.json: the entrance scene, the game's main menu.

The showroom truck behind the menu, the main buttons (play, garage, settings, statistics,
quit), the store links (rate, more games, share), the sky and quality choices, the rating
card, the yard chooser, the statistics screen, the settings screens, the first-start
welcome and the loading screen. Run from the repository root.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from hud import BLUE, CARD, CHIP, GREEN, GREY, INK, ORANGE, RED, SHADE, button, label, panel  # noqa: E402
from menus_ui import hide, scheme_buttons, scheme_menu_comp, settings_screens, show  # noqa: E402
from scene_json import call, comp, obj, renderer, write  # noqa: E402
from cargo import FIRST_CARGO  # noqa: E402
from routes import FIRST_ROUTE  # noqa: E402
import levels as yards  # noqa: E402

M = "menuActions"
PURPLE = [0.5, 0.3, 0.78, 0.96]


def c(target, handler, arg=None, component=None):
    return call(target, handler, arg, component=component)


def big(name, caption, y, color, click, id=None):
    return button(name, (0.5, y), (480, 90), color, caption=caption, font=46, click=click, id=id)


def main_column():
    return obj("Main", id="main", comps=[comp("Widget", anchor=[0.5, 0.59], size=[520, 560], color=[0, 0, 0, 0])],
               children=[
                   big("Play", "PLAY", 0.08, [0.15, 0.66, 0.3, 0.96],
                       [show("", "/Canvas/Levels"), hide("", "/Canvas/Main")], id="play"),
                   big("Garage", "GARAGE", 0.29, [0.16, 0.42, 0.78, 0.96],
                       [c("mainMenu", "LoadLevel", "garaj", "MainMenu")], id="garage"),
                   big("Settings", "SETTINGS", 0.5, [0.3, 0.33, 0.4, 0.96], [show("", "/Canvas/SettingsMenu")]),
                   big("Statistics", "STATISTICS", 0.71, [0.3, 0.33, 0.4, 0.96],
                       [show("", "/Canvas/StatisticsScreen"), c("statistics", "LoadState", component="Statistics")]),
                   big("Quit", "QUIT", 0.92, [0.75, 0.22, 0.2, 0.96], [c("mainMenu", "Exit", component="MainMenu")],
                       id="quit"),
               ])


def links():
    row = (("Rate", "RATE US", c("giris", "rate", component="giris"), ORANGE),
           ("More", "MORE GAMES", c("giris", "more", component="giris"), BLUE),
           ("Share", "SHARE", c("share", "Share", component="shareScript"), PURPLE))
    return obj("Links", children=[
        button(n, (0, 1), (220, 90), col, pos=(40 + 235 * i, -40), pivot=(0, 1), caption=t, font=32, click=[h])
        for i, (n, t, h, col) in enumerate(row)])


def look():
    skies = (("Day", "DAY", "skydegis"), ("Sunset", "SUNSET", "skydegis2"), ("Cloudy", "CLOUDY", "skydegis3"))
    quality = (("Low", "LOW", "lows"), ("Medium", "MEDIUM", "orta"), ("High", "HIGH", "yuksek"))

    def row(items, y):
        return [button(n, (0, 0), (150, 76), GREY, pos=(180 + 160 * i, y), pivot=(0, 0), caption=t, font=28,
                       click=[c("kontrol", h, component="kontrol")]) for i, (n, t, h) in enumerate(items)]

    return panel("Look", (1, 1), (674, 220), CHIP, pos=(-40, -40), pivot=(1, 1), radius=30, children=[
        label("SkyCaption", "SKY", (0, 0), (150, 76), font=30, bold=True, pos=(24, 24), pivot=(0, 0), align=0),
        *row(skies, 24),
        label("QualityCaption", "QUALITY", (0, 0), (150, 76), font=30, bold=True, pos=(24, 120), pivot=(0, 0),
              align=0),
        *row(quality, 120),
    ])


def rate_panel():
    return panel("RatePanel", (0, 0.5), (460, 330), CARD, pos=(40, 40), pivot=(0, 0.5), radius=30, id="ratePanel",
                 children=[
                     label("Title", "ENJOYING IT?", (0.5, 0), (420, 70), font=46, bold=True, pos=(0, 50), color=INK),
                     label("Line1", "Five stars on the store", (0.5, 0), (420, 44), font=30, pos=(0, 110), color=GREY),
                     label("Line2", "keep the trucks rolling.", (0.5, 0), (420, 44), font=30, pos=(0, 150),
                           color=GREY),
                     button("Later", (0.5, 1), (170, 86), GREY, pos=(-100, -30), pivot=(0.5, 1), caption="LATER",
                            font=32, click=[hide("", "/Canvas/RatePanel")]),
                     button("Rate", (0.5, 1), (190, 86), ORANGE, pos=(100, -30), pivot=(0.5, 1), caption="RATE",
                            font=36, click=[c("rating", "ratekaydet", component="ratesistem"),
                                            c("giris", "rate", component="giris"), hide("", "/Canvas/RatePanel")]),
                 ])


def level_kinds():
    """Under the yards: the checkpoint routes and the cargo runs, three of each."""
    out = []
    for row, (kind, title, entry, first, colour) in enumerate((
            ("Routes", "ROUTES", "routeEntry", FIRST_ROUTE, ORANGE),
            ("Cargo", "CARGO", "cargoEntry", FIRST_CARGO, PURPLE))):
        x0 = -560 + 640 * row
        out.append(label(kind + "Title", title, (0.5, 1), (200, 60), font=38, bold=True, pos=(x0 + 100, -70),
                         pivot=(0.5, 0.5)))
        for i in range(3):
            out.append(button("%s%d" % (kind, i + 1), (0.5, 1), (100, 90), colour, pos=(x0 + 250 + 115 * i, -70),
                              pivot=(0.5, 0.5), caption=str(i + 1), font=44, id="%s%d" % (kind.lower(), i + 1),
                              click=[c(entry, "openLevel", first + i, "LevelEntry")]))
    return out


def untimed_yards():
    """The yards without a clock: what they store as a best time left is no time at all."""
    return [i for i, build in enumerate(yards.LEVELS) if not build().judge.get("timeLimit")]


def levels():
    return obj("Levels", id="levels", active=False, comps=[
        # Nineteen yards in three rows of seven, then the routes and the cargo runs.
        comp("Panel", anchor=[0.5, 0.5], size=[1920, 1080], color=[0.08, 0.1, 0.14, 0.97]),
        comp("LevelSelector", levelScene="levels", levelCount=len(yards.LEVELS), buttonPrefab="level_button",
             columns=7, firstCell=[-735, -230], cellStep=[245, 210], untimedLevels=untimed_yards()),
        comp("LevelEntry", id="routeEntry", levelScene="routes", level=FIRST_ROUTE),
        comp("LevelEntry", id="cargoEntry", levelScene="cargo", level=FIRST_CARGO),
    ], children=[
        label("Heading", "CHOOSE A YARD", (0.5, 0), (900, 70), font=52, bold=True, pos=(0, 60)),
        *level_kinds(),
        button("Back", (0, 1), (240, 100), [0.3, 0.33, 0.4, 0.96], pos=(30, -30), pivot=(0, 1), caption="BACK",
               click=[hide("", "/Canvas/Levels"), show("", "/Canvas/Main")], id="back"),
    ])


def statistics_screen():
    rows = (("Passed", "YARDS PARKED"), ("Failed", "YARDS FAILED"), ("Opened", "YARDS OPENED"),
            ("Collisions", "COLLISIONS"), ("Coins", "COINS"))
    kids = [label("Title", "STATISTICS", (0.5, 0), (800, 100), font=80, bold=True, pos=(0, 50), color=INK)]
    for i, (n, t) in enumerate(rows):
        y = 180 + 80 * i
        kids += [label(n + "Caption", t, (0.5, 0), (460, 60), font=36, bold=True, pos=(-200, y), align=0, color=GREY),
                 label(n, "0", (0.5, 0), (360, 60), font=44, bold=True, pos=(250, y), align=2, color=INK,
                       id="stat" + n, fmt="money" if n == "Coins" else None, fit=True)]
    kids += [label("XpCaption", "EXPERIENCE", (0.5, 0), (460, 60), font=36, bold=True, pos=(-200, 590), align=0,
                   color=GREY),
             label("XpValue", "0", (0.5, 0), (360, 60), font=44, bold=True, pos=(250, 590), align=2, color=INK,
                   id="statXpText"),
             obj("Xp", id="statXp", comps=[comp("Slider", anchor=[0.5, 0], position=[0, 660], size=[820, 44],
                                                minValue=0, maxValue=100, wholeNumbers=True, interactable=False)]),
             button("Back", (0.5, 1), (360, 110), GREEN, pos=(0, -40), pivot=(0.5, 1), caption="BACK",
                    click=[hide("", "/Canvas/StatisticsScreen")])]
    return obj("StatisticsScreen", id="statisticsScreen", active=False, comps=[
        comp("Panel", anchor=[0.5, 0.5], size=[1920, 1080], color=SHADE, drawLayer=20),
        comp("Statistics", id="statistics", TotalPassed="statPassed", TotalFailed="statFailed",
             PassedLevels="statOpened", TotalCollisions="statCollisions", TotalScores="statCoins",
             levelXpTXT="statXpText", levelXP="statXp"),
    ], children=[panel("Card", (0.5, 0.5), (1000, 900), CARD, radius=40, children=kids)])


def welcome():
    cid = "welcomeScheme"
    return obj("Welcome", id="welcome", comps=[
        comp("Panel", anchor=[0.5, 0.5], size=[1920, 1080], color=[0.03, 0.05, 0.08, 0.8], drawLayer=30),
        comp("WelcomeMenu", id="welcomeMenu", nameField="welcomeName"),
        scheme_menu_comp("", cid, "welcomeSchemeText"),
    ], children=[panel("Card", (0.5, 0.5), (1500, 860), CARD, radius=40, children=[
        label("Title", "WELCOME TO HAULBAY", (0.5, 0), (1200, 100), font=76, bold=True, pos=(0, 50), color=INK),
        label("NameCaption", "What should the yard call you, driver?", (0.5, 0), (1200, 50), font=36, pos=(0, 150),
              color=GREY),
        obj("Name", id="welcomeName", comps=[comp("InputField", anchor=[0.5, 0], position=[0, 230], size=[700, 84],
                                                  placeholder="Your name", characterLimit=20, fontSize=40)]),
        label("SchemeCaption", "How do you want to drive?", (0.5, 0), (1200, 50), font=36, pos=(0, 340),
              color=GREY),
        *scheme_buttons("", cid, 430),
        label("SchemeText", "", (0.5, 0), (1300, 50), font=32, pos=(0, 540), color=INK, id="welcomeSchemeText"),
        button("Start", (0.5, 1), (420, 120), GREEN, pos=(0, -50), pivot=(0.5, 1), caption="LET'S DRIVE",
               font=46, click=[c("welcomeMenu", "save", component="WelcomeMenu"),
                               c("kontrol", "kayit", component="kontrol"), hide("", "/Canvas/Welcome")]),
    ])])


def daily_bonus():
    """Once a day: a random 1000 to 1999 coins, paid as the panel shows."""
    return obj("DailyBonus", id="dailyBonus", active=False, comps=[
        comp("Panel", anchor=[0.5, 0.5], size=[760, 440], color=[0.98, 0.98, 0.97, 0.98], cornerRadius=36,
             drawLayer=15),
        comp("rastgele", totalMoneyKey="Coins", totalMoneyText="bonusBefore")], children=[
        label("Title", "DAILY BONUS", (0.5, 0), (700, 90), font=70, bold=True, pos=(0, 70),
              color=[0.95, 0.6, 0.1, 1]),
        label("Body", "A bonus of 1,000 $ to 1,999 $, yours today.", (0.5, 0), (700, 50), font=32,
              pos=(0, 150), color=[0.12, 0.14, 0.18, 1]),
        label("BeforeCaption", "YOUR COINS BEFORE", (0.5, 0), (700, 40), font=26, pos=(0, 210),
              color=[0.42, 0.46, 0.52, 1]),
        label("Before", "0", (0.5, 0), (700, 60), font=46, bold=True, pos=(0, 255), color=[0.12, 0.14, 0.18, 1],
              id="bonusBefore", fmt="money", fit=True),
        button("Collect", (0.5, 1), (320, 96), [0.2, 0.72, 0.34, 1], pos=(0, -36), pivot=(0.5, 1), caption="COLLECT",
               click=[hide("", "/Canvas/DailyBonus")]),
    ])


def loading():
    return panel("Loading", (0.5, 0.5), (4000, 4000), [0.04, 0.05, 0.07, 1], id="loading", active=False, layer=40,
                 children=[label("Text", "LOADING...", (0.5, 0.5), (900, 120), font=84, bold=True)])


def scene():
    system = obj("System", id="system", comps=[
        comp("FirstRunStep", startingCoins=500),
        comp("MenuActions", id=M),
        comp("RenderSettings", skybox="SkyDay"),
        comp("MainMenu", id="mainMenu", Loading="loading"),
        comp("giris", id="giris"),
        comp("kontrol", id="kontrol", bir="SkyDay", iki="SkySunset", uc="SkyCloudy", kayitmenusu="welcome"),
        # The rating card stands aside for every other card on the menu.
        comp("ratesistem", id="rating", ratepanel="ratePanel",
             cards=["welcome", "dailyBonus", "levels", "statisticsScreen", "settingsMenu", "controlScheme",
                    "keyBindingsMenu", "loading"]),
        comp("RManager"),
        comp("shareScript", id="share"),
        comp("SettingsLoader", AmbiantSound="ambient"),
    ])
    # A yard's far-off idling trucks, quiet under the menu.
    ambient = obj("Ambient", comps=[comp("AudioSource", id="ambient", clip="engine_loop", loop=True, volume=0.12,
                                         pitch=0.6, playOnAwake=False)])
    world = [
        obj("Sun", rot=[50, -35, 0], comps=[comp("Light", lightType="Directional", intensity=1.1, shadows=True)]),
        obj("MenuCamera", tag="MainCamera", pos=[9, 3.2, -9], rot=[8, -42, 0], comps=[
            comp("Camera", fieldOfView=50, clearFlags="Skybox"), comp("MenuCamera"),
            comp("LightShafts", enabled=False), comp("Bloom", enabled=False)]),
        obj("Ground", scale=[12, 1, 12], comps=[renderer("plane", "Asphalt"),
                                               comp("BoxCollider", center=[0, -0.5, 0], size=[10, 1, 10])]),
        obj("Verge", pos=[0, -0.02, 0], scale=[40, 1, 40], comps=[renderer("plane", "Grass")]),
        obj("Showroom", id="showroom", pos=[0, 0.2, 0], rot=[0, 20, 0],
            comps=[comp("VehicleSpawner", vehiclePrefabs=["truck0", "truck1"])]),
    ]
    canvas = obj("Canvas", id="canvas", comps=[
        comp("Widget", anchor=[0, 0], pivot=[0, 0], size=[1920, 1080], color=[0, 0, 0, 0])], children=[
        label("Title", "HAULBAY", (0.5, 0.15), (1000, 150), font=120, bold=True),
        label("Subtitle", "Park the truck. Mind the paint.", (0.5, 0.245), (1000, 60), font=40),
        obj("Coins", comps=[comp("Image", sprite="coin", anchor=[1, 0], pivot=[1, 0], position=[-300, 30],
                                 size=[70, 70], color=[1, 0.8, 0.2, 1])], children=[
            label("Amount", "0", (1, 0.5), (260, 70), font=48, bold=True, pos=(20, 0), pivot=(0, 0.5), align=0,
                  id="coinLabel", fmt="money", fit=True)]),
        obj("Wallet", id="wallet", comps=[comp("T_Money", totalMoneyKey="Coins", totalMoneyText="coinLabel")]),
        main_column(), links(), look(), rate_panel(), levels(), statistics_screen(),
        *settings_screens("", "/Canvas", [hide("", "/Canvas/SettingsMenu")], 20),
        welcome(), daily_bonus(), loading(),
    ])
    # The house banner across the top of the menu, and once a day a coin bonus.
    adverts = obj("Adverts", comps=[comp("banner"), comp("DailyBonus", panel="dailyBonus")])
    return {"objects": [system, ambient] + world + [canvas, adverts]}


if __name__ == "__main__":
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
    write(os.path.join(root, "assets", "scenes", "giris.json"), scene())
