"""After an ending: a last word, and the way back to the menu through the loading screen."""
from kit import Obj, canvas, image, rect, ref, text, ui
from parts import loading

NAME = "AfterEnding"
SETTINGS = {"fog": False, "ambientLight": [0.1, 0.1, 0.1]}


def build(scene):
    loader = loading.add(scene)
    g = scene.group("after")
    back = ui("back", "Back To Menu", rect((0.5, 0.25), (0, 0), (420, 90)), image("#5A2A24FF"),
              {"type": "Button", "onClick": [{"target": ref(loader), "component": "ES_EscenaCargando",
                                              "method": "CargarEscenaAsyncronica", "arg": "Menu"}]})
    back.add(ui("back_label", "Label", rect(stretch=True), text("Back to the menu", 34)))
    screen = canvas("", "After Ending", 10).add(
        ui("black", "Black", rect(stretch=True), image("#000000FF", raycast=False)),
        ui("words", "Words", rect((0.5, 0.6), (0, 0), (1100, 120)), text("Thank you for playing.", 56)),
        back)
    camera = Obj("camera", "Camera", tag="MainCamera").comp("Camera").comp("AudioListener")
    g.add(screen, camera)
