#!/usr/bin/env python3
"""Writes the garage scene assets/scenes/garaj.json.

    tools/levelgen/garage.py            # from the repository root

The truck on show stands in the middle under an orbit camera. At the bottom the truck list
steps through the four trucks (buy or select); selecting an owned truck opens the
modification menu: tabs down the left for every family, the tab's items on the right, each
with its price and a lock while this truck does not own it. The coin balance stays at the
top right on every screen. Deterministic like levelgen.py.
"""

import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import truck_parts as parts  # noqa: E402
from hud import BLUE, CARD, GOLD, GREEN, GREY, INK, ORANGE, RED, SHADE, button, image, label, panel  # noqa: E402
from scene_json import call, comp, obj, renderer, write  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))

MENU = "menu"          # MenuActions: show, hide, loadScene
SHOP = "shop"
SEL = "selections"     # the selection components, paint, plate and profile
WALLET = "wallet"
TRUCKS = ["truck0", "truck1", "truck2", "truck3"]
TRUCK_NAMES = ["BOX TRUCK", "ROAD TRACTOR", "CITY TRUCK", "HEAVY TRACTOR"]
TRUCK_PRICES = [0, 1500, 900, 3000]

# Families in the shop's order (the game's item family codes 0..6).
FAMILY_WORDS = [("Ring", "RingID"), ("Horn", "HornID"), ("Guard", "GuardID"), ("Roof", "RoofID"),
                ("Exhaust", "ExhaustID"), ("Rings", "RingIDteker"), ("Ringsticker", "RingIDsticker")]
PRICES = {
    1: [0, 80, 160, 300],                                   # horns
    2: [0, 100, 220, 380],                                  # guards
    4: [0, 120, 250, 400],                                  # exhausts
    5: [40, 60, 80, 100, 120, 150, 180, 220, 260, 300, 350],  # rims
    6: [30, 50, 70, 90, 110, 130, 150, 180, 210, 240, 280],   # stickers
}
UPGRADE_PRICES = [120, 250, 450]
WHEEL_COLOURS = [("beyaz", "WHITE", [1, 1, 1, 1]), ("kirmzi", "RED", [1, 0, 0, 1]),
                 ("sari", "YELLOW", [1, 0.922, 0.016, 1]), ("siyah", "BLACK", [0, 0, 0, 1]),
                 ("mavi", "CYAN", [0, 1, 1, 1])]
SLOTS = ["bir", "iki", "uc", "dort", "bes", "alti", "yedi", "sekiz", "dokuz"]
CARGO = [("kargobir", "BOXES"), ("kargoiki", "PIPES"), ("kargouc", "LOGS"), ("kargodort", "DRUMS")]

PAGE = "/Canvas/ModMenu/Pages/"
ADS = "garageAds"
TABS = [("Exhaust", "EXHAUST"), ("Guard", "GUARD"), ("Horn", "HORN"), ("Rims", "RIMS"),
        ("Stickers", "STICKERS"), ("Paint", "PAINT"), ("Wheels", "WHEEL PAINT"), ("Trailer", "TRAILER"),
        ("Plate", "PLATE"), ("Profile", "PROFILE"), ("Upgrades", "UPGRADES")]


def caption(text, size, font=40, pos=(0, 0), anchor=(0.5, 0.5), color=None, id=None, align=None):
    return label("Caption", text, anchor, size, font=font, pos=pos, bold=True, color=color, id=id, align=align)


def item_button(name, index, x, y, text, click, price_id=None, lock_id=None, color=None, swatch=None,
                id=None, active=None, price_text="0", lock_color=(0.2, 0.2, 0.24, 1), mark_id=None):
    """A 124 x 124 item tile: number or name on top, price below, a lock in the corner."""
    kids = []
    if swatch is not None:
        kids.append(image("Swatch", None, (0.5, 0.45), (80, 50), color=swatch))
    kids.append(label("Name", text, (0.5, 0.18), (120, 36), font=28, bold=True, color=INK))
    if price_id:
        kids.append(label("Price", price_text, (0.5, 0.84), (120, 36), font=26, color=INK, id=price_id, fmt="money",
                          fit=True))
    if lock_id:
        kids.append(image("Lock", "lock", (0.5, 0.5), (44, 44), pos=(0, 2), color=list(lock_color), id=lock_id))
    if mark_id:
        kids.append(image("Chosen", "star", (0.5, 0.55), (48, 48), color=GREEN, id=mark_id, active=False))
    b = comp("Button", anchor=[0, 0], pivot=[0, 0], position=[x, y], size=[124, 124],
             color=color or [0.95, 0.95, 0.93, 1], onClick=click)
    return obj(name, id=id, active=active, comps=[b], children=kids)


def grid(i, cols=4, x0=26, y0=100, step=140):
    return x0 + (i % cols) * step, y0 + (i // cols) * step


def page(name, title, children, active=False, height=560):
    kids = [label("Title", title, (0.5, 0), (560, 70), font=44, pos=(0, 16), pivot=(0.5, 0), bold=True, color=INK)]
    return panel(name + "Page", (0, 0), (580, height), CARD, pivot=(0, 0), radius=22, children=kids + children,
                 active=active)


def family_page(name, title, family, handler, component, count, prefix, extra=None):
    items = list(extra or [])
    for i in range(count):
        x, y = grid(i)
        items.append(item_button("Item%d" % i, i, x, y, "No. %d" % (i + 1),
                                 [call(SEL, handler, i, component=component)],
                                 price_id="price%d_%d" % (family, i), lock_id="lock%d_%d" % (family, i)))
    return page(name, title, items, active=(name == "Exhaust"), height=240 if count <= 4 else 520)


def paint_page():
    items = []
    for n, slot in enumerate(SLOTS):
        x, y = grid(n, cols=3, x0=70, step=150)
        colour = parts.BODY_COLOURS[n]
        items.append(item_button("Buy" + slot, n, x, y, "BUY", [call(SEL, slot + "boya", component="ColorPicker")],
                                 price_id="paintPrice%d" % n, lock_id="paintLock%d" % n, swatch=colour,
                                 lock_color=(0.55, 0.56, 0.6, 1),
                                 id="paintBuy%d" % n, price_text="50 $"))
        items.append(item_button("Use" + slot, n, x, y, "USE", [call(SEL, "SetColor", n, component="ColorPicker")],
                                 swatch=colour, id="paintUse%d" % n, active=False))
    # A video unlocks the last colour for this visit.
    items.append(button("FreeColour", (0.5, 0), (420, 76), GOLD, pos=(0, 548), pivot=(0.5, 0),
                        caption="FREE COLOUR  (AD)", font=30, click=[call(ADS, "ac", component="rewardedcolor")]))
    return page("Paint", "BODY PAINT", items, height=640)


def wheels_page():
    items = [label("Balance", "0 $", (0.5, 0), (500, 44), font=32, pos=(0, 84), pivot=(0.5, 0), color=INK,
                   id="wheelCoins", fmt="money", fit=True)]
    for k, (handler, name, colour) in enumerate(WHEEL_COLOURS):
        x, y = grid(k, cols=3, x0=70, y0=140, step=150)
        items.append(item_button(name.title(), k, x, y, name, [call(SEL, handler, component="tekerboya")],
                                 price_id="wheelPrice%d" % k, swatch=colour, price_text="300 $"))
    # Or a video for red or yellow wheels, for this visit.
    items.append(button("RedAd", (0, 0), (250, 70), GOLD, pos=(26, 430), pivot=(0, 0), caption="RED  (AD)",
                        font=28, click=[call(ADS, "ac", component="odullured")]))
    items.append(button("YellowAd", (1, 0), (250, 70), GOLD, pos=(-26, 430), pivot=(1, 0), caption="YELLOW  (AD)",
                        font=28, click=[call(ADS, "ac", component="odullusari")]))
    items.append(label("Note", "Paints the wheel hubs of every truck.", (0.5, 1), (560, 40), font=26,
                       pos=(0, -24), pivot=(0.5, 1), color=INK))
    return page("Wheels", "WHEEL PAINT", items, height=580)


def trailer_page():
    items = []
    for k, (handler, name) in enumerate(CARGO):
        x, y = grid(k, cols=4, x0=26, y0=100, step=140)
        # The tile pressed last shows a mark, so that the choice is seen.
        marks = [call(MENU, "hide", PAGE + "TrailerPage/%s/Chosen" % n.title()) for _, n in CARGO]
        items.append(item_button(name.title(), k, x, y, name,
                                 [call(SEL, handler, component="trailersec")] + marks +
                                 [call(MENU, "show", PAGE + "TrailerPage/%s/Chosen" % name.title())],
                                 color=[0.9, 0.93, 0.97, 1], mark_id="cargoMark%d" % k))
    items.append(label("Note", "The load your trailer carries in the next yards.", (0.5, 1), (560, 40), font=26,
                       pos=(0, -20), pivot=(0.5, 1), color=INK))
    return page("Trailer", "CARGO TRAILER", items, height=300)


def field(name, id_, placeholder, y, limit):
    return obj(name, id=id_, comps=[comp("InputField", placeholder=placeholder, characterLimit=limit, fontSize=40,
                                         anchor=[0, 0], pivot=[0, 0], position=[26, y], size=[360, 80],
                                         color=[1, 1, 1, 1])])


def plate_page():
    return page("Plate", "NUMBER PLATE", [
        field("PlateInput", "plateInput", "AB 123 CD", 140, 10),
        button("Save", (1, 0), (150, 80), GREEN, pos=(-26, 140), pivot=(1, 0), caption="SAVE", font=34,
               click=[call(SEL, "SaveUsername", component="plakasistem")]),
        label("Note", "Up to 10 letters, shown at the back.", (0.5, 0), (560, 40), font=26,
              pos=(0, 250), pivot=(0.5, 0), color=INK),
    ], height=320)


def profile_page():
    logos = []
    for k, (word, colour) in enumerate([("logobir", BLUE), ("logoiki", ORANGE), ("logouc", GREEN)]):
        logos.append(button("Logo%d" % (k + 1), (0, 0), (110, 90), colour, pos=(120 + k * 130, 440), pivot=(0, 0),
                            caption=str(k + 1), click=[call(SEL, word, component="profilsistem")]))
    shown = [image("Shown%d" % (k + 1), "star", (1, 0), (100, 100), pos=(-30, 435), pivot=(1, 0), color=c,
                   id="logo%d" % (k + 1), active=False) for k, c in enumerate([BLUE, ORANGE, GREEN])]
    return page("Profile", "COMPANY PROFILE", [
        field("GarageName", "garageInput", "Garage name", 96, 20),
        button("SaveGarage", (1, 0), (150, 80), GREEN, pos=(-26, 96), pivot=(1, 0), caption="SAVE", font=34,
               click=[call(SEL, "SaveUsername", component="garajad")]),
        field("Owner", "ownerInput", "Your name", 210, 20),
        field("Company", "companyInput", "Company name", 310, 20),
        button("SaveProfile", (1, 0), (150, 80), GREEN, pos=(-26, 310), pivot=(1, 0), caption="SAVE", font=34,
               click=[call(SEL, "SaveUsername", component="profilsistem"),
                      call(SEL, "profilsave", component="profilsistem")]),
        label("LogoTitle", "LOGO", (0, 0), (90, 90), font=30, pos=(26, 440), pivot=(0, 0), bold=True, color=INK,
              align=0),
        label("CompanyShown", "", (0.5, 1), (560, 44), font=34, pos=(0, -70), pivot=(0.5, 1), bold=True, color=INK,
              id="companyShown"),
        label("OwnerShown", "", (0.5, 1), (560, 40), font=30, pos=(0, -26), pivot=(0.5, 1), color=INK,
              id="ownerShown"),
    ] + logos + shown, height=660)


def upgrade_row(kind, handler, y):
    bars = [image("Bar%d" % k, None, (0, 0), (50, 30), pos=(190 + k * 60, y + 34), pivot=(0, 0),
                  color=[0.3, 0.33, 0.38, 1], id="%sBar%d" % (kind, k)) for k in range(len(UPGRADE_PRICES))]
    return [
        label(kind.title(), kind.upper(), (0, 0), (160, 100), font=34, pos=(26, y), pivot=(0, 0), bold=True,
              color=INK, align=0),
    ] + bars + [
        label(kind.title() + "Price", "", (0, 0), (170, 40), font=28, pos=(384, y), pivot=(0, 0), color=INK,
              id="%sPrice" % kind, fmt="money", fit=True),
        button(kind.title() + "Buy", (0, 0), (170, 56), GREEN, pos=(384, y + 40), pivot=(0, 0), caption="UPGRADE",
               font=26, click=[call(SEL, handler, component="UpgradeShop")]),
    ]


def upgrades_page():
    rows = upgrade_row("engine", "UpgradeEngine", 100) + upgrade_row("speed", "UpgradeSpeed", 220) + \
        upgrade_row("brake", "UpgradeBrake", 340)
    rows.append(label("Note", "More power, more speed, better brakes.",
                      (0.5, 1), (560, 40), font=26, pos=(0, -20), pivot=(0.5, 1), color=INK))
    return page("Upgrades", "UPGRADES", rows, height=500)


def tab_click(name):
    hides = [call(MENU, "hide", PAGE + t + "Page") for t, _ in TABS if t != name]
    return hides + [call(MENU, "show", PAGE + name + "Page"), call(SHOP, "Close", component="Shop")]


def mod_menu():
    tabs = [button("Tab" + name, (0, 0), (300, 66), BLUE, pos=(30, 150 + k * 76), pivot=(0, 0), caption=text,
                   font=32, click=tab_click(name)) for k, (name, text) in enumerate(TABS)]
    pages = obj("Pages", comps=[comp("Widget", anchor=[1, 0], pivot=[1, 0], position=[-30, 140], size=[580, 820],
                                     color=[0, 0, 0, 0])], children=[
        family_page("Exhaust", "EXHAUSTS", 4, "SelectExhaust", "T_ExhaustSelection", 4, "EXHAUST"),
        family_page("Guard", "GUARDS", 2, "SelectGuard", "T_GuardSelection", 4, "GUARD"),
        family_page("Horn", "HORNS", 1, "SelectHorn", "T_HornSelection", 4, "HORN", extra=[
            button("Honk", (1, 0), (110, 60), ORANGE, pos=(-20, 20), pivot=(1, 0), sprite="horn",
                   click=[call(SEL, "play", component="Horn")])]),
        family_page("Rims", "RIMS", 5, "SelectRing", "T_TekerSelection", 11, "RIM"),
        family_page("Stickers", "STICKERS", 6, "SelectRing", "T_StickerSelection", 11, "STICKER"),
        paint_page(), wheels_page(), trailer_page(), plate_page(), profile_page(), upgrades_page(),
    ])
    return obj("ModMenu", id="modsec", active=False, children=tabs + [pages])


def truck_list():
    return panel("TruckList", (0.5, 1), (900, 210), CARD, pos=(0, -24), pivot=(0.5, 1), radius=24, id="truckList",
                 children=[
        button("Previous", (0, 0.5), (120, 150), GREY, pos=(30, 0), pivot=(0, 0.5), sprite="arrow_left", id="prevBtn",
               click=[call("selector", "Previous", component="VehicleSelector")]),
        button("Next", (1, 0.5), (120, 150), GREY, pos=(-30, 0), pivot=(1, 0.5), sprite="arrow_right", id="nextBtn",
               click=[call("selector", "Next", component="VehicleSelector")]),
        label("Name", "", (0.5, 0), (600, 70), font=52, pos=(0, 20), pivot=(0.5, 0), bold=True, color=INK,
              id="truckName"),
        label("Price", "", (0.5, 0), (400, 50), font=40, pos=(-90, 100), pivot=(0.5, 0), color=INK, id="truckPrice", fmt="money", fit=True),
        image("Lock", "lock", (0.5, 0), (50, 50), pos=(-215, 100), pivot=(0.5, 0), color=[0.2, 0.2, 0.24, 1],
              id="truckLock"),
        button("Buy", (0.5, 1), (260, 80), ORANGE, pos=(150, -24), pivot=(0.5, 1), caption="BUY", id="buyTruck",
               click=[call("selector", "BuyTruck", component="VehicleSelector")]),
        button("Select", (0.5, 1), (260, 80), GREEN, pos=(150, -24), pivot=(0.5, 1), caption="SELECT",
               id="selectTruck", click=[
                   call(SEL, "Select", component="T_VehicleSelection"),
                   call(SEL, "UpdateLocks", component="T_ExhaustSelection"),
                   call(SEL, "UpdateLocks", component="T_GuardSelection"),
                   call(SEL, "UpdateLocks", component="T_HornSelection"),
                   call(SEL, "UpdateLocks", component="T_TekerSelection"),
                   call(SEL, "UpdateLocks", component="T_StickerSelection")]),
    ])


INFO = [
    ("WELCOME", "Park in the yards to earn coins, then spend them here."),
    ("TRUCKS", "Four trucks: box trucks for the yards, tractors for trailers."),
    ("PARTS", "Exhausts, guards, horns, rims and stickers are bought once per truck."),
    ("PAINT", "A bought colour is yours on every truck."),
    ("UPGRADES", "Engine, speed and brakes: three levels per truck."),
]


def info_card():
    pages = [obj("Info%d" % k, id="info%d" % k, active=(k == 0), children=[
        label("Head", head, (0.5, 0), (420, 50), font=36, pos=(0, 20), pivot=(0.5, 0), bold=True, color=INK),
        label("Body", body, (0.5, 0), (420, 110), font=26, pos=(0, 80), pivot=(0.5, 0), color=INK),
    ]) for k, (head, body) in enumerate(INFO)]
    return panel("InfoCard", (0, 0.5), (460, 290), CARD, pos=(30, -40), pivot=(0, 0.5), radius=20, id="infoCard",
                 children=pages + [
        button("Back", (0, 1), (90, 70), GREY, pos=(20, -16), pivot=(0, 1), sprite="arrow_left",
               click=[call(SEL, "aracdegisgeri", component="aracsec")]),
        button("Forward", (1, 1), (90, 70), GREY, pos=(-20, -16), pivot=(1, 1), sprite="arrow_right",
               click=[call(SEL, "aracdegisileri", component="aracsec")]),
    ])


def back_to_trucks():
    click = [call(MENU, "hide", "/Canvas/ModMenu"), call(MENU, "show", "/Canvas/TruckList"),
             call(MENU, "show", "/Canvas/Hint"), call(MENU, "show", "/Canvas/InfoCard"),
             call(MENU, "show", "/Canvas/Choose"), call(MENU, "hide", "/Canvas/Trucks"),
             call(SHOP, "Close", component="Shop")]
    b = button("Trucks", (0, 0), (240, 90), GREY, pos=(290, 30), pivot=(0, 0), caption="TRUCKS", font=36,
               id="trucksBtn", click=click)
    b["active"] = False  # shown once a truck is selected
    return b


def shop_window():
    # At the bottom, so that the item tried on the truck stays in view above it.
    return panel("ShopWindow", (0.5, 1), (900, 200), CARD, pos=(0, -24), pivot=(0.5, 1), radius=26, id="shopWindow",
                 active=False, layer=5, children=[
        label("Title", "BUY THIS ITEM?", (0, 0), (420, 70), font=44, pos=(40, 30), pivot=(0, 0), bold=True,
              color=INK, align=0),
        label("Price", "", (0, 0), (420, 70), font=52, pos=(40, 100), pivot=(0, 0), bold=True, color=INK,
              id="offerText", align=0, fmt="money", fit=True),
        button("Buy", (1, 0.5), (180, 90), GREEN, pos=(-240, 0), pivot=(1, 0.5), caption="BUY",
               click=[call(SHOP, "Buy", component="Shop")]),
        button("Close", (1, 0.5), (180, 90), GREY, pos=(-40, 0), pivot=(1, 0.5), caption="CLOSE",
               click=[call(SHOP, "Close", component="Shop")]),
    ])


def offer_window():
    return panel("OfferWindow", (0.5, 0.5), (1920, 1080), SHADE, id="offerWindow", active=False, layer=6, children=[
        panel("Card", (0.5, 0.5), (700, 380), CARD, radius=26, children=[
            label("Title", "NOT ENOUGH COINS", (0.5, 0), (660, 70), font=48, pos=(0, 30), pivot=(0.5, 0), bold=True,
                  color=RED),
            label("Body", "Park in the yards to earn more.", (0.5, 0), (660, 60), font=34, pos=(0, 120),
                  pivot=(0.5, 0), color=INK),
            button("Ok", (0.5, 1), (240, 90), BLUE, pos=(0, -36), pivot=(0.5, 1), caption="OK",
                   click=[call(MENU, "hide", "/Canvas/OfferWindow")]),
        ]),
    ])


def canvas():
    top = [
        button("Home", (0, 0), (240, 90), GREY, pos=(30, 30), pivot=(0, 0), sprite=None, caption="HOME", font=36,
               click=[call(SEL, "hoems", component="T_VehicleSelection")]),
        # Below the banner strip across the top.
        label("Title", "GARAGE", (0.5, 0), (900, 90), font=72, pos=(0, 110), pivot=(0.5, 0), bold=True),
        label("GarageName", "", (0.5, 0), (900, 50), font=36, pos=(0, 190), pivot=(0.5, 0), id="garageNameLabel", fit=True),
        panel("Coins", (1, 0), (380, 90), [0.08, 0.1, 0.14, 0.7], pos=(-30, 30), pivot=(1, 0), radius=45, layer=7,
              children=[image("Coin", "coin", (0, 0.5), (70, 70), pos=(14, 0), pivot=(0, 0.5), color=GOLD),
                        label("Amount", "0 $", (1, 0.5), (280, 80), font=46, pos=(-20, 0), pivot=(1, 0.5), bold=True,
                              align=2, id="coinLabel", fmt="money", fit=True)]),
        label("Choose", "CHOOSE YOUR TRUCK", (0.5, 1), (900, 60), font=40, pos=(0, -240), pivot=(0.5, 1), bold=True,
              id="chooseLabel"),
        label("Hint", "Drag to look around your truck", (1, 1), (560, 50), font=30, pos=(-30, -40), pivot=(1, 1),
              id="hint", align=2),
        button("WatchCoins", (1, 0), (380, 70), GOLD, pos=(-30, 130), pivot=(1, 0), caption="+500 $  (AD)",
               font=30, click=[call(ADS, "ac", component="odullupara")]),
        back_to_trucks(),
    ]
    kids = top + [truck_list(), info_card(), mod_menu(), shop_window(), offer_window()]
    return obj("Canvas", comps=[comp("Widget", anchor=[0, 0], pivot=[0, 0], size=[1920, 1080], color=[0, 0, 0, 0])],
               children=kids)


def shop():
    locks = [[] for _ in FAMILY_WORDS]
    labels = [[] for _ in FAMILY_WORDS]
    prices = [[] for _ in FAMILY_WORDS]
    for f, p in PRICES.items():
        prices[f] = p
        locks[f] = ["lock%d_%d" % (f, i) for i in range(len(p))]
        labels[f] = ["price%d_%d" % (f, i) for i in range(len(p))]
    return obj("Shop", id=SHOP, comps=[
        comp("AudioSource", id="boxSound", clip="box", playOnAwake=False),
        comp("Shop", ownedWords=[o for o, _ in FAMILY_WORDS], fittedWords=[f for _, f in FAMILY_WORDS],
             prices=prices, locks=locks, priceLabels=labels, window="shopWindow", offerText="offerText",
             boxSound="boxSound"),
    ])


def selections():
    paint = {}
    for n, slot in enumerate(SLOTS):
        paint[slot] = "paintLock%d" % n
        paint["buton" + slot] = "paintBuy%d" % n
        paint["satinbuton" + slot] = "paintUse%d" % n
    up = {}
    for kind in ("engine", "speed", "brake"):
        up[kind + "Bars"] = ["%sBar%d" % (kind, k) for k in range(len(UPGRADE_PRICES))]
        up[kind + "Price"] = "%sPrice" % kind
    return obj("Selections", id=SEL, comps=[
        comp("AudioSource", id="cash", clip="cash", playOnAwake=False),
        comp("T_ExhaustSelection"), comp("T_GuardSelection"), comp("T_HornSelection"),
        comp("T_TekerSelection"), comp("T_StickerSelection"),
        comp("ColorPicker", renk="TruckPaint", mini="TruckPaint2", yenibir="TruckPaint3", yeniki="TruckPaint4",
             paralar=WALLET + "Money", Colors=parts.BODY_COLOURS, cahs="cash", **paint),
        comp("tekerboya", teker="WheelPaint", totalMoneyText="wheelCoins"),
        comp("trailersec"),
        comp("aracsec", bir="info0", iki="info1", uc="info2", dort="info3", bes="info4"),
        comp("T_VehicleSelection", selector="selector", modsec="modsec", bir="truckList", iki="hint", uc="infoCard",
             dort="chooseLabel", bes="trucksBtn"),
        comp("plakasistem", yazi="plateInput"),
        comp("garajad", yazi="garageInput", plaka="garageSign", asd="garageNameLabel"),
        comp("profilsistem", name="ownerInput", company="companyInput"),
        comp("profilcek", sirket="companyShown", sahip="ownerShown", bir="logo1", iki="logo2", uc="logo3"),
        comp("UpgradeShop", prices=UPGRADE_PRICES, **up),
        # The fitted horn of the truck on show, as it sounds on the road (the HONK button).
        comp("AudioSource", id="hornSound", playOnAwake=False),
        comp("Horn", clips=["horn0", "horn1", "horn2", "horn3"], source="hornSound"),
    ])


def scene():
    return {"objects": [
        obj("System", id="system", comps=[comp("MenuActions", id=MENU),
                                          comp("RenderSettings", skybox="SkyDay", qualityLevel=1)]),
        obj("Sun", rot=[50, -35, 0], comps=[comp("Light", lightType="Directional", intensity=1.1, shadows=True)]),
        obj("Ground", scale=[30, 1, 30], comps=[renderer("plane", "Asphalt"),
                                             comp("BoxCollider", center=[0, -0.5, 0], size=[1, 1, 1])]),
        obj("Verge", pos=[0, -0.02, 0], scale=[40, 1, 40], comps=[renderer("plane", "Grass")]),
        obj("BackWall", pos=[0, 4, 14], scale=[40, 8, 0.4], comps=[renderer("box", "Building")]),
        obj("Sign", pos=[0, 6.2, 13.7], children=[
            obj("Board", scale=[10, 1.6, 0.2], comps=[renderer("box", "Roof")]),
            obj("GarageSign", id="garageSign", pos=[0, 0, -0.15], comps=[
                comp("TextMesh", text="", characterSize=1.0, color=[1, 1, 1, 1])]),
        ]),
        obj("Showroom", id="showroom", pos=[0, 0.2, 0], rot=[0, 125, 0]),
        obj("CameraTarget", id="cameraTarget", pos=[0, 0.6, 0]),
        obj("Garage", id="selector", comps=[
            comp("VehicleSelector", truckPrefabs=TRUCKS, prices=TRUCK_PRICES, truckNames=TRUCK_NAMES,
                 showroom="showroom", nameLabel="truckName", priceLabel="truckPrice", lockIcon="truckLock",
                 buyButton="buyTruck", selectButton="selectTruck", previousButton="prevBtn", nextButton="nextBtn")]),
        obj("GarageCamera", tag="MainCamera", pos=[0, 3, -12], comps=[
            comp("Camera", fieldOfView=50, clearFlags="Skybox"),
            comp("CameraMove", target="cameraTarget", canDrag=True, isGarage=True, newXValue=-28, distance=15,
                 minDistance=10, maxDistance=26, yMinLimit=5,
                 yMaxLimit=40, y=16, x=-28)]),
        obj("Wallet", id=WALLET, comps=[
            comp("AudioSource", playOnAwake=False),
            comp("T_Money", id=WALLET + "Money", totalMoneyKey="Coins", totalMoneyText="coinLabel",
                 showOfferWindow="offerWindow", buyClip="cash", errorClip="click")]),
        shop(),
        selections(),
        canvas(),
        adverts(),
    ]}


def adverts():
    """The garage's banner and its video offers: coins, red or yellow wheels, a free colour."""
    return obj("Adverts", id=ADS, comps=[
        comp("banner"),
        comp("odullupara", parasistem=WALLET + "Money"),
        comp("odullured", teker="WheelPaint"),
        comp("odullusari", teker="WheelPaint"),
        comp("rewardedcolor", boyafree="paintUse8", boyaeski="paintBuy8"),
    ])


def main():
    write(os.path.join(ROOT, "assets", "scenes", "garaj.json"), scene())
    print("wrote assets/scenes/garaj.json")


if __name__ == "__main__":
    main()
