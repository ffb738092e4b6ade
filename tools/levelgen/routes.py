"""The route levels (assets/scenes/routes.json): a checkpoint route through a depot into the
trailer area, where a fixed yard camera takes over and the last gates appear, then the bay.

The truck's direction indicator points at the one gate shown; driving through it shows the
next. The shared scene around the level roots (judge screens, rig, HUD) is the yards'.
"""

from level_scene import level_scene
from scene_json import box_collider, comp, obj, renderer
from yard import Level

# The route levels continue the player's level numbers after the yards (0 to 18 in
# levels.json), so that their stars and best times are their own.
FIRST_ROUTE = 19


def gate(name, x, z, yaw=0, width=9.0, id=None):
    """A checkpoint gate across the lane: two posts and a bar that pulse while shown."""
    posts = [obj("Post" + s, pos=[sx * width / 2, 2.0, 0], scale=[0.35, 2.0, 0.35],
                 comps=[renderer("cylinder", "BayGlow", shadows=False)]) for s, sx in (("L", -1), ("R", 1))]
    bar = obj("Bar", pos=[0, 4.1, 0], scale=[width + 0.4, 0.35, 0.35], comps=[renderer("box", "BayGlow", shadows=False)])
    visual = obj("Visual", id=id + "_visual", children=posts + [bar])
    return obj(name, id=id, pos=[x, 0, z], rot=[0, yaw, 0] if yaw else None, comps=[
        box_collider([width, 4.0, 1.2], center=[0, 2.0, 0], trigger=True),
        comp("CheckpointVolume", visual=id + "_visual"),
    ], children=[visual])


def road(lv, x0, z0, x1, z1):
    lv.asphalt(min(x0, x1) - 6, min(z0, z1), max(x0, x1) + 6, max(z0, z1), name=lv.unique("Road"))


class RouteLevel(Level):
    """A level whose bay stands in a trailer area at the end of a checkpoint route."""

    def route(self, gates, inner, area, side=1):
        """gates: (x, z, yaw) of the gates on the way; inner: those inside the trailer area,
        shown once the truck first enters it. area: (x, z, width, length) of the area. The
        yard camera that holds the view there stands outside the entrance corner on `side`
        (1: east) and looks across the area."""
        kids, ids = [], []
        for i, (x, z, yaw) in enumerate(gates):
            gid = self.id("gate%d" % i)
            kids.append(gate("Gate%d" % i, x, z, yaw, id=gid))
            ids.append(gid)
        inner_kids = []
        for i, (x, z, yaw) in enumerate(inner, start=len(gates)):
            gid = self.id("gate%d" % i)
            inner_kids.append(gate("Gate%d" % i, x, z, yaw, id=gid))
            ids.append(gid)
        kids.append(obj("InnerGates", id=self.id("inner"), children=inner_kids))
        self.add(obj("Route", comps=[comp("CheckpointManager", checkpoints=ids)], children=kids))
        ax, az, aw, al = area
        # The guidance arrow at the area's entrance goes at the first entry.
        self.add(obj("AreaArrow", id=self.id("areaArrow"), prefab="beacon", pos=[ax, 0, az - al / 2 - 4]))
        self.add(obj("TrailerArea", pos=[ax, 0, az], comps=[
            box_collider([aw, 6, al], center=[0, 3, 0], trigger=True),
            comp("TrailerCamera", cameraIndex=3, helpArrow=self.id("areaArrow"), checkPoints=self.id("inner")),
        ]))
        cx, cy, cz, pitch, yaw = ax + side * 24, 18, az - al / 2 - 8, 20, -side * 29
        self.fixed = obj("YardCamera", tag="MainCamera", id=self.id("yardcam"), active=False, pos=[cx, cy, cz],
                         rot=[pitch, yaw, 0], comps=[comp("Camera", fieldOfView=50, farClipPlane=400)])
        self.area = area
        self.gate_count = len(ids)

    def cameras(self, *args, **kwargs):
        super().cameras(*args, **kwargs)
        cams = self.kids[-1]
        cams["children"].append(self.fixed)
        cams["components"][0]["cameras"].append(self.id("yardcam"))
        # Routes have a fourth camera, so their choice is kept apart from the yards'.
        cams["components"][0]["prefsKey"] = "ChosenRouteCamera"

    def trailers(self, spots):
        """Parked trailers at the area's edge: what the yard camera watches over."""
        for i, (x, z, yaw) in enumerate(spots):
            self.add(obj("Parked%d" % i, prefab="trailer0", pos=[x, 0, z], rot=[0, yaw, 0] if yaw else None))


def depot(lv, x0, z0, x1, z1):
    for z in range(int(z0) + 10, int(z1), 30):
        lv.prop("lamp", x0 - 1, z, 90)
        lv.prop("lamp", x1 + 1, z + 15, -90)
    lv.trees([(x0 - 9, z) for z in range(int(z0), int(z1), 14)] + [(x1 + 9, z + 6) for z in range(int(z0), int(z1), 16)])


def route0():
    lv = RouteLevel(FIRST_ROUTE, "DEPOT RUN", "Follow the arrow through the gates to the trailer area.")
    lv.set_judge(400)
    lv.spawn(0, 0, 0)
    road(lv, 0, -10, 0, 200)
    lv.asphalt(-34, 200, 34, 262, name="TrailerYard")
    lv.route([(0, 50, 0), (0, 110, 0), (0, 170, 0)], [(0, 222, 0)], (0, 231, 68, 62))
    lv.add(lv.bay(0, 248, 0, "easy"))
    # A puddle after the rain, where a flat mirror reads well.
    lv.add(obj("WetPatch", pos=[1.5, 0.012, 28], scale=[6, 1, 9], comps=[
        renderer("plane", "Mirror", shadows=False), comp("MirrorReflection", m_TextureSize=256)]))
    lv.trailers([(-18, 236, 0), (-25, 236, 0), (18, 236, 0), (25, 236, 0)])
    lv.cameras((0, 248), 0, 13)
    depot(lv, -6, -10, 6, 200)
    for x, z, yaw in ((-24, 80, 90), (24, 140, -90)):
        lv.prop("warehouse", x, z, yaw)
    return lv


def route1():
    lv = RouteLevel(FIRST_ROUTE + 1, "DOGLEG", "Through the depot's dogleg, then park among the trailers.")
    lv.set_judge(500)
    lv.spawn(0, 0, 0)
    road(lv, 0, -10, 0, 90)
    lv.asphalt(-6, 70, 30, 110, name="Bend")
    road(lv, 24, 90, 24, 200)
    lv.asphalt(-10, 200, 58, 262, name="TrailerYard")
    lv.route([(0, 55, 0), (12, 90, 31), (24, 140, 0)], [(24, 215, 0)], (24, 231, 68, 62))
    lv.add(lv.bay(24, 248, 0, "medium"))
    lv.trailers([(6, 236, 0), (0, 236, 0), (42, 236, 0), (49, 236, 0)])
    lv.cameras((24, 248), 0, 12)
    depot(lv, -6, -10, 6, 50)  # no lamps where the dogleg swings the truck's corners out
    depot(lv, 18, 120, 30, 200)
    lv.prop("warehouse", -22, 130, 90)
    lv.prop("office", 48, 60, -90)
    return lv


def route2():
    lv = RouteLevel(FIRST_ROUTE + 2, "SLALOM DEPOT", "Weave through the gates and beat the clock.")
    # The replay finishes in 46 s; the clock gives twice that, rounded up to the half minute.
    lv.set_judge(650, minutes=1, seconds=30)
    lv.spawn(0, 0, 0)
    road(lv, -8, -10, 8, 200)
    lv.asphalt(-34, 200, 34, 262, name="TrailerYard")
    lv.route([(-5, 45, 0), (5, 90, 0), (-5, 135, 0), (5, 175, 0)], [(-6, 215, 0), (0, 232, 0)],
             (0, 231, 68, 62), side=-1)
    lv.add(lv.bay(0, 250, 0, "medium"))
    lv.trailers([(-14, 246, 0), (14, 246, 0), (-21, 246, 0), (21, 246, 0)])
    for z in (60, 112, 155):
        lv.cones(-13, z - 4, -13, z + 4, 4)
        lv.cones(13, z - 4, 13, z + 4, 4)
    lv.cameras((0, 250), 0, 12)
    depot(lv, -14, -10, 14, 200)
    return lv


ROUTES = [route0, route1, route2]


def padded_loader(yards, first):
    """The scene's level list indexed by "TruckLevelID": the roots of this kind start at
    `first`; lower numbers (the yards) show nothing here."""
    return ["nolevel"] * first + [y.id("root") for y in yards]


def kind_scene(yards, first, ground_tag="Road"):
    """A level scene of one kind: the yards' shared world, screens and rig around `yards`."""
    return level_scene(yards, padded_loader(yards, first), ground_tag,
                       extra=[obj("NoLevel", id="nolevel", active=False)])


def scene():
    return kind_scene([build() for build in ROUTES], FIRST_ROUTE)
