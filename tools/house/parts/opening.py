"""The game scene's opening: one second of black with a suspense sting at the player."""
from kit import image, rect, ref, ui
from parts.widgets import screen

ID = "opening"


def add(scene):
    g = scene.group(ID)
    black = ui("black", "Black", rect(stretch=True), image("#000000FF", raycast=False))
    black.active = False
    top = screen("", "Opening Canvas", 30).comp("UI_Iniciar_Escena_Juego", fondoNegro=ref(black, "Image"))
    g.add(top.add(black))
