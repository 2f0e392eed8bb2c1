"""The story: the comic's slides told before the house, a tap or 5 s each; after the last one the
slides fade, a knock and an opening door sound, the loading cover comes up and the game loads."""
from kit import Obj, image, rect, ref, ui
from parts import loading
from parts.menu_comic import pages, slides
from parts.widgets import DIM_INK, label, screen

NAME = "Story"
SETTINGS = {"fog": False, "ambientLight": [0.1, 0.1, 0.1]}


def build(scene):
    loader = loading.add(scene)
    g = scene.group("story")
    slides_ = slides()
    music = Obj("music", "Story Music").comp("AudioSource", clip="sounds/suspense.wav", loop=True, volume=0.7,
                                            playOnAwake=True, outputGroup="Comic")
    knock = Obj("knock", "Knock").comp("AudioSource", clip="sounds/door_close.wav", playOnAwake=False,
                                       outputGroup="Global")
    top = screen("", "Story Canvas", 20)
    top.comp("UI_Diapositivas", diapositivas=pages(slides_), canvasCargando=ref(f"{loader}_panel"),
             audioMusicaComic="ComicVolume", golpear_Y_Abrir_Puerta=ref(knock, "AudioSource"), cargarEscena=True,
             detectarToques=True)
    top.add(ui("backdrop", "Backdrop", rect(stretch=True), image("#000000FF", raycast=False)), *slides_,
            label("hint", "Hint", "Tap for the next page", 22, rect((0.5, 0), (0, 30), (600, 34)), color=DIM_INK))
    g.add(top, music, knock)
