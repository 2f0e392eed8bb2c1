"""The second map's set along the first room's north wall, beside the exit door, which opens once
two of its six puzzles are solved: the picture cover, the cable box, the diamond socket, the book
shelf, the crank socket and the vent lock. The rest leads to their items: the picture board shows
the black book when its last piece goes in, the wire panel shows the vent key at its fourth wire,
the brass button's third press shows the battery, and the battery lever opens the cupboard with
the crank. Sockets face the room at z = 10.5 (stand at z = 9.6 and look along +z), clear of the
bed at (3, 0, 10); items lie on posts at z = 7.5 (stand at z = 6.9)."""
from kit import place, ref

ROOM = "start"
ROW, ITEMS, BENCH = 10.5, 7.5, 4.5
TOP = 1.5 + 0.06  # the item posts' tops, where items lie


def _id(id):
    """The full id of a placement of this set (ids of a room are prefixed by the room's)."""
    return f"{ROOM}_{id}"


def _shows(target):
    return [{"target": ref(_id(target)), "component": "SceneObject", "method": "SetActive", "arg": True}]


# The picture's three pieces, coloured as their bands (sky, house, garden).
PIECES = [("piece_sky", "SkyPiece", -2.4, "#1E2E5A"), ("piece_house", "HousePiece", -1.8, "#B07040"),
          ("piece_garden", "GardenPiece", -1.2, "#3A7A3A")]
WIRE_X = [-0.6, -0.2, 0.2, 0.6]


def _beam(id, name, position, scale, color="#5A4030"):
    return place(id, "furniture/beam", ROOM, position, {"name": name, "scale": scale,
                                                        "MeshRenderer.materials": ["color:" + color]})


def _on_post(id, prefab, x, z, fields=None):
    return [place(f"{id}_post", "sockets/stand", ROOM, (x, 0, z)), place(id, prefab, ROOM, (x, TOP, z), fields)]


PLACEMENTS = [
    # The row of sockets.
    place("sm_board", "sockets/picture_board", ROOM, (-3.0, 0, ROW),
          {"PictureBoard:PUZZLE_JOINING_Pieces.PiecesItems": [ref(_id(f"sm_{id}"), "PieceItem") for id, _, _, _ in PIECES],
           "PictureBoard:PUZZLE_JOINING_Pieces.OnLastPeace": _shows("sm_book")}),
    place("sm_cover", "sockets/cover", ROOM, (-2.2, 0, ROW)),
    place("sm_cables", "sockets/cables", ROOM, (-1.4, 0, ROW),
          {"CableBox:Puzzle_CutCables.picturItem": ref(_id("sm_piece_sky"), "PieceItem")}),
    place("sm_diamond", "sockets/diamond_socket", ROOM, (-0.6, 0, ROW)),
    place("sm_book_shelf", "sockets/book_shelf", ROOM, (0.2, 0, ROW)),
    place("sm_crank_socket", "sockets/crank_socket", ROOM, (1.0, 0, ROW)),
    place("sm_vent_lock", "sockets/vent_socket", ROOM, (1.8, 0, ROW)),
    place("sm_wires", "sockets/wires", ROOM, (5.0, 0, ROW), {"WirePanel:WiresPuzzle.IEn": _shows("sm_vent_key")}),
    # The items, each on its post; the book and the vent key show when they are earned.
    *_on_post("sm_pliers", "sockets/pliers", -3.0, ITEMS),
    *[r for id, name, x, color in PIECES
      for r in _on_post(f"sm_{id}", "sockets/picture_fragment", x, ITEMS,
                        {"name": name, "Look:MeshRenderer.materials": ["color:" + color]})],
    _beam("sm_wire_table", "Wire Table", (0, 0.75, ITEMS), (1.6, 1.5, 0.3), "#4A3A30"),
    *[place(f"sm_wire_{i}", "sockets/wire", ROOM, (x, TOP, ITEMS)) for i, x in enumerate(WIRE_X)],
    *_on_post("sm_book", "sockets/quilleth_book", 1.0, ITEMS, {"active": False}),
    *_on_post("sm_vent_key", "sockets/vent_key", 3.0, ITEMS, {"active": False}),
    # The brass button, whose third press shows the battery; the lever and its cupboard with the
    # crank (stand at z = 3.6 and look along +z).
    place("sm_button", "sockets/three_press", ROOM, (-3.0, 0, BENCH),
          {"BrassButton:PZLE_MultSelectNew.Int3": _shows("sm_battery")}),
    *_on_post("sm_battery", "sockets/battery", -2.0, BENCH, {"active": False}),
    place("sm_lever", "sockets/lever", ROOM, (-1.0, 0, BENCH), {"Lever:PZ_Palanca.puerta": ref(_id("sm_cupboard"), "IT_Puerta")}),
    _beam("sm_cupboard_base", "Cupboard Base", (0.3, 0.78, BENCH + 0.3), (0.6, 1.56, 0.6)),
    _beam("sm_cupboard_top", "Cupboard Top", (0.3, 2.13, BENCH + 0.3), (0.64, 0.06, 0.6)),
    _beam("sm_cupboard_left", "Cupboard Left", (-0.01, 1.83, BENCH + 0.3), (0.04, 0.56, 0.6)),
    _beam("sm_cupboard_right", "Cupboard Right", (0.61, 1.83, BENCH + 0.3), (0.04, 0.56, 0.6)),
    place("sm_crank", "sockets/crank", ROOM, (0.3, TOP, BENCH + 0.3)),
    # Hinged at its left edge across the cupboard's front: the lever unbolts and opens it.
    place("sm_cupboard", "doors/cupboard", ROOM, (0.0, 1.54, BENCH - 0.02), {"IT_Puerta.bloqueada": True, "Handle:FloatingUINew.plantillaUI": ref("hud_icon_template", "Image")}),
    # Two cassettes on a post beside the cupboard.
    place("sm_cassette_post", "sockets/stand", ROOM, (1.4, 0, BENCH)),
    place("sm_cassette", "sockets/cassette", ROOM, (1.32, TOP, BENCH), {"name": "Cassette1", "PZ_Casete.numeroCasete": 0}),
    place("sm_cassette_2", "sockets/cassette", ROOM, (1.48, TOP, BENCH), {"name": "Cassette2", "PZ_Casete.numeroCasete": 1}),
]
