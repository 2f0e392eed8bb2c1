"""The fourth chapter's pieces, one set the final door switches on: the ouija board on its table
with its three rows of symbol spots (each spot named by its symbol) and the planchette, two gaps
that its two loose pieces fill, the pieces on stands, and the code door on the north wall with its
three dials and the bolt they free. Everything the player uses is at eye height (1.6 m) in the
set's frame, reached by looking straight ahead along +z."""
from kit import Obj, box, ref

EYE = 1.6
BOARD = (-1.5, EYE - 0.12, 3.0)
TOP = BOARD[1] - 0.02
ROWS = (("ABCDEF", 0.12), ("RSTUVW", 0.0), ("12345", -0.12))


def _piece(id, name, position, color):
    root = Obj(id, name, tag="Interactive", layer="Interactive", position=position)
    root.comp("Rigidbody", mass=0.2)
    root.comp("BoxCollider", size=[0.16, 0.16, 0.04])
    root.comp("PZ_4_TrozoOuija", Nombre=name, VisibleParaMano=True, tipoDeSonido="pictPiece",
              posicionBrazo=[0, 0, 0.02], escalaBrazo=1, observar=True, observacion="A broken corner of a board.")
    look = Obj(None, "Look", layer="Interactive", scale=(0.16, 0.16, 0.04))
    look.comp("MeshFilter", mesh="primitive:cube").comp("MeshRenderer", materials=["color:" + color])
    return root.add(look)


def _dial(id, kind, x):
    d = Obj(id, f"Dial {kind + 1}", tag="Interactive", layer="Interactive", position=(x, 0.4, -0.1))
    d.comp("BoxCollider", size=[0.24, 0.24, 0.12])
    d.comp("PZ_4_Marcador", Nombre="Dial", tipo=kind, puerta=ref("code_door", "PZ_4_Puerta"))
    wheel = Obj(None, "Wheel", layer="Interactive", rotation=(0, 0, 90), scale=(0.24, 0.06, 0.24))
    wheel.comp("MeshFilter", mesh="primitive:cylinder").comp("MeshRenderer", materials=["color:#B8A070"])
    mark = box(None, "Mark", (0, 0.1, -0.05), (0.04, 0.04, 0.02), layer="Interactive", color="#201810",
               static=False, collider=False)
    return d.add(wheel, mark)


def puzzle():
    root = Obj(None, "Chapter 4")
    # On a lectern just under the eye: its collider rises to the line of sight.
    table = box(None, "Lectern", (BOARD[0], TOP / 2, BOARD[2]), (0.9, TOP, 0.6), color="#4A3020")
    board = Obj("board", "Ouija Board", tag="Interactive", layer="Interactive", position=BOARD)
    board.comp("BoxCollider", size=[0.8, 0.3, 0.5], center=[0, 0.1, 0])
    face = Obj(None, "Face", layer="Interactive", scale=(0.8, 0.03, 0.5))
    face.comp("MeshFilter", mesh="primitive:cube").comp("MeshRenderer", materials=["color:#C8A878"])
    board.add(face)
    groups = []
    for symbols, z in ROWS:
        spots = []
        for k, s in enumerate(symbols):
            spot = box(f"spot_{s.lower()}" if s.isalpha() else f"spot_n{s}", s, (-0.3 + k * 0.12, 0.02, z), (0.04, 0.005, 0.04), layer="Interactive",
                       color="#2A1A10", static=False, collider=False)
            board.add(spot)
            spots.append(ref(spot, "Transform"))
        groups.append(spots)
    planchette = box("planchette", "Planchette", (0.3, 0.03, -0.2), (0.1, 0.02, 0.12), layer="Interactive",
                     color="#E8E0D0", static=False, collider=False)
    gaps = []
    for i, x in enumerate((-0.32, 0.32)):
        gap = box(f"gap_{i}", f"Board Piece {i}", (x, 0.02, -0.2), (0.16, 0.01, 0.1), layer="Interactive",
                  color="#B89868", static=False, collider=False)
        gap.active = False
        board.add(gap)
        gaps.append(ref(gap))
    places = ((-3.0, 1.0), (3.0, -2.0))
    pieces = [_piece(f"piece_{i}", "Board piece", (x, EYE - 0.04, z), "#B89868") for i, (x, z) in enumerate(places)]
    board.add(planchette)
    board.comp("PZ_4_Ouija", Nombre="Ouija board", visorOuija=ref(planchette, "Transform"),
               letras_1=groups[0], letras_2=groups[1], numeros=groups[2],
               trozosScript=[ref(p, "PZ_4_TrozoOuija") for p in pieces], trozosTablero=gaps,
               tiempoMovimiento=0.8, tiempoSobreLetra=0.6, puerta=ref("code_door", "PZ_4_Puerta"),
               observacion="Pieces of the board are missing.")
    # The code door on the back wall: the dials on its face, the bolt across it slides up when solved.
    door = Obj("code_door", "Code Door", position=(2.0, 1.2, 3.95))
    door.comp("BoxCollider", size=[1.2, 2.4, 0.1])
    leaf = box(None, "Leaf", (0, 0, 0), (1.2, 2.4, 0.1), color="#3A3030", static=False, collider=False)
    bolt = box("bolt", "Bolt", (0, -0.2, -0.08), (1.3, 0.12, 0.06), color="#707070", static=False, collider=False)
    dials = [_dial(f"dial_{k}", k, x) for k, x in enumerate((-0.35, 0, 0.35))]
    door.add(leaf, bolt, *dials)
    door.comp("PZ_4_Puerta", codigo="AR1", marcador1=ref(dials[0], "PZ_4_Marcador"),
              marcador2=ref(dials[1], "PZ_4_Marcador"), marcador3=ref(dials[2], "PZ_4_Marcador"),
              marcador=ref(bolt, "Transform"), posicionFinalMarcador=[0, 1.0, -0.08])
    stands = [box(None, "Stand", (x, (EYE - 0.12) / 2, z), (0.35, EYE - 0.12, 0.35), color="#4A3A30")
              for x, z in places]
    root.add(table, board, door, *pieces, *stands)
    return root


PREFABS = {"puzzle": puzzle}
