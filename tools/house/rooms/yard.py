"""The yard behind the house, under the open sky, through the south end of the first room's west
wall: the slanted door down into the cellar (another scene) in its south-west corner, the pool in
the middle with four stones on its cover along the south edge, and west of it the pump housing
whose hatch is held by four bolts."""
from kit import Room, place, ref

COVER = ref("yard_pool_cover", "BasseinPokrivaloPuzzle")
HATCH = ref("yard_pump_hatch", "BoltsOpenCounters")
STONES_X = (-1.0, 0.33, 1.67, 3.0)
BOLTS = ((-0.33, 0.25), (0.33, 0.25), (-0.33, -0.25), (0.33, -0.25))  # across and up from the hatch's centre
HATCH_AT = (-5.0, 1.0, 1.07)


def _call(target, method, arg=None, component=None):
    c = {"target": target, "method": method}
    if component:
        c["component"] = component
    return c if arg is None else {**c, "arg": arg}


def _observe(words):
    return _call(ref("touch_observation", "UI_Observacion"), "Observar", words)


def _show(id_, on):
    return _call(ref(id_), "SetActive", on, "SceneObject")


def _stones():
    rows = []
    for i, x in enumerate(STONES_X, 1):
        rows += [place(f"stone_{i}", "pool/stone", "yard", (x, 0.75, -0.2),
                       {"name": f"Stone {i}", "StonesPuzzle.basseinPokr": COVER,
                        "StonesPuzzle.circle": ref("pool_stone_circle", "Image"),
                        "StonesPuzzle.point1": ref(f"yard_stone_{i}_half", "Transform"),
                        "StonesPuzzle.point2": ref(f"yard_stone_{i}_off", "Transform")}),
                 place(f"stone_{i}_half", "pool/mark", "yard", (x, 0.75, -0.05), {"name": f"Stone {i} Half"}),
                 place(f"stone_{i}_off", "pool/mark", "yard", (x, 0, 3.2), {"name": f"Stone {i} Off"})]
    return rows


def _bolts():
    x0, y0, z0 = HATCH_AT
    return [place(f"bolt_{i}", "pool/bolt", "yard", (x0 + dx, y0 + dy, z0 - 0.04),
                  {"name": f"Bolt {i}", "PUZZLE_ControlPanelNails.bltsManager": HATCH,
                   "PUZZLE_ControlPanelNails.IEn": [_show(f"yard_bolt_{i}", False)]})
            for i, (dx, dy) in enumerate(BOLTS, 1)]

# Its east side is the first room's west wall.
ROOM = Room("yard", origin=(-21, 0, -6), size=(16, 5, 12), surface="floor", walls="nsw", ceiling=False,
            wall_color="#5A5E52", name="Yard")

PLACEMENTS = [
    # id               prefab               room     local position     fields
    place("cellar_door", "cellar/cellar_door", "yard", (-6, 0, -3.5),
          {"IE_IntEvent.IEn": [{"target": ref("pause_sync", "SaveDataPrefs"), "method": "toCellar"}]}),
    # The pool: its centre at (1, 1) of the yard.
    place("pool", "pool/basin", "yard", (1, 0, 1)),
    place("pool_cover", "pool/cover", "yard", (1, 0.75, 1),
          {"BasseinPokrivaloPuzzle.circle": ref("pool_cover_circle", "Image"),
           "BasseinPokrivaloPuzzle.Player_": ref("player", "Transform"),
           "BasseinPokrivaloPuzzle.player": ref("player", "CharacterController"),
           "BasseinPokrivaloPuzzle.point1": ref("yard_pool_edge", "Transform"),
           "BasseinPokrivaloPuzzle.HalfPush": [_observe("The cover gives a little.")],
           "BasseinPokrivaloPuzzle.completed": [_show("yard_pool_cover", False), _show("yard_rolled_cover", True),
                                                _observe("The pool lies open.")]}),
    place("rolled_cover", "pool/rolled_cover", "yard", (-2.45, 0, 1), {"active": False}),
    place("pool_edge", "pool/mark", "yard", (1, 0.95, -1.6), {"name": "Pool Edge"}),
    place("out_of_pool", "pool/out_zone", "yard", (1, 0.35, 1), {"TeleportInSka.pokrivalka": COVER}),
    *_stones(),
    place("pump", "pool/pump", "yard", (-5, 0, 1.5)),
    place("pump_hatch", "pool/hatch", "yard", HATCH_AT,
          {"BoltsOpenCounters.luk": ref("yard_pump_hatch", "Transform"),
           "BoltsOpenCounters.point1": ref("yard_hatch_out", "Transform"),
           "BoltsOpenCounters.point2": ref("yard_hatch_aside", "Transform"),
           "BoltsOpenCounters.Completed": [_observe("The last bolt is out: the hatch is loose.")]}),
    place("hatch_out", "pool/mark", "yard", (HATCH_AT[0], HATCH_AT[1], HATCH_AT[2] - 0.12), {"name": "Hatch Out"}),
    place("hatch_aside", "pool/mark", "yard", (HATCH_AT[0] + 0.95, HATCH_AT[1], HATCH_AT[2] - 0.12),
          {"name": "Hatch Aside"}),
    *_bolts(),
]
