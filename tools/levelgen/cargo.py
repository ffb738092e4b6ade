"""The cargo levels (assets/scenes/cargo.json): an open-bed truck carries loose rocks (tagged
"kaya") to a bunker; the bunker's delivery zone counts them and the level is done once
enough have arrived. Rocks slide about and fall off on bumps and sharp turns, so the later
yards carry one more than they need.
"""

import copy
import json
import os

import route_kit
from props import RIGID_WHEELS, box, cab, engine_sound, wheel_visual
from routes import kind_scene
from scene_json import box_collider, comp, obj, renderer
from yard import RIGID, Level

FIRST_CARGO = 22

# The bed: the chassis' top is at 1.2 m; low boards round it so that a rough driver
# loses rocks over them.
BED_TOP = 1.2
BED = {"half_width": 1.15, "front": 1.85, "back": -3.8, "board": 0.42}
ROCK_RADIUS = 0.34

OPEN_BED = dict(RIGID, prefabs=["truck_open"] * 4)


def truck_tipper(root):
    """The physics prefab: the box truck's chassis, cab and wheels without the box body,
    plus the bed's boards as colliders of the truck's body."""
    with open(os.path.join(root, "assets", "prefabs", "truck_rigid.json")) as f:
        doc = json.load(f)
    doc = copy.deepcopy(doc)
    doc["name"] = "TruckTipper"
    doc["components"] = [c for c in doc["components"]
                         if not (c["type"] == "BoxCollider" and c.get("center") == [0, 2.3, -0.95])]
    w, f_, b, h = BED["half_width"], BED["front"], BED["back"], BED["board"]
    mid, length = (f_ + b) / 2, f_ - b
    boards = [
        ("BoardL", [-w - 0.05, BED_TOP + h / 2, mid], [0.1, h, length]),
        ("BoardR", [w + 0.05, BED_TOP + h / 2, mid], [0.1, h, length]),
        ("BoardFront", [0, BED_TOP + 0.5, f_ + 0.05], [2 * w + 0.2, 1.0, 0.1]),
        ("Tailgate", [0, BED_TOP + h / 2 - 0.1, b - 0.05], [2 * w + 0.2, h - 0.2, 0.1]),
    ]
    doc["children"] += [obj(n, pos=p, comps=[box_collider(s)]) for n, p, s in boards]
    return doc


def truck_open():
    """What the player sees over truck_tipper: cab, chassis, an open steel bed."""
    w, f_, b, h = BED["half_width"], BED["front"], BED["back"], BED["board"]
    mid, length = (f_ + b) / 2, f_ - b
    kids = [wheel_visual("v" + k, p, rims=True) for k, p in RIGID_WHEELS.items()]
    kids += [
        box("Chassis", [0, 0.78, -0.1], [2.2, 0.34, 7.7], "Metal"),
        box("BedFloor", [0, BED_TOP - 0.04, mid], [2 * w + 0.2, 0.08, length + 0.1], "Metal"),
        box("BoardL", [-w - 0.05, BED_TOP + h / 2, mid], [0.1, h, length], "Barrier"),
        box("BoardR", [w + 0.05, BED_TOP + h / 2, mid], [0.1, h, length], "Barrier"),
        box("BoardFront", [0, BED_TOP + 0.5, f_ + 0.05], [2 * w + 0.2, 1.0, 0.1], "Metal"),
        box("Tailgate", [0, BED_TOP + h / 2 - 0.1, b - 0.05], [2 * w + 0.2, h - 0.2, 0.1], "Barrier"),
    ]
    kids += cab(4.0, 0.95, 2.5, 1.9, 2.0, "TruckPaint3")
    kids += route_kit.extras(RIGID_WHEELS, 2.85, [0, 3.2, 1.9])
    over = {k: {"visual": "v" + k} for k in RIGID_WHEELS}
    return obj("TruckOpen", prefab="truck_tipper", comps=[engine_sound(0.25)], override=over, children=kids)


def rock():
    return obj("Rock", tag="kaya", comps=[
        comp("Rigidbody", mass=90, drag=0.05, angularDrag=0.4),
        comp("SphereCollider", radius=ROCK_RADIUS, friction=0.9),
    ], children=[obj("Stone", scale=[0.78, 0.62, 0.72], comps=[renderer("roundedBox", "Concrete", color=[0.55, 0.5, 0.44, 1])])])


class CargoLevel(Level):
    def load(self, count):
        """`count` rocks on the bed of the truck standing at the spawn (facing +Z)."""
        x, z, yaw = self.spawn_pose
        assert yaw == 0
        spots = [(-0.5, 0.9), (0.5, 0.9), (-0.5, -0.4), (0.5, -0.4), (-0.5, -1.7), (0.5, -1.7)]
        for i, (dx, dz) in enumerate(spots[:count]):
            r = rock()
            r["name"] = "Rock%d" % i
            r["position"] = [x + dx, BED_TOP + 0.08 + ROCK_RADIUS + 0.3, z + dz]
            self.add(r)

    def bunker(self, x, z, need):
        """The delivery bunker: a marked pad with a back wall; its zone reaches over the bed
        of a truck that drives in."""
        self.add(obj("Bunker", pos=[x, 0, z], children=[
            obj("Pad", pos=[0, 0.02, 0], scale=[7, 1, 11], comps=[renderer("plane", "Concrete", shadows=False)]),
            obj("Marking", pos=[0, 0.03, 0], scale=[6, 1, 10], comps=[renderer("plane", "BayLines", shadows=False)]),
            obj("BackWall", pos=[0, 1.0, 6.2], scale=[8, 2, 0.4], comps=[renderer("box", "Concrete"),
                                                                       box_collider([1, 1, 1])]),
            obj("SideL", pos=[-4.2, 0.6, 1], scale=[0.4, 1.2, 10], comps=[renderer("box", "Barrier")]),
            obj("SideR", pos=[4.2, 0.6, 1], scale=[0.4, 1.2, 10], comps=[renderer("box", "Barrier")]),
            # From a metre before where the truck stops to the back wall: counted rocks stay
            # where they are, so the zone starts late to keep them over the bed.
            obj("Zone", pos=[0, 2.5, 2.5], comps=[box_collider([6, 3, 7], trigger=True),
                                                  comp("kargo", kargosayisi=need)]),
            obj("Sign", pos=[0, 4.2, 6.4], comps=[comp("TextMesh", text="ROCKS HERE", characterSize=0.6,
                                                       color=[0.1, 0.1, 0.1, 1])]),
        ]))
        self.bunker_pose = (x, z)
        self.need = need

    def bump(self, z, x0=-6, x1=6, height=0.12):
        """A speed bump across the road."""
        self.add(obj(self.unique("Bump"), pos=[(x0 + x1) / 2, height / 2 - 0.02, z],
                     comps=[box_collider([x1 - x0, height, 0.6])],
                     children=[obj("Paint", scale=[x1 - x0, height, 0.6], comps=[renderer("box", "Barrier",
                                                                                           shadows=False)])]))


def cargo0():
    lv = CargoLevel(FIRST_CARGO, "ROCK RUN", "Bring all three rocks to the bunker. Gently.")
    lv.set_judge(0)
    lv.spawn(0, 0, 0, OPEN_BED)
    lv.load(3)
    lv.asphalt(-8, -12, 8, 120)
    lv.bunker(0, 108, 3)
    lv.cameras((0, 108), 0, 12)
    lv.trees([(-15, z) for z in range(-10, 120, 12)] + [(15, z + 6) for z in range(-10, 120, 13)])
    return lv


def cargo1():
    lv = CargoLevel(FIRST_CARGO + 1, "QUARRY BEND", "Four rocks aboard, three must arrive. Mind the bumps.")
    lv.set_judge(0)
    lv.spawn(0, 0, 0, OPEN_BED)
    lv.load(4)
    lv.asphalt(-8, -12, 8, 70)
    lv.asphalt(-8, 50, 48, 82, name="Bend")
    lv.asphalt(32, 60, 48, 150, name="Approach")
    for z in (25, 45):
        lv.bump(z)
    lv.bunker(40, 138, 3)
    lv.cameras((40, 138), 0, 12)
    lv.trees([(-15, z) for z in range(-10, 80, 12)] + [(56, z) for z in range(60, 150, 13)])
    return lv


def cargo2():
    lv = CargoLevel(FIRST_CARGO + 2, "AGAINST THE CLOCK", "Five rocks, four to deliver, before time runs out.")
    # The replay delivers in 34 s: twice that, rounded up to the next half minute.
    lv.set_judge(0, minutes=1, seconds=30)
    lv.spawn(0, 0, 0, OPEN_BED)
    lv.load(5)
    lv.asphalt(-8, -12, 8, 160)
    for z in (30, 60, 95):
        lv.bump(z)
    for z in range(20, 150, 18):
        lv.prop("cone", -7, z)
        lv.prop("cone", 7, z + 9)
    lv.bunker(0, 150, 4)
    lv.cameras((0, 150), 0, 12)
    lv.trees([(-15, z) for z in range(-10, 165, 12)] + [(15, z + 6) for z in range(-10, 165, 13)])
    return lv


CARGO = [cargo0, cargo1, cargo2]


def scene():
    return kind_scene([build() for build in CARGO], FIRST_CARGO)


def prefabs(root):
    return {"truck_tipper": truck_tipper(root), "truck_open": truck_open()}
