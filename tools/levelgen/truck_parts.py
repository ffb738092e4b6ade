"""What every truck model carries for the garage: the exhausts, guards and horns (one shown
at a time), eleven rims on each wheel and eleven stickers, the plate and the company name as
3-D text, the colour loader and the upgrade tables.

Item models are plain children; the fitted-part components on the truck's root show the
stored choice when the model is created, so the same model looks the same in the garage and
in every yard.
"""

from scene_json import comp, obj, renderer

# The paint shop's nine body colours (the colour loader restores every one of them).
BODY_COLOURS = [
    [0.86, 0.16, 0.12, 1], [0.12, 0.36, 0.82, 1], [0.96, 0.96, 0.96, 1], [0.1, 0.1, 0.11, 1],
    [0.18, 0.62, 0.28, 1], [1.0, 0.78, 0.1, 1], [1.0, 0.45, 0.08, 1], [0.5, 0.22, 0.7, 1],
    [0.62, 0.64, 0.68, 1],
]

# Rim item k: its colour and how far the rim fills the tyre.
RIMS = [
    ([0.85, 0.85, 0.87, 1], 0.62), ([0.95, 0.75, 0.2, 1], 0.66), ([0.1, 0.1, 0.1, 1], 0.62),
    ([0.8, 0.1, 0.1, 1], 0.6), ([0.2, 0.45, 0.9, 1], 0.64), ([0.95, 0.95, 0.95, 1], 0.7),
    ([0.3, 0.7, 0.35, 1], 0.62), ([1.0, 0.5, 0.1, 1], 0.66), ([0.55, 0.3, 0.75, 1], 0.6),
    ([0.4, 0.42, 0.45, 1], 0.72), ([0.9, 0.85, 0.6, 1], 0.68),
]

# Sticker item k: colour of its stripes; item 0 is the bare body.
STICKERS = [
    None, [0.1, 0.1, 0.1, 1], [1, 1, 1, 1], [1.0, 0.8, 0.1, 1], [0.1, 0.5, 1.0, 1],
    [1.0, 0.35, 0.05, 1], [0.2, 0.8, 0.3, 1], [0.9, 0.1, 0.5, 1], [0.6, 0.9, 1.0, 1],
    [0.85, 0.1, 0.1, 1], [0.55, 0.25, 0.8, 1],
]


def _box(name, pos, size, material, color=None, rot=None):
    return obj(name, pos=pos, rot=rot, scale=size, comps=[renderer("box", material, color=color)])


def _cyl(name, pos, size, material, color=None, rot=None):
    return obj(name, pos=pos, rot=rot, scale=size, comps=[renderer("cylinder", material, color=color)])


def rim_items(wheel):
    """The eleven rims inside one wheel visual (a unit cylinder lying on its side); only
    the fitted one is shown. The hub is the wheel paint's material."""
    kids = []
    for k, (colour, fill) in enumerate(RIMS):
        kids.append(obj("Rim%d" % k, id="%s_rim%d" % (wheel, k), active=(k == 0),
                        scale=[fill, 1.04, fill], comps=[renderer("cylinder", "Rim", color=colour)],
                        children=[obj("Hub", scale=[0.4, 1.02, 0.4], comps=[renderer("cylinder", "WheelPaint")])]))
    return kids


def exhausts(x, y_top, z):
    """Four exhausts behind the cab: twin stacks, one tall stack, short pipes, chrome horns."""
    def stack(name, xs, height, material, cap=False):
        kids = []
        for i, sx in enumerate(xs):
            kids.append(_cyl("Pipe%d" % i, [sx, y_top + height / 2, z], [0.16, height / 2, 0.16], material))
            if cap:
                kids.append(_cyl("Cap%d" % i, [sx, y_top + height + 0.03, z], [0.22, 0.04, 0.22], "Rubber"))
        return obj(name, children=kids)
    return [
        stack("Exhaust0", [-x, x], 1.8, "Chrome"),
        stack("Exhaust1", [x], 2.4, "Chrome", cap=True),
        stack("Exhaust2", [-x, x], 1.0, "Metal", cap=True),
        stack("Exhaust3", [-x, -x + 0.25, x - 0.25, x], 1.5, "Chrome"),
    ]


def guards(y, z, width):
    """Four front guards: a plain bar, a grille guard, a double bar, a full bull bar."""
    def bars(name, rows, uprights, material):
        kids = [_box("Bar%d" % i, [0, y + dy, z], [width, 0.1, 0.1], material) for i, dy in enumerate(rows)]
        kids += [_box("Post%d" % i, [ux, y + 0.3, z], [0.1, 0.75, 0.1], material) for i, ux in enumerate(uprights)]
        return obj(name, children=kids)
    return [
        bars("Guard0", [0.0], [], "Chrome"),
        bars("Guard1", [0.0, 0.6], [-width / 2 + 0.1, width / 2 - 0.1], "Metal"),
        bars("Guard2", [0.0, 0.25], [], "Chrome"),
        bars("Guard3", [0.0, 0.35, 0.7], [-0.5, 0.5, -width / 2 + 0.1, width / 2 - 0.1], "Chrome"),
    ]


def horns(y_roof, z):
    """Four roof horns to go with the four horn sounds."""
    def trumpets(name, lengths, material):
        kids = []
        for i, ln in enumerate(lengths):
            x = (i - (len(lengths) - 1) / 2) * 0.3
            kids.append(_cyl("Trumpet%d" % i, [x, y_roof + 0.12, z - ln / 2], [0.14, ln / 2, 0.14], material,
                             rot=[90, 0, 0]))
        return obj(name, children=kids)
    return [
        trumpets("Horn0", [0.5], "Chrome"),
        trumpets("Horn1", [0.6, 0.45], "Chrome"),
        trumpets("Horn2", [0.7, 0.55, 0.4], "Chrome"),
        trumpets("Horn3", [1.0, 1.0], "Metal"),
    ]


def stickers(half_width, y, z, length):
    """Eleven stickers: item 0 bare, the others a stripe pair along both sides and a
    chevron on each door, in the sticker's colour."""
    items = []
    for k, colour in enumerate(STICKERS):
        kids = []
        if colour is not None:
            for side, sx in (("L", -half_width - 0.02), ("R", half_width + 0.02)):
                kids.append(_box("Stripe" + side, [sx, y, z], [0.02, 0.18, length], "Unlit", color=colour))
                kids.append(_box("Band" + side, [sx, y + 0.32, z + length * 0.2], [0.02, 0.1, length * 0.5],
                                 "Unlit", color=colour))
                kids.append(_box("Chevron" + side, [sx, y - 0.35, z + length / 2 - 0.4], [0.02, 0.35, 0.35],
                                 "Unlit", color=colour, rot=[45, 0, 0]))
        items.append(obj("Sticker%d" % k, id="sticker%d" % k, active=(k == 0), children=kids or None))
    return items


def plate(z_back, y):
    """The number plate at the back, read from behind; its text is the stored plate."""
    return obj("Plate", pos=[0, y, z_back - 0.03], children=[
        _box("PlateBoard", [0, 0, 0.02], [0.9, 0.24, 0.02], "White"),
        obj("PlateText", id="plateText", pos=[0, 0, -0.005], comps=[
            comp("TextMesh", text="", characterSize=0.17, color=[0.08, 0.08, 0.1, 1]),
            comp("plakacek", plaka="plateText")]),
    ])


def company_name(half_width, y, z):
    """The company name on both sides, read once when the truck is created."""
    kids = []
    for side, x, yaw in (("L", -half_width - 0.04, 90), ("R", half_width + 0.04, -90)):
        kids.append(obj("Company" + side, id="company" + side, pos=[x, y, z], rot=[0, yaw, 0], comps=[
            comp("TextMesh", text="", characterSize=0.32, color=[0.1, 0.1, 0.12, 1]),
            comp("sirketcek", isim="company" + side)]))
    return obj("CompanyName", children=kids)


def garage_components(car_id, paint, wheels, upgrades, parts):
    """The root's components: the five families, the colour loader and the upgrade loader.
    `parts` holds the ids of the exhaust, guard and horn items and of the stickers."""
    ring = {"Ring_%d" % k: ["%s_rim%d" % (w, k) for w in wheels] for k in range(len(RIMS))}
    stick = {"Ring_%d" % k: ["sticker%d" % k] for k in range(len(STICKERS))}
    return [
        comp("T_Exhaust", carID=car_id, Exhausts=parts["exhaust"]),
        comp("T_Guard", carID=car_id, Guards=parts["guard"]),
        comp("T_Horn", carID=car_id, Horns=parts["horn"]),
        comp("T_Teker", carID=car_id, **ring),
        comp("T_Sticker", carID=car_id, **stick),
        comp("ColourLoader", carID=car_id, colors=BODY_COLOURS, materials=[paint]),
        comp("UpgradeLoader", **upgrades),
    ]


def upgrade_tables(engine, speed, brake):
    """Level 0 is the truck's own tuning, then three steps: +15 %, +30 %, +45 % power, +8, +16,
    +24 km/h top speed and +20 %, +40 %, +60 % brakes."""
    return {
        "enginePower": [engine * f for f in (1.0, 1.15, 1.3, 1.45)],
        "maxSpeed": [speed + d for d in (0, 8, 16, 24)],
        "brakeUpgrade": [brake * f for f in (1.0, 1.2, 1.4, 1.6)],
    }


def with_ids(items, prefix):
    """Gives item models ids so the fitted-part components can list them."""
    for k, it in enumerate(items):
        it["id"] = "%s%d" % (prefix, k)
        if k:
            it["active"] = False
    return items
