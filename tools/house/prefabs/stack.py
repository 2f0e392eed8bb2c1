"""What the second player stack acts on: objects to take and let go of (with their shine), a note
to read while crawling, loose bodies to push, a ladder with its trigger, a river with its current,
and a low table to crawl under."""
from kit import Obj, box, ref


def takeable(name, color, size, mass):
    """name: what the player reads; the object's name is it without spaces (scripts name objects)."""
    o = box(None, name.replace(" ", ""), size=size, tag="Takeable", layer="Interactive", color=color, static=False)
    # The shine: a pale marker over the object while it rests in the world (sizes are the object's).
    shine = box("shine", "Shine", (0, 1.1, 0), (0.5, 0.12, 0.5), color="#FFF3A0", static=False, collider=False)
    o.comp("Rigidbody", mass=mass)
    o.comp("TakeableObject", labelName=name, actionName="Take", shineEffect=ref(shine), forwardAxis=[0, 0, 1])
    return o.add(shine)


def cup():
    return takeable("Red Cup", "#B03030", (0.14, 0.18, 0.14), 0.5)


def can():
    return takeable("Blue Can", "#3050B0", (0.12, 0.2, 0.12), 0.8)


def block():
    return takeable("Green Block", "#30A040", (0.25, 0.25, 0.25), 2)


def note():
    o = box(None, "NoteBox", size=(0.5, 0.5, 0.5), tag="Touchable", layer="Interactive", color="#D8C890")
    return o.comp("TouchableElement", labelName="Note", actionName="Read")


def crate(name, tag, color, mass):
    o = box(None, name.replace(" ", ""), size=(1, 1, 1), tag=tag, layer="Default", color=color, static=False)
    return o.comp("Rigidbody", mass=mass, drag=0.5, angularDrag=2)


def light_crate():
    return crate("Light Crate", "LightPush", "#C8A060", 5)


def heavy_crate():
    return crate("Heavy Crate", "HeavyPush", "#705030", 80)


def barrel():
    o = box(None, "Barrel", size=(0.6, 0.9, 0.6), layer="Default", color="#506070", static=False)
    return o.comp("Rigidbody", mass=12, drag=0.5, angularDrag=2)


def ladder():
    """Rungs on a 1 m wide board 3 m tall; its trigger is the space in front, up to just over the
    top, so that the climber leaves it once above the edge it leans on."""
    o = Obj(None, "Ladder")
    o.add(box("board", "Board", (0, 1.5, 0), (1, 3, 0.08), surface="wood"))
    for k in range(10):
        o.add(box(f"rung_{k}", f"Rung {k}", (0, 0.25 + 0.3 * k, -0.07), (0.9, 0.05, 0.06), surface="wood",
                  collider=False))
    zone = Obj("zone", "Climb Zone", position=(0, 1.55, -0.45)).comp("BoxCollider", size=[1.2, 3.1, 0.8],
                                                                      isTrigger=True)
    return o.add(zone.comp("LadderBehaviour"))


def river():
    """A strip of water 4 m wide across 16 m, and the current's trigger over it."""
    o = Obj(None, "River")
    o.add(box("water", "Water", (0, 0.01, 0), (16, 0.02, 4), color="#2A5A8A", collider=False))
    zone = Obj("zone", "Current", position=(0, 1, 0)).comp("BoxCollider", size=[16, 2, 4], isTrigger=True)
    return o.add(zone.comp("RiverCurrent", strength=1.5))


def low_table():
    """A table top 0.8 m over the floor on four legs: only a crawling player fits under it."""
    o = Obj(None, "Low Table")
    o.add(box("top", "Top", (0, 0.85, 0), (3, 0.1, 2.4), color="#6A4A30"))
    for k, (x, z) in enumerate([(-1.4, -1.1), (1.4, -1.1), (-1.4, 1.1), (1.4, 1.1)]):
        o.add(box(f"leg_{k}", f"Leg {k}", (x, 0.4, z), (0.1, 0.8, 0.1), color="#6A4A30"))
    return o


PREFABS = {"cup": cup, "can": can, "block": block, "note": note, "light_crate": light_crate,
           "heavy_crate": heavy_crate, "barrel": barrel, "ladder": ladder, "river": river, "low_table": low_table}
