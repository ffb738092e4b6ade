"""The yards, easiest first. Each function builds one level root.

The curve: wide and forward first, then reverse, then tighter bays and parked cars, then a
time limit, then trailers, then the random bay against the clock, and last the long reverse
into the loading dock. Time limits are about twice the shipped replay's time, rounded up to
the next half minute.
"""

from scene_json import comp, obj, renderer
from yard import RIG, Level, rotate
from company import office_pad

CAR_PAINTS = [[0.2, 0.42, 0.8, 1], [0.92, 0.92, 0.9, 1], [0.15, 0.16, 0.18, 1], [0.85, 0.7, 0.15, 1],
              [0.3, 0.6, 0.35, 1], [0.75, 0.15, 0.18, 1], [0.55, 0.57, 0.62, 1]]


def paint(i):
    return CAR_PAINTS[i % len(CAR_PAINTS)]


def scenery(lv, x0, z0, x1, z1, buildings=(), lamps=True):
    """Trees along the sides of a yard, lamps on its edges, buildings where asked."""
    lv.trees([(x0 - 7, z) for z in range(int(z0), int(z1), 11)] +
             [(x1 + 7, z + 5) for z in range(int(z0), int(z1), 12)])
    if lamps:
        for z in range(int(z0) + 6, int(z1) - 2, 22):
            lv.prop("lamp", x0 + 1.2, z, 90)
            lv.prop("lamp", x1 - 1.2, z + 11, -90)
    for kind, x, z, yaw in buildings:
        lv.prop(kind, x, z, yaw)


def level0():
    lv = Level(0, "OPEN LOT", "Drive forward into the yellow bay.")
    lv.set_judge(150)
    lv.spawn(0, 0, 0)
    lv.asphalt(-20, -12, 20, 50)
    lv.add(lv.bay(0, 34, 0, "easy"))
    for x in (-13, -6.5, 6.5, 13):
        lv.lines(x, 34, 0, 5.5, 13)
    lv.barriers(-16, 44, 16, 44)
    lv.cameras((0, 34), 0, 13)
    scenery(lv, -20, -12, 20, 50, [("warehouse", 0, 60, 180), ("office", -30, 20, 90)])
    office_pad(lv, -23, 20, -90)
    return lv


def level1():
    lv = Level(1, "BACK IT UP", "Reverse straight back between the cones.")
    lv.set_judge(200)
    lv.spawn(0, 0, 0)
    lv.asphalt(-16, -44, 16, 12)
    lv.add(lv.bay(0, -30, 0, "easy"))
    for x in (-3.2, 3.2):
        lv.cones(x, -6, x, -22, 4)
    lv.barriers(-8, -40, 8, -40)
    lv.cameras((0, -30), 0, 13, reverse=True)
    scenery(lv, -16, -44, 16, 12, [("warehouse", 0, -52, 0), ("office", 26, -20, -90)])
    return lv


def level2():
    lv = Level(2, "CAR PARK", "Pull in between the cars. They have alarms.")
    lv.set_judge(250)
    lv.spawn(-7, 0, 0)
    lv.asphalt(-18, -10, 18, 48)
    lv.add(lv.bay(0, 36, 0, "easy", width=4.6, length=12))
    k = 0
    for x in (-3.6, -6.8, -10.0, -13.2, 3.6, 6.8, 10.0, 13.2):
        lv.lines(x, 39.25, 0, 3.0, 5.5)
        if abs(x) != 10.0:
            lv.car(x, 39.4, 0 if x < 0 else 180, paint(k))
            k += 1
    for z in (6, 13, 20):
        lv.car(-12.5, z, 0, paint(k))
        k += 1
    for z in (10, 17):
        lv.car(9.5, z, 180, paint(k))
        k += 1
    lv.stripe(-12.5, 13, 0, 2.6, 22, "BayLines")
    lv.barriers(-16, 45.5, 16, 45.5)
    lv.cameras((0, 36), 0, 12)
    scenery(lv, -18, -10, 18, 48, [("office", 0, 56, 180), ("warehouse", 32, 18, -90)])
    return lv


def level3():
    lv = Level(3, "CONE ALLEY", "Back into the tight bay in the next lane.")
    lv.set_judge(300)
    lv.spawn(0, 0, 0)
    lv.asphalt(-16, -42, 14, 12)
    bx, bz = -5.0, -28.0
    lv.add(lv.bay(bx, bz, 0, "medium"))
    hw, hl = 2.05 + 0.35, 5.5
    for x in (bx - hw, bx + hw):
        lv.cones(x, bz - hl, x, bz + hl, 2.2)
    lv.cones(bx - hw + 1.2, bz - hl - 0.4, bx + hw - 1.2, bz - hl - 0.4, 1.2)
    # The lane markings the reverse crosses.
    for x in (-2.5, 2.5, -7.5):
        lv.stripe(x, -14, 0, 0.15, 20)
    lv.barriers(-12, -38, 2, -38)
    lv.cameras((bx, bz), 0, 11, reverse=True)
    scenery(lv, -16, -42, 14, 12, [("warehouse", -2, -50, 0), ("office", 24, -10, -90)])
    return lv


def level4():
    lv = Level(4, "AGAINST THE CLOCK", "Round the corner and park before time runs out.")
    # The replay parks it 19 s in, but played by hand the long coast after the launch
    # carries a first-time driver past the corner and the medium bay takes a shunt or two:
    # a minute was not enough.
    lv.set_judge(350, minutes=1, seconds=30)
    lv.spawn(0, 0, 0)
    lv.asphalt(-8, -10, 36, 52)
    bx, bz = 26.0, 42.0
    lv.add(lv.bay(bx, bz, 90, "medium"))
    for z in (37.5, 46.5):
        lv.lines(bx, z, 90, 4.1, 11)
    # The block the route goes round.
    lv.prop("warehouse", 20, 14, 0, scale=[1.1, 1, 1.3])
    lv.barriers(6.5, -6, 6.5, 28)
    lv.barriers(-6, 49, 32, 49)
    lv.barriers(33.5, 33, 33.5, 50)
    lv.cameras((bx, bz), 90, 11)
    scenery(lv, -8, -10, 36, 52, [("office", -22, 30, 90)], lamps=False)
    for z in (4, 24, 44):
        lv.prop("lamp", -6.8, z, 90)
    return lv


def trailer_yard(lv, bay_pose, size, title_pose=None, width=None, length=None):
    """Tractor in front of a parked trailer; the bay appears once the trailer is hitched."""
    lv.spawn(0, 0, 0, RIG)
    # Kingpin 2.5 m behind the fifth wheel: a short reverse hitches it.
    lv.add(obj("HitchHere", id=lv.id("demo"), prefab="beacon", pos=[0, 0, -3.9]))
    lv.add(obj("HitchRing", id=lv.id("ring"), pos=[0, 0.02, -3.9], scale=[2.6, 1, 2.6],
               comps=[renderer("cylinder", "BayGlow", shadows=False)]))
    lv.trailer(0, -8.7, 0, lv.id("demo"), lv.id("ring"))
    x, z, yaw = bay_pose
    bay = lv.bay(x, z, yaw, size, width=width, length=length, active=False, id=lv.id("bay"))
    lv.add(bay)
    lv.add(obj("Target", id=lv.id("target"), prefab="beacon", pos=[x, 0, z]))
    lv.hitch_reveal(lv.id("bay"), lv.id("target"))


def level5():
    lv = Level(5, "HITCH UP", "Back under the trailer, then take it to the bay.")
    lv.set_judge(450)
    lv.asphalt(-16, -24, 22, 74)
    trailer_yard(lv, (6, 52, 0), "easy")
    for x in (-0.5, 12.5):
        lv.lines(x, 52, 0, 5.6, 20.3)
    lv.barriers(-10, 66, 20, 66)
    lv.cameras((6, 52), 0, 20)
    scenery(lv, -16, -24, 22, 74, [("warehouse", 2, 82, 180), ("office", -28, 30, 90)])
    return lv


def level6():
    lv = Level(6, "TRAILER REVERSE", "Hitch the trailer and back it into the bay.")
    lv.set_judge(550)
    lv.asphalt(-16, -50, 16, 14)
    trailer_yard(lv, (-5, -32, 0), "easy")
    for x in (-11.5, 1.5):
        lv.lines(x, -32, 0, 5.6, 20.3)
    lv.barriers(-14, -45, 6, -45)
    lv.cameras((-5, -32), 0, 20, reverse=True)
    scenery(lv, -16, -50, 16, 14, [("warehouse", 0, -58, 0), ("office", 26, -10, -90)])
    return lv


def level7():
    lv = Level(7, "WHICH BAY?", "The bay shows up in one of three spaces. Be quick.")
    # The replay takes 17 s; by hand the side places take a late correction between the
    # parked cars, which a minute did not leave room for.
    lv.set_judge(650, minutes=1, seconds=30)
    lv.spawn(0, 0, 0)
    lv.asphalt(-20, -10, 20, 50)
    # The engine's random source picks the place; with the replay's seed it is the second.
    places = [(0.0, 36.0), (-9.0, 36.0), (9.0, 36.0)]
    spots = []
    for i, (x, z) in enumerate(places):
        lv.lines(x, z, 0, 4.6, 12)
        spots.append(obj("Place%d" % i, id=lv.id("place%d" % i), pos=[x, 0, z]))
    for s in spots:
        lv.add(s)
    bay = lv.bay(0, 36, 0, "easy", width=4.6, length=12, active=False, id=lv.id("bay"))
    lv.add(bay)
    lv.add(obj("Chooser", comps=[comp("geciktirpark", Spawnyerler=[s["id"] for s in spots], Vehicle=lv.id("bay"),
                                      parkyer=lv.id("bay"))]))
    k = 0
    for x in (-15.4, -4.5, 4.5, 15.4):
        lv.lines(x, 39.25, 0, 3.0, 5.5)
        lv.car(x, 39.4, 0 if x < 0 else 180, paint(k + 2))
        k += 1
    for z in (8, 15):
        lv.car(-16, z, 0, paint(k))
        lv.car(16, z + 3, 180, paint(k + 1))
        k += 2
    lv.barriers(-18, 45.5, 18, 45.5)
    lv.cameras((0, 36), 0, 26)
    scenery(lv, -20, -10, 20, 50, [("warehouse", 0, 58, 180)])
    return lv


def level8():
    lv = Level(8, "LOADING DOCK", "Back all the way down the alley to the dock.")
    # The replay takes 25 s; a person backing 46 m between walls, after an offset entry,
    # needs far more.
    lv.set_judge(800, minutes=2, seconds=0)
    lv.spawn(5, 0, 0)
    lv.asphalt(-14, -58, 16, 16)
    dock_z = -54.0
    bz = dock_z + 5.5 + 0.35
    lv.add(lv.bay(0, bz, 0, "medium"))
    lv.prop("dock", 0, dock_z, 0)
    # 6 m between the walls, 1.75 m either side of the truck, and a mouth that opens out:
    # at 5.2 m with square corners the truck's tail caught a corner on the way in from
    # the offset start, and every graze along a wall three seconds on counted again.
    hw = 3.0
    for x in (-hw, hw):
        lv.wall(x, dock_z, x, -22)
    lv.wall(-hw, -22, -7, -17)
    lv.wall(hw, -22, 7, -17)
    lv.prop("warehouse", -13, -38, 90, scale=[1.2, 1, 0.8])
    lv.prop("warehouse", 13, -38, -90, scale=[1.2, 1, 0.8])
    lv.barriers(-12, 14, 14, 14)
    lv.cameras((0, bz), 0, 14, reverse=True)
    scenery(lv, -14, -58, 16, 16, [("office", 28, 0, -90)], lamps=False)
    return lv


def yard13():
    lv = Level(13, "ANGLED BAYS", "Pull into the slanted bay between the parked cars.")
    lv.set_judge(850)
    lv.spawn(0, 0, 0)
    lv.asphalt(-14, -10, 30, 56)
    bx, bz, yaw = 12.0, 38.0, 45
    lv.add(lv.bay(bx, bz, yaw, "medium"))
    # The row of slanted spaces, a car in every one but the bay's.
    for k, d in enumerate((-2, -1, 1, 2)):
        x, z = bx + d * 5.2, bz - d * 5.2
        ox, oz = (x + 2.2 * 0.707, z + 2.2 * 0.707)
        lv.lines(x, z, yaw, 4.1, 12)
        lv.car(ox, oz, yaw, paint(k))
    lv.barriers(-8, 53, 27, 53)
    lv.barriers(27.5, 20, 27.5, 52)
    lv.cameras((bx, bz), yaw, 12)
    scenery(lv, -14, -10, 30, 56, [("office", -26, 28, 90)])
    return lv


def yard14():
    lv = Level(14, "PARALLEL PARK", "Reverse into the gap between the two trucks.")
    lv.set_judge(900)
    lv.spawn(0, 16, 0)
    lv.asphalt(-12, -32, 10, 34)
    # Kerbside, with a truck parked at each end: the gap is twice a truck's length, as a
    # driver needs to reverse in without shunting.
    bx, bz, gap = -5.0, -8.0, 16.0
    lv.add(lv.bay(bx, bz, 0, "easy", length=gap))
    lv.stripe(-8.3, 2, 0, 0.2, 60)
    for z in (bz + gap / 2 + 5.0, bz - gap / 2 - 5.0):
        lv.prop("parked_car", bx, z, 0, name=lv.unique("ParkedTruck"), scale=[1.15, 1.5, 1.9],
                override={"paint": {"color": [0.92, 0.92, 0.9, 1]}, "roof": {"color": [0.2, 0.42, 0.8, 1]}})
    lv.barriers(-10, -30, 8, -30)
    lv.cameras((bx, bz), 0, gap, reverse=True)
    scenery(lv, -12, -32, 10, 34, [("warehouse", -24, -4, 90)])
    return lv


def yard15():
    lv = Level(15, "TIGHT ALLEY", "Turn right at the end of the alley and park.")
    lv.set_judge(950)
    lv.spawn(0, 0, 0)
    lv.asphalt(-6, -8, 44, 46)
    bx, bz = 34.0, 40.0
    lv.add(lv.bay(bx, bz, 90, "medium"))
    # An alley 8 m wide north, then 9 m east. The corner is as tight as the truck can take
    # at full lock; the east leg has the extra metre because keyed steering takes a moment to
    # come straight after the turn, and a truck drifting onto the wall there cannot get off
    # it without scraping.
    lv.wall(-4, -6, -4, 44.5)
    lv.wall(-4, 44.5, 42, 44.5)
    lv.wall(4, -6, 4, 35.5)
    lv.wall(4, 35.5, 42, 35.5)
    lv.wall(42, 35.5, 42, 44.5)
    lv.cameras((bx, bz), 90, 12)
    scenery(lv, -6, -8, 44, 46, [("warehouse", 20, 20, 0), ("office", -18, 20, 90)], lamps=False)
    return lv


def yard16():
    lv = Level(16, "NIGHT SHIFT", "The yard after dark: follow the lamps to the bay.")
    lv.set_judge(1000)
    lv.spawn(0, 0, 0)
    lv.asphalt(-18, -44, 18, 12)
    lv.add(obj("Night", comps=[comp("RenderSettings", skybox="SkyNight", pixelLightCount=4,
                                    ambientSky=[0.12, 0.14, 0.24], ambientGround=[0.06, 0.06, 0.08],
                                    fogStart=60, fogEnd=220),
                               comp("YardLighting", sunIntensity=0.12)]))
    bx, bz = 6.0, -30.0
    lv.add(lv.bay(bx, bz, 0, "medium"))
    for x in (bx - 2.4, bx + 2.4):
        lv.cones(x, bz + 5.5, x, bz - 5.5, 2.2)
    for x, z, yaw in ((-15.5, -8, 90), (15.5, -8, -90), (-15.5, -30, 90), (15.5, -30, -90)):
        lv.prop("lamp", x, z, yaw)
        hx = 1.2 if yaw == 90 else -1.2
        lv.add(obj(lv.unique("LampLight"), pos=[x + hx, 6.4, z], comps=[
            comp("Light", lightType="Point", color=[1.0, 0.86, 0.6, 1], intensity=2.2, range=24, shadows=False)]))
    lv.barriers(-4, -40, 14, -40)
    lv.cameras((bx, bz), 0, 13, reverse=True)
    scenery(lv, -18, -44, 18, 12, [("warehouse", 0, -52, 0)], lamps=False)
    return lv


# The dock of ROUND THE CORNER: the bay's centre and heading. Backed straight out of the
# hitch, the trailer turns 45 degrees on a 20 m arc and has 14 m of straight reversing left
# to line up: a full right angle was more than keyed steering can hold a trailer through.
# The bay is roomier than an easy one (2.3 m each side, 3 m at each end): a trailer that
# comes out of the bend a little skewed still counts once it stands in the marking.
CORNER_BAY = (-11.62, -37.9, 45)
CORNER_BAY_SIZE = (2 * (RIG["half_width"] + 2.3), 2 * (RIG["half_length"] + 3.0))


def yard17():
    lv = Level(17, "ROUND THE CORNER", "Hitch up, then back round the corner to the dock.")
    lv.set_judge(1100)
    lv.asphalt(-40, -60, 16, 14)
    bx, bz, yaw = CORNER_BAY
    width, length = CORNER_BAY_SIZE
    trailer_yard(lv, CORNER_BAY, "easy", width=width, length=length)

    def at(along, across):
        """A point `along` the bay's heading and `across` to its right, from its centre."""
        dx, dz = rotate(across, along, yaw)
        return bx + dx, bz + dz

    lv.prop("dock", *at(-13.5, 0), yaw)
    for side in (-10, 10):
        lv.barriers(*at(-13.5, side), *at(12, side))
    lv.cameras((bx, bz), yaw, length, reverse=True)
    scenery(lv, -40, -60, 16, 14, [("warehouse", *at(-24, 0), yaw)], lamps=False)
    return lv


def yard18():
    lv = Level(18, "RUSH HOUR", "Weave through the cones and park. The clock is tight.")
    # The replay parks it 18 s in; played by hand it takes about 25 s: 35 s is tight.
    lv.set_judge(1200, minutes=0, seconds=35)
    lv.spawn(0, 0, 0)
    lv.asphalt(-14, -10, 14, 70)
    for k, z in enumerate((14, 26, 38)):
        x = 3.2 if k % 2 == 0 else -3.2
        lv.cones(x - 0.5, z, x + 0.5, z, 0.5)
    bx, bz = 0.0, 58.0
    lv.add(lv.bay(bx, bz, 0, "medium"))
    for x in (-5, 5):
        lv.lines(x, bz, 0, 4.1, 11)
        lv.car(x, bz, 0, paint(int(x > 0)))
    lv.barriers(-12, 66, 12, 66)
    lv.cameras((bx, bz), 0, 11)
    scenery(lv, -14, -10, 14, 70, [("office", 24, 30, -90)])
    return lv


# In a yard the engine is held to this share of its power and top speed (the box truck keeps
# to some 22 km/h): a held key does not carry a truck across the yard before the player can
# react, and each upgrade still shows. The road levels keep the trucks' road pace.
YARD_PACE = 0.45


def yard(build):
    def governed():
        lv = build()
        lv.add(obj("YardPace", comps=[comp("SpeedGovernor", share=YARD_PACE)]))
        return lv
    governed.__name__ = build.__name__
    return governed


from roads import ROADS  # noqa: E402

YARDS = [level0, level1, level2, level3, level4, level5, level6, level7, level8]
LEVELS = [yard(b) for b in YARDS] + ROADS + [yard(b) for b in (yard13, yard14, yard15, yard16, yard17, yard18)]
