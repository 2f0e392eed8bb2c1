"""The second map's set: placement sockets that want one kind of item (the cable box, the book
shelf, the crank and vent sockets, the wire panel), the two receptacles (the diamond socket and
the picture cover), the picture board with its three slots, the three-press button, the battery
lever, and what they take (pliers, book, crank, vent key, wires, picture pieces, the battery,
cassettes). Each socket stands on its own post with its face at eye height toward -z, so the
player reaches it looking straight along +z; its lid is what its animator moves
(content/animators/socket.json). Names have no spaces where input scripts call them."""
from kit import Obj, box, ref

EYE = 1.6


def _post(height, color="#3E3A36"):
    return box(None, "Post", (0, height / 2, 0), (0.3, height, 0.3), color=color)


def _socket(name, kind, color, **fields):
    root = Obj(None, name)
    face = Obj("face", "".join(w.capitalize() for w in name.split()), tag="Interactive", layer="Interactive", position=(0, EYE, 0))
    face.comp("BoxCollider", size=[0.5, 0.4, 0.2])
    face.comp("Animator", controller="animators/socket.json")
    face.comp(kind, Nombre=name, animator=ref(face, "Animator"), **fields)
    body = box(None, "Body", (0, 0, 0), (0.5, 0.4, 0.2), layer="Interactive", color=color, static=False,
               collider=False)
    lid = Obj("lid", "Lid", position=(0, 0, -0.11))
    lid.add(box(None, "Plate", (0, 0, 0), (0.36, 0.26, 0.02), layer="Interactive", color="#D8D0B8", static=False,
                collider=False))
    face.add(body, lid)
    return root.add(_post(EYE - 0.2), face)


def cables():
    """The cable box: the pliers cut its cables and stay in the hand."""
    return _socket("Cable box", "Puzzle_CutCables", "#4A5A6A", delay=0.5)


def book_shelf():
    return _socket("Book shelf", "PUZZLE_BookPlacement", "#5A3A2A", delay=0.5, delay2=0.8)


def crank_socket():
    return _socket("Crank socket", "Puzzle_Crank", "#6A6A40", delay=0.5)


def vent_socket():
    return _socket("Vent lock", "Puzzle_Vent", "#505A50", delay=0.8)


def diamond_socket():
    return _socket("Diamond socket", "PZ_Predmet", "#3A4A7A", delay=0.5,
                   observacion="Something shaped like a diamond fits in here.")


def cover():
    """The picture cover: a picture piece pressed into it opens it and stays in the hand."""
    return _socket("Picture cover", "PZ_EndingBookPuzzle", "#7A3A5A", delay=0.5)


def wires():
    """The wire panel: four wires, one per press, each shown as it goes in."""
    root = _socket("Wire panel", "WiresPuzzle", "#2A2A2A", observacion2="The four wires are in.")
    face = root.children[1]
    shown = []
    for i, c in enumerate(("#C03030", "#30A030", "#3050C0", "#D0B030")):
        w = box(f"wire{i + 1}", f"Wire {i + 1}", (-0.15 + i * 0.1, 0, -0.125), (0.03, 0.3, 0.03), layer="Interactive",
                color=c, static=False, collider=False)
        w.active = False
        face.add(w)
        shown.append(w)
    face.get("WiresPuzzle").update({f"wire{i + 1}": ref(w) for i, w in enumerate(shown)})
    return root


# A picture in three bands, top to bottom: a night sky with the moon, a house front with its lit
# window, the garden with its gate. Each band is one slot, hidden until its piece is placed.
BANDS = (
    ("Sky", "#1E2E5A", [((0.22, 0.0), (0.09, 0.09), "#F0E8B0")]),
    ("House", "#B07040", [((-0.12, 0.0), (0.1, 0.1), "#F8E070"), ((0.12, -0.02), (0.1, 0.14), "#3A2418")]),
    ("Garden", "#3A7A3A", [((0.0, 0.0), (0.16, 0.08), "#E8E8E8")]),
)
BAND_H = 0.2


def picture_board():
    """The board: a dark frame with three empty bands; a piece pressed on it fills its band."""
    root = Obj(None, "Picture board")
    board = Obj("board", "PictureBoard", tag="Interactive", layer="Interactive", position=(0, EYE, 0))
    board.comp("BoxCollider", size=[0.8, 0.72, 0.1])
    frame = box(None, "Frame", (0, 0, 0.03), (0.8, 0.72, 0.04), layer="Interactive", color="#2A1E14", static=False,
                collider=False)
    back = box(None, "Back", (0, 0, 0.0), (0.66, 0.62, 0.02), layer="Interactive", color="#8A8478", static=False,
               collider=False)
    slots = []
    for i, (name, color, marks) in enumerate(BANDS):
        y = BAND_H - i * BAND_H
        slot = Obj(f"slot{i}", name, position=(0, y, -0.02), active=False)
        slot.add(box(None, "Band", (0, 0, 0), (0.64, BAND_H - 0.01, 0.01), layer="Interactive", color=color,
                     static=False, collider=False))
        for k, ((x, dy), (w, h), c) in enumerate(marks):
            slot.add(box(None, f"Mark {k}", (x, dy, -0.008), (w, h, 0.006), layer="Interactive", color=c,
                         static=False, collider=False))
        slots.append(slot)
    board.add(frame, back, *slots)
    board.comp("PUZZLE_JOINING_Pieces", Nombre="Picture board", PiecesOnJoin=[ref(s) for s in slots])
    return root.add(_post(EYE - 0.36), board)


def three_press():
    """A brass button pressed three times, with a pause after each of the first two."""
    root = Obj(None, "Brass button")
    face = Obj("face", "BrassButton", tag="Interactive", layer="Interactive", position=(0, EYE, 0))
    face.comp("BoxCollider", size=[0.3, 0.3, 0.12])
    face.comp("Animator", controller="animators/three_press.json")
    face.comp("PZLE_MultSelectNew", Nombre="Brass button", animator=ref(face, "Animator"), delay2=1.0)
    plate = box(None, "Plate", (0, 0, 0.03), (0.3, 0.3, 0.06), layer="Interactive", color="#3A3228", static=False,
                collider=False)
    cap = Obj("cap", "Cap", position=(0, 0, -0.02))
    cap.add(box(None, "Knob", (0, 0, 0), (0.14, 0.14, 0.06), layer="Interactive", color="#C8A040", static=False,
                collider=False))
    face.add(plate, cap)
    return root.add(_post(EYE - 0.15), face)


def lever():
    """The battery lever on its box; the battery shows in its slot once put in."""
    root = Obj(None, "Lever")
    face = Obj("face", "Lever", tag="Interactive", layer="Interactive", position=(0, EYE - 0.2, 0))
    face.comp("BoxCollider", size=[0.4, 0.5, 0.3])
    face.comp("Animator", controller="animators/lever.json")
    housing = box(None, "Housing", (0, 0, 0), (0.4, 0.5, 0.25), layer="Interactive", color="#5A2A20", static=False,
                  collider=False)
    handle = Obj("handle", "Handle", position=(0, 0.05, -0.14), rotation=(-40, 0, 0))
    handle.add(box(None, "Bar", (0, 0.15, 0), (0.05, 0.3, 0.05), layer="Interactive", color="#B0B0B0", static=False,
                   collider=False))
    battery = box("battery", "Battery", (0, -0.16, -0.14), (0.18, 0.07, 0.07), layer="Interactive",
                  color="#30A0C0", static=False, collider=False)
    battery.active = False
    face.add(housing, handle, battery)
    face.comp("PZ_Palanca", Nombre="Lever", animator=ref(face, "Animator"), bateria=ref(battery))
    return root.add(_post(EYE - 0.45), face)


def stand():
    """A bare post whose top is just under the eye, for an item to lie on."""
    return Obj(None, "Stand").add(_post(EYE - 0.1, color="#4A3A30"))


def _item(name, kind, size, color, mesh="cube", sound="SinSonido", text=None, **fields):
    root = Obj(None, "".join(w.capitalize() for w in name.split()), tag="Interactive", layer="Interactive")
    root.comp("Rigidbody", mass=0.3)
    root.comp("BoxCollider", size=list(size))
    if text:
        fields.update(observar=True, observacion=text)
    root.comp(kind, Nombre=name, VisibleParaMano=True, tipoDeSonido=sound, posicionBrazo=[0, 0, 0.02],
              escalaBrazo=1, **fields)
    look = Obj("look", "Look", layer="Interactive", scale=size)
    look.comp("MeshFilter", mesh=f"primitive:{mesh}").comp("MeshRenderer", materials=["color:" + color])
    return root.add(look)


def pliers():
    return _item("Pliers", "CuttingPliers_Item", (0.06, 0.03, 0.2), "#C03020", sound="metall",
                 text="Cutting pliers.")


def quilleth_book():
    return _item("Black book", "QuillethBook_Item", (0.16, 0.05, 0.22), "#201818", sound="book",
                 text="A heavy book with a black cover.")


def crank():
    return _item("Crank", "Crank_Item", (0.05, 0.05, 0.24), "#8A8A50", sound="metall", text="An iron crank.")


def vent_key():
    return _item("Vent key", "VentKey_Item", (0.04, 0.02, 0.12), "#D0D0D0", sound="keyMetall",
                 text="A square key for a vent.")


def wire():
    return _item("Wire", "Wire_Item", (0.03, 0.03, 0.2), "#C07030", sound="Wire")


def picture_fragment(color="#1E2E5A"):
    return _item("Picture piece", "PieceItem", (0.2, 0.12, 0.02), color, sound="pictPiece",
                 text="A piece of a painted picture.")


def battery():
    return _item("Battery", "PZ_Bateria", (0.07, 0.07, 0.18), "#30A0C0", mesh="cylinder", sound="metall",
                 text="A heavy battery.")


def cassette():
    return _item("Cassette", "PZ_Casete", (0.1, 0.02, 0.065), "#202020", sound="metall",
                 text="A cassette tape. Press the tape button to play it.")


PREFABS = {"cables": cables, "book_shelf": book_shelf, "crank_socket": crank_socket, "vent_socket": vent_socket,
           "diamond_socket": diamond_socket, "cover": cover, "wires": wires, "picture_board": picture_board,
           "three_press": three_press, "lever": lever, "stand": stand, "pliers": pliers,
           "quilleth_book": quilleth_book, "crank": crank, "vent_key": vent_key, "wire": wire, "picture_fragment": picture_fragment,
           "battery": battery, "cassette": cassette}
