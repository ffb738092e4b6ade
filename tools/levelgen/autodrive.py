#!/usr/bin/env python3
"""Writes the shipped replays assets/replays/level<N>.hbs by driving each yard for real.

    tools/levelgen/autodrive.py [N ...]             # replays, from the repository root
    tools/levelgen/autodrive.py scenarios [NAME ...] # tests/scenarios/NAME.hbs

Run it after a build (it uses build/release/bin/haulbay).

A replay is a console script of `drive` and `frames` lines. This tool finds those lines by
driving the truck through the game itself: it runs haulbay headless with its console on a
pipe, reads the truck's pose every few frames and steers along the route each yard gives
below (pure pursuit on the rear axle, forward and in reverse; for a trailer in reverse the
tractor steers the hitch angle the trailer needs). Only the inputs are written, so the
replay plays back the same run without this tool.

When a yard or the truck physics changes, run it again and check the outcome lines.
"""

import math
import os
import select
import shutil
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True  # a tool run by hand: leave no caches in the tree

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
HAULBAY = os.path.join(ROOT, "build", "release", "bin", "haulbay")

STEP = 3  # frames between two looks at the truck (0.05 s)
DT = 1.0 / 60.0


class Game:
    """haulbay headless with its console on a pipe; `inputs` keeps what the replay needs."""

    def __init__(self, header):
        # The scripts name their data files relative to where they run: keep them out of
        # the tree.
        self.dir = tempfile.mkdtemp(prefix="autodrive-")
        self.p = subprocess.Popen(["stdbuf", "-oL", HAULBAY, "--headless", "--script", "/dev/stdin"],
                                  stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                                  text=True, bufsize=1, cwd=self.dir)
        self.inputs = []
        self.time = 0.0
        self.held = None
        self.pending = 0
        for line in header:
            self.send(line)

    def send(self, line, keep=True):
        self.p.stdin.write(line + "\n")
        self.p.stdin.flush()
        if keep:
            self.inputs.append(line)

    def ask(self, line):
        self.flush_frames()
        self.send(line, keep=False)
        ready, _, _ = select.select([self.p.stdout], [], [], 120)
        if not ready:
            raise RuntimeError("the game did not answer '%s'" % line)
        return self.p.stdout.readline().strip()

    def drive(self, throttle, steer, brake):
        cmd = "drive %s %s %d" % (fmt(throttle), fmt(steer), 1 if brake else 0)
        if cmd != self.held:
            self.flush_frames()
            self.send(cmd)
            self.held = cmd

    def frames(self, n):
        self.pending += n
        self.time += n * DT

    def flush_frames(self):
        if self.pending:
            self.send("frames %d" % self.pending)
            self.pending = 0

    def vec(self, path, field):
        return [float(v) for v in self.ask("get %s %s" % (path, field)).split()]

    def pose(self, path="tag:Player"):
        p = self.vec(path, "Transform.position")
        yaw = self.vec(path, "Transform.eulerAngles")[1]
        return p[0], p[2], yaw

    def close(self):
        self.flush_frames()
        self.p.stdin.close()
        out = self.p.stdout.read()
        self.p.wait()
        shutil.rmtree(self.dir, ignore_errors=True)
        return out


def fmt(v):
    v = round(v, 2)
    if v == 0:
        return "0"
    return ("%.2f" % v).rstrip("0").rstrip(".")


def heading(yaw):
    a = math.radians(yaw)
    return math.sin(a), math.cos(a)


def wrap(a):
    while a > 180:
        a -= 360
    while a < -180:
        a += 360
    return a


# --- routes -----------------------------------------------------------------------------


def line(p0, p1, step=0.5):
    d = math.hypot(p1[0] - p0[0], p1[1] - p0[1])
    k = max(1, int(d / step))
    return [(p0[0] + (p1[0] - p0[0]) * i / k, p0[1] + (p1[1] - p0[1]) * i / k) for i in range(k + 1)]


def arc(centre, radius, a0, a1, step=0.5):
    """Points on a circle, angles in degrees measured like yaw (0 = +Z, 90 = +X)."""
    n = max(2, int(abs(math.radians(a1 - a0)) * radius / step))
    out = []
    for i in range(n + 1):
        a = math.radians(a0 + (a1 - a0) * i / n)
        out.append((centre[0] + radius * math.sin(a), centre[1] + radius * math.cos(a)))
    return out


def polyline(*pts, step=0.5):
    out = []
    for a, b in zip(pts, pts[1:]):
        seg = line(a, b, step)
        out.extend(seg if not out else seg[1:])
    return out


def smooth(points, passes=40):
    """Corner-cutting smoothing that keeps both ends where they are."""
    pts = [list(p) for p in points]
    for _ in range(passes):
        for i in range(1, len(pts) - 1):
            for k in range(2):
                pts[i][k] = 0.25 * pts[i - 1][k] + 0.5 * pts[i][k] + 0.25 * pts[i + 1][k]
    return [tuple(p) for p in pts]


class Leg:
    """One run along a route, forward or in reverse, ending at rest at its last point.

    `ref` is where on the truck the route is followed: the rear axle's offset from the
    body origin (forward), or the trailer's axle for a trailer in reverse."""

    def __init__(self, points, reverse=False, speed=4.0, final_speed=1.2, lookahead=6.0, stop_at=None,
                 trailer=False):
        self.points = points
        self.reverse = reverse
        self.speed = speed
        self.final_speed = final_speed
        self.lookahead = lookahead
        self.stop_at = stop_at  # distance before the end at which to start braking hard
        self.trailer = trailer


class Truck:
    def __init__(self, rear_axle, wheelbase, max_steer, trailer_axle=None, hitch=None):
        self.rear_axle = rear_axle  # body-space z of the rear axle
        self.wheelbase = wheelbase
        self.max_steer = max_steer
        self.trailer_axle = trailer_axle  # trailer-space z of the trailer's axle
        self.hitch = hitch  # tractor-space z of the fifth wheel


RIGID = Truck(rear_axle=-1.9, wheelbase=4.5, max_steer=37)
TRACTOR = Truck(rear_axle=-2.0, wheelbase=3.8, max_steer=38, trailer_axle=-4.2, hitch=-1.4)


def nearest(points, x, z, start):
    best, bi = 1e18, start
    for i in range(start, min(len(points), start + 80)):
        d = (points[i][0] - x) ** 2 + (points[i][1] - z) ** 2
        if d < best:
            best, bi = d, i
    return bi


def remaining(points, i, x, z):
    d = math.hypot(points[i][0] - x, points[i][1] - z)
    for a, b in zip(points[i:], points[i + 1:]):
        d += math.hypot(b[0] - a[0], b[1] - a[1])
    return d


def ahead_point(points, i, dist):
    acc = 0.0
    for a, b in zip(points[i:], points[i + 1:]):
        seg = math.hypot(b[0] - a[0], b[1] - a[1])
        if acc + seg >= dist:
            t = (dist - acc) / seg if seg else 0
            return a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t
        acc += seg
    # Past the end: extend the last direction so the steering stays calm at the stop.
    a, b = points[-2], points[-1]
    seg = math.hypot(b[0] - a[0], b[1] - a[1]) or 1.0
    over = dist - acc
    return b[0] + (b[0] - a[0]) / seg * over, b[1] + (b[1] - a[1]) / seg * over


def pursuit_steer(truck, ref_x, ref_z, move_dir, target, reverse):
    """Steering (-1..1) that bends the rear axle's path through `target`."""
    dx, dz = target[0] - ref_x, target[1] - ref_z
    ld = math.hypot(dx, dz) or 1e-3
    alpha = math.atan2(dx, dz) - math.radians(move_dir)
    alpha = math.atan2(math.sin(alpha), math.cos(alpha))
    curvature = 2.0 * math.sin(alpha) / ld  # clockwise positive
    delta = math.degrees(math.atan(curvature * truck.wheelbase))
    steer = delta / truck.max_steer
    if reverse:
        steer = -steer
    return max(-1.0, min(1.0, steer))


def run_leg(game, truck, leg, log):
    """Drives one leg to rest at its end. Returns the final pose."""
    i = 0
    last = None
    stopped_for = 0
    t0 = game.time
    while True:
        x, z, yaw = game.pose()
        if leg.trailer:
            tx, tz, tyaw = game.pose("tag:Trailer")
        hx, hz = heading(yaw)
        if leg.trailer and leg.reverse:
            thx, thz = heading(tyaw)
            rx, rz = tx + thx * truck.trailer_axle, tz + thz * truck.trailer_axle
        else:
            rx, rz = x + hx * truck.rear_axle, z + hz * truck.rear_axle
        speed = 0.0
        if last is not None:
            speed = math.hypot(x - last[0], z - last[1]) / (STEP * DT)
        last = (x, z)
        i = nearest(leg.points, rx, rz, i)
        left = remaining(leg.points, i, rx, rz)
        # Done once at the end (or past it) and at rest.
        end = leg.points[-1]
        prev = leg.points[-2]
        along = ((rx - end[0]) * (end[0] - prev[0]) + (rz - end[1]) * (end[1] - prev[1])) / (
            math.hypot(end[0] - prev[0], end[1] - prev[1]) or 1)
        at_end = left < 0.25 or along > 0
        if at_end:
            game.drive(0, 0, True)
            if speed < 0.05:
                stopped_for += 1
                if stopped_for > 6:
                    break
            game.frames(STEP)
            continue
        move_dir = yaw + (180 if leg.reverse else 0)
        target = ahead_point(leg.points, i, leg.lookahead)
        if leg.trailer and leg.reverse:
            steer = trailer_reverse_steer(truck, x, z, yaw, tx, tz, tyaw, rx, rz, target)
        else:
            steer = pursuit_steer(truck, rx, rz, move_dir, target, leg.reverse)
        # Speed: cruise, then slow to a crawl over the last metres (v^2 = 2 a d).
        want = min(leg.speed, max(leg.final_speed, math.sqrt(2 * 0.8 * max(0.0, left - 0.6))))
        if left < 0.6:
            want = 0.5
        err = want - speed
        throttle = max(-1.0, min(1.0, 0.5 * err + (0.25 if want > 0.6 else 0.1)))
        brake = False
        if err < -1.0:
            throttle = 0.0
            brake = speed - want > 2.0
        if throttle < 0:
            throttle = 0.0
        # Cruising, a touch over the speed wanted: a light throttle, not none. Each release
        # brings the engine braking in and each new press starts the gentle launch again,
        # which made the runs crawl.
        if want > 0.6 and err > -1.0:
            throttle = max(throttle, 0.25)
        sign = -1 if leg.reverse else 1
        game.drive(sign * round(throttle * 4) / 4, round(steer * 20) / 20, brake)
        game.frames(STEP)
        if game.time - t0 > 120:
            raise RuntimeError("leg did not finish: at %.2f %.2f yaw %.1f, %.1f m left" % (x, z, yaw, left))
    log("  leg done at %.2f %.2f yaw %.1f (%.1f s)" % (x, z, yaw, game.time - t0))
    return x, z, yaw


def trailer_reverse_steer(truck, x, z, yaw, tx, tz, tyaw, rx, rz, target):
    """Backing a trailer: aim the trailer's axle at the target by choosing the hitch angle
    that bends its path there, then steer the tractor to make that angle."""
    move = tyaw + 180
    dx, dz = target[0] - rx, target[1] - rz
    ld = math.hypot(dx, dz) or 1e-3
    alpha = math.atan2(dx, dz) - math.radians(move)
    alpha = math.atan2(math.sin(alpha), math.cos(alpha))
    # Trailer length from kingpin to axle.
    lt = 4.8 - truck.trailer_axle
    curvature = 2.0 * math.sin(alpha) / ld
    want_hitch = math.degrees(math.atan(curvature * lt))  # trailer turned relative to the tractor
    want_hitch = max(-30, min(30, want_hitch))
    hitch = wrap(tyaw - yaw)
    # Backing, steering right swings the tractor's rear left, which turns the trailer right.
    err = want_hitch - hitch
    steer = 0.12 * err
    return max(-1.0, min(1.0, steer))


def settle(game, seconds):
    game.drive(0, 0, True)
    game.frames(int(round(seconds / DT)))


def header(n, extra=(), scene="levels"):
    return ["# Level %d: driven by tools/levelgen/autodrive.py through the game's physics." % n,
            "data replay_level%d.db" % n, "prefs erase", "seed 1",
            "prefs set int TruckLevelID %d" % n, "prefs set int TruckLevelNum %d" % (n + 1),
            "prefs set int TruckID 0", *extra, "scene " + scene]


def write_script(path, game, tail):
    game.flush_frames()
    lines = []
    for l in game.inputs:  # "frames a" then "frames b" plays as "frames a+b"
        if l.startswith("frames ") and lines and lines[-1].startswith("frames "):
            lines[-1] = "frames %d" % (int(lines[-1].split()[1]) + int(l.split()[1]))
        else:
            lines.append(l)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write("\n".join(lines + list(tail)) + "\n")


# --- the yards' routes --------------------------------------------------------------------

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import levels  # noqa: E402


def axle_at(pose, offset):
    """Where the rear axle is when the body origin stands at pose (x, z, yaw)."""
    hx, hz = heading(pose[2])
    return pose[0] + hx * offset, pose[1] + hz * offset


def bay_pose(lv):
    x, z, yaw, _, _ = lv.bay_geom
    return x, z, yaw


ROUTES = {}


def route(n):
    def reg(f):
        ROUTES[n] = f
        return f
    return reg


@route(0)
def route0(lv, game):
    s, b = lv.spawn_pose, bay_pose(lv)
    return RIGID, [Leg(line(axle_at(s, -1.9), axle_at(b, -1.9)), speed=6)]


@route(1)
def route1(lv, game):
    s, b = lv.spawn_pose, bay_pose(lv)
    return RIGID, [Leg(line(axle_at(s, -1.9), axle_at(b, -1.9)), reverse=True, speed=3)]


@route(2)
def route2(lv, game):
    s, b = lv.spawn_pose, bay_pose(lv)
    a = axle_at(s, -1.9)
    return RIGID, [Leg(smooth(polyline(a, (a[0], 5), (0, 22), axle_at(b, -1.9))), speed=5)]


@route(3)
def route3(lv, game):
    s, b = lv.spawn_pose, bay_pose(lv)
    a, e = axle_at(s, -1.9), axle_at(b, -1.9)
    return RIGID, [Leg(smooth(polyline(a, (0, -5), (e[0], -17), e)), reverse=True, speed=2.5, lookahead=5)]


@route(4)
def route4(lv, game):
    s, b = lv.spawn_pose, bay_pose(lv)
    a, e = axle_at(s, -1.9), axle_at(b, -1.9)
    pts = polyline(a, (0, 32)) + arc((10, 32), 10, -90, 0)[1:] + polyline((10, e[1]), e)[1:]
    return RIGID, [Leg(pts, speed=6)]


def hitch_leg(lv):
    # The fifth wheel (1.4 m behind the tractor's origin) under the kingpin.
    x, z, yaw = lv.spawn_pose
    return Leg(line(axle_at(lv.spawn_pose, -2.0), (x, z - 2.5 - 2.0)), reverse=True, speed=1.0, final_speed=0.6)


def rig_tractor_pose(b):
    """Where the tractor stands when the rig is centred in bay pose b."""
    hx, hz = heading(b[2])
    return b[0] + hx * 4.55, b[1] + hz * 4.55, b[2]


@route(5)
def route5(lv, game):
    b = bay_pose(lv)
    e = axle_at(rig_tractor_pose(b), -2.0)
    return TRACTOR, [hitch_leg(lv), Leg(smooth(polyline((0, -4.5), (0, 12), (e[0], 30), e)), speed=5)]


@route(6)
def route6(lv, game):
    b = bay_pose(lv)
    # The trailer's axle (4.2 behind its origin, which is 1.65 behind the rig's centre).
    hx, hz = heading(b[2])
    e = (b[0] - hx * 5.85, b[1] - hz * 5.85)
    pts = smooth(polyline((0, -12.9), (0, -15), (e[0], -27), e))
    return TRACTOR, [hitch_leg(lv), Leg(pts, reverse=True, speed=2.0, lookahead=7, trailer=True)]


@route(7)
def route7(lv, game):
    s = lv.spawn_pose
    game.frames(120)  # the bay shows two seconds in
    bx, _, bz = game.vec("#" + lv.id("bay"), "Transform.position")
    a, e = axle_at(s, -1.9), (bx, bz - 1.9)
    return RIGID, [Leg(smooth(polyline(a, (a[0], 6), (bx, 22), e)), speed=6)]


@route(8)
def route8(lv, game):
    s, b = lv.spawn_pose, bay_pose(lv)
    a, e = axle_at(s, -1.9), axle_at(b, -1.9)
    return RIGID, [Leg(smooth(polyline(a, (a[0], -4), (0, -15), e)), reverse=True, speed=3, lookahead=5)]


@route(13)
def route13(lv, game):
    s, b = lv.spawn_pose, bay_pose(lv)
    a, e = axle_at(s, -1.9), axle_at(b, -1.9)
    hx, hz = heading(b[2])
    pre = (e[0] - hx * 12, e[1] - hz * 12)
    return RIGID, [Leg(smooth(polyline(a, (a[0], 8), pre, e)), speed=5)]


@route(14)
def route14(lv, game):
    s, b = lv.spawn_pose, bay_pose(lv)
    a, e = axle_at(s, -1.9), axle_at(b, -1.9)
    return RIGID, [Leg(smooth(polyline(a, (a[0], 1), (e[0], -6), e)), reverse=True, speed=2.0, lookahead=4.5)]


@route(15)
def route15(lv, game):
    s, b = lv.spawn_pose, bay_pose(lv)
    a, e = axle_at(s, -1.9), axle_at(b, -1.9)
    pts = polyline(a, (0, 31)) + arc((9, 31), 9, -90, 0)[1:] + polyline((9, 40), e)[1:]
    return RIGID, [Leg(pts, speed=4, lookahead=5)]


@route(16)
def route16(lv, game):
    s, b = lv.spawn_pose, bay_pose(lv)
    a, e = axle_at(s, -1.9), axle_at(b, -1.9)
    return RIGID, [Leg(smooth(polyline(a, (0, -5), (e[0], -17), e)), reverse=True, speed=2.5, lookahead=5)]


@route(17)
def route17(lv, game):
    b = bay_pose(lv)
    hx, hz = heading(b[2])
    e = (b[0] - hx * 5.85, b[1] - hz * 5.85)
    # Straight back out of the hitch, a 45 degree arc, then straight to the dock.
    bend = arc((-20, -18), 20, 90, 135)
    pts = smooth(polyline((0, -12.9), (0, -18)) + bend[1:] + polyline(bend[-1], e)[1:])
    return TRACTOR, [hitch_leg(lv), Leg(pts, reverse=True, speed=2.0, lookahead=8, trailer=True)]


@route(18)
def route18(lv, game):
    s, b = lv.spawn_pose, bay_pose(lv)
    a, e = axle_at(s, -1.9), axle_at(b, -1.9)
    pts = smooth(polyline(a, (0, 6), (-1.5, 14), (0, 20), (1.5, 26), (0, 32), (-1.5, 38), (0, 44), e))
    return RIGID, [Leg(pts, speed=6, lookahead=6)]


def road_route(lv, game):
    """Straight up the road, through the station and the toll gate, easing over into the bay."""
    s, b = lv.spawn_pose, bay_pose(lv)
    a, e = axle_at(s, -1.9), axle_at(b, -1.9)
    if abs(e[0] - a[0]) < 0.1:
        return RIGID, [Leg(line(a, e), speed=7)]
    return RIGID, [Leg(smooth(polyline(a, (a[0], e[1] - 40), (e[0], e[1] - 18), e)), speed=6, lookahead=6)]


for _n in (9, 10, 11, 12):
    ROUTES[_n] = road_route


def build_level(n):
    if n in KIND_LEVELS:
        return KIND_LEVELS[n][1]()
    return levels.LEVELS[n]()


# --- the route and cargo levels -------------------------------------------------------------

import cargo  # noqa: E402
import routes  # noqa: E402

# Level number: (scene, builder).
KIND_LEVELS = {}
for _i, _b in enumerate(routes.ROUTES):
    KIND_LEVELS[routes.FIRST_ROUTE + _i] = ("routes", _b)
for _i, _b in enumerate(cargo.CARGO):
    KIND_LEVELS[cargo.FIRST_CARGO + _i] = ("cargo", _b)


@route(routes.FIRST_ROUTE)
def route_depot(lv, game):
    s, b = lv.spawn_pose, bay_pose(lv)
    return RIGID, [Leg(line(axle_at(s, -1.9), axle_at(b, -1.9)), speed=7)]


@route(routes.FIRST_ROUTE + 1)
def route_dogleg(lv, game):
    s, b = lv.spawn_pose, bay_pose(lv)
    a, e = axle_at(s, -1.9), axle_at(b, -1.9)
    return RIGID, [Leg(smooth(polyline(a, (0, 62), (24, 118), e)), speed=6)]


@route(routes.FIRST_ROUTE + 2)
def route_slalom(lv, game):
    s, b = lv.spawn_pose, bay_pose(lv)
    a, e = axle_at(s, -1.9), axle_at(b, -1.9)
    pts = polyline(a, (-5, 45), (5, 90), (-5, 135), (5, 175), (-5, 212), (0, 228), (0, 236), e)
    return RIGID, [Leg(smooth(pts), speed=6)]


def bunker_stop(lv):
    """The rear axle where the truck stands in the bunker, nose near the back wall."""
    x, z = lv.bunker_pose
    return x, z + 1.5 - 1.9


@route(cargo.FIRST_CARGO)
def cargo_run(lv, game):
    a = axle_at(lv.spawn_pose, -1.9)
    return RIGID, [Leg(line(a, bunker_stop(lv)), speed=4, final_speed=1.0)]


@route(cargo.FIRST_CARGO + 1)
def cargo_bend(lv, game):
    a, e = axle_at(lv.spawn_pose, -1.9), bunker_stop(lv)
    return RIGID, [Leg(smooth(polyline(a, (0, 60), (40, 72), e)), speed=3.5, final_speed=1.0)]


@route(cargo.FIRST_CARGO + 2)
def cargo_clock(lv, game):
    a = axle_at(lv.spawn_pose, -1.9)
    return RIGID, [Leg(line(a, bunker_stop(lv)), speed=4.5, final_speed=1.0)]


def drive_yard(n, head, tail, path, log=print, done_when="prefs get TotalPassed", done_answer="TotalPassed=1"):
    """Drives yard n after the lines `head` (which end in the yard's first frame) and
    writes head, inputs and `tail` to path. Returns the game time of the completion."""
    lv = build_level(n)
    game = Game(head)
    game.frames(60)  # the engine starts and the truck settles on its springs
    truck, legs = ROUTES[n](lv, game)
    for leg in legs:
        run_leg(game, truck, leg, log)
    settle(game, 0.5)
    x, z, yaw = game.pose()
    drive_time = game.time
    # When the judge completed the level (the time limits are set from this).
    done = None
    for _ in range(200):
        if game.ask(done_when) == done_answer:
            done = game.time
            break
        game.frames(6)
    write_script(path, game, tail)
    out = game.close()
    log("level %d: %.1f s of driving, completed at %s s, truck at %.2f %.2f yaw %.1f -> %s" % (
        n, drive_time, "%.1f" % done if done else "never", x, z, yaw, os.path.relpath(path, ROOT)))
    if "error" in out.lower() or "expect failed" in out:
        log(out)
    return done


def replay(n):
    if n in KIND_LEVELS and KIND_LEVELS[n][0] == "cargo":
        need = KIND_LEVELS[n][1]().need
        tail = ["# the rocks are in: the finish menu, and the clock can no longer fail the level", "run 1",
                "expect type:kargo kargo.sayi %d" % need, "expect-shown #finish true", "run 60",
                "expect-shown #failed false"]
        return drive_yard(n, header(n, scene="cargo"), tail,
                          os.path.join(ROOT, "assets", "replays", "level%d.hbs" % n),
                          done_when="shown #finish", done_answer="true")
    tail = ["# the four seconds in the bay, and the finish menu", "run 5", "expect-shown #finish true",
            "expect-pref TotalPassed 1", "expect-pref Star%d 3" % n]
    scene = KIND_LEVELS[n][0] if n in KIND_LEVELS else "levels"
    if scene == "routes":
        # Every gate of the route was driven through, the last ones in the trailer area.
        gates = KIND_LEVELS[n][1]().gate_count
        tail.insert(1, "expect type:CheckpointManager CheckpointManager.currentCheckpoint %d" % gates)
        tail.insert(1, "expect type:CameraSwitcher CameraSwitcher.index 3")
    return drive_yard(n, header(n, scene=scene), tail, os.path.join(ROOT, "assets", "replays", "level%d.hbs" % n))


def scenario(name):
    """The scenario scripts that reach a yard through the main menu."""
    s = SCENARIOS[name]
    with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "scenarios", name + ".head")) as f:
        head = [l.rstrip("\n") for l in f]
    with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "scenarios", name + ".tail")) as f:
        tail = [l.rstrip("\n") for l in f]
    return drive_yard(s, head, tail, os.path.join(ROOT, "tests", "scenarios", name + ".hbs"))


# Scenario name: the yard it drives.
SCENARIOS = {"level0_from_menu": 0, "hitch_from_menu": 5, "garage_tour": 0, "time_offer_completes_yard": 4,
             "road_dry_fuel_toll": 9}


def main(argv):
    if argv and argv[0] == "scenarios":
        for name in argv[1:] or sorted(SCENARIOS):
            scenario(name)
        return
    for n in [int(a) for a in argv] or sorted(ROUTES):
        replay(n)


if __name__ == "__main__":
    main(sys.argv[1:])
