"""The house kit: names read from the game's sources, recipes refused with the file and the id at
fault, rooms with openings, placements with overrides, the emitted text and the committed-file check."""
import difflib
import json
import os
import shutil
import sys
import tempfile
import textwrap
import unittest

REPO = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", "..", ".."))
sys.path.insert(0, os.path.join(REPO, "tools", "house"))

from kit import RecipeError, names  # noqa: E402
from kit.cli import differences, run_scenes, write  # noqa: E402
from kit.house import House  # noqa: E402
from kit.names import strip_comments  # noqa: E402

# A prefab with a child, and a scene with a room of the real project's scene list.
PREFAB = """
from kit import Obj, box, light

def door():
    leaf = box("leaf", "Leaf", (0.5, 1, 0), (1, 2, 0.1))
    return Obj("door", "Door", tag="Door").comp("AudioSource", playOnAwake=False).add(leaf)

def lamp():
    return light(None, "Lamp", intensity=1, range=5)

PREFABS = {"door": door, "lamp": lamp}
"""
SCENE = """
from kit import Obj, ref
NAME = "Game"
def build(scene):
    scene.rooms()
    g = scene.group("hud")
    g.add(Obj("", "Hud").comp("AudioSource", playOnAwake=False))
"""
ROOM = """
from kit import Room, place
ROOM = Room("hall", origin=(10, 0, 0), size=(4, 3, 6), light="things/lamp")
PLACEMENTS = [
    place("door", "things/door", "hall", (0, 0, 3), {"rotation": (0, 90, 0), "Leaf:active": False}),
]
"""


class Recipes(unittest.TestCase):
    """A recipe folder of its own per test, built against the repository's project and game."""

    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="house_test_")
        self.addCleanup(shutil.rmtree, self.dir)

    def house(self, files):
        d = tempfile.mkdtemp(dir=self.dir)
        base = {"prefabs/things.py": PREFAB, "scenes/game.py": SCENE, "rooms/hall.py": ROOM}
        base.update(files)
        for rel, text in base.items():
            if text is None:
                continue
            path = os.path.join(d, rel)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w") as f:
                f.write(textwrap.dedent(text))
        return House(REPO, d)

    def scene(self, files=None, name="Game"):
        files = self.house(files or {}).files()
        return json.loads(strip_comments(files[f"scenes/{name}.json"]))

    def refused(self, files, *fragments):
        with self.assertRaises(RecipeError) as e:
            self.house(files)
        for f in fragments:
            self.assertIn(f, str(e.exception))
        return str(e.exception)


class Refusals(Recipes):
    def test_each_broken_recipe_is_refused_naming_its_file_line_and_id(self):
        hud = lambda body: SCENE.replace('g.add(Obj("", "Hud").comp("AudioSource", playOnAwake=False))', body)
        cases = [
            ("a reference to no object",
             {"scenes/game.py": hud('g.add(Obj("", "Hud").comp("FP_Joystick", stick=ref("hall_knob", "RectTransform")))')},
             ["scenes/game.py:7", "object 'hud'", "FP_Joystick.stick", "'#hall_knob/RectTransform' names no object"]),
            ("a reference to a component the object lacks",
             {"scenes/game.py": hud('g.add(Obj("", "Hud").comp("FP_Joystick", stick=ref("hall_floor", "RectTransform")))')},
             ["scenes/game.py:7", "'#hall_floor/RectTransform': object 'hall_floor' has no RectTransform"]),
            ("a reference written as a plain text",
             {"scenes/game.py": hud('g.add(Obj("", "Hud").comp("FP_Joystick", stick="#hall_floor"))')},
             ["scenes/game.py:7", "'#hall_floor' looks like a reference"]),
            ("a prefab reaching out of its own file",
             {"prefabs/things.py": PREFAB.replace('.comp("AudioSource", playOnAwake=False)',
                                                  '.comp("FP_Joystick", stick=ref("hud", "RectTransform"))')
                                         .replace("from kit import Obj", "from kit import ref, Obj")},
             ["prefabs/things.py:6", "'#hud/RectTransform' names no object of prefabs/things/door.json"]),
            ("an id made twice: a placement over the room's own floor",
             {"rooms/hall.py": ROOM.replace('place("door"', 'place("floor"')},
             ["duplicate id 'hall_floor' in scenes/Game.json"]),
            ("a tag the project lacks",
             {"prefabs/things.py": PREFAB.replace('tag="Door"', 'tag="Doors"')},
             ["prefabs/things.py:6", "object 'door'", "tag 'Doors' is not listed in content/project.json"]),
            ("a layer the project lacks",
             {"scenes/game.py": hud('g.add(Obj("", "Hud", layer="HUD"))')},
             ["scenes/game.py:7", "layer 'HUD' is not listed"]),
            ("a component type nobody registers",
             {"scenes/game.py": hud('g.add(Obj("", "Hud").comp("AudioSorce"))')},
             ["scenes/game.py:7", "unknown component type 'AudioSorce'"]),
            ("a field the component does not have",
             {"scenes/game.py": hud('g.add(Obj("", "Hud").comp("AudioSource", plyOnAwake=False))')},
             ["scenes/game.py:7", "AudioSource has no field 'plyOnAwake'"]),
            ("a placement of an unknown prefab",
             {"rooms/hall.py": ROOM.replace('"things/door"', '"things/dor"')},
             ["rooms/hall.py:5", "placement 'door'", "unknown prefab 'things/dor'"]),
            ("a placement in a room that is not in the table",
             {"rooms/hall.py": ROOM.replace('"things/door", "hall"', '"things/door", "hal"')},
             ["rooms/hall.py:5", "room 'hal' is not in the table of rooms"]),
            ("an override of a child the prefab lacks",
             {"rooms/hall.py": ROOM.replace('"Leaf:active"', '"Lef:active"')},
             ["rooms/hall.py:5", "prefab 'things/door' has no child 'Lef'"]),
            ("an override of a field the child's component lacks",
             {"rooms/hall.py": ROOM.replace('"Leaf:active": False', '"Leaf:BoxCollider.sise": [1, 1, 1]')},
             ["rooms/hall.py:5", "object 'door:Leaf'", "BoxCollider has no field 'sise'"]),
            ("a room light that is not a prefab",
             {"rooms/hall.py": ROOM.replace('light="things/lamp"', 'light="things/lmp"')},
             ["rooms/hall.py", "light 'things/lmp' is not a prefab"]),
            ("a room module named for another room",
             {"rooms/hall.py": None, "rooms/lobby.py": ROOM},
             ["rooms/lobby.py", "the room defined in lobby.py is 'hall'"]),
            ("a scene the project does not list",
             {"scenes/game.py": SCENE.replace('NAME = "Game"', 'NAME = "Attic"')},
             ["scenes/game.py", "scene 'Attic' is not listed in content/project.json"]),
            ("a scene that never places its rooms",
             {"scenes/game.py": SCENE.replace("scene.rooms()", "pass")},
             ["scenes/game.py", "rooms hall belong to scene Game", "never calls scene.rooms()"]),
            ("a room of a scene no recipe makes",
             {"rooms/hall.py": ROOM.replace('light="things/lamp"', 'light="things/lamp", scene="Smoke"')},
             ["rooms/hall.py", "belongs to scene 'Smoke', which no scene recipe makes"]),
            ("a group prefix taken by a room",
             {"scenes/game.py": SCENE.replace('scene.group("hud")', 'scene.group("hall")')},
             ["scenes/game.py", "group 'hall' is already used in scene Game"]),
        ]
        for what, files, fragments in cases:
            with self.subTest(what):
                self.refused(files, *fragments)

    def test_an_animated_door_placed_locked_or_blocked_carries_its_obstacle_on(self):
        prefab = PREFAB.replace('PREFABS = {"door": door, "lamp": lamp}', textwrap.dedent("""
            def gate():
                hinge = Obj("hinge", "Hinge").comp("IT_DoorAnim").comp("NavMeshObstacle", enabled=False)
                return Obj("gate", "Gate").add(hinge)

            PREFABS = {"door": door, "lamp": lamp, "gate": gate}
            """))
        def room(fields):
            row = f'    place("gate", "things/gate", "hall", (1, 0, 0), {fields!r}),\n]'
            return ROOM.replace("\n]", "\n" + row, 1)
        on = {"Hinge:NavMeshObstacle.enabled": True}
        for fields, refused in [({}, False), ({"Hinge:IT_DoorAnim.cerradaConLlave": True}, True),
                                ({"Hinge:IT_DoorAnim.bloqueada": True}, True),
                                ({"Hinge:IT_DoorAnim.cerradaConLlave": True, **on}, False)]:
            with self.subTest(fields):
                files = {"prefabs/things.py": prefab, "rooms/hall.py": room(fields)}
                if refused:
                    self.refused(files, "rooms/hall.py:6", "hall_gate",
                                 "Hinge:IT_DoorAnim is locked or blocked with its navigation obstacle off")
                else:
                    self.house(files)

    def test_touch_buttons_take_kinds_and_actions_from_the_game(self):
        scene = lambda kind, action: SCENE.replace('g.add(Obj("", "Hud").comp("AudioSource", playOnAwake=False))',
                                                   f'g.add(button("b", "{kind}", "{action}", (1, 0), (0, 0), "#FFFFFFFF")[0])'
                                                   ).replace("from kit import Obj, ref", "from kit import button")
        self.refused({"scenes/game.py": scene("UI_Manos", "Recoger")}, "scenes/game.py:7",
                     "'UI_Manos' is not a touch button of game/ui")
        self.refused({"scenes/game.py": scene("UI_Mano", "Recojer")},
                     "action 'Recojer' is not an Accion_Interaccion of game/interaction/IT_Interactivo.h")
        # Buttons of the preset action set start on; the others start off; the crouch button has no action.
        cases = [("UI_Mano", "Recoger", {"type": "UI_Mano", "accion": "Recoger"}, None),
                 ("UI_Indicador", "Acelerar", {"type": "UI_Indicador", "accion": "Acelerar"}, False),
                 ("UI_Agacharse", "Agacharse", {"type": "UI_Agacharse"}, None)]
        for kind, action, comp, active in cases:
            with self.subTest(kind):
                b = self.scene({"scenes/game.py": scene(kind, action)})["objects"][1]
                self.assertEqual(b["id"], "hud_b")
                self.assertEqual(b["components"][2], comp)
                self.assertEqual(b.get("active"), active)


class Layout(Recipes):
    def test_a_room_is_its_floor_walls_ceiling_light_and_placements_under_its_origin(self):
        room = self.scene()["objects"][0]
        self.assertEqual((room["id"], room["name"], room["position"]), ("hall", "Hall", [10, 0, 0]))
        got = {k["id"]: (k.get("position"), k.get("scale")) for k in room["children"]}
        self.assertEqual(got, {
            "hall_floor": ([0, -0.5, 0], [4, 1, 6]),
            "hall_wall_n": ([0, 1.25, 3.5], [4, 3.5, 1]),
            "hall_wall_s": ([0, 1.25, -3.5], [4, 3.5, 1]),
            "hall_wall_e": ([2.5, 1.25, 0], [1, 3.5, 6]),
            "hall_wall_w": ([-2.5, 1.25, 0], [1, 3.5, 6]),
            "hall_ceiling": ([0, 3.25, 0], [4, 0.5, 6]),
            "hall_light": ([0, 2.5, 0], None),
            "hall_door": ([0, 0, 3], None),
        })
        floor = room["children"][0]
        self.assertEqual((floor["tag"], floor["layer"]), ("Floor", "Static"))

    def test_openings_cut_the_wall_into_pieces_and_a_lintel(self):
        # A 4 m wide, 3 m high room: north wall pieces as (x, y, width, height).
        cases = [
            ("a door in the middle", [("n", 0, 1, 2)],
             {"hall_wall_n_1": (-1.25, 1.25, 1.5, 3.5), "hall_wall_n_2": (1.25, 1.25, 1.5, 3.5),
              "hall_wall_n_over_1": (0, 2.5, 1, 1)}),
            ("a door against the corner", [("n", -1.5, 1, 2)],
             {"hall_wall_n_1": (0.5, 1.25, 3, 3.5), "hall_wall_n_over_1": (-1.5, 2.5, 1, 1)}),
            ("an opening as high as the room", [("n", 1, 2, 3)],
             {"hall_wall_n_1": (-1, 1.25, 2, 3.5)}),
            ("two doors", [("n", 1, 1, 2), ("n", -1, 1, 2.5)],
             {"hall_wall_n_1": (-1.75, 1.25, 0.5, 3.5), "hall_wall_n_2": (0, 1.25, 1, 3.5),
              "hall_wall_n_3": (1.75, 1.25, 0.5, 3.5), "hall_wall_n_over_1": (-1, 2.75, 1, 0.5),
              "hall_wall_n_over_2": (1, 2.5, 1, 1)}),
        ]
        for what, openings, pieces in cases:
            with self.subTest(what):
                room = ROOM.replace('light="things/lamp"', f'light="things/lamp", openings={openings!r}')
                kids = self.scene({"rooms/hall.py": room})["objects"][0]["children"]
                got = {k["id"]: (k["position"][0], k["position"][1], k["scale"][0], k["scale"][1])
                       for k in kids if k["id"].startswith("hall_wall_n")}
                self.assertEqual(got, pieces)
                for k in kids:
                    if k["id"].startswith("hall_wall_n"):
                        self.assertEqual((k["position"][2], k["scale"][2]), (3.5, 1))
                # Each doorway has a sill through the wall, its top level with the floor's.
                sills = {k["id"]: (k["position"], k["scale"], k["tag"]) for k in kids if k["id"].startswith("hall_sill")}
                self.assertEqual(sills, {f"hall_sill_n_{i}": ([x, -0.5, 3.5], [w, 1, 1], "Floor")
                                         for i, (_, x, w, _) in enumerate(sorted(openings, key=lambda o: o[1]), 1)})
        for what, openings, fragment in [("overlapping", [("n", 0, 2, 2), ("n", 1, 1, 2)], "overlaps another"),
                                         ("past the wall's end", [("n", 1.8, 1, 2)], "leaves the wall"),
                                         ("higher than the room", [("n", 0, 1, 3.5)], "height in (0, 3]"),
                                         ("on a side without a wall", [("x", 0, 1, 2)], "an opening is (side")]:
            with self.subTest(what):
                room = ROOM.replace('light="things/lamp"', f'light="things/lamp", openings={openings!r}')
                self.refused({"rooms/hall.py": room}, "rooms/hall.py:3", "room 'hall'", fragment)

    def test_a_placement_is_the_prefab_path_with_its_overrides(self):
        door = self.scene()["objects"][0]["children"][-1]
        self.assertEqual(door, {"id": "hall_door", "prefab": "prefabs/things/door.json", "rotation": [0, 90, 0],
                                "position": [0, 0, 3], "overrides": {"Leaf": {"active": False}}})
        # Root fields become a component entry; a child's component field joins that child's override;
        # a reference from an override resolves among the scene's objects.
        room = """
            from kit import Room, place, ref
            ROOM = Room("hall", origin=(10, 0, 0), size=(4, 3, 6), light="things/lamp")
            PLACEMENTS = [place("door", "things/door", "hall", (0, 0, 3), {
                "AudioSource.volume": 0.5, "AudioSource.loop": True, "Leaf:MeshRenderer.materials": ["color:#FF0000"],
                "Leaf:FP_Joystick.stick": ref("hud", "AudioSource")})]
            """
        door = self.scene({"rooms/hall.py": room})["objects"][0]["children"][-1]
        self.assertEqual(door["components"], [{"type": "AudioSource", "volume": 0.5, "loop": True}])
        self.assertEqual(door["overrides"], {"Leaf": {"components": [
            {"type": "MeshRenderer", "materials": ["color:#FF0000"]},
            {"type": "FP_Joystick", "stick": "#hud/AudioSource"}]}})
        prefab = json.loads(strip_comments(self.house({}).files()["prefabs/things/door.json"]))
        self.assertEqual([o["id"] for o in prefab["objects"]], ["door"])
        self.assertEqual(prefab["objects"][0]["children"][0]["id"], "leaf")


class Text(Recipes):
    def test_moving_an_object_changes_one_line(self):
        before = self.house({}).files()["scenes/Game.json"].splitlines()
        moved = ROOM.replace("(0, 0, 3)", "(0.5, 0, 2.75)")
        after = self.house({"rooms/hall.py": moved}).files()["scenes/Game.json"].splitlines()
        # The header names the recipe folder, which differs between the two builds here.
        changed = [l for l in difflib.unified_diff(before[2:], after[2:], lineterm="", n=0)
                   if l[:1] in "+-" and not l.startswith(("+++", "---"))]
        self.assertEqual(changed, ['-          "position": [0, 0, 3],', '+          "position": [0.5, 0, 2.75],'])

    def test_numbers_are_written_short_and_exact(self):
        room = ROOM.replace("(0, 0, 3)", "(0.1 + 0.2, 2.0, -0.0)").replace("(10, 0, 0)", "(1e-9, 1 / 3, 7.25)")
        text = self.house({"rooms/hall.py": room}).files()["scenes/Game.json"]
        self.assertIn('"position": [0.3, 2, 0]', text)
        self.assertIn('"position": [0, 0.333333, 7.25]', text)


class Names(unittest.TestCase):
    """The tables read from a small copy of the sources they come from."""

    SOURCES = {
        "content/project.json": '// the project\n{"scenes": ["Game"], "tags": ["Player", "Door"], '
                                '"layers": {"UI": 5, "Static": 8}}',
        "game/core/ES_Tags.h": 'struct ES_Tags {\n  static inline const std::string Jugador = "Player";\n'
                               '  // static inline const std::string Viejo = "Old";\n'
                               '  static inline const std::string Estatico = "Static";\n};',
        "game/interaction/IT_Interactivo.h": "enum class Accion_Interaccion {\n  Recoger, Soltar, // the hand\n"
                                             "  /* driving */ Acelerar,\n};",
        "game/interaction/IT_Interactivo.cpp": "const std::vector<A>& IT_Interactivo::AccionesPredeterminadas() {\n"
                                               "  static const std::vector<A> preset = {A::Soltar, A::Recoger};\n"
                                               "  return preset;\n}",
        "game/ui/UI_Boton.h": "class UI_Boton : public eng::Component, public eng::PointerHandler {};\n"
                              "class UI_Mano : public UI_Boton {\n  void Update() override;\n};\n"
                              "class UI_Agacharse : public eng::Component, public eng::PointerHandler {};\n"
                              "class UI_Observacion : public eng::Component {};",
        "game/ui/UI_Boton.cpp": "ENG_REGISTER(UI_Boton) { r.field(\"accion\", &UI_Boton::accion); }\n"
                                "ENG_REGISTER(UI_Mano) {\n    r.base<UI_Boton>();\n    r.field(\"vision\", &UI_Mano::vision);\n}\n"
                                "ENG_REGISTER(UI_Agacharse) {}\nENG_REGISTER(UI_Observacion) {}",
        "engine/core/Transform.cpp": "namespace eng {\nENG_REGISTER(Transform) {}\n}",
    }

    def tables(self, changes=None):
        d = tempfile.mkdtemp(prefix="house_names_")
        self.addCleanup(shutil.rmtree, d)
        for rel, text in {**self.SOURCES, **(changes or {})}.items():
            os.makedirs(os.path.join(d, os.path.dirname(rel)), exist_ok=True)
            with open(os.path.join(d, rel), "w") as f:
                f.write(text)
        return names.Tables(d)

    def test_reads_each_table_from_its_source(self):
        t = self.tables()
        self.assertEqual(t.tags, ["Untagged", "Player", "Door"])
        self.assertEqual(t.layers, {"UI": 5, "Static": 8, "Default": 0})
        self.assertEqual(t.es_tags, {"Jugador": "Player", "Estatico": "Static"})
        self.assertEqual(t.actions, ["Recoger", "Soltar", "Acelerar"])
        self.assertEqual(t.preset, ["Soltar", "Recoger"])
        self.assertEqual(t.buttons, {"UI_Boton": True, "UI_Mano": True, "UI_Agacharse": False})
        self.assertTrue(t.has_field("UI_Mano", "accion"))
        self.assertFalse(t.has_field("UI_Agacharse", "accion"))
        self.assertTrue(t.isa("UI_Mano", "UI_Boton"))

    def test_a_source_that_disagrees_or_no_longer_reads_is_named(self):
        cases = [
            ({"game/core/ES_Tags.h": 'struct ES_Tags { static inline const std::string Puerta = "Doors"; };'},
             "game/core/ES_Tags.h: ES_Tags::Puerta is 'Doors', which is neither a tag nor a layer"),
            ({"game/interaction/IT_Interactivo.h": "enum Accion { Recoger };"},
             "game/interaction/IT_Interactivo.h: the enum Accion_Interaccion was not found"),
            ({"game/interaction/IT_Interactivo.h": "enum class Accion_Interaccion { Recoger = 2 };"},
             "cannot read the enumerator 'Recoger = 2'"),
            ({"game/interaction/IT_Interactivo.cpp": "static const std::vector<A> preset = {A::Soltar, A::Volar};"
                                                     "\nIT_Interactivo::AccionesPredeterminadas() { preset = {A::Volar}; }"},
             "game/interaction/IT_Interactivo.cpp: the preset names 'Volar'"),
            ({"content/project.json": '{"tags": ["Player", "Door"], "layers": {"UI": 5}, }'},
             "content/project.json:1:"),
        ]
        for changes, fragment in cases:
            with self.subTest(fragment):
                with self.assertRaises(RecipeError) as e:
                    self.tables(changes)
                self.assertIn(fragment, str(e.exception))


class Committed(unittest.TestCase):
    """The committed-file check and the writing of what differs, in a content folder of its own."""

    def setUp(self):
        self.content = tempfile.mkdtemp(prefix="house_content_")
        self.addCleanup(shutil.rmtree, self.content)

    def put(self, rel, text):
        os.makedirs(os.path.dirname(os.path.join(self.content, rel)), exist_ok=True)
        with open(os.path.join(self.content, rel), "w") as f:
            f.write(text)

    def test_check_names_what_differs_and_write_makes_it_match(self):
        gen = "// Generated by tools/house from x.py\n{}\n"
        files = {"scenes/Game.json": gen, "prefabs/lights/lamp.json": gen, "prefabs/doors/door.json": gen}
        self.put("scenes/Game.json", gen.replace("{}", '{"moved": 1}'))
        self.put("prefabs/lights/lamp.json", gen)
        self.put("prefabs/old/chair.json", gen)
        self.put("scenes/Old.json", gen)
        self.put("scenes/Smoke.json", "// A scene written by hand.\n{}\n")
        self.assertEqual(differences(self.content, files), [
            ("prefabs/doors/door.json", "missing"),
            ("scenes/Game.json", "differs from its recipe"),
            ("prefabs/old/chair.json", "is made by no recipe"),
            ("scenes/Old.json", "is made by no recipe")])
        write(self.content, files)
        self.assertEqual(differences(self.content, files), [])
        self.assertFalse(os.path.exists(os.path.join(self.content, "prefabs/old")))
        self.assertTrue(os.path.exists(os.path.join(self.content, "scenes/Smoke.json")))

    def test_a_scene_whose_headless_run_fails_is_named(self):
        game = os.path.join(self.content, "game")
        # A stand-in executable: exits 3 for Bad.json, logs an error for Noisy.json, else runs clean.
        self.put("game", textwrap.dedent("""\
            #!/bin/sh
            while [ $# -gt 0 ]; do case "$1" in --scene-file) scene=$2;; --trace) trace=$2;; esac; shift; done
            case "$scene" in
              scenes/Bad.json) echo "scenes/Bad.json: object 'x': unknown key" >&2; exit 3;;
              scenes/Noisy.json) echo '{"type": "log", "level": "error", "message": "no clip"}' > "$trace";;
            esac
            exit 0
            """))
        os.chmod(game, 0o755)
        failures = run_scenes(game, self.content, ["scenes/Good.json", "scenes/Bad.json", "scenes/Noisy.json"])
        self.assertEqual(len(failures), 2)
        self.assertIn("scenes/Bad.json: the one-frame headless run failed (exit 3)", failures[0])
        self.assertIn("unknown key", failures[0])
        self.assertIn("scenes/Noisy.json: the one-frame headless run failed (errors logged)", failures[1])
        self.assertIn("no clip", failures[1])


if __name__ == "__main__":
    unittest.main()
