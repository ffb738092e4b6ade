"""The prefabs the level scene places: the two trucks and the trailer dressed over the
physics prefabs, and the yard props (cones, barriers, bollards, parked cars, buildings,
trees, lamps, the loading dock).

Shapes are low-poly primitives; sizes follow the yard notes (cone 0.4 x 0.7, barriers and
bollards 0.3 thick). Props that the truck can hit carry a collision counter, so that a hit
costs the player a star.
"""

import route_kit
import truck_parts as parts
from scene_json import box_collider, comp, obj, renderer, vec

RED = [0.86, 0.16, 0.12, 1]
WHITE = [0.96, 0.96, 0.96, 1]
TAIL = [0.9, 0.08, 0.06, 1]
AMBER = [1.0, 0.62, 0.1, 1]
DARK = [0.18, 0.19, 0.21, 1]


def box(name, pos, size, material, color=None, rot=None, shadows=True, mesh="box", id=None):
    return obj(name, pos=pos, rot=rot, scale=size, id=id,
               comps=[renderer(mesh, material, color=color, shadows=shadows)])


def wheel_visual(id_, pos, radius=0.5, width=0.42, rims=False):
    """A tyre with its rim, lying on its side; physics places it after every step. A truck's
    wheels carry the garage's eleven rims instead of the plain one."""
    kids = parts.rim_items(id_) if rims else [
        obj("Rim", scale=[0.62, 1.04, 0.62], comps=[renderer("cylinder", "Rim")])]
    return obj(None, id=id_, pos=pos, rot=[0, 0, 90], scale=[radius * 2, width / 2, radius * 2],
               comps=[renderer("cylinder", "Rubber")], children=kids)


def engine_sound(volume):
    # A steady diesel hum under the horn and the alarms.
    return comp("AudioSource", clip="engine_loop", loop=True, volume=volume, playOnAwake=True)


# --- trucks ----------------------------------------------------------------------------


def cab(z_front, y_floor, width, height, depth, paint):
    """A cab whose front face is at z_front: body, windscreen, side windows, grille,
    bumper, lamps and mirrors."""
    zc = z_front - depth / 2
    yc = y_floor + height / 2
    top = y_floor + height
    return [
        box("Cab", [0, yc, zc], [width, height, depth], paint, mesh="roundedBox"),
        box("Roof", [0, top + 0.12, zc - 0.1], [width * 0.9, 0.24, depth * 0.8], paint, mesh="roundedBox"),
        box("Windscreen", [0, top - 0.55, z_front + 0.005], [width * 0.86, 0.8, 0.04], "Glass", shadows=False),
        box("WindowL", [-width / 2 - 0.005, top - 0.55, zc + 0.25], [0.04, 0.7, depth * 0.45], "Glass", shadows=False),
        box("WindowR", [width / 2 + 0.005, top - 0.55, zc + 0.25], [0.04, 0.7, depth * 0.45], "Glass", shadows=False),
        box("Grille", [0, y_floor + 0.55, z_front + 0.01], [width * 0.6, 0.6, 0.04], "Metal", shadows=False),
        box("Bumper", [0, y_floor + 0.05, z_front + 0.06], [width + 0.04, 0.32, 0.16], "Chrome"),
        box("LampL", [-width / 2 + 0.32, y_floor + 0.28, z_front + 0.07], [0.36, 0.18, 0.04], "Lamp", shadows=False),
        box("LampR", [width / 2 - 0.32, y_floor + 0.28, z_front + 0.07], [0.36, 0.18, 0.04], "Lamp", shadows=False),
    ] + side_mirror("L", -width / 2, top - 0.5, z_front - 0.15) + side_mirror("R", width / 2, top - 0.5, z_front - 0.15)


# Each side mirror draws the scene once more; a small texture keeps that cheap.
MIRROR_TEXTURE = 128
# Never reflected, so that one mirror does not draw the other (nor itself) into its picture.
MIRROR_LAYER = 4


def side_mirror(side, x_cab, y, z):
    """A mirror on an arm beside the cab whose glass faces the road behind. Visual only:
    no collider, so that the truck handles and collides as it did without them."""
    out = 1 if x_cab > 0 else -1
    x = x_cab + out * 0.3
    return [
        box("MirrorArm" + side, [x_cab + out * 0.13, y + 0.12, z], [0.26, 0.05, 0.05], "Metal", shadows=False),
        box("Mirror" + side, [x, y, z], [0.32, 0.48, 0.08], "Metal"),
        obj("MirrorGlass" + side, layer=MIRROR_LAYER, pos=[x, y, z - 0.045], rot=[-90, 0, 0], scale=[0.27, 1, 0.42],
            comps=[renderer("plane", "Mirror", color=[0.92, 0.95, 1.0, 1], shadows=False, receiveShadows=False),
                   comp("MirrorReflection", m_TextureSize=MIRROR_TEXTURE)]),
    ]


RIGID_WHEELS = {"fl": [-1.05, 0.41, 2.6], "fr": [1.05, 0.41, 2.6],
                "rl": [-1.05, 0.41, -1.9], "rr": [1.05, 0.41, -1.9]}
TRACTOR_WHEELS = {"fl": [-1.05, 0.41, 1.8], "fr": [1.05, 0.41, 1.8],
                  "rl": [-1.05, 0.41, -2.0], "rr": [1.05, 0.41, -2.0]}

# The physics prefabs' own tuning: level 0 of every upgrade table.
RIGID_TUNING = {"enginePower": 160, "maxSpeed": 50, "brakePower": 70000}
TRACTOR_TUNING = {"enginePower": 260, "maxSpeed": 50, "brakePower": 80000}

# How each truck answers a keyboard's all-or-nothing throttle. The pull builds over a second
# or so (a tap creeps a truck's length at most), a released throttle slows the truck at about
# 2 m/s^2 (from yard pace it stops within a few metres), reverse is a walking pace and the
# wheels reach full lock in about 0.4 s, quick enough for a correction while backing a
# trailer. Engine braking grows with the truck's mass; the rig's trailer brakes along. The
# tractors pull at most some 3.7 m/s^2 alone (2 with the trailer), not a sports car's 5, and
# steer faster still: backing a trailer, a correction from one side to the other has to
# reach the wheels before the trailer has swung on (0.3 s for the half lock keys ask for).
def feel(mass, reverse, steer=90):
    return {"launchTime": 1.2, "engineBraking": int(round(2.5 * mass, -3)), "reverseSpeed": reverse,
            "steerSpeed": steer}


RIGID_FEEL = feel(8000, 9)
TRACTOR_FEEL = dict(feel(8000, 8, steer=120), maxTractiveForce=30000)


def garage_kit(car_id, paint, wheels, tuning, exhaust, guard, horn, sticker, plate_at, name_at):
    """Children and root components every truck carries for the garage (see truck_parts)."""
    ex = parts.with_ids(parts.exhausts(*exhaust), "exhaust")
    gu = parts.with_ids(parts.guards(*guard), "guard")
    ho = parts.with_ids(parts.horns(*horn), "horn")
    st = parts.stickers(*sticker)
    kids = ex + gu + ho + st + [parts.plate(*plate_at), parts.company_name(*name_at)]
    ids = {"exhaust": [i["id"] for i in ex], "guard": [i["id"] for i in gu], "horn": [i["id"] for i in ho]}
    up = parts.upgrade_tables(tuning["enginePower"], tuning["maxSpeed"], tuning["brakePower"])
    return kids, parts.garage_components(car_id, paint, ["v" + k for k in wheels], up, ids)


def rigid_truck(name, car_id, paint, box_material, box_height, tuning, tune_over=None):
    """A box truck over truck_rigid (2.5 x 8)."""
    wheels = RIGID_WHEELS
    kids = [wheel_visual("v" + k, p, rims=True) for k, p in wheels.items()]
    box_y = 1.2 + box_height / 2
    kids += [
        box("Chassis", [0, 0.78, -0.1], [2.2, 0.34, 7.7], "Metal"),
        box("Box", [0, box_y, -0.95], [2.5, box_height, 5.9], box_material, mesh="roundedBox"),
        box("BoxStripe", [0, 1.55, -0.95], [2.53, 0.22, 5.6], paint, shadows=False),
        box("Door", [0, box_y - 0.05, -3.91], [2.2, box_height - 0.3, 0.04], "Metal", shadows=False),
        box("TailL", [-1.0, 0.95, -3.96], [0.32, 0.2, 0.05], "Unlit", color=TAIL, shadows=False),
        box("TailR", [1.0, 0.95, -3.96], [0.32, 0.2, 0.05], "Unlit", color=TAIL, shadows=False),
        box("Guard", [0, 0.62, -3.85], [2.3, 0.14, 0.12], "Metal"),
    ]
    kids += cab(4.0, 0.95, 2.5, 1.9, 2.0, paint)
    kids += route_kit.extras(wheels, 1.2 + box_height, [0, 1.2 + box_height + 0.3, -4.1])
    more, comps = garage_kit(car_id, paint, wheels, tuning,
                             exhaust=(1.35, 1.6, 2.2), guard=(0.75, 4.22, 2.4), horn=(3.09, 3.3),
                             sticker=(1.25, box_y - 0.3, -0.95, 5.4), plate_at=(-3.94, 1.45),
                             name_at=(1.25, box_y + 0.5, -0.95))
    over = {k: {"visual": "v" + k} for k in wheels}
    if tune_over:
        over.update(tune_over)
    return obj(name, prefab="truck_rigid", comps=[engine_sound(0.25)] + comps, override=over,
               children=kids + more)


def tractor(name, car_id, paint, cab_height, tuning, tune_over=None):
    """A tractor unit over truck_tractor (2.5 x 6.2), with the hitch contact that tells the
    trailer's attach point it has been reached."""
    wheels = TRACTOR_WHEELS
    top = 0.8 + cab_height
    kids = [wheel_visual("v" + k, p, rims=True) for k, p in wheels.items()]
    kids += [
        box("Chassis", [0, 0.76, -0.5], [2.1, 0.36, 5.2], "Metal"),
        obj("FifthWheelPlate", pos=[0, 1.02, -1.4], scale=[1.3, 0.08, 1.3],
            comps=[renderer("cylinder", "Rubber")]),
        box("TankL", [-1.22, 0.85, 0.0], [0.34, 0.55, 1.3], "Chrome", mesh="roundedBox"),
        box("TankR", [1.22, 0.85, 0.0], [0.34, 0.55, 1.3], "Chrome", mesh="roundedBox"),
        box("Fairing", [0, top + 0.25, 1.9], [2.4, 0.5, 1.6], paint, mesh="roundedBox"),
        box("MudL", [-1.05, 1.05, -2.75], [0.5, 0.5, 0.04], "Rubber", shadows=False),
        box("MudR", [1.05, 1.05, -2.75], [0.5, 0.5, 0.04], "Rubber", shadows=False),
        box("TailL", [-0.9, 0.8, -3.05], [0.3, 0.16, 0.05], "Unlit", color=TAIL, shadows=False),
        box("TailR", [0.9, 0.8, -3.05], [0.3, 0.16, 0.05], "Unlit", color=TAIL, shadows=False),
        # Reaches into the trailer's hitch sensor once the kingpin sits on the fifth wheel.
        obj("HitchContact", tag="joint", pos=[0, 0.7, -2.9],
            comps=[box_collider([0.4, 0.3, 0.3], trigger=True)]),
    ]
    kids += cab(3.1, 0.8, 2.5, cab_height, 2.2, paint)
    kids += route_kit.extras(wheels, top, [0, top + 0.4, 0.7])
    more, comps = garage_kit(car_id, paint, wheels, tuning,
                             exhaust=(1.05, top - 0.9, 0.78), guard=(0.6, 3.32, 2.4), horn=(top + 0.5, 2.1),
                             sticker=(1.25, 1.4, 2.0, 1.8), plate_at=(-3.1, 0.45),
                             name_at=(1.25, top - 1.05, 2.0))
    over = {k: {"visual": "v" + k} for k in wheels}
    if tune_over:
        over.update(tune_over)
    return obj(name, prefab="truck_tractor", comps=[engine_sound(0.25)] + comps, override=over,
               children=kids + more)


def truck0():
    """The box truck: red cab, white box body."""
    return rigid_truck("Truck0", 0, "TruckPaint", "White", 2.3, RIGID_TUNING,
                       tune_over={"VehicleController": dict(RIGID_FEEL)})


def truck1():
    """The tractor unit."""
    return tractor("Truck1", 1, "TruckPaint2", 2.4, TRACTOR_TUNING,
                   tune_over={"VehicleController": dict(TRACTOR_FEEL)})


# The city truck: a lower box, lighter and livelier, a little less brake.
CITY_TUNING = {"enginePower": 190, "maxSpeed": 58, "brakePower": 64000}


def truck2():
    return rigid_truck("Truck2", 2, "TruckPaint3", "TrailerPaint", 1.8, CITY_TUNING, tune_over={
        "Rigidbody": {"mass": 6500},
        "VehicleController": {"enginePower": CITY_TUNING["enginePower"], "maxSpeed": CITY_TUNING["maxSpeed"],
                              "brakePower": CITY_TUNING["brakePower"], "maxSteerAngle": 40,
                              **feel(6500, 9)}})


# The heavy tractor: a tall cab, the most power, the lowest top speed, the strongest brakes.
HEAVY_TUNING = {"enginePower": 330, "maxSpeed": 45, "brakePower": 95000}


def truck3():
    return tractor("Truck3", 3, "TruckPaint4", 2.8, HEAVY_TUNING, tune_over={
        "Rigidbody": {"mass": 9500},
        "VehicleController": {"enginePower": HEAVY_TUNING["enginePower"], "maxSpeed": HEAVY_TUNING["maxSpeed"],
                              "brakePower": HEAVY_TUNING["brakePower"], "maxTractiveForce": 36000,
                              **feel(9500, 8, steer=120)}})


def cargo_loads():
    """The four loads a player can choose in the garage ("kargo" 1 to 4), hidden until the
    trailer's gecikme shows the chosen one two seconds into the level. Looks only: the
    trailer's physics is the same with any load."""
    deck = 1.6
    crates = [box("Crate%d" % i, [0, deck + 0.8, z], [2.2, 1.6, 2.4], "Trunk") for i, z in enumerate((-4.2, -1.4, 1.4, 4.2))]
    pipes = [obj("Pipe%d" % i, pos=[x, deck + y, 0], rot=[90, 0, 0], scale=[0.7, 5.5, 0.7],
                 comps=[renderer("cylinder", "Metal")])
             for i, (x, y) in enumerate(((-0.75, 0.35), (0, 0.35), (0.75, 0.35), (-0.38, 0.95), (0.38, 0.95)))]
    logs = [obj("Log%d" % i, pos=[x, deck + y, 0], rot=[90, 0, 0], scale=[0.8, 5.6, 0.8],
                comps=[renderer("cylinder", "Trunk")])
            for i, (x, y) in enumerate(((-0.8, 0.4), (0, 0.4), (0.8, 0.4), (-0.4, 1.1), (0.4, 1.1), (0, 1.8)))]
    logs += [box("Stake" + s, [x, deck + 1.0, z], [0.1, 2.0, 0.1], "Metal")
             for s, x, z in (("FL", -1.2, 4.5), ("FR", 1.2, 4.5), ("BL", -1.2, -4.5), ("BR", 1.2, -4.5))]
    barrels = [obj("Barrel%d_%d" % (r, c), pos=[x, deck + 0.6, z], scale=[0.7, 0.6, 0.7],
                   comps=[renderer("cylinder", "Roof")])
               for r, z in enumerate((-4.5, -2.7, -0.9, 0.9, 2.7, 4.5)) for c, x in enumerate((-0.8, 0, 0.8))]
    return [obj("Boxes", id="cargo1", active=False, children=crates),
            obj("Pipes", id="cargo2", active=False, children=pipes),
            obj("Logs", id="cargo3", active=False, children=logs),
            obj("Barrels", id="cargo4", active=False, children=barrels)]


def trailer0():
    """The yard trailer over trailer_yard (2.55 x 12, kingpin 1.2 behind the nose): a flatbed,
    so that the load chosen in the garage shows. Levels spawn it as a scene root: the
    kingpin's attach point hitches whatever its root is."""
    wheels = {"rl": [-1.05, 0.41, -4.2], "rr": [1.05, 0.41, -4.2]}
    kids = [wheel_visual("v" + k, p) for k, p in wheels.items()]
    kids += [wheel_visual("vrl2", [-1.05, 0.41, -2.9]), wheel_visual("vrr2", [1.05, 0.41, -2.9])]
    kids += [
        box("Deck", [0, 1.475, 0], [2.55, 0.25, 12.0], "TrailerPaint", mesh="roundedBox"),
        box("Headboard", [0, 2.4, 5.9], [2.5, 1.6, 0.15], "TrailerPaint"),
        box("RailL", [-1.25, 1.75, -0.1], [0.06, 0.3, 11.8], "Metal"),
        box("RailR", [1.25, 1.75, -0.1], [0.06, 0.3, 11.8], "Metal"),
        box("StripeL", [-1.285, 1.45, 0], [0.03, 0.14, 11.6], "TruckPaint", shadows=False),
        box("StripeR", [1.285, 1.45, 0], [0.03, 0.14, 11.6], "TruckPaint", shadows=False),
        box("Floor", [0, 1.28, -0.5], [2.2, 0.16, 11.0], "Metal"),
        box("LegL", [-0.9, 0.65, 2.2], [0.16, 1.2, 0.16], "Metal"),
        box("LegR", [0.9, 0.65, 2.2], [0.16, 1.2, 0.16], "Metal"),
        box("Bar", [0, 0.62, -5.9], [2.3, 0.14, 0.12], "Metal"),
        box("TailL", [-1.05, 1.05, -6.02], [0.32, 0.2, 0.05], "Unlit", color=TAIL, shadows=False),
        box("TailR", [1.05, 1.05, -6.02], [0.32, 0.2, 0.05], "Unlit", color=TAIL, shadows=False),
    ] + cargo_loads()
    over = {k: {"visual": "v" + k} for k in wheels}
    return obj("Trailer", prefab="trailer_yard", override=over, children=kids,
               comps=[comp("gecikme", bir="cargo1", iki="cargo2", uc="cargo3", dort="cargo4")])


# --- yard props ------------------------------------------------------------------------


def cone():
    """A traffic cone: light, knocked about when hit, and each hit is counted."""
    return obj("Cone", comps=[
        comp("Rigidbody", mass=4, angularDrag=0.5),
        comp("CylinderCollider", radius=0.2, height=0.7, center=[0, 0.35, 0]),
        comp("ObstacleCollisionCounter"),
    ], children=[
        obj("Body", pos=[0, 0.37, 0], scale=[0.38, 0.66, 0.38], comps=[renderer("cone", "ConeOrange")]),
        obj("Band", pos=[0, 0.4, 0], scale=[0.23, 0.05, 0.23], comps=[renderer("cylinder", "ConeWhite", shadows=False)]),
    ])


def barrier():
    """A 2 m red-and-white barrier on feet, 0.3 thick, fixed in place."""
    kids = [box("Bar", [0, 0.75, 0], [2.0, 0.32, 0.3], "White", color=RED),
            box("BandL", [-0.5, 0.75, 0], [0.5, 0.33, 0.31], "White", color=WHITE, shadows=False),
            box("BandR", [0.5, 0.75, 0], [0.5, 0.33, 0.31], "White", color=WHITE, shadows=False),
            box("Legs", [0, 0.3, 0], [1.8, 0.6, 0.12], "Metal")]
    return obj("Barrier", comps=[box_collider([2.0, 1.0, 0.3], center=[0, 0.5, 0]),
                                 comp("ObstacleCollisionCounter")], children=kids)


def bollard():
    return obj("Bollard", comps=[comp("CylinderCollider", radius=0.15, height=1.0, center=[0, 0.5, 0]),
                                 comp("ObstacleCollisionCounter")],
               children=[obj("Post", pos=[0, 0.5, 0], scale=[0.3, 0.5, 0.3], comps=[renderer("cylinder", "Barrier")]),
                         obj("Band", pos=[0, 0.82, 0], scale=[0.31, 0.06, 0.31], comps=[renderer("cylinder", "Rubber")])])


def wall():
    """A 1 m long concrete wall piece, 0.3 thick and 2 m high; scaled along X by the level."""
    return obj("Wall", comps=[box_collider([1.0, 2.0, 0.3], center=[0, 1.0, 0]),
                              comp("ObstacleCollisionCounter")],
               children=[box("Face", [0, 1.0, 0], [1.0, 2.0, 0.3], "Concrete"),
                         box("Cap", [0, 2.03, 0], [1.0, 0.06, 0.36], "Stripes", shadows=False)])


def parked_car():
    """A parked car whose alarm goes off when the truck touches it: two indicator lights
    blink and the siren sounds. The body colour is per instance (id "paint")."""
    kids = [
        box("Body", [0, 0.62, 0], [1.8, 0.7, 4.4], "White", mesh="roundedBox", id="paint"),
        box("Cabin", [0, 1.22, -0.25], [1.6, 0.6, 2.3], "Glass", mesh="roundedBox"),
        box("Roof", [0, 1.54, -0.25], [1.5, 0.06, 2.0], "White", id="roof"),
        box("BumperF", [0, 0.45, 2.22], [1.76, 0.22, 0.1], "Rubber", shadows=False),
        box("BumperB", [0, 0.45, -2.22], [1.76, 0.22, 0.1], "Rubber", shadows=False),
        box("Indicators", [0, 0.72, 2.21], [1.7, 0.12, 0.04], "Unlit", color=AMBER, shadows=False),
        box("TailLights", [0, 0.72, -2.21], [1.7, 0.12, 0.04], "Unlit", color=TAIL, shadows=False),
        obj("AlarmFront", id="alarmF", pos=[0, 1.0, 2.6],
            comps=[comp("Light", enabled=False, lightType="Point", color=[1.0, 0.6, 0.1, 1], intensity=2.5,
                        range=6, shadows=False)]),
        obj("AlarmBack", id="alarmB", pos=[0, 1.0, -2.6],
            comps=[comp("Light", enabled=False, lightType="Point", color=[1.0, 0.2, 0.1, 1], intensity=2.5,
                        range=6, shadows=False)]),
    ]
    for x in (-0.82, 0.82):
        for z in (1.35, -1.35):
            kids.append(obj("Tyre", pos=[x, 0.33, z], rot=[0, 0, 90], scale=[0.64, 0.11, 0.64],
                            comps=[renderer("cylinder", "Rubber")]))
    return obj("ParkedCar", comps=[
        box_collider([1.8, 1.5, 4.4], center=[0, 0.78, 0]),
        comp("ParkedCarCollisionCounter", alarmLights=["alarmF", "alarmB"], alarmDelay=0.35),
        comp("AudioSource", clip="alarm", loop=True, playOnAwake=False, volume=0.6),
    ], children=kids)


def tree():
    return obj("Tree", comps=[comp("CylinderCollider", radius=0.25, height=2.0, center=[0, 1.0, 0])],
               children=[obj("Trunk", pos=[0, 1.0, 0], scale=[0.4, 1.0, 0.4], comps=[renderer("cylinder", "Trunk")]),
                         obj("Crown", pos=[0, 3.4, 0], scale=[3.2, 3.6, 3.2], comps=[renderer("sphere", "Foliage")]),
                         obj("Top", pos=[0, 4.9, 0.2], scale=[2.0, 2.0, 2.0], comps=[renderer("sphere", "Foliage")])])


def pine():
    return obj("Pine", comps=[comp("CylinderCollider", radius=0.22, height=2.0, center=[0, 1.0, 0])],
               children=[obj("Trunk", pos=[0, 0.8, 0], scale=[0.36, 0.8, 0.36], comps=[renderer("cylinder", "Trunk")]),
                         obj("Low", pos=[0, 2.6, 0], scale=[3.0, 2.6, 3.0], comps=[renderer("cone", "Foliage")]),
                         obj("High", pos=[0, 4.2, 0], scale=[2.1, 2.2, 2.1], comps=[renderer("cone", "Foliage")])])


def lamp():
    return obj("Lamp", comps=[comp("CylinderCollider", radius=0.14, height=7.0, center=[0, 3.5, 0]),
                              comp("ObstacleCollisionCounter")],
               children=[obj("Pole", pos=[0, 3.5, 0], scale=[0.22, 3.5, 0.22], comps=[renderer("cylinder", "Metal")]),
                         box("Arm", [0, 6.95, 0.6], [0.14, 0.14, 1.3], "Metal"),
                         box("Head", [0, 6.85, 1.2], [0.5, 0.16, 0.8], "Lamp", shadows=False)])


def warehouse():
    """A 20 x 12 x 7 warehouse with a roller door on its +Z face; scaled per use."""
    kids = [box("Walls", [0, 3.5, 0], [20, 7, 12], "Building"),
            box("Roof", [0, 7.2, 0], [20.6, 0.4, 12.6], "Roof"),
            box("Door", [-4, 2.4, 6.01], [4.4, 4.8, 0.05], "Metal", shadows=False),
            box("Door2", [4, 2.4, 6.01], [4.4, 4.8, 0.05], "Metal", shadows=False),
            box("Band", [0, 6.0, 6.02], [20, 0.5, 0.05], "Roof", shadows=False)]
    for i, x in enumerate((-8.2, 0, 8.2)):
        kids.append(box("Window" + str(i), [x, 5.2, 6.02], [2.2, 0.9, 0.05], "Glass", shadows=False))
    return obj("Warehouse", comps=[box_collider([20, 7, 12], center=[0, 3.5, 0])], children=kids)


def office():
    kids = [box("Walls", [0, 2.2, 0], [9, 4.4, 7], "Building"),
            box("Roof", [0, 4.55, 0], [9.4, 0.3, 7.4], "Roof"),
            box("Door", [0, 1.1, 3.51], [1.2, 2.2, 0.05], "Glass", shadows=False)]
    for i, x in enumerate((-3, -1.2, 1.8, 3.4)):
        kids.append(box("Window" + str(i), [x, 2.9, 3.52], [1.0, 1.0, 0.05], "Glass", shadows=False))
    return obj("Office", comps=[box_collider([9, 4.4, 7], center=[0, 2.2, 0])], children=kids)


def dock_bumper(name, x):
    """A rubber block standing proud of the dock's face at a truck's chassis height, inside
    its width: what a truck backing up meets first. Touching it is parking; ramming it is a
    hit."""
    return obj(name, pos=[x, 0.85, 0.08], comps=[box_collider([0.35, 0.4, 0.16]), comp("DockBumper")],
               children=[box("Block", [0, 0, 0], [0.35, 0.4, 0.16], "Rubber")])


def dock():
    """The loading dock the truck backs up to: a platform 1.2 high with rubber bumpers and
    a door in the wall behind it. Its face is at z = 0, the platform runs toward -Z."""
    return obj("Dock", comps=[box_collider([7.0, 1.2, 3.0], center=[0, 0.6, -1.5]),
                              comp("ObstacleCollisionCounter")],
               children=[box("Platform", [0, 0.6, -1.5], [7.0, 1.2, 3.0], "Concrete"),
                         box("Edge", [0, 1.21, -0.15], [7.0, 0.03, 0.3], "Stripes", shadows=False),
                         dock_bumper("BumperL", -0.9), dock_bumper("BumperR", 0.9),
                         box("Back", [0, 3.6, -3.1], [8.0, 7.2, 0.3], "Building"),
                         box("Door", [0, 2.9, -2.94], [3.4, 3.4, 0.05], "Metal", shadows=False),
                         box("Canopy", [0, 6.0, -1.0], [8.0, 0.25, 4.4], "Roof")])


def beacon():
    """A floating arrow over a target: a hovering chevron and a ring on the ground."""
    return obj("Beacon", children=[
        obj("Arrow", pos=[0, 7.0, 0], rot=[180, 0, 0], scale=[2.2, 2.4, 2.2],
            comps=[renderer("cone", "BayGlow", shadows=False)]),
        obj("Stem", pos=[0, 9.4, 0], scale=[0.8, 1.3, 0.8], comps=[renderer("cylinder", "BayGlow", shadows=False)]),
    ])


PREFABS = {
    "truck0": truck0, "truck1": truck1, "truck2": truck2, "truck3": truck3, "trailer0": trailer0,
    "cone": cone, "barrier": barrier, "bollard": bollard, "wall": wall,
    "parked_car": parked_car, "tree": tree, "pine": pine, "lamp": lamp,
    "warehouse": warehouse, "office": office, "dock": dock, "beacon": beacon,
}
