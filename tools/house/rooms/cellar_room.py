"""The cellar under the house, a scene of its own. The player comes down at the south end facing
north; two rows of shelves across the room hold the random points of the books and the lock pieces
on their front edges, at eye height; along the north wall stand the stairs up (west), the old door
and the scratched plate with the code, and a crate with the fixed lock piece (east)."""
from kit import Room, place, ref

MANAGER = ref("cellar_manager", "SceneCellarManager")
CODE = ref("cellar_code", "BookPizzaPuzzle")

ROOM = Room("cellar_room", origin=(0, 0, 0), size=(10, 2.6, 12), surface="floor", light="lights/lamp", scene="Cellar",
            wall_color="#4A4238", ceiling_color="#2A2622", name="Cellar")

BOOK, PIECE = "Book", "piece2"
# The points: shelf row (its front edge's z), x along it, and the group.
POINTS = [(1.0, -2.0, BOOK), (1.0, -1.0, PIECE), (1.0, 0.0, BOOK), (1.0, 1.0, BOOK), (1.0, 2.0, PIECE),
          (4.0, -2.0, BOOK), (4.0, -0.7, BOOK), (4.0, 0.7, PIECE), (4.0, 2.0, BOOK)]
SHELF_Y = 1.4  # the top board's top; the points lie on it
STAIRS = (-3.9, 0, 4.0)
OLD_DOOR = (-1.0, 0, 5.9)
PLATE = (1.5, 1.6, 5.95)
CRATE = (4.2, 0, 4.6)


def _shelf(row, z):
    boards = [place(f"shelf_{row}_{k}", "furniture/beam", "cellar_room", (0, y, z + 0.2),
                    {"name": f"Shelf {row} Board {k}", "scale": (5.2, 0.05, 0.4),
                     "MeshRenderer.materials": ["color:#5A4430"]})
              for k, y in enumerate((0.5, SHELF_Y - 0.025), 1)]
    posts = [place(f"shelf_{row}_post_{k}", "furniture/beam", "cellar_room", (x, 0.7, z + 0.2),
                   {"name": f"Shelf {row} Post {k}", "scale": (0.06, 1.4, 0.4)}) for k, x in enumerate((-2.6, 2.6), 1)]
    return boards + posts


def _call(target, method, arg=None):
    c = {"target": target, "method": method}
    return c if arg is None else {**c, "arg": arg}


def _observe(words):
    return _call(ref("touch_observation", "UI_Observacion"), "Observar", words)


def _hidden():
    """The books and pieces, on the floor by the stairs until their first frame takes them to a
    random point of their group."""
    kinds = [("book", "PuzzleBooksCellar")] * 3 + [("code_book", "Rannndddooomm")] + [("lock_fragment", "PuzzleDoorPieces")] * 2
    rows, count = [], {}
    for i, (prefab, kind) in enumerate(kinds):
        count[prefab] = count.get(prefab, 0) + 1
        name = {"book": "Book", "code_book": "Code Book", "lock_fragment": "Lock Piece"}[prefab]
        fields = {"name": f"{name} {count[prefab]}" if prefab != "code_book" else name,
                  f"{kind}.sceneCellarManager": MANAGER}
        if kind == "Rannndddooomm":
            fields[f"{kind}.bookpixxapuzzle"] = CODE
        rows.append(place(f"{prefab}_{count[prefab]}", f"cellar/{prefab}", "cellar_room", (-4.0 + 0.4 * i, 0, -5.4), fields))
    return rows


def _points():
    return [place(f"point_{i}", "fixtures/point", "cellar_room", (x, SHELF_Y, z), {"name": f"Point {i}", "OJ_Posicion.grupo": g})
            for i, (z, x, g) in enumerate(POINTS, 1)]


PLACEMENTS = [
    # id               prefab              room      local position                   fields
    *_shelf(1, 1.0), *_shelf(2, 4.0), *_points(),
    place("crate", "furniture/beam", "cellar_room", (CRATE[0], 0.7, CRATE[2]),
          {"name": "Crate", "scale": (0.9, 1.4, 0.9), "MeshRenderer.materials": ["color:#6A5A40"]}),
    place("fixed_fragment", "cellar/fixed_fragment", "cellar_room", (CRATE[0], SHELF_Y, CRATE[2] - 0.3),
          {"PieceCellarFinal.sceneCellarManager": MANAGER}),
    place("stairs", "cellar/stairs", "cellar_room", STAIRS, {"IE_IntEvent.IEn": [_call(MANAGER, "backToHotel")]}),
    place("old_door_locked", "cellar/old_door", "cellar_room", OLD_DOOR,
          {"name": "Old Door Locked", "IE_IntEvent.Nombre": "Old door (locked)",
           "IE_IntEvent.IEn": [_observe("Its lock is missing pieces.")]}),
    place("old_door_open", "cellar/old_door", "cellar_room", OLD_DOOR,
          {"name": "Old Door Open", "active": False, "Leaf:MeshRenderer.materials": ["color:#7A5A30"],
           "IE_IntEvent.IEn": [_call(MANAGER, "startedFinal"), _call(MANAGER, "toMainMenu")]}),
    place("plate", "cellar/code_plate", "cellar_room", PLATE, {"RandomObjectSpawn.sceneCellarManager": MANAGER}),
    *_hidden(),
]
