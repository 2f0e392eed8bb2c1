"""The house's fixed pieces and markers: furniture, the ladder and its landing, the moving platform,
the low passage's zone, placement and throw points, the return zone and point.
Boxes are unit cubes scaled by their placement unless a size is built in."""
from kit import Obj, box


def wall():
    """A piece of wall where two rooms' walls leave a gap: scaled by its placement."""
    return box(None, "Wall", color="#8A8070")


def table():
    top = box("top", "Top", (0, 0.74, 0), (1.4, 0.06, 0.8), color="#8A6040")
    legs = [box(f"leg_{k}", f"Leg {k}", (x, 0.36, z), (0.06, 0.72, 0.06), color="#6A4A30")
            for k, (x, z) in enumerate([(-0.62, -0.32), (0.62, -0.32), (-0.62, 0.32), (0.62, 0.32)], 1)]
    return Obj(None, "Table", static=True).add(top, *legs)


def shelf():
    """A wall shelf at chest height: small things lie on it."""
    return box(None, "Shelf", (0, 1.1, 0), (1.0, 0.05, 0.3), color="#8A6040")


def nightstand():
    return box(None, "Nightstand", (0, 0.3, 0), (0.45, 0.6, 0.45), color="#6A4A30")


def sink():
    return Obj(None, "Sink", static=True).add(box("basin", "Basin", (0, 0.8, 0), (0.6, 0.12, 0.45), color="#E0E0E8"),
                                              box("stand", "Stand", (0, 0.37, 0), (0.2, 0.74, 0.2), color="#D0D0D8"))


def bed():
    """A bed to hide under later: a frame standing on legs, a mattress, a pillow and a headboard."""
    return Obj(None, "Bed", static=True).add(
        box("frame", "Frame", (0, 0.4, 0), (1.5, 0.12, 2.1), color="#5A3A28"),
        box("mattress", "Mattress", (0, 0.55, 0), (1.4, 0.18, 2.0), color="#D8D0C0"),
        box("pillow", "Pillow", (0, 0.7, 0.75), (0.9, 0.12, 0.35), color="#F0F0F0"),
        box("headboard", "Headboard", (0, 0.75, 1.02), (1.5, 1.5, 0.08), color="#5A3A28"),
        *[box(f"leg_{k}", f"Leg {k}", (x, 0.17, z), (0.08, 0.34, 0.08), color="#4A2A18")
          for k, (x, z) in enumerate([(-0.7, -1.0), (0.7, -1.0), (-0.7, 1.0), (0.7, 1.0)], 1)])


def chest_body():
    """A chest open at the top; its lid is a door of its own (doors/lid)."""
    c = "#6A4A2A"
    return Obj(None, "Chest Body", static=True).add(
        box("bottom", "Bottom", (0, 0.03, 0), (1.0, 0.06, 0.6), color=c),
        box("front", "Front", (0, 0.3, -0.28), (1.0, 0.6, 0.04), color=c),
        box("back", "Back", (0, 0.3, 0.28), (1.0, 0.6, 0.04), color=c),
        box("left", "Left", (-0.48, 0.3, 0), (0.04, 0.6, 0.6), color=c),
        box("right", "Right", (0.48, 0.3, 0), (0.04, 0.6, 0.6), color=c))


def cupboard_body():
    """A kitchen cupboard open at the front; its door is a door of its own (doors/cupboard)."""
    c = "#B08050"
    return Obj(None, "Cupboard Body", static=True).add(
        box("top", "Top", (0, 0.82, 0), (0.64, 0.04, 0.5), color=c),
        box("bottom", "Bottom", (0, 0.02, 0), (0.64, 0.04, 0.5), color=c),
        box("back", "Back", (0, 0.42, 0.23), (0.64, 0.8, 0.04), color=c),
        box("left", "Left", (-0.3, 0.42, 0), (0.04, 0.8, 0.5), color=c),
        box("right", "Right", (0.3, 0.42, 0), (0.04, 0.8, 0.5), color=c))


def ladder():
    """Rails and rungs against a landing's edge, and the climbing trigger (tagged as a ladder) that
    ends just over the landing's top (3 m), so the climb ends with the player's feet above it."""
    wood = "#7A5A3A"
    parts = [box("rail_l", "Rail L", (-0.3, 1.55, 0), (0.06, 3.1, 0.06), color=wood, static=False, collider=False),
             box("rail_r", "Rail R", (0.3, 1.55, 0), (0.06, 3.1, 0.06), color=wood, static=False, collider=False)]
    parts += [box(f"rung_{k}", f"Rung {k}", (0, 0.3 * k, 0), (0.6, 0.04, 0.04), color=wood, static=False,
                  collider=False) for k in range(1, 11)]
    climb = Obj("climb", "Climb", tag="Ladder", layer="Ladder")
    climb.comp("BoxCollider", size=[0.9, 3.1, 0.8], center=[0, 1.55, -0.25], isTrigger=True)
    return Obj(None, "Ladder").add(*parts, climb)


def platform():
    """A sticky deck that follows its target: the player standing on it rides along. The target
    is set by the placement ("SmoothMovementOA.target")."""
    root = Obj(None, "Platform")
    root.comp("StickyPlatform")
    root.comp("SmoothMovementOA", t=0.1)
    root.comp("BoxCollider", size=[1.8, 1.0, 1.8], center=[0, 0.8, 0], isTrigger=True)
    deck = box("deck", "Deck", (0, 0.15, 0), (2.0, 0.3, 2.0), color="#3A6A8A", static=False)
    return root.add(deck)


def platform_path():
    """Where the platform is going: slid across and back by its clip."""
    return Obj(None, "Platform Target").comp("Animation", clip="animators/clips/platform_slide.json",
                                             playAutomatically=True)


def crouch_zone():
    """The low passage's floor zone, under a beam 1.3 m up: the player is marked as in it."""
    return Obj(None, "No-Crouch Zone").comp("BoxCollider", size=[1, 1, 1], isTrigger=True).comp("PlayerZoneDontCrouch")


def point():
    """A random placement point; its group is set by the placement ("OJ_Posicion.grupo")."""
    return Obj(None, "Point").comp("OJ_Posicion")


def throw_point():
    return Obj(None, "Throw Point").comp("OJ_Posicion_ParaTirar")


def return_zone():
    """Under the house: an item that falls through into it is sent back to the return point."""
    return Obj(None, "Return Zone", tag="ReturnZone").comp("BoxCollider", size=[1, 1, 1], isTrigger=True)


def return_point():
    return Obj(None, "Return Point", tag="ReturnPoint")


PREFABS = {"wall": wall, "table": table, "shelf": shelf, "nightstand": nightstand, "sink": sink, "bed": bed,
           "chest_body": chest_body, "cupboard_body": cupboard_body, "ladder": ladder, "platform": platform,
           "platform_path": platform_path, "crouch_zone": crouch_zone, "point": point, "throw_point": throw_point,
           "return_zone": return_zone, "return_point": return_point}
