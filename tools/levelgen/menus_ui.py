"""The settings screens shared by the main menu and the yards' pause menu: the settings
card (sound, picture, volumes, delete all data), the control-scheme card and the key
bindings card. Object ids carry a prefix so that both scenes can hold them beside their
own objects; every handler target is one of these ids.
"""

from hud import BLUE, CARD, GREEN, GREY, INK, RED, SHADE, button, label, panel
from scene_json import call, comp, obj

# Must match the order of the actions in src/menus/key_bindings.cpp.
ACTIONS = (("Forward", "DRIVE FORWARD"), ("Backward", "DRIVE BACKWARD"), ("Left", "STEER LEFT"),
           ("Right", "STEER RIGHT"), ("HandBrake", "HAND BRAKE"), ("Reverse", "REVERSE GEAR"),
           ("Camera", "NEXT CAMERA"), ("Horn", "HORN"), ("Pause", "PAUSE"))
PAD_FIXED = {"Forward": "RIGHT TRIGGER", "Backward": "LEFT TRIGGER", "Left": "LEFT STICK",
             "Right": "LEFT STICK"}


def show(p, path):
    return call(p + "menuActions", "show", path, component="MenuActions")


def hide(p, path):
    return call(p + "menuActions", "hide", path, component="MenuActions")


def toggle_row(name, caption, y, target, handler, tid):
    return obj(name + "Row", children=[
        obj(name, id=tid, comps=[comp("Toggle", anchor=[0.5, 0], position=[-600, y], size=[64, 64],
                                      onValueChanged=[call(target, handler, component="Settings")])]),
        label("Caption", caption, (0.5, 0), (440, 64), font=34, bold=True, pos=(-320, y), align=0, color=INK),
    ])


def slider_row(name, caption, y, sid, click):
    return obj(name + "Row", children=[
        label("Caption", caption, (0.5, 0), (520, 44), font=30, bold=True, pos=(370, y), color=INK),
        obj(name, id=sid, comps=[comp("Slider", anchor=[0.5, 0], position=[370, y + 60], size=[520, 50],
                                      value=1, onValueChanged=[click])]),
    ])


def settings_card(p, root_path, back_click, layer):
    """p: the id prefix; root_path: the scene path of the card's parent (for show/hide)."""
    s, a, v = p + "settings", p + "ayar", p + "volumes"
    here = root_path + "/SettingsMenu"
    confirm = panel("Confirm", (0.5, 0.5), (1920, 1080), SHADE, id=p + "confirm", active=False, layer=layer + 2,
                    children=[panel("Card", (0.5, 0.5), (820, 440), CARD, radius=40, children=[
                        label("Title", "DELETE ALL DATA?", (0.5, 0), (760, 90), font=64, bold=True, pos=(0, 70),
                              color=RED),
                        label("Why", "Every yard, coin, truck and choice will be gone.", (0.5, 0), (760, 50),
                              font=32, pos=(0, 160), color=GREY),
                        button("No", (0.5, 1), (300, 110), GREY, pos=(-170, -50), pivot=(0.5, 1), caption="KEEP",
                               click=[call(a, "deleteCancelled", component="ayar")]),
                        button("Yes", (0.5, 1), (300, 110), RED, pos=(170, -50), pivot=(0.5, 1), caption="DELETE",
                               click=[call(a, "deleteConfirmed", component="ayar")]),
                    ])])
    card = panel("Card", (0.5, 0.5), (1500, 940), CARD, radius=40, children=[
        label("Title", "SETTINGS", (0.5, 0), (800, 100), font=80, bold=True, pos=(0, 50), color=INK),
        toggle_row("AmbientSound", "AMBIENT SOUND", 190, s, "Set_AmbientSound", p + "tAmbient"),
        toggle_row("Shaft", "LIGHT SHAFTS", 280, s, "Set_Shaft", p + "tShaft"),
        toggle_row("Bloom", "BLOOM", 370, s, "Set_AmplifyColor", p + "tBloom"),
        label("QualityCaption", "QUALITY", (0.5, 0), (440, 44), font=30, bold=True, pos=(-380, 470), color=INK),
        obj("Quality", id=p + "dQuality", comps=[comp("Dropdown", anchor=[0.5, 0], position=[-380, 520],
                                                      size=[440, 70], options=["Low", "Medium", "High"], value=1,
                                                      onValueChanged=[call(s, "SetQualityLevel",
                                                                           component="Settings")])]),
        label("ResolutionCaption", "WINDOW SIZE", (0.5, 0), (440, 44), font=30, bold=True, pos=(-380, 620),
              color=INK),
        obj("Resolution", id=p + "dRes", comps=[comp("Dropdown", anchor=[0.5, 0], position=[-380, 670],
                                                     size=[440, 70],
                                                     onValueChanged=[call(s, "SetResolution",
                                                                          component="Settings")])]),
        slider_row("Master", "MASTER VOLUME", 170, p + "sMaster", call(v, "setMaster", component="VolumeSettings")),
        slider_row("Music", "MUSIC VOLUME", 300, p + "sMusic", call(v, "setMusic", component="VolumeSettings")),
        slider_row("Effects", "EFFECTS VOLUME", 430, p + "sEffects",
                   call(v, "setEffects", component="VolumeSettings")),
        button("Controls", (0.5, 0), (250, 96), BLUE, pos=(240, 600), caption="CONTROLS", font=34,
               click=[show(p, root_path + "/ControlScheme")]),
        button("Keys", (0.5, 0), (250, 96), BLUE, pos=(500, 600), caption="KEYS", font=34,
               click=[show(p, root_path + "/KeyBindings")]),
        button("Delete", (0.5, 0), (510, 90), RED, pos=(370, 720), caption="DELETE ALL DATA", font=34,
               click=[call(a, "delete", component="ayar")]),
        button("Back", (0.5, 1), (360, 110), GREEN, pos=(0, -40), pivot=(0.5, 1), caption="BACK",
               click=back_click),
    ])
    return obj("SettingsMenu", id=p + "settingsMenu", active=False, comps=[
        comp("Panel", anchor=[0.5, 0.5], size=[1920, 1080], color=SHADE, drawLayer=layer),
        comp("Settings", id=s, AmbientSound=p + "tAmbient", Shaft=p + "tShaft", amplifyColor=p + "tBloom",
             resolutionDrop=p + "dRes", qualityDrop=p + "dQuality"),
        comp("ayar", id=a, sesdeger=p + "sMusic", confirmPanel=p + "confirm"),
        comp("VolumeSettings", id=v, master=p + "sMaster", music=p + "sMusic", effects=p + "sEffects"),
    ], children=[card, confirm])


def scheme_buttons(p, cid, y):
    names = (("Wheel", "STEERING WHEEL", 0, -525), ("Arrows", "ARROW BUTTONS", 1, -175),
             ("Tilt", "TILT", 3, 175), ("Keys", "KEYBOARD / PAD", 4, 525))
    return [button(n, (0.5, 0), (330, 120), GREY, pos=(x, y), caption=c, font=32, id=p + cid + n,
                   click=[call(p + cid, "choose", t, component="ControlSchemeMenu")]) for n, c, t, x in names]


def scheme_menu_comp(p, cid, desc):
    return comp("ControlSchemeMenu", id=p + cid, wheelButton=p + cid + "Wheel", arrowsButton=p + cid + "Arrows",
                tiltButton=p + cid + "Tilt", keysButton=p + cid + "Keys", description=desc)


def control_scheme_card(p, root_path, layer):
    cid = "scheme"
    return obj("ControlScheme", id=p + "controlScheme", active=False, comps=[
        comp("Panel", anchor=[0.5, 0.5], size=[1920, 1080], color=SHADE, drawLayer=layer),
        scheme_menu_comp(p, cid, p + "schemeText"),
    ], children=[panel("Card", (0.5, 0.5), (1500, 640), CARD, radius=40, children=[
        label("Title", "HOW DO YOU DRIVE?", (0.5, 0), (1000, 100), font=72, bold=True, pos=(0, 50), color=INK),
        *scheme_buttons(p, cid, 200),
        label("Description", "", (0.5, 0), (1300, 60), font=34, pos=(0, 360), color=GREY, id=p + "schemeText"),
        button("Done", (0.5, 1), (360, 110), GREEN, pos=(0, -40), pivot=(0.5, 1), caption="DONE",
               click=[hide(p, root_path + "/ControlScheme")]),
    ])])


def key_bindings_card(p, root_path, layer):
    k = p + "keyBindings"
    rows = []
    for i, (action, caption) in enumerate(ACTIONS):
        y = 150 + 64 * i
        row = [label("Caption", caption, (0.5, 0), (420, 56), font=30, bold=True, pos=(-360, y), align=0,
                     color=INK),
               button("Key", (0.5, 0), (300, 56), BLUE, pos=(40, y), caption="-", font=28,
                      id=p + "key" + action, click=[call(k, "listenKey", i, component="KeyBindingsMenu")])]
        if action in PAD_FIXED:
            row.append(label("Pad", PAD_FIXED[action], (0.5, 0), (300, 56), font=26, pos=(380, y), color=GREY))
        else:
            row.append(button("Pad", (0.5, 0), (300, 56), BLUE, pos=(380, y), caption="-", font=28,
                              id=p + "pad" + action,
                              click=[call(k, "listenPad", i, component="KeyBindingsMenu")]))
        rows.append(obj(action, children=row))
    keys = [p + "key" + a for a, _ in ACTIONS]
    pads = [p + "pad" + a for a, _ in ACTIONS if a not in PAD_FIXED]
    return obj("KeyBindings", id=p + "keyBindingsMenu", active=False, comps=[
        comp("Panel", anchor=[0.5, 0.5], size=[1920, 1080], color=SHADE, drawLayer=layer),
        comp("KeyBindingsMenu", id=k, keyButtons=keys, padButtons=pads,
             message=p + "bindingMessage"),
    ], children=[panel("Card", (0.5, 0.5), (1300, 960), CARD, radius=40, children=[
        label("Title", "KEYS AND GAMEPAD", (0.5, 0), (1000, 90), font=64, bold=True, pos=(0, 40), color=INK),
        label("KeyCaption", "KEY", (0.5, 0), (300, 40), font=26, bold=True, pos=(40, 110), color=GREY),
        label("PadCaption", "GAMEPAD", (0.5, 0), (300, 40), font=26, bold=True, pos=(380, 110), color=GREY),
        *rows,
        label("Message", "Click a key, then press the new one.", (0.5, 0), (1200, 50), font=30, pos=(0, 740),
              color=INK, id=p + "bindingMessage"),
        button("Defaults", (0.5, 1), (400, 100), GREY, pos=(-220, -40), pivot=(0.5, 1), caption="DEFAULTS",
               font=36, click=[call(k, "RestoreDefaults", component="KeyBindingsMenu")]),
        button("Done", (0.5, 1), (360, 100), GREEN, pos=(220, -40), pivot=(0.5, 1), caption="DONE",
               click=[call(k, "cancel", component="KeyBindingsMenu"), hide(p, root_path + "/KeyBindings")]),
    ])])


def settings_screens(p, root_path, back_click, layer):
    """The three cards, hidden, in drawing order."""
    return [settings_card(p, root_path, back_click, layer),
            control_scheme_card(p, root_path, layer + 4),
            key_bindings_card(p, root_path, layer + 4)]
