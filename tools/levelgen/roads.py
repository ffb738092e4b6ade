"""The road yards: a stretch of road where fuel counts, with a fuel station to pull into and
a toll gate before the bay. The truck starts with little in the tank (RoadFuel); running dry
shows the shared out-of-fuel menu (hud.out_of_fuel_menu), whose pump serves it.
"""

from scene_json import box_collider, comp, obj, renderer
from yard import Level

INK = [0.12, 0.14, 0.18, 1]
CARD = [0.98, 0.98, 0.97, 0.97]
GREEN = [0.2, 0.72, 0.34, 1]
GOLD = [1.0, 0.8, 0.18, 1]

# The three packages both sellers offer: handler, fuel, price. The station's middle one
# pours as much as its largest.
STATION_PACKAGES = (("bir", 20, 100), ("iki", 100, 200), ("uc", 100, 400))
PUMP_PACKAGES = (("bir", 20, 100), ("iki", 50, 200), ("uc", 100, 400))


def fuel_buttons(target, component, packages, y):
    """Three buy buttons in a row, bound to a seller's bir, iki and uc."""
    kids = []
    for k, (handler, litres, price) in enumerate(packages):
        b = comp("Button", anchor=[0.5, 0], position=[(k - 1) * 210, y], size=[190, 110], color=GREEN,
                 onClick=[{"target": target, "component": component, "handler": handler}])
        kids.append(obj("Buy" + handler.title(), comps=[b], children=[
            obj("Caption", comps=[comp("Label", text="%d L\n%d $" % (litres, price), fontSize=34, bold=True,
                                       size=[190, 110])])]))
    return kids


def box(name, pos, scale, material):
    return obj(name, pos=list(pos), scale=list(scale), comps=[renderer("box", material)])


def station(lv, z):
    """A drive-through station across the road at z: canopy, pumps and the zone."""
    sid = lv.id("station")
    lv.add(obj("FuelStation", pos=[0, 0, z], children=[
        box("PillarL", (-5.5, 2.5, 0), (0.5, 5, 0.5), "Concrete"),
        box("PillarR", (5.5, 2.5, 0), (0.5, 5, 0.5), "Concrete"),
        box("Canopy", (0, 5.2, 0), (12.5, 0.5, 9), "Roof"),
        box("PumpL", (-4.6, 0.8, 0), (0.7, 1.6, 1.2), "TruckPaint"),
        box("PumpR", (4.6, 0.8, 0), (0.7, 1.6, 1.2), "TruckPaint"),
        obj("Sign", pos=[0, 5.9, -4.6], comps=[
            comp("TextMesh", text="FUEL", characterSize=0.9, color=[1, 0.85, 0.2, 1])]),
        obj("Zone", pos=[0, 1.5, 0], comps=[box_collider([9, 3, 9], trigger=True),
                                            comp("FuelStation", id=sid, fuelmenu=lv.id("stationMenu"),
                                                 cash="cashSound", totalMoneyKey="Coins")]),
    ]))
    lv.add(obj("StationMenu", id=lv.id("stationMenu"), active=False, comps=[
        comp("Panel", anchor=[1, 0.5], pivot=[1, 0.5], position=[-40, 0], size=[700, 330], color=CARD,
             cornerRadius=30, drawLayer=8)], children=[
        obj("Title", comps=[comp("Label", text="FUEL STATION", fontSize=48, bold=True, anchor=[0.5, 0],
                                 position=[0, 50], size=[640, 60], color=INK)]),
        obj("Hint", comps=[comp("Label", text="Fill up while you stand here.", fontSize=28, anchor=[0.5, 0],
                                position=[0, 100], size=[640, 40], color=INK)]),
    ] + fuel_buttons(sid, "FuelStation", STATION_PACKAGES, 200)))


def toll_gate(lv, z):
    """A toll booth on each side and a gantry; the gate charges the truck once per pass."""
    lv.add(obj("TollGate", pos=[0, 0, z], children=[
        box("BoothL", (-6.2, 1.4, 0), (1.6, 2.8, 2.4), "Building"),
        box("BoothR", (6.2, 1.4, 0), (1.6, 2.8, 2.4), "Building"),
        box("Gantry", (0, 5.6, 0), (14, 0.6, 0.6), "Stripes"),
        obj("Sign", pos=[0, 6.5, -0.4], comps=[
            comp("TextMesh", text="TOLL 150 $", characterSize=0.8, color=[1, 1, 1, 1])]),
        obj("Sensor", pos=[0, 1.5, 0], comps=[box_collider([10, 3, 2], trigger=True),
                                              comp("sensorhgs", para="wallet", ses="tollSound")]),
    ]))


def fuel_gauge(lv, start, consumption):
    """The tank on screen under the yard's name, and the component that fills it."""
    lv.add(obj("FuelGauge", comps=[
        comp("Panel", anchor=[0, 0], pivot=[0, 0], position=[412, 152], size=[360, 64],
             color=[0.08, 0.1, 0.14, 0.55], cornerRadius=22)], children=[
        obj("Bar", id=lv.id("gaugeBar"), comps=[
            comp("Image", anchor=[0, 0.5], pivot=[0, 0.5], position=[14, 0], size=[200, 22],
                 color=[0.25, 0.75, 0.35, 1], cornerRadius=8)]),
        obj("Text", id=lv.id("gaugeText"), comps=[
            comp("Label", text="FUEL", fontSize=26, bold=True, anchor=[1, 0.5], pivot=[1, 0.5],
                 position=[-12, 0], size=[130, 40], alignment=2)]),
    ]))
    lv.add(obj("Tank", comps=[comp("RoadFuel", startFuel=start, consumption=consumption,
                                   benzinmenu="outOfFuel", pump="outOfFuelPump", gaugeBar=lv.id("gaugeBar"),
                                   gaugeWidth=200, gaugeText=lv.id("gaugeText"))]))


def road(n, title, subtitle, length, station_z, toll_z, start_fuel, consumption, reward, bay_x=0.0):
    from levels import scenery
    lv = Level(n, title, subtitle)
    lv.set_judge(reward)
    lv.spawn(0, 0, 0)
    lv.asphalt(-8, -12, 8 + max(bay_x, 0), length)
    for z in range(0, int(length) - 20, 8):
        lv.stripe(0, z, 0, 0.18, 4)
    bz = length - 16
    lv.add(lv.bay(bay_x, bz, 0, "easy"))
    lv.barriers(-6 + min(bay_x, 0), length - 4, 6 + max(bay_x, 0), length - 4)
    station(lv, station_z)
    toll_gate(lv, toll_z)
    fuel_gauge(lv, start_fuel, consumption)
    lv.cameras((bay_x, bz), 0, 13)
    scenery(lv, -8, -12, 8 + max(bay_x, 0), length, lamps=False)
    return lv


def level9():
    return road(9, "FUEL RUN", "Mind the gauge: fuel at the station, then the toll.", 120, 34, 70, 14, 1.0, 300)


def level10():
    return road(10, "TOLL ROAD", "Past the pumps and the toll gate into the far bay.", 150, 40, 95, 12, 1.2, 350,
                bay_x=5.0)


def level11():
    return road(11, "LONG HAUL", "A long road on a small tank.", 190, 50, 130, 16, 1.4, 400)


def level12():
    return road(12, "LAST DROP", "Almost empty. Pull into the station if you must.", 140, 30, 90, 9, 1.0, 450,
                bay_x=-4.0)


ROADS = [level9, level10, level11, level12]
