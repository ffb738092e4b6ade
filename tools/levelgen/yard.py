"""One level root: its judge, its bay with the sensors, the truck's spawn point, its cameras,
and the yard around it.

Level-local coordinates: metres, +Z north, yaw in degrees clockwise seen from above (yaw 90
faces +X). Each root sits at the scene origin; only one is ever shown.
"""

import math

from hud import judge_refs
from scene_json import box_collider, comp, obj, renderer

# The vehicles a bay is made for: half length and half width of the footprint, the
# longitudinal offset of the footprint's centre from the spawned body's origin, and where
# the front and back markers sit on that footprint.
RIGID = {"half_length": 4.0, "half_width": 1.25, "prefabs": ["truck0", "truck1", "truck2", "truck3"],
         # the box truck's markers, and the tractor's when a player drives it here solo
         "front": [3.9, 3.0], "back": [-3.9, -3.0]}
# Tractor and hitched trailer: from the tractor's bumper (4.5 ahead of the kingpin) to the
# trailer's doors (10.8 behind it).
RIG = {"half_length": 7.65, "half_width": 1.28, "prefabs": ["truck1", "truck1", "truck3", "truck3"],
       "front": [7.55], "back": [-7.65]}

BAY_SIZES = {  # slack each side and at each end, metres
    "easy": (1.5, 2.5),
    "medium": (0.8, 1.5),
    "hard": (0.4, 0.8),
}

SENSOR = 0.4  # corner sensors are 0.4 m posts


def rotate(x, z, yaw):
    """A level-local offset turned by yaw (degrees, clockwise from above)."""
    a = math.radians(yaw)
    return (x * math.cos(a) + z * math.sin(a), -x * math.sin(a) + z * math.cos(a))


def frame_mesh(width, length, line=0.3, arrow=True):
    """The target marking as one mesh: the bay outline plus an arrow toward the bay's front.

    Every vertex samples the same yellow texel of the hazard-stripe texture, so the marking
    is plain yellow until the judge tints it green."""
    verts, tris = [], []

    def quad(x0, z0, x1, z1):
        b = len(verts)
        verts.extend([[x0, 0, z0], [x1, 0, z0], [x1, 0, z1], [x0, 0, z1]])
        tris.extend([b, b + 3, b + 1, b + 1, b + 3, b + 2])

    hw, hl = width / 2, length / 2
    quad(-hw, -hl, hw, -hl + line)
    quad(-hw, hl - line, hw, hl)
    quad(-hw, -hl + line, -hw + line, hl - line)
    quad(hw - line, -hl + line, hw, hl - line)
    if arrow:
        # Chevron near the front end: the way the cab should point.
        tip = hl - 1.0
        for dz in (0.0, -1.1):
            b = len(verts)
            t = tip + dz
            verts.extend([[0, 0, t], [-1.0, 0, t - 1.0], [-0.7, 0, t - 1.3], [0, 0, t - 0.6],
                          [0.7, 0, t - 1.3], [1.0, 0, t - 1.0]])
            tris.extend([b, b + 3, b + 1, b + 1, b + 3, b + 2, b, b + 5, b + 3, b + 5, b + 4, b + 3])
    uv = [[0.03, 0.03]] * len(verts)
    return verts, tris, uv


class Level:
    """Collects the objects of one level root. Ids are prefixed with "l<n>_"."""

    def __init__(self, index, title, subtitle):
        self.n = index
        self.title = title
        self.subtitle = subtitle
        self.kids = []
        self.counts = {}
        self.judge = {}
        self.vehicle = RIGID
        self.spawn_pose = None
        self.bay_id = None

    def id(self, name):
        return "l%d_%s" % (self.n, name)

    def unique(self, base):
        self.counts[base] = self.counts.get(base, 0) + 1
        return "%s%d" % (base, self.counts[base])

    def add(self, o):
        self.kids.append(o)
        return o

    # --- the judge, the spawn and the cameras ------------------------------------------

    def set_judge(self, reward, minutes=None, seconds=None):
        """reward: coins (and level experience) for a clean run; fewer for 1 and 2 hits."""
        self.judge = {"CollisionScore0": reward, "CollisionScore1": reward * 2 // 3,
                      "CollisionScore2": reward // 3, "CollisionScore3": 0}
        if minutes is not None:
            self.judge.update({"timeLimit": True, "minutes": minutes, "seconds": seconds})

    def spawn(self, x, z, yaw, vehicle=RIGID):
        self.vehicle = vehicle
        self.spawn_pose = (x, z, yaw)
        self.add(obj("Spawn", pos=[x, 0.3, z], rot=[0, yaw, 0], id=self.id("spawn"),
                     comps=[comp("VehicleSpawner", vehiclePrefabs=vehicle["prefabs"])]))

    def manager(self):
        fields = dict(judge_refs())
        fields.update(self.judge)
        fields["ParkRenderer"] = self.bay_id
        return obj("Manager", tag="Manager", id=self.id("manager"),
                   comps=[comp("ParkingManager", id=self.id("pm"), **fields)])

    def cameras(self, bay_xz, bay_yaw, bay_length, reverse=False):
        """The orbit camera behind the truck (in front of it where the level starts with a
        reverse, so that the player sees where the truck goes), a chase camera, and the view
        straight down over the bay; the switcher shows one at a time."""
        x, z, yaw = self.spawn_pose
        if reverse:
            yaw = (yaw + 180) % 360
        far = 26 if self.vehicle is RIG else 20
        orbit = obj("Camera-4-Orbit", tag="MainCamera", id=self.id("orbit"), pos=[x, 8, z - far],
                    rot=[22, yaw, 0], comps=[
                        comp("Camera", fieldOfView=55, farClipPlane=600),
                        comp("CameraMove", distance=far, minDistance=10, maxDistance=40, yOffset=1.5,
                             newXValue=yaw, canDrag=True, cameraSpeed=5, yMinLimit=8, yMaxLimit=80),
                    ])
        chase = obj("Chase", tag="MainCamera", id=self.id("chase"), active=False, comps=[
            comp("Camera", fieldOfView=55, farClipPlane=600),
            comp("ChaseCamera", distance=16, height=6, lookAtHeight=1.5)])
        # Straight down over the bay, high enough to show the last twenty metres of the
        # approach around it.
        top = obj("Top", tag="MainCamera", id=self.id("top"), active=False, comps=[
            comp("Camera", fieldOfView=50, farClipPlane=300),
            comp("TopDownCamera", target=self.id("bayview"), height=max(40, bay_length * 2.2), yaw=bay_yaw)])
        self.add(obj("BayView", id=self.id("bayview"), pos=[bay_xz[0], 0, bay_xz[1]]))
        self.add(obj("Cameras", id=self.id("cameras"), comps=[
            comp("CameraSwitcher", id=self.id("switcher"), prefsKey="ChosenCamera",
                 cameras=[self.id("orbit"), self.id("chase"), self.id("top")])],
            children=[orbit, chase, top]))

    # --- the bay -------------------------------------------------------------------------

    def bay(self, x, z, yaw, size="easy", length=None, width=None, name="Bay", active=None, id=None):
        """The target bay, centred at (x, z), its front toward yaw. Sizes come from the
        vehicle the level spawns; `length`/`width` override them. Returns the bay object
        so that levels can hide or move it."""
        v = self.vehicle
        side, end = BAY_SIZES[size]
        W = width if width is not None else 2 * (v["half_width"] + side)
        L = length if length is not None else 2 * (v["half_length"] + end)
        slack_x = W / 2 - v["half_width"]
        slack_z = L / 2 - v["half_length"]
        # The footprint covers a post only while it overlaps it: a post `t` in from where
        # the vehicle's edge would be when centred lets it move `t` each way and no more.
        tol_x = max(0.15, slack_x - 0.1)
        tol_z = max(0.2, slack_z - 0.1)
        px = max(0.0, v["half_width"] + SENSOR / 2 - tol_x)
        pz = v["half_length"] + SENSOR / 2 - tol_z
        self.bay_id = self.id("marking")
        verts, tris, uv = frame_mesh(W, L)
        j = self.id("pm")
        sensors = []
        for n, (sx, sz) in enumerate(((-px, pz), (px, pz), (-px, -pz), (px, -pz)), start=1):
            sensors.append(obj("Corner%d" % n, pos=[sx, 1.1, sz], comps=[
                box_collider([SENSOR, 1.8, SENSOR], trigger=True),
                comp("CornerSensor", sensor=n, manager=j)]))
        # The ends watch the markers, each only around where its marker stands in a parked
        # truck: a rig carries a second "Back" marker (the tractor's, 9 m ahead of the
        # trailer's) that must never be inside the back volume together with the trailer's,
        # or its leaving would clear the flag. The two volumes never overlap, so a truck
        # parked the wrong way round does not count.
        for kind, marks, hint, done in (("Front", v["front"], "frontHint", "frontDone"),
                                        ("Back", v["back"], "backHint", "backDone")):
            lo = max(min(abs(m) for m in marks) - tol_z - 0.3, 0.3)
            hi = min(max(abs(m) for m in marks) + tol_z + 0.3, L / 2 + 0.4)
            sign = 1 if kind == "Front" else -1
            sensors.append(obj(kind + "Sensor", pos=[0, 1.3, sign * (lo + hi) / 2], comps=[
                box_collider([W + 0.6, 2.2, hi - lo], trigger=True),
                comp("TriggerFrontBack", triggerType=kind, manager=j, bilgi=hint, finish=done)]))
        marking = obj("Marking", id=self.bay_id, pos=[0, 0.03, 0], comps=[
            renderer("box", "BayGlow", texture="stripes", shadows=False, vertices=verts, triangles=tris, uv=uv)])
        b = obj(name, id=id, active=active, pos=[x, 0, z], rot=[0, yaw, 0], children=[marking] + sensors)
        self.bay_geom = (x, z, yaw, W, L)
        return b

    # --- yard dressing ---------------------------------------------------------------------

    def asphalt(self, x0, z0, x1, z1, name="Asphalt"):
        """A paved area with a painted edge line."""
        cx, cz, w, l = (x0 + x1) / 2, (z0 + z1) / 2, x1 - x0, z1 - z0
        self.add(obj(name, pos=[cx, 0.0, cz], scale=[w, 1, l], comps=[renderer("plane", "Asphalt")]))
        t = 0.18
        for nm, p, s in (("EdgeS", [cx, 0.012, z0 + 0.5], [w - 1, 1, t]), ("EdgeN", [cx, 0.012, z1 - 0.5], [w - 1, 1, t]),
                         ("EdgeW", [x0 + 0.5, 0.012, cz], [t, 1, l - 1]), ("EdgeE", [x1 - 0.5, 0.012, cz], [t, 1, l - 1])):
            self.add(obj(nm, pos=p, scale=s, comps=[renderer("plane", "RoadLines", shadows=False)]))
        for nm, p, s in (("KerbS", [cx, 0.04, z0 - 0.2], [w + 0.8, 0.08, 0.4]),
                         ("KerbN", [cx, 0.04, z1 + 0.2], [w + 0.8, 0.08, 0.4]),
                         ("KerbW", [x0 - 0.2, 0.04, cz], [0.4, 0.08, l]),
                         ("KerbE", [x1 + 0.2, 0.04, cz], [0.4, 0.08, l])):
            self.add(obj(nm, pos=p, scale=s, comps=[renderer("box", "Concrete", shadows=False)]))

    def lines(self, x, z, yaw, width, length):
        """A painted (decorative) parking space."""
        self.add(obj(self.unique("Space"), pos=[x, 0.015, z], rot=[0, yaw, 0], scale=[width, 1, length],
                     comps=[renderer("plane", "BayLines", shadows=False)]))

    def stripe(self, x, z, yaw, width, length, material="RoadLines"):
        self.add(obj(self.unique("Paint"), pos=[x, 0.014, z], rot=[0, yaw, 0], scale=[width, 1, length],
                     comps=[renderer("plane", material, shadows=False)]))

    def prop(self, prefab, x, z, yaw=0, name=None, scale=None, override=None, y=0.0):
        return self.add(obj(name or self.unique(prefab.capitalize()), prefab=prefab, pos=[x, y, z],
                            rot=[0, yaw, 0] if yaw else None, scale=scale, override=override))

    def cones(self, x0, z0, x1, z1, step):
        """Cones from (x0, z0) to (x1, z1), about `step` apart, both ends included."""
        d = math.hypot(x1 - x0, z1 - z0)
        k = max(1, round(d / step))
        for i in range(k + 1):
            t = i / k
            self.prop("cone", x0 + (x1 - x0) * t, z0 + (z1 - z0) * t)

    def barriers(self, x0, z0, x1, z1):
        """A row of 2 m barriers from (x0, z0) to (x1, z1)."""
        d = math.hypot(x1 - x0, z1 - z0)
        yaw = math.degrees(math.atan2(x1 - x0, z1 - z0)) - 90
        k = max(1, round(d / 2.05))
        for i in range(k):
            t = (i + 0.5) / k
            self.prop("barrier", x0 + (x1 - x0) * t, z0 + (z1 - z0) * t, yaw)

    def wall(self, x0, z0, x1, z1):
        """A straight concrete wall, 0.3 thick, from (x0, z0) to (x1, z1)."""
        d = math.hypot(x1 - x0, z1 - z0)
        yaw = math.degrees(math.atan2(x1 - x0, z1 - z0)) - 90
        self.prop("wall", (x0 + x1) / 2, (z0 + z1) / 2, yaw, scale=[d, 1, 1])

    def car(self, x, z, yaw, paint):
        self.prop("parked_car", x, z, yaw, override={"paint": {"color": paint}, "roof": {"color": paint}})

    def trees(self, points, kind="tree"):
        for i, (x, z) in enumerate(points):
            self.prop(kind if i % 3 else ("pine" if kind == "tree" else "tree"), x, z)

    def label(self):
        """The yard's name on screen, under the top bar."""
        return obj("Title", comps=[comp("Panel", anchor=[0, 0], pivot=[0, 0], position=[412, 28], size=[760, 112],
                                         color=[0.08, 0.1, 0.14, 0.55], cornerRadius=28)], children=[
            obj("Name", comps=[comp("Label", text="%d  %s" % (self.n + 1, self.title), fontSize=40, bold=True,
                                    anchor=[0, 0], pivot=[0, 0], position=[24, 10], size=[700, 50], alignment=0,
                                    shrinkToFit=True)]),
            obj("Task", comps=[comp("Label", text=self.subtitle, fontSize=30, anchor=[0, 0], pivot=[0, 0],
                                    position=[24, 62], size=[720, 40], alignment=0, shrinkToFit=True,
                                    color=[0.95, 0.96, 1.0, 0.9])]),
        ])

    def root(self):
        return obj("Level%d" % self.n, id=self.id("root"), active=False,
                   children=[self.manager(), self.label()] + self.kids)

    # --- trailer yards -------------------------------------------------------------------

    def trailer(self, x, z, yaw, demo, location):
        """The trailer to hitch, parked. It is spawned as a scene root (the hitch is sent to
        the root of the kingpin's attach point). The level's hitch sensor stands where the
        tractor's hitch contact arrives once the kingpin sits on the fifth wheel; it hides
        the demonstration arrow and the location marker and starts the reveal."""
        self.add(obj("TrailerSpawn", pos=[x, 0, z], rot=[0, yaw, 0] if yaw else None,
                     comps=[comp("VehicleSpawner", vehiclePrefabs=["trailer0"] * 4)]))
        hx, hz = rotate(0, 3.3, yaw)
        self.add(obj("HitchSensor", pos=[x + hx, 0.7, z + hz], rot=[0, yaw, 0] if yaw else None, comps=[
            box_collider([1.0, 0.6, 1.0], trigger=True),
            comp("TrailerAttachPoint", demoobje=demo, konum=location)]))

    def hitch_reveal(self, bay, target):
        """What the hitch sets going: the target marker (hidden at the start, shown on the
        hitch) and, two seconds later, the parking place put on its spot."""
        x, z, yaw, _, _ = self.bay_geom
        self.add(obj("ParkSpot", id=self.id("parkspot"), pos=[x, 0, z], rot=[0, yaw, 0]))
        self.add(obj("Setup", comps=[
            comp("kapat", hedef=target),
            comp("sistem", hedefyeri=target),
            comp("geciktirpark", enabled=False, Spawnyerler=[self.id("parkspot")], Vehicle=bay, parkyer=bay),
        ]))
