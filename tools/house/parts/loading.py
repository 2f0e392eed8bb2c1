"""The loading screen that every scene jump goes through: a black panel with a progress bar while
the next scene loads in the background (ES_EscenaCargando)."""
from kit import image, rect, ref, ui
from parts.widgets import DIM_INK, label, screen

ID = "loading"


def add(scene):
    """Returns the id of the object holding the loader."""
    g = scene.group(ID)
    fill = ui("fill", "Fill", rect(stretch=True), image("#A02424FF", raycast=False))
    bar = ui("bar", "Progress Bar", rect((0.5, 0.3), (0, 0), (640, 22)), image("#2E2824FF", raycast=False),
             {"type": "Slider", "fillRect": ref(fill, "RectTransform"), "interactable": False}).add(fill)
    box = ui("panel", "Loading Panel", rect(stretch=True), image("#000000FF"))
    box.add(label("text", "Loading Text", "Loading...", 40, rect((0.5, 0.5), (0, 20), (600, 60))),
            label("hint", "Hint", "Find a way out before the nights run out.", 26, rect((0.5, 0.3), (0, -50), (900, 40)),
                  color=DIM_INK),
            bar)
    box.active = False
    top = screen("", "Loading Canvas", 100)
    top.comp("ES_EscenaCargando", barraCargando=ref(bar, "Slider"), contenedor=ref(box))
    g.add(top.add(box))
    return g.id()
