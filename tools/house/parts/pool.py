"""The pool's two circles in the middle of the view (one the stones fill while the hand holds on
one, one the cover fills; both empty, and so unseen, until then) and the pool's sounds in the
sound library."""
from kit import canvas, rect, ui
from parts.enemy import find

SOUNDS = {"Push1": "sounds/drawer.wav", "Push2": "sounds/box_close.wav", "OilclothOpen1": "sounds/cupboard_open.wav",
          "OilclothOpen2": "sounds/whoosh.wav", "descrew": "sounds/metal_1.wav"}

ID = "pool"


def _circle(id_, name, color):
    return ui(id_, name, rect((0.5, 0.5), (0, 0), (110, 110)),
              {"type": "Image", "color": color, "raycastTarget": False, "imageType": "Filled",
               "fillMethod": "Radial360", "fillAmount": 0})


def add(scene):
    """After the game's state."""
    g = scene.group(ID)
    sounds = find(scene, "state_sounds")
    for field, clip in SOUNDS.items():
        sounds.set_field("Sonidos", field, clip)
    g.add(canvas("", "Pool Circles", 1, overlay=True, reference=(1280, 720)).add(
        _circle("stone_circle", "Stone Circle", "#E8E0C8C0"), _circle("cover_circle", "Cover Circle", "#A8D0E8C0")))
