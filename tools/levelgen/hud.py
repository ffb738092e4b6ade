"""The level scene's shared screens: the driving HUD, the countdown and clock panels, the
collision indicators, the coin label, the on-screen controls, the pause menu, the help
panel and the finish and failure menus.

Every level root's judge points at these same objects (only one judge is ever awake).
Positions are in the 1920 x 1080 reference canvas.
"""

from scene_json import call, comp, obj, renderer

INK = [0.12, 0.14, 0.18, 1]
CARD = [0.98, 0.98, 0.97, 0.97]
SHADE = [0.05, 0.07, 0.1, 0.55]
CHIP = [0.08, 0.1, 0.14, 0.62]
GREEN = [0.2, 0.72, 0.34, 1]
BLUE = [0.18, 0.5, 0.92, 1]
ORANGE = [1.0, 0.6, 0.14, 1]
GREY = [0.42, 0.46, 0.52, 1]
RED = [0.88, 0.26, 0.2, 1]
GOLD = [1.0, 0.8, 0.18, 1]

RIG = "rig"          # InputSystem, DesktopControls, horn, pause menu
SUCCESS = "success"  # the finish and failure menus' handlers
ADVERTS = "adverts"  # the offers on those menus and the interstitial between yards


def label(name, text, anchor, size, font=40, pos=(0, 0), pivot=None, bold=False, color=None,
          align=None, id=None, active=None, layer=None, fmt=None, fit=False):
    """fmt "money" or "moneyChange": whatever amount the text holds is drawn as the wallet
    draws money ("1,234 $", "+150 $"), so every screen shows money one way. fit: a text
    written at run time (an amount, a name) is drawn smaller rather than spill out."""
    c = comp("Label", text=text, fontSize=font, anchor=list(anchor), position=list(pos), size=list(size))
    if fmt is not None:
        c["format"] = fmt
    if fit:
        c["shrinkToFit"] = True
    if pivot is not None:
        c["pivot"] = list(pivot)
    if bold:
        c["bold"] = True
    if color is not None:
        c["color"] = color
    if align is not None:
        c["alignment"] = align
    if layer is not None:
        c["drawLayer"] = layer
    return obj(name, id=id, active=active, comps=[c])


def image(name, sprite, anchor, size, pos=(0, 0), pivot=None, color=None, id=None, active=None):
    c = comp("Image", sprite=sprite, anchor=list(anchor), position=list(pos), size=list(size))
    if pivot is not None:
        c["pivot"] = list(pivot)
    if color is not None:
        c["color"] = color
    return obj(name, id=id, active=active, comps=[c])


def panel(name, anchor, size, color, pos=(0, 0), pivot=None, radius=None, children=None, id=None,
          active=None, layer=None, kind="Panel", extra=None):
    c = comp(kind, anchor=list(anchor), position=list(pos), size=list(size), color=color)
    if pivot is not None:
        c["pivot"] = list(pivot)
    if radius is not None:
        c["cornerRadius"] = radius
    if layer is not None:
        c["drawLayer"] = layer
    return obj(name, id=id, active=active, comps=[c] + (extra or []), children=children)


def button(name, anchor, size, color, pos=(0, 0), pivot=None, sprite=None, caption=None, font=44,
           click=None, down=None, up=None, held=None, id=None, extra=None):
    b = comp("Button", anchor=list(anchor), position=list(pos), size=list(size), color=color)
    if pivot is not None:
        b["pivot"] = list(pivot)
    if sprite:
        b["sprite"] = sprite
    if click:
        b["onClick"] = click
    if down:
        b["onPointerDown"] = down
    if up:
        b["onPointerUp"] = up
    comps = (extra or []) + [b]
    if held:
        comps.append(comp("ButtonRepeat", whileHeld=held))
    kids = None
    if caption:
        kids = [label("Caption", caption, (0.5, 0.5), size, font=font, bold=True)]
    return obj(name, id=id, comps=comps, children=kids)


def inp(handler, arg=None):
    return call(RIG, handler, arg, component="InputSystem")


def ok(handler):
    return call(SUCCESS, handler, component="Success")


def top_bar(switchers):
    """Pause, help and camera at the top left; coins at the top right; the clock in the
    middle (shown only in timed levels)."""
    # The stars the yard still pays, as the finish card grades it: three with no hit, one
    # fewer per hit, none left at three; the fourth hit fails the yard. The judge shows one
    # indicator per count, each greying out that many stars from the right.
    xs = [150 + 52 * i for i in range(3)]
    hits = [image("Star" + str(i), "star", (0, 0.5), (44, 44), pos=(x, 0)) for i, x in enumerate(xs)]
    for n, name in enumerate(("hit1", "hit2", "hit3", "hit4"), start=1):
        lost = [image("Lost" + str(i), "star", (0, 0.5), (44, 44), pos=(xs[2 - i], 0), color=[0.3, 0.3, 0.34, 1])
                for i in range(min(n, 3))]
        hits.append(obj(name.capitalize(), id=name, active=False, children=lost))
    return [
        button("Pause", (0, 0), (110, 110), ORANGE, pos=(28, 28), pivot=(0, 0), sprite="pause",
               id="pauseButton", click=[call(RIG, "pause", component="PauseMenu")]),
        button("Help", (0, 0), (110, 110), BLUE, pos=(152, 28), pivot=(0, 0), caption="?", font=64,
               click=[ok("ActiveHelper")]),
        button("Camera", (0, 0), (110, 110), BLUE, pos=(276, 28), pivot=(0, 0), sprite="camera",
               click=[call(s, "next", component="CameraSwitcher") for s in switchers]),
        panel("Hits", (0, 0), (330, 80), CHIP, pos=(28, 160), pivot=(0, 0), radius=40, children=[
            label("Title", "HITS", (0, 0.5), (100, 60), font=32, bold=True, pos=(22, 0), pivot=(0, 0.5), align=0),
            label("Count", "0", (1, 0.5), (60, 60), font=40, bold=True, pos=(-18, 0), pivot=(1, 0.5),
                  align=2, id="collisions"),
        ] + hits),
        panel("Wallet", (1, 0), (330, 96), CHIP, pos=(-28, 28), pivot=(1, 0), radius=48, children=[
            image("Coin", "coin", (0, 0.5), (70, 70), pos=(16, 0), pivot=(0, 0.5)),
            label("Amount", "0", (1, 0.5), (220, 80), font=50, bold=True, pos=(-24, 0), pivot=(1, 0.5),
                  align=2, id="coinLabel", fmt="money", fit=True),
        ]),
        # Counts up in every yard; a timed yard's countdown panel is drawn over it.
        panel("ElapsedPanel", (1, 0), (250, 96), CHIP, pos=(-382, 28), pivot=(1, 0), radius=48, children=[
            obj("Elapsed", comps=[comp("Label", text="00 : 00 : 00", fontSize=34, bold=True, size=[240, 90],
                                       id="elapsedLabel"), comp("Timer", timerLabel="elapsedLabel")]),
        ]),
        panel("ClockPanel", (1, 0), (250, 96), [0.75, 0.2, 0.16, 1], pos=(-382, 28), pivot=(1, 0), radius=48,
              id="clockPanel", active=False, children=[
                  label("Clock", "", (0.5, 0.5), (240, 90), font=58, bold=True, id="clock"),
              ]),
    ]


def countdown():
    """Shown while the truck stands in the bay: the seconds until the level is done."""
    return panel("CountdownPanel", (0.5, 0), (360, 200), [0.1, 0.55, 0.22, 0.86], pos=(0, 156), pivot=(0.5, 0),
                 radius=36, id="timerPanel", active=False, children=[
                     label("Caption", "HOLD IT THERE", (0.5, 0), (340, 50), font=32, bold=True, pos=(0, 34),
                           pivot=(0.5, 0.5)),
                     label("Seconds", "3", (0.5, 0.62), (300, 130), font=120, bold=True, id="countdown"),
                 ])


def hints():
    """The bay's front and back sensors: a hint while the truck is in an end of the bay,
    and a tick once it has stayed there three seconds."""
    def hint(name, id_, text, y):
        return panel(name, (0.5, 1), (560, 70), CHIP, pos=(0, y), pivot=(0.5, 1), radius=35, id=id_,
                     active=False, children=[label("Text", text, (0.5, 0.5), (540, 60), font=34, bold=True)])

    def done(name, id_, text, x):
        return panel(name, (0.5, 1), (230, 64), [0.16, 0.62, 0.3, 0.9], pos=(x, -40), pivot=(0.5, 1), radius=32,
                     id=id_, active=False, children=[label("Text", text, (0.5, 0.5), (220, 56), font=32, bold=True)])

    # The volumes see any part of the truck, so the hints name the bay's end, not the truck's.
    return [hint("FrontHint", "frontHint", "AT THE BAY'S FRONT LINE", -214),
            hint("BackHint", "backHint", "AT THE BAY'S BACK LINE", -134),
            done("FrontDone", "frontDone", "FRONT OK", -130),
            done("BackDone", "backDone", "BACK OK", 130)]


def controls():
    """The on-screen driving controls (the judge's Controller): hidden when the level ends."""
    arrows = obj("Arrows", id="arrows", active=False, children=[
        button("Left", (0, 1), (200, 200), [1, 1, 1, 0.85], pos=(40, -40), pivot=(0, 1), sprite="arrow_left",
               up=[inp("SteerRelease")], held=[inp("Steer", False)]),
        button("Right", (0, 1), (200, 200), [1, 1, 1, 0.85], pos=(270, -40), pivot=(0, 1), sprite="arrow_right",
               up=[inp("SteerRelease")], held=[inp("Steer", True)]),
    ])
    wheel = obj("SteeringWheel", id="wheelObj", children=None, comps=[
        comp("SteeringWheel", id="wheel", sprite="wheel", anchor=[0, 1], pivot=[0, 1], position=[40, -40],
             size=[380, 380], maxAngle=200, returnSpeed=300)])
    reverse = obj("Reverse", id="reverseObj", comps=[
        comp("Image", id="reverseImage", sprite="reverse_off", anchor=[1, 1], pivot=[1, 1], position=[-210, -350],
             size=[140, 140]),
        comp("Button", anchor=[1, 1], pivot=[1, 1], position=[-210, -350], size=[140, 140], color=[1, 1, 1, 0],
             onClick=[inp("ToggleReversing")]),
    ])
    return obj("Controls", id="controls", children=hints() + [
        wheel, arrows,
        button("Gas", (1, 1), (170, 280), [1, 1, 1, 0], pos=(-40, -40), pivot=(1, 1), sprite="pedal_gas",
               id="gasButton", down=[inp("Throttle")], up=[inp("ThrottleRelease")], held=[inp("Throttle")]),
        button("Brake", (1, 1), (230, 190), [1, 1, 1, 0], pos=(-240, -40), pivot=(1, 1), sprite="pedal_brake",
               id="brakeButton", down=[inp("Brake")], up=[inp("Brake")]),
        button("HandBrake", (1, 1), (140, 140), [1, 1, 1, 0.92], pos=(-40, -350), pivot=(1, 1), sprite="handbrake",
               id="handBrakeButton", down=[inp("Brake")], up=[inp("Brake")]),
        reverse,
        # The twin air horns, with the word under them for whoever looks for it by name.
        _with_caption(button("Horn", (0, 0.5), (120, 120), GOLD, pos=(40, 20), pivot=(0, 0.5), sprite="horn",
                             id="hornButton", click=[call(RIG, "play", component="Horn")]), "HORN"),
        # Stuck against a wall or on its side: back to the yard's start, at rest.
        button("Recover", (0, 0.5), (120, 120), BLUE, pos=(40, -130), pivot=(0, 0.5), sprite="retry",
               click=[call(RIG, "deneme", component="Teleporter")]),
    ])


def _with_caption(button_obj, text):
    button_obj["children"] = (button_obj.get("children") or []) + [
        label("Word", text, (0.5, 1), (120, 34), font=24, bold=True, pos=(0, 4), pivot=(0.5, 0), color=[1, 1, 1, 0.95])]
    return button_obj


def stars_row(prefix, count, color, y, active=None, id=None, sprite="star"):
    xs = (-150, 0, 150)
    return obj(prefix, id=id, active=active, children=[
        image("Star" + str(i + 1), sprite, (0.5, 0), (130, 130), pos=(xs[i], y), color=color)
        for i in range(count)])


def finish_menu():
    """The level-complete card: stars for the collisions, the reward, the times, and the
    ways on (next level, retry, main menu, garage)."""
    return panel("FinishMenu", (0.5, 0.5), (1920, 1080), SHADE, id="finish", active=False, layer=10, children=[
        panel("Card", (0.5, 0.5), (900, 720), CARD, radius=40, id="finishCard", children=[
            label("Title", "PARKED!", (0.5, 0), (800, 100), font=86, bold=True, pos=(0, 70), color=INK),
            stars_row("Empty", 3, [0.75, 0.77, 0.8, 1], 190, sprite="star_empty"),
            stars_row("OneStar", 1, GOLD, 190, active=False, id="star1"),
            stars_row("TwoStars", 2, GOLD, 190, active=False, id="star2"),
            stars_row("ThreeStars", 3, GOLD, 190, active=False, id="star3"),
            image("Coin", "coin", (0.5, 0), (70, 70), pos=(-340, 350)),
            label("Score", "0", (0.5, 0), (440, 80), font=60, bold=True, pos=(-65, 350), align=0, color=INK,
                  id="score", fmt="moneyChange", fit=True),
            label("BestCaption", "BEST TIME LEFT", (0.5, 0), (300, 44), font=30, pos=(-170, 450), color=GREY,
                  id="bestCaption"),
            label("Best", " 00:00", (0.5, 0), (300, 60), font=46, bold=True, pos=(-170, 500), color=INK, id="best"),
            label("CurrentCaption", "TIME LEFT", (0.5, 0), (300, 44), font=30, pos=(170, 450), color=GREY,
                  id="currentCaption"),
            label("Current", "00:00", (0.5, 0), (300, 60), font=46, bold=True, pos=(170, 500), color=INK,
                  id="current"),
            button("Menu", (0.5, 1), (130, 110), GREY, pos=(-330, -40), pivot=(0.5, 1), sprite="home",
                   click=[ok("Exit")], id="finishMenuButton"),
            button("Garage", (0.5, 1), (130, 110), BLUE, pos=(-180, -40), pivot=(0.5, 1), sprite="garage",
                   click=[ok("GARAJ")], id="finishGarage"),
            button("Retry", (0.5, 1), (130, 110), ORANGE, pos=(-30, -40), pivot=(0.5, 1), sprite="retry",
                   click=[ok("Retry")], id="finishRetry"),
            button("Next", (0.5, 1), (300, 110), GREEN, pos=(225, -40), pivot=(0.5, 1), caption="NEXT",
                   font=50, click=[ok("Continue")], id="finishNext"),
            button("WatchCoins", (0.5, 0), (250, 76), GOLD, pos=(300, 352), caption="+500 $  AD", font=30,
                   click=[call(ADVERTS, "ac", component="odullupara")], id="finishWatchCoins"),
        ]),
    ])


def failed_menu():
    return panel("FailedMenu", (0.5, 0.5), (1920, 1080), SHADE, id="failed", active=False, layer=10, children=[
        panel("Card", (0.5, 0.5), (800, 520), CARD, radius=40, extra=[comp("TimeOfferGate", offer="timeOffer")],
              children=[
            label("Title", "LEVEL FAILED", (0.5, 0), (760, 100), font=80, bold=True, pos=(0, 80), color=RED),
            label("Why", "Too many hits, or the clock ran out.", (0.5, 0), (760, 60), font=36, pos=(0, 170),
                  color=GREY),
            button("Menu", (0.5, 1), (150, 120), GREY, pos=(-230, -60), pivot=(0.5, 1), sprite="home",
                   click=[ok("Exit")]),
            button("Garage", (0.5, 1), (150, 120), BLUE, pos=(-60, -60), pivot=(0.5, 1), sprite="garage",
                   click=[ok("GARAJ")]),
            button("Retry", (0.5, 1), (260, 120), ORANGE, pos=(170, -60), pivot=(0.5, 1), caption="RETRY",
                   click=[ok("Retry")], id="failedRetry"),
            # Shown only when the clock ran out: a video for five more minutes.
            obj("TimeOffer", id="timeOffer", active=False, children=[
                button("MoreTime", (0.5, 0), (560, 84), GREEN, pos=(0, 262), caption="+5 MINUTES  (WATCH AD)",
                       font=32, click=[call(ADVERTS, "OnGetMorePointsClicked", component="odulsureyeni")],
                       id="timeOfferButton")]),
        ]),
    ])


def pause_menu():
    from menus_ui import settings_screens  # it builds on this module's helpers

    quality = [button(name, (0.5, 0), (170, 80), GREY, pos=(x, 470), caption=text, font=32, click=[ok(h)])
               for name, text, h, x in (("Low", "LOW", "low", -190), ("Medium", "MEDIUM", "med", 0),
                                        ("High", "HIGH", "highs", 190))]
    return panel("PauseMenu", (0.5, 0.5), (1920, 1080), SHADE, id="pausePanel", active=False, layer=12, children=[
        panel("Card", (0.5, 0.5), (760, 760), CARD, radius=40, children=[
            label("Title", "PAUSED", (0.5, 0), (700, 100), font=80, bold=True, pos=(0, 80), color=INK),
            button("Resume", (0.5, 0), (520, 110), GREEN, pos=(0, 210), caption="RESUME",
                   click=[call(RIG, "resume", component="PauseMenu")]),
            button("Restart", (0.5, 0), (210, 100), ORANGE, pos=(-225, 340), caption="RESTART", font=34,
                   click=[call(RIG, "restart", component="PauseMenu")]),
            button("Quit", (0.5, 0), (210, 100), GREY, pos=(0, 340), caption="MENU", font=34,
                   click=[call(RIG, "quitToMenu", component="PauseMenu")]),
            button("Settings", (0.5, 0), (210, 100), BLUE, pos=(225, 340), caption="SETTINGS", font=34,
                   click=[call("pausemenuActions", "show", "/Hud/PauseMenu/SettingsMenu", component="MenuActions")]),
            label("QualityCaption", "GRAPHICS", (0.5, 0), (400, 44), font=30, pos=(0, 415), color=GREY),
            *quality,
            label("DistanceCaption", "CAMERA DISTANCE", (0.5, 0), (500, 44), font=30, pos=(0, 545), color=GREY),
            obj("Distance", comps=[comp("Slider", anchor=[0.5, 0], position=[0, 600], size=[520, 50], minValue=8,
                                        maxValue=30, value=16, onValueChanged=[call("distance", "setvolume",
                                                                                  component="kameraacisi")])]),
            label("Keys", "W S drive  A D steer  SPACE brake  R reverse  C camera  Q horn  ESC pause",
                  (0.5, 0), (720, 50), font=24, pos=(0, 680), color=GREY, id="keyboardHelp"),
        ]),
        *settings_screens("pause", "/Hud/PauseMenu",
                          [call("pausemenuActions", "hide", "/Hud/PauseMenu/SettingsMenu", component="MenuActions")],
                          14),
    ])


def help_panel():
    lines = ("Drive the truck into the yellow bay.", "Stop with the whole truck inside the lines",
             "and hold still for four seconds.", "Every hit costs a star; four hits fail the yard.")
    kids = [label("Title", "HOW TO PARK", (0.5, 0), (800, 80), font=60, bold=True, pos=(0, 60), color=INK)]
    kids += [label("Line" + str(i), t, (0.5, 0), (820, 50), font=34, pos=(0, 150 + 58 * i), color=INK)
             for i, t in enumerate(lines)]
    kids.append(button("Close", (0.5, 1), (260, 96), GREEN, pos=(0, -40), pivot=(0.5, 1), caption="OK",
                       click=[ok("ActiveHelper")]))
    return panel("Helper", (0.5, 0.5), (900, 520), CARD, radius=40, id="helper", active=False, layer=11,
                 children=kids)


def rear_view():
    """The rear-view display (what the truck's rear camera sees) and its on and off
    buttons; it starts closed."""
    display = obj("RearViewDisplay", tag="dikiz", id="rearView", active=False, comps=[
        comp("CameraImage", cameraName="RearView", anchor=[1, 0], pivot=[1, 0], position=[-28, 250],
             size=[480, 270], color=[0.08, 0.1, 0.14, 0.9])])
    return obj("RearViewButtons", comps=[comp("dikiz", id="dikiz", respawns="rearView")], children=[
        button("RearOn", (1, 0), (150, 80), BLUE, pos=(-190, 150), pivot=(1, 0), caption="REAR", font=30,
               click=[call("dikiz", "ac", component="dikiz")], id="rearOn"),
        button("RearOff", (1, 0), (150, 80), GREY, pos=(-28, 150), pivot=(1, 0), caption="OFF", font=30,
               click=[call("dikiz", "kapat", component="dikiz")], id="rearOff"),
        display,
    ])


def on_foot_buttons():
    """Out of the cab and back in (the F key does the same)."""
    return obj("OnFoot", children=[
        # In the top bar, between the yard's title and the clock.
        button("Walk", (1, 0), (104, 110), GREEN, pos=(-640, 28), pivot=(1, 0), caption="OUT", font=34,
               click=[call(RIG, "in", component="kabin")], id="walkButton"),
        button("Drive", (1, 0), (104, 110), ORANGE, pos=(-640, 28), pivot=(1, 0), caption="IN", font=40,
               click=[call(RIG, "bin", component="kabin")], id="driveButton"),
    ])


def driver():
    """The driver on foot: a capsule that walks, with the eyes' camera drawn over the
    yard's cameras while the driver is out."""
    return obj("Driver", id="driver", active=False, comps=[
        comp("CharacterMover", radius=0.3, height=1.8),
        comp("CharacterControl", speed=4, sensitivity=100),
    ], children=[
        obj("Camera", tag="MainCamera", pos=[0, 0.7, 0], comps=[comp("Camera", fieldOfView=62, nearClipPlane=0.1,
                                                                       farClipPlane=600, depth=10)]),
        obj("Body", scale=[0.5, 0.8, 0.4], comps=[renderer("capsule", "TruckPaint3")]),
    ])


def reversing_aids():
    """The trailer-angle gauge under the rear-view buttons (shown while a trailer is hitched) with its
    jack-knife warning, and the arrow toward the bay while the bay is out of sight."""
    half, limit, warn = 150, 75.0, 50.0
    zone = half * (1 - warn / limit)
    bar = [panel("Bar", (0.5, 0.5), (2 * half, 14), [1, 1, 1, 0.35], pos=(0, 18), radius=7),
           panel("ZoneL", (0.5, 0.5), (zone, 14), [0.95, 0.25, 0.18, 0.9], pos=(-half + zone / 2, 18), radius=7),
           panel("ZoneR", (0.5, 0.5), (zone, 14), [0.95, 0.25, 0.18, 0.9], pos=(half - zone / 2, 18), radius=7),
           panel("Centre", (0.5, 0.5), (4, 30), [1, 1, 1, 0.8], pos=(0, 18)),
           obj("Marker", comps=[comp("Image", id="trailerMarker", anchor=[0.5, 0.5], position=[0, 18],
                                     size=[18, 46], cornerRadius=9)])]
    # Under the rear-view buttons, and drawn over the rear view when that is open.
    gauge = panel("TrailerGauge", (1, 0), (420, 130), CHIP, pos=(-28, 250), pivot=(1, 0), radius=30,
                  id="trailerGauge", active=False, layer=3, children=[
                      label("Caption", "TRAILER", (0, 0), (200, 44), font=28, bold=True, pos=(22, 10),
                            pivot=(0, 0), align=0),
                      label("Angle", "0°", (1, 0), (160, 44), font=30, bold=True, pos=(-22, 10), pivot=(1, 0),
                            align=2, id="trailerAngle"),
                  ] + bar + [
                      panel("Warning", (0.5, 0), (420, 70), RED, pos=(0, 140), pivot=(0.5, 0), radius=30,
                            id="jackknife", active=False, children=[
                                label("Text", "JACK-KNIFE! STEER THE OTHER WAY", (0.5, 0.5), (400, 60), font=22,
                                      bold=True)]),
                  ])
    arrow = obj("BayArrow", id="bayArrow", active=False, comps=[
        comp("Image", sprite="arrow_right", anchor=[0.5, 0.5], size=[120, 120], color=GOLD)], children=[
        label("Distance", "", (0.5, 0.5), (160, 44), font=30, bold=True, id="bayDistance")])
    notice = panel("HitchNotice", (0.5, 0), (1000, 76), [0.1, 0.45, 0.85, 0.92], pos=(0, 160), pivot=(0.5, 0),
                   radius=38, id="hitchNotice", active=False, children=[
                       label("Text", "", (0.5, 0.5), (980, 66), font=32, bold=True, id="hitchText", fit=True)])
    bay_hint = panel("BayHint", (0.5, 0), (760, 76), [0.9, 0.55, 0.1, 0.94], pos=(0, 250), pivot=(0.5, 0),
                     radius=38, id="bayHint", active=False, children=[
                         label("Text", "", (0.5, 0.5), (740, 66), font=32, bold=True, id="bayHintText", fit=True)])
    popup = label("CoinPopup", "", (1, 0), (260, 60), font=44, bold=True, pos=(-470, 135), pivot=(1, 0), align=2,
                  id="coinPopup", active=False, fit=True)
    return [gauge, arrow, notice, bay_hint, popup]


def first_yard_hint():
    """The first yard's lesson card: the goal and the controls, until it is once finished."""
    return panel("FirstHint", (0.5, 1), (980, 210), [0.08, 0.1, 0.14, 0.78], pos=(0, -40), pivot=(0.5, 1), radius=36,
                 id="firstHint", active=False, layer=5, children=[
                     label("Goal", "Drive into the yellow bay and stop inside its lines.", (0.5, 0), (940, 50),
                           font=36, bold=True, pos=(0, 22), pivot=(0.5, 0), color=GOLD),
                     label("Keys", "KEYS:  W / S  drive and reverse    A / D  steer    SPACE  brake", (0.5, 0),
                           (940, 44), font=30, pos=(0, 88), pivot=(0.5, 0)),
                     label("Touch", "or turn the wheel on the left and press the pedals on the right", (0.5, 0),
                           (940, 44), font=28, pos=(0, 142), pivot=(0.5, 0), id="firstHintTouch",
                           color=[0.85, 0.88, 0.95, 1]),
                 ])


def reversing_world():
    """The guide lines on the ground behind the truck (blue, apart from the yellow bay marking)
    and the reverse beeper."""
    return [
        obj("ReverseGuide", comps=[comp("ReverseGuideLines", lines="guideLines")], children=[
            obj("Lines", id="guideLines", active=False, comps=[
                comp("MeshRenderer", material="Unlit", color=[0.2, 0.85, 1.0, 1], castShadows=False,
                     receiveShadows=False)])]),
        obj("ReverseBeeper", comps=[comp("AudioSource", clip="reverse_beeper", loop=True, playOnAwake=False,
                                         volume=0.5),
                                    comp("ReverseBeeper")]),
    ]


def hud(switchers):
    return obj("Hud", comps=[comp("Widget", anchor=[0, 0], pivot=[0, 0], size=[1920, 1080], color=[0, 0, 0, 0]),
                             comp("MenuActions", id="pausemenuActions"),
                             comp("FinishClock", card="finishCard", currentCaption="currentCaption",
                                  current="current", bestCaption="bestCaption", best="best")],
               children=top_bar(switchers) + reversing_aids() + [rear_view(), on_foot_buttons(), first_yard_hint(),
                                                                 countdown(), controls(), help_panel(), finish_menu(),
                                                                 failed_menu(), out_of_fuel_menu(), pause_menu(),
                                                                       label("Loading", "", (0.5, 0.9), (600, 80),
                                                                             font=48, bold=True, id="loading",
                                                                             layer=20)])


def judge_refs():
    """The judge's references into the shared screens, the same for every level."""
    return {
        "FinishMenu": "finish", "TimerCountMen": "timerPanel", "Controller": "controls", "FailedMenu": "failed",
        "bir": "hit1", "iki": "hit2", "uc": "hit3", "dort": "hit4",
        "CountDownText": "countdown", "CollistionCountText": "collisions", "FinishScoreText": "score",
        "Helper": "helper", "AlarmSound": "hitSound", "star1": "star1", "star2": "star2", "star3": "star3",
        "clipSucces": "success", "clipLost": "failure", "TimeDownMenu": "clockPanel", "bestTime": "best",
        "currentTime": "current", "_text": "clock",
    }


def rig():
    """The driving rig: on-screen and desktop controls, the horn and the pause menu."""
    return obj("Rig", id=RIG, comps=[
        comp("InputSystem", reverseImage="reverseImage", reverseOffSprite="reverse_off",
             reverseOnSprite="reverse_on", steeringWheel="wheel", sWheel="wheelObj", arrowKeys="arrows",
             onScreenControls=["gasButton", "brakeButton", "handBrakeButton", "reverseObj", "hornButton"]),
        comp("DesktopControls"),
        comp("AudioSource", playOnAwake=False),
        comp("Horn", clips=["horn0", "horn1", "horn2", "horn3"]),
        comp("Teleporter"),
        comp("PauseMenu", panel="pausePanel", pauseButton="pauseButton", keyboardHelp="keyboardHelp"),
        comp("DragCamera"),
        comp("SettingsLoader"),
        comp("kabin", surucu="driver", kontroller="controls", inButon="walkButton", binButon="driveButton"),
        comp("TrailerAngleGauge", gauge="trailerGauge", marker="trailerMarker", angleText="trailerAngle",
             warning="jackknife", warnAngle=50),
        comp("BayPointer", arrow="bayArrow", distanceText="bayDistance"),
        comp("FirstYardHint", level=0, hint="firstHint", touchLine="firstHintTouch"),
        comp("HitchNotice", panel="hitchNotice", text="hitchText"),
        comp("CoinPopup", label="coinPopup"),
        comp("BayHint", panel="bayHint", text="bayHintText", frontBadge="frontDone", backBadge="backDone",
             frontLine="frontHint", backLine="backHint"),
    ])


def adverts():
    """The yards' adverts: the time offer of the failure menu, the coin offer of the finish
    menu, an interstitial every third yard started, and no banner while driving."""
    return obj("Adverts", id=ADVERTS, comps=[
        comp("odulsureyeni", BtnReward="timeOfferButton", failkapat="timeOffer"),
        comp("odullupara", parasistem="wallet"),
        comp("ReklamInterstitial", id="interstitial"),
        comp("InterstitialPacer", interstitial="interstitial", every=3),
        comp("removebanner"),
    ])


def out_of_fuel_menu():
    """Shown by the truck itself when its tank runs dry: three fuel packages and a way on."""
    from roads import PUMP_PACKAGES, fuel_buttons
    return panel("OutOfFuel", (0.5, 0.5), (1920, 1080), SHADE, id="outOfFuel", active=False, layer=10,
                 extra=[comp("fueloyun", id="outOfFuelPump", cash="cashSound", totalMoneyKey="Coins")], children=[
        panel("Card", (0.5, 0.5), (800, 560), CARD, radius=40, children=[
            label("Title", "OUT OF FUEL", (0.5, 0), (760, 100), font=80, bold=True, pos=(0, 70), color=RED),
            label("Why", "Buy fuel to start the engine again.", (0.5, 0), (760, 60), font=36, pos=(0, 150),
                  color=GREY),
            *fuel_buttons("outOfFuelPump", "fueloyun", PUMP_PACKAGES, 295),
            button("DriveOn", (0.5, 1), (360, 100), BLUE, pos=(0, -50), pivot=(0.5, 1), caption="DRIVE ON",
                   click=[call("pausemenuActions", "hide", "/Hud/OutOfFuel", component="MenuActions")],
                   id="outOfFuelClose"),
        ]),
    ])
