"""The cellar's things: the books and lock pieces that take random points (each hidden by its scene
reaction once taken), the lock piece and the code plate at fixed places, the stairs up, the old
door that the unlock opens, and the game scene's cellar door. A placement wires the manager."""
from kit import Obj, box, ref

BOOK_GROUP = 12   # "Book" among the placement groups
PIECE_GROUP = 6   # "piece2"


def _look(id_, name, position, size, color):
    return box(id_, name, position, size, layer="Interactive", color=color, static=False, collider=False)


def _object(kind, name, nombre, size, color, fields=None):
    """Taken, it goes: its event switches its own object off."""
    root = Obj("item", name, tag="Interactive", layer="Interactive")
    # Taller than it looks, so that the sight finds it from eye height.
    root.comp("BoxCollider", size=[size[0], 0.3, size[2]], center=[0, 0.15, 0])
    gone = [{"target": ref(root), "component": "SceneObject", "method": "SetActive", "arg": False}]
    root.comp(kind, Nombre=nombre, IEn=gone, **(fields or {}))
    return root.add(_look("look", "Look", (0, size[1] / 2, 0), size, color))


def book():
    """A book at a random point of the book group."""
    return _object("PuzzleBooksCellar", "Book", "Old book", (0.22, 0.06, 0.3), "#6A2A1E",
                   {"grupo": BOOK_GROUP, "posicionarseAleatoriamente": True})


def code_book():
    """A book at a random point of the book group whose pages show the code when it is taken."""
    return _object("Rannndddooomm", "Code Book", "Book with numbers", (0.22, 0.07, 0.3), "#2E4A6A",
                   {"grupo": BOOK_GROUP, "posicionarseAleatoriamente": True})


def lock_fragment():
    """A piece of the old door's lock at a random point of its group."""
    return _object("PuzzleDoorPieces", "Lock Piece", "Lock piece", (0.14, 0.08, 0.14), "#B89030",
                   {"grupo": PIECE_GROUP, "posicionarseAleatoriamente": True})


def fixed_fragment():
    return _object("PieceCellarFinal", "Fixed Lock Piece", "Lock piece", (0.14, 0.08, 0.14), "#B89030")


def code_plate():
    """A plate on the wall that shows the code from a few seconds after the start."""
    root = Obj(None, "Code Plate", tag="Interactive", layer="Interactive")
    root.comp("BoxCollider", size=[0.5, 0.3, 0.06])
    root.comp("RandomObjectSpawn", Nombre="Scratched plate")
    return root.add(_look("look", "Look", None, (0.5, 0.3, 0.04), "#9A9488"))


def stairs():
    """The stairs up to the house: used, they raise their event (the way back)."""
    root = Obj(None, "Stairs Up", tag="Interactive", layer="Interactive")
    root.comp("BoxCollider", size=[1.4, 2.2, 1.8], center=[0, 1.1, 0.9])
    root.comp("IE_IntEvent", Nombre="Stairs up to the house")
    # Rising to the north, from the root at the foot.
    steps = [box(f"step_{i}", f"Step {i + 1}", (0, 0.15 * (i + 1), 0.15 + 0.25 * i), (1.4, 0.3 * (i + 1), 0.25),
                 color="#5A4A3A", collider=False) for i in range(7)]
    return root.add(*steps)


def old_door():
    """The cellar's old door, shut by its lock until the unlock switches its opening on."""
    root = Obj(None, "Old Door", tag="Interactive", layer="Interactive")
    root.comp("BoxCollider", size=[1.2, 2.2, 0.2], center=[0, 1.1, 0])
    root.comp("IE_IntEvent", Nombre="Old door")
    return root.add(_look("leaf", "Leaf", (0, 1.1, 0), (1.2, 2.2, 0.12), "#3A2418"))


def cellar_door():
    """The slanted door in the yard that leads down into the cellar."""
    root = Obj(None, "Cellar Door", tag="Interactive", layer="Interactive")
    root.comp("BoxCollider", size=[1.6, 0.6, 1.4], center=[0, 0.3, 0])
    root.comp("IE_IntEvent", Nombre="Cellar door")
    return root.add(box("leaf", "Leaf", (0, 0.3, 0), (1.6, 0.08, 1.5), rotation=(-22, 0, 0), layer="Interactive",
                        color="#4A3A2A", static=False, collider=False))


PREFABS = {"book": book, "code_book": code_book, "lock_fragment": lock_fragment, "fixed_fragment": fixed_fragment,
           "code_plate": code_plate, "stairs": stairs, "old_door": old_door, "cellar_door": cellar_door}
