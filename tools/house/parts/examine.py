"""The examine view's close control: a "PUT BACK" button over the picture, shown while an object
is held before the camera (its click, or the interaction key, sends the close word)."""
from kit import Obj, canvas, image, rect, ref, text, ui
from parts.widgets import BUTTON, INK, call

ID = "examine"


def add(scene):
    g = scene.group(ID)
    closer = Obj("closer", "Examine Close")
    label = ui("close_label", "Label", rect(stretch=True), text("PUT BACK", 26, color=INK))
    button = ui("close", "Put Back", rect((0.5, 0), (0, 70), (240, 72)), image(BUTTON),
                {"type": "Button", "onClick": [call(closer, "Cerrar", "EJ_BotonCerrar")]})
    button.active = False
    closer.comp("EJ_BotonCerrar", boton=ref(button))
    top = canvas("", "Examine", 3, overlay=True, reference=(1280, 720))
    g.add(top.add(button.add(label)), closer)
