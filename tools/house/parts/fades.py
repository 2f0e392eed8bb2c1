"""The fade canvas over everything: the black screen and the interface animations."""
from kit import canvas, image, rect, ref, ui

ID = "fade"


def add(scene):
    g = scene.group(ID)
    black = ui("black", "Black Screen", rect(stretch=True), image("#000000FF", raycast=False, enabled=False))
    # The canvas's own rectangle fills the screen.
    top = canvas("", "Fade Canvas", 10, {"type": "UI_Canvas_Dinamico", "fondoNegro": ref(black, "Image")},
                 {"type": "UI_Animaciones"})
    g.add(top.add(black))
