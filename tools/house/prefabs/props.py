"""Things that are only looked at, used for an effect, or taken up to be examined, and the note
that hides in a drawer. A placement sets the captions and events."""
from kit import Obj, box

NOTE_GROUP = 11  # "Note" among the placement groups (an item keeps its group as a number)


def _look(id, size, color, mesh="cube", position=None):
    look = Obj(id, id.capitalize(), layer="Interactive", scale=size, position=position)
    return look.comp("MeshFilter", mesh=f"primitive:{mesh}").comp("MeshRenderer", materials=["color:" + color])


def note():
    """A folded note: it takes the note group's one point (inside the bedroom's drawer) and lies
    still there until it is taken."""
    root = Obj(None, "Note", tag="Interactive", layer="Interactive")
    root.comp("Rigidbody", mass=0.05, isKinematic=True)
    root.comp("BoxCollider", size=[0.22, 0.05, 0.26], center=[0, 0.025, 0])
    root.comp("IT_Recogible", Nombre="Note", VisibleParaMano=True, tipoDeSonido="Card", observar=True,
              observacion="\u201cThe little car can reach what you cannot.\u201d", posicionBrazo=[0, 0, 0.02],
              escalaBrazo=1, grupo=NOTE_GROUP, posicionarseAleatoriamente=True, hacerHijo=True)
    root.comp("FloatingUINew", d1=0, d2=5, distanciaMaxima=5)
    return root.add(_look("look", (0.16, 0.01, 0.2), "#F0E8D0", position=(0, 0.006, 0)))


def picture():
    """A framed picture on a wall: looked at, it says what it shows."""
    root = Obj(None, "Picture", tag="Interactive", layer="Interactive")
    root.comp("BoxCollider", size=[0.6, 0.45, 0.04])
    root.comp("IT_SoloObservar", Nombre="Picture", observacion="A family I do not know, smiling in front of this house.")
    return root.add(box("frame", "Frame", None, (0.6, 0.45, 0.03), layer="Interactive", color="#3A2A1A",
                        static=False, collider=False),
                    box("canvas", "Canvas", (0, 0, -0.02), (0.5, 0.35, 0.01), layer="Interactive",
                        color="#7A8A9A", static=False, collider=False))


def switch():
    """A light switch: used, it raises its event, and another a while later (set by the placement:
    IE_IntEventWithDelay.IEn, .IEnDelay, .timeDelay)."""
    root = Obj(None, "Light switch", tag="Interactive", layer="Interactive")
    root.comp("BoxCollider", size=[0.1, 0.14, 0.05])
    root.comp("IE_IntEventWithDelay", Nombre="Light switch", timeDelay=3)
    return root.add(box("plate", "Plate", None, (0.08, 0.12, 0.02), layer="Interactive", color="#E8E8E0",
                        static=False, collider=False))


def monitor():
    """A small monitor on a wall: used, it shows the toy car's camera for a while (the placement's
    IE_IntEventWithDelay.IEn and .IEnDelay)."""
    root = Obj(None, "Monitor", tag="Interactive", layer="Interactive")
    root.comp("BoxCollider", size=[0.5, 0.34, 0.08])
    root.comp("IE_IntEventWithDelay", Nombre="Car monitor", timeDelay=12)
    return root.add(box("case", "Case", None, (0.5, 0.34, 0.06), layer="Interactive", color="#202428",
                        static=False, collider=False),
                    box("screen", "Screen", (0, 0, -0.035), (0.44, 0.26, 0.01), layer="Interactive",
                        color="#2A4A3A", static=False, collider=False))


def television():
    """An old television set: switched on, it shows the hall's camera for a while (the
    placement's IE_IntEventWithDelay.IEn and .IEnDelay)."""
    root = Obj(None, "Television", tag="Interactive", layer="Interactive")
    root.comp("BoxCollider", size=[0.6, 0.45, 0.45], center=[0, 0.225, 0])
    root.comp("IE_IntEventWithDelay", Nombre="Television", timeDelay=12)
    return root.add(box("case", "Case", (0, 0.225, 0), (0.6, 0.45, 0.45), layer="Interactive", color="#4A3A2A",
                        static=False, collider=False),
                    box("screen", "Screen", (0, 0.24, -0.23), (0.46, 0.32, 0.01), layer="Interactive",
                        color="#304038", static=False, collider=False))


def coat_rack():
    """Only a name."""
    root = Obj(None, "Coat rack", tag="Interactive", layer="Interactive")
    root.comp("BoxCollider", size=[0.4, 1.8, 0.4], center=[0, 0.9, 0])
    root.comp("IT_SoloNombreroHAHA", Nombre="Coat rack")
    return root.add(box("pole", "Pole", (0, 0.9, 0), (0.05, 1.8, 0.05), layer="Interactive", color="#4A3020",
                        static=False, collider=False),
                    box("coat", "Coat", (0, 1.35, 0.08), (0.35, 0.7, 0.12), layer="Interactive", color="#2A3A4A",
                        static=False, collider=False))


def thought():
    """A thought the player has a while after the scene starts (IT_ObserMomentum's caption)."""
    return Obj(None, "Thought").comp("IT_ObserMomentum", delay=0.5)


def _examinable(name, caption, model, size, distance=0.45, axis="Y", target=(0, 0, 0)):
    """Held in front of the camera and turned about axis; its model (first child) is what turns
    and what the examine camera draws over the scene."""
    root = Obj(None, name, tag="Interactive", layer="Interactive")
    root.comp("BoxCollider", size=list(size), center=[0, size[1] / 2, 0])
    root.comp("EJ_Observar", Nombre=name, VisibleParaMano=True, observacion=caption, distancia=distance, eje=axis,
              rotacionObjetivo=list(target))
    root.comp("FloatingUINew", d1=0, d2=5, distanciaMaxima=5)
    return root.add(model)


def music_box():
    """A small music box: a long red body under a golden lid that juts out at one end, so its
    turning shows (the model and its one child are what the examine camera draws)."""
    model = _look("model", (0.2, 0.1, 0.12), "#8A3A4A", position=(0, 0.05, 0))
    model.add(box("lid", "Lid", (0.1, 0.6, 0), (0.8, 0.2, 1.1), layer="Interactive", color="#D8B040",
                  static=False, collider=False))
    return _examinable("Music box", "A music box. Something is scratched under it: \u201cV-7\u201d.", model,
                       (0.18, 0.12, 0.14), target=(20, 0, 0))


def skull():
    """A small animal skull, for the shelves."""
    model = _look("model", (0.12, 0.09, 0.16), "#E8E0C8", mesh="sphere", position=(0, 0.05, 0))
    model.add(box("jaw", "Jaw", (0, -0.45, -0.3), (0.6, 0.25, 0.4), layer="Interactive", color="#B8A890",
                  static=False, collider=False))
    return _examinable("Skull", "The skull of a small animal. Cleaned. Kept.", model, (0.14, 0.11, 0.18))


PREFABS = {"note": note, "picture": picture, "switch": switch, "coat_rack": coat_rack, "thought": thought, "monitor": monitor, "television": television,
           "music_box": music_box, "skull": skull}
