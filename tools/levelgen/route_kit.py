"""What every truck carries for the route levels and the driving extras: the direction
indicator above the cab, a skid-mark watcher on each wheel, and the rear-view camera the
HUD's rear-view display shows. Also the skid-mark and road-dust prefabs they spawn.
"""

from scene_json import comp, obj, renderer

REAR_VIEW = "RearView"  # the camera object's name, which the HUD's display looks up


def indicator(height):
    """A 3-D arrow above the cab; hidden until a route points it somewhere."""
    arrow = obj("Arrow", id="arrow", active=False, children=[
        obj("Head", pos=[0, 0, 1.3], rot=[90, 0, 0], scale=[2.2, 1.5, 0.55],
            comps=[renderer("cone", "BayGlow", shadows=False)]),
        obj("Shaft", pos=[0, 0, -0.4], scale=[0.8, 0.45, 2.0], comps=[renderer("box", "BayGlow", shadows=False)]),
    ])
    return obj("Indicator", pos=[0, height, 0], comps=[comp("DirectionIndicator", arrow="arrow")],
               children=[arrow])


def skid_watchers(wheels):
    """One SkidMarks per wheel; the marks are laid under the wheel it watches."""
    return [obj("Skid" + k.upper(), comps=[comp("SkidMarks", wheelName="Wheel" + k.upper(),
                                                 skidMarkTemplate="skid_mark", roadFX="road_dust")])
            for k in wheels]


def rear_camera(pos):
    return obj(REAR_VIEW, pos=pos, rot=[12, 180, 0], comps=[
        comp("Camera", enabled=False, fieldOfView=62, farClipPlane=300, depth=-1, renderTextureName=REAR_VIEW,
             renderTextureSize=[480, 270])])


def extras(wheels, cab_top, rear_pos):
    return [indicator(cab_top + 1.6), rear_camera(rear_pos)] + skid_watchers(wheels)


def skid_mark():
    return obj("SkidMark", comps=[comp("SkidTrail", ribbon="ribbon", width=0.4, lifetime=8, fadeTime=3)],
               children=[obj("Ribbon", id="ribbon", comps=[renderer("box", "SkidMark", shadows=False,
                                                                    receiveShadows=False)])])


def road_dust():
    return obj("RoadDust", comps=[comp("SkidTrail", ribbon="ribbon", width=1.6, lift=0.35, lifetime=0.3, fadeTime=1.5,
                                       minSpacing=0.6)],
               children=[obj("Ribbon", id="ribbon", comps=[renderer("box", "Dust", shadows=False,
                                                                    receiveShadows=False)])])


PREFABS = {"skid_mark": skid_mark, "road_dust": road_dust}
