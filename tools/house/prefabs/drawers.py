"""Drawers and the furniture that holds them. The furniture's front faces its local -z and a
drawer slides out that way (along its parent's -z: a placement that turns the furniture names the
parent's axis, "IT_Cajon.eje"); each drawer is placed on its own, at the furniture's place and the
height of its slot (its origin is its inner bottom). Only a drawer's front panel is solid, so
what lies inside is seen and taken once it is out. Its hint icon hovers over the knob; a placement
sets the icon's template ("Knob:FloatingUINew.plantillaUI"). A hiding drawer is a placement point
of its own (group "Note"): what takes that point lies in it and slides with it."""
from kit import Obj, box, ref

WOOD, DARK = "#9A7048", "#6A4A30"
W, H, D = 0.8, 0.22, 0.44  # a drawer's outer width, height and depth
TRAVEL = 0.36


def _drawer(name, hides=None):
    d = Obj("drawer", name, tag="Interactive", layer="Interactive")
    d.comp("BoxCollider", size=[W, H, 0.03], center=[0, H / 2 - 0.02, -D / 2 - 0.015])
    fields = {}
    if hides:
        d.comp("OJ_Posicion", grupo=hides)
        fields["posicion"] = ref(d, "OJ_Posicion")
    d.comp("IT_Cajon", Nombre=name, eje="Z", recorrido=TRAVEL, positivo=False, **fields)
    side = dict(layer="Interactive", color=WOOD, static=False, collider=False)
    y = H / 2 - 0.02
    knob = box("knob", "Knob", (0, y, -D / 2 - 0.05), (0.14, 0.04, 0.04), layer="Interactive",
               color="#C8A040", static=False, collider=False)
    knob.comp("FloatingUINew", d1=0, d2=5, distanciaMaxima=5)
    return d.add(box("front", "Front", (0, y, -D / 2 - 0.015), (W, H, 0.03), **side),
                 box("bottom", "Bottom", (0, -0.01, 0), (W - 0.04, 0.02, D), **side),
                 box("left", "Left", (-W / 2 + 0.01, y, 0), (0.02, H, D), **side),
                 box("right", "Right", (W / 2 - 0.01, y, 0), (0.02, H, D), **side),
                 box("back", "Back", (0, y, D / 2 - 0.01), (W - 0.04, H, 0.02), **side),
                 knob)


def drawer():
    return _drawer("Drawer")


def drawer_hiding():
    """A drawer with a placement point of the note's group in it."""
    return _drawer("Drawer", hides="Note")


def dresser():
    """The bedroom's chest of drawers: slots for drawers at 0.18 and 0.5 m."""
    root = Obj(None, "Dresser", static=True)
    return root.add(box("carcass", "Carcass", (0, 0.4, 0.03), (W + 0.1, 0.8, D), color=DARK),
                    box("top", "Top", (0, 0.81, 0.01), (W + 0.14, 0.03, D + 0.06), color=WOOD))


def counter():
    """The kitchen's counter: a slot for a drawer at 0.68 m under its top."""
    root = Obj(None, "Counter", static=True)
    return root.add(box("carcass", "Carcass", (0, 0.45, 0.03), (W + 0.4, 0.9, D + 0.1), color="#B08050"),
                    box("top", "Top", (0, 0.92, 0.0), (W + 0.5, 0.04, D + 0.2), color="#D0C8B8"))


PREFABS = {"drawer": drawer, "drawer_hiding": drawer_hiding, "dresser": dresser, "counter": counter}
