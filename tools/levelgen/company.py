"""The company office of the first yard: a pad in front of the office where driving in
opens the company menu, and the menu itself (company and owner names, the chosen logo)."""

from hud import BLUE, CARD, GREEN, GREY, INK, ORANGE, button, image, label, panel
from scene_json import call, comp, obj, renderer

MENU = "companyMenu"


def office_pad(lv, x, z, yaw=0):
    """A marked pad with a sign; the truck entering it opens the company menu."""
    return lv.add(obj("CompanyOffice", pos=[x, 0, z], rot=[0, yaw, 0], children=[
        obj("Pad", pos=[0, 0.02, 0], scale=[5, 1, 5], comps=[renderer("plane", "Concrete", shadows=False)]),
        obj("Sign", pos=[0, 3.2, 2.6], children=[
            obj("Board", scale=[3.2, 0.8, 0.1], comps=[renderer("box", "Roof")]),
            obj("Text", pos=[0, 0, -0.06], comps=[
                comp("TextMesh", text="COMPANY", characterSize=0.5, color=[1, 1, 1, 1])])]),
        obj("Posts", children=[obj("Post" + s, pos=[px, 1.4, 2.6], scale=[0.12, 1.4, 0.12],
                                   comps=[renderer("cylinder", "Metal")]) for s, px in (("L", -1.4), ("R", 1.4))]),
        obj("Volume", pos=[0, 1.5, 0], comps=[comp("BoxCollider", size=[5, 3, 5], isTrigger=True),
                                             comp("sirketsistem", sirketalmenu=MENU)]),
    ]))


def company_menu():
    logos = [image("Logo%d" % (k + 1), "star", (0.5, 0), (120, 120), pos=(0, 200), pivot=(0.5, 0), color=c,
                   id="companyLogo%d" % (k + 1)) for k, c in enumerate([BLUE, ORANGE, GREEN])]
    return obj("CompanyMenu", id=MENU, active=False, comps=[
        comp("Panel", anchor=[0.5, 0.5], size=[640, 520], color=CARD, cornerRadius=26, drawLayer=8),
        comp("MenuActions", id="companyActions"),
        comp("profilcek", sirket="companyTitle", sahip="companyOwner", bir="companyLogo1", iki="companyLogo2",
             uc="companyLogo3"),
    ], children=[
        label("Heading", "YOUR COMPANY", (0.5, 0), (600, 60), font=40, pos=(0, 30), pivot=(0.5, 0), bold=True,
              color=INK),
        label("Company", "", (0.5, 0), (600, 60), font=48, pos=(0, 100), pivot=(0.5, 0), bold=True, color=INK,
              id="companyTitle"),
        label("Owner", "", (0.5, 0), (600, 50), font=34, pos=(0, 340), pivot=(0.5, 0), color=INK, id="companyOwner"),
        button("Close", (0.5, 1), (240, 90), GREY, pos=(0, -30), pivot=(0.5, 1), caption="CLOSE",
               click=[call("companyActions", "hide", "/CompanyMenu")]),
    ] + logos)
