"""The cellar: its room with the books, the lock pieces, the plate and the exits; the game's state,
the player, the touch interface and the heads-up display, the loading screen and the placement
registry; the cellar's manager with its two counters, the code puzzle with the code display that
shows while the player stands at the plate, and the music zone over the whole room.
Taking all four books and three pieces unlocks the old door (the way to the menu), lifts the fog a
little and sets the cellar flag; the stairs lead back to the game scene."""
from kit import Obj, rect, ref
from parts import fades, hud, loading, placement, player, state, touch
from parts.enemy import find
from parts.widgets import DIM_INK, call, label, panel, screen, show

NAME = "Cellar"
SETTINGS = {"fog": True, "fogMode": "Exponential", "fogColor": [0, 0, 0], "fogDensity": 0.96,
            "ambientLight": [0.3, 0.27, 0.24]}
ID = "cellar"


def _observe(words):
    return call(ref(f"{touch.ID}_observation", "UI_Observacion"), "Observar", arg=words)


def _counters():
    """Top left: what has been found of each kind."""
    rows = []
    for i, (id_, caption) in enumerate((("books", "Books"), ("pieces", "Lock pieces"))):
        y = -40 - 44 * i
        rows.append(label(f"{id_}_caption", f"{caption} Caption", caption, 28,
                          rect((0, 1), (120, y), (200, 40)), color=DIM_INK, alignment="MiddleLeft"))
        rows.append(label(f"{id_}_count", f"{caption} Count", "0 found", 28, rect((0, 1), (330, y), (200, 40)),
                          alignment="MiddleLeft"))
    return rows


def build(scene):
    scene.rooms()
    state.add(scene, camera="player_camera")
    sounds = find(scene, f"{state.ID}_sounds")
    sounds.set_field("Sonidos", "pickUpItemCellar", "sounds/pickup.wav")
    sounds.set_field("Sonidos", "magicPickLock", "sounds/key_0.wav")
    player.add(scene, position=(0, 0.95, -4), touch=touch.ID)
    touch.add(scene, player=player.ID, camera="player_camera")
    hud.add(scene, touch=touch.ID)
    fades.add(scene)
    loading.add(scene)
    placement.add(scene)

    g = scene.group(ID)
    top = screen("canvas", "Cellar Canvas", 2)
    counters = _counters()
    # The code display: the plate's scratches, read while the player stands at it.
    code_text = label("code_text", "Code Text", "", 72, rect((0.5, 0.5), (0, -20), (440, 96)), color="#F4E6C8FF")
    display = panel("display", "Code Display", rect((0.5, 1), (0, -170), (480, 190)), "#141010E8").add(
        label("display_caption", "Caption", "Scratched into the plate:", 28, rect((0.5, 1), (0, -36), (440, 40)),
              color=DIM_INK), code_text)
    display.active = False
    top.add(*counters, display)

    opened = ref("cellar_room_old_door_open")
    unlock = [call(g.ref("manager", "SceneCellarManager"), "ChColor"),
              call(g.ref("manager", "SceneCellarManager"), "SavePrefs"),
              show(ref("cellar_room_old_door_locked"), False), show(opened),
              _observe("Something clicks inside the old door.")]
    manager = Obj("manager", "Cellar Manager").comp(
        "SceneCellarManager", ownColor="#140E0AFF", CounterBooks=ref(counters[1], "Text"),
        CounterDoorLockerPieces=ref(counters[3], "Text"), FinalDisblock=unlock)
    code = Obj("code", "CellarCode").comp("BookPizzaPuzzle", CodeText=ref(code_text, "Text"))
    at_plate = Obj("plate_zone", "Plate Zone", position=(1.5, 1.0, 5.0))
    at_plate.comp("BoxCollider", size=[2.0, 2.0, 1.8], isTrigger=True)
    at_plate.comp("EventTriggerEnterExit", onEnter=[show(display)], onExit=[show(display, False)])
    music = Obj("music", "Cellar Music").comp("AudioSource", clip="sounds/suspense.wav", loop=True, volume=0.6,
                                              playOnAwake=False, outputGroup="Music")
    music_zone = Obj("music_zone", "Music Zone", position=(0, 1.3, 0))
    music_zone.comp("BoxCollider", size=[10, 2.6, 12], isTrigger=True)
    music_zone.comp("CellarMusicEnabler", audioCellar=ref(music, "AudioSource"), seconds=3)
    g.add(manager, code, top, at_plate, music, music_zone)

