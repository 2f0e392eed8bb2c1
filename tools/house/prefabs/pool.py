"""The pool in the yard: a raised basin with its water, the cover over it, the stones that weigh the
cover down, the pump housing with its hatch and the hatch's bolts, the zone that carries the player
out of the basin, and the marks the stones and the hatch glide to. A placement wires them."""
from kit import Obj, box

RIM = 0.75  # the basin's rim, and the cover on it


def basin():
    """6 x 3 m inside, walls 0.2 m thick; the water stands a little under the rim."""
    walls = [box("south", "South Rim", (0, RIM / 2, -1.6), (6.4, RIM, 0.2), color="#C8C4B8"),
             box("north", "North Rim", (0, RIM / 2, 1.6), (6.4, RIM, 0.2), color="#C8C4B8"),
             box("west", "West Rim", (-3.1, RIM / 2, 0), (0.2, RIM, 3.0), color="#C8C4B8"),
             box("east", "East Rim", (3.1, RIM / 2, 0), (0.2, RIM, 3.0), color="#C8C4B8")]
    water = box("water", "Water", (0, RIM - 0.2, 0), (6.0, 0.05, 3.0), color="#2E6A8A", collider=False)
    return Obj(None, "Pool", static=True).add(*walls, water)


def cover():
    """The oilcloth over the basin, pulled with the hand once no stone weighs on it."""
    root = Obj(None, "Pool Cover", tag="Interactive", layer="Interactive")
    root.comp("BoxCollider", size=[6.2, 0.06, 3.2], center=[0, 0.03, 0])
    root.comp("BasseinPokrivaloPuzzle", Nombre="Pool cover", Speed=0.5, ZeroPush=True, firstPush=False,
              secondPush=False, Info="Stones still weigh the cover down.")
    return root.add(box("cloth", "Cloth", (0, 0.02, 0), (6.2, 0.04, 3.2), layer="Interactive", color="#3A5A3A",
                        static=False, collider=False))


def rolled_cover():
    return box(None, "Rolled Cover", (0, 0.15, 0), (0.3, 0.3, 3.2), color="#3A5A3A", collider=False)


def stone():
    """A heavy stone on the cover: hold the hand on it until it slides off."""
    root = Obj(None, "Stone", tag="Interactive", layer="Interactive")
    root.comp("BoxCollider", size=[0.4, 0.4, 0.4], center=[0, 0.2, 0])
    root.comp("StonesPuzzle", Nombre="Heavy stone", ctivateNombre="Heavy stone", Speed=0.5, ZeroPush=True,
              firstPush=False, secondPush=False)
    return root.add(box("rock", "Rock", (0, 0.18, 0), (0.38, 0.36, 0.34), layer="Interactive", color="#7A7468",
                        static=False, collider=False))


def mark():
    """A place that something glides to or the player is carried to."""
    return Obj(None, "Mark")


def pump():
    """The pump's housing beside the pool; its hatch faces south at eye height."""
    return box(None, "Pump Housing", (0, 0.7, 0), (1.2, 1.4, 0.8), color="#5A6470")


def hatch():
    """The pump's hatch: it counts the bolts, and once all four are out each press slides it aside."""
    root = Obj(None, "Pump Hatch", tag="Interactive", layer="Interactive")
    root.comp("BoxCollider", size=[0.9, 0.7, 0.05])
    root.comp("BoltsOpenCounters", Nombre="Pump hatch", luksSwimming=True, ParaMano=True,
              observacion="Four bolts hold the hatch shut.")
    return root.add(box("plate", "Plate", None, (0.9, 0.7, 0.03), layer="Interactive", color="#8A949E",
                        static=False, collider=False))


def bolt():
    """A bolt of the hatch: the diamond button turns it out."""
    root = Obj(None, "Bolt", tag="Interactive", layer="Interactive")
    root.comp("BoxCollider", size=[0.12, 0.12, 0.08])
    root.comp("PUZZLE_ControlPanelNails", Nombre="Bolt", PoolBolt=True,
              observacion="The bolt is too tight for bare fingers.")
    return root.add(box("head", "Head", None, (0.07, 0.07, 0.05), layer="Interactive", color="#C8B070",
                        static=False, collider=False))


def out_zone():
    """Inside the basin: whoever falls in is carried back to the edge by the cover."""
    return Obj(None, "Out Of The Pool").comp("BoxCollider", size=[6.0, 0.6, 3.0], isTrigger=True).comp("TeleportInSka")


PREFABS = {"basin": basin, "cover": cover, "rolled_cover": rolled_cover, "stone": stone, "mark": mark,
           "pump": pump, "hatch": hatch, "bolt": bolt, "out_zone": out_zone}
