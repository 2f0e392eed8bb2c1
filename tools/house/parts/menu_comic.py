"""The menu's comic: four slides of the house at night on a canvas of their own (switched off
until the comic opens), its music, and the home panel's Comic button that opens it; a tap or 5 s
shows the next slide, Escape or the Close button closes it, and its end brings the menu back."""
from kit import Obj, image, rect, ref, ui
from parts.widgets import BUTTON, DIM_INK, button, call, label, screen

ID = "comic"
SLIDES = 4


def slides():
    """The slides, transparent until they dissolve in."""
    return [ui(f"slide_{n}", f"Slide {n + 1}", rect(stretch=True),
               {"type": "Image", "sprite": f"pictures/comic/slide_{n}.png", "color": "#FFFFFF00",
                "raycastTarget": False}) for n in range(SLIDES)]


def pages(slides_):
    """The slides' list: the third is laid over the second; both stay until the last replaces them."""
    return [{"diapositiva": ref(s, "Image"), "disolverAnterior": n != 2} for n, s in enumerate(slides_)]


def add(scene, menu_canvas, opener_rect):
    """menu_canvas: the menu's root canvas object. Returns the Comic button for the home panel."""
    g = scene.group(ID)
    slides_ = slides()
    music = Obj("music", "Comic Music").comp("AudioSource", clip="sounds/suspense.wav", loop=True, volume=0.7,
                                            playOnAwake=False, outputGroup="Comic")
    knock = Obj("knock", "Knock").comp("AudioSource", clip="sounds/door_close.wav", playOnAwake=False,
                                       outputGroup="Comic")
    top = screen("", "Comic Canvas", 20)
    top.set_field("Canvas", "enabled", False)
    top.comp("UI_Diapositivas", diapositivas=pages(slides_),
             golpear_Y_Abrir_Puerta=ref(knock, "AudioSource"), detectarToques=False)
    open_button = ui("comic_open", "Comic", opener_rect, image(BUTTON),
                     {"type": "UI_Ver_Comic", "canvasComic": ref(top, "Canvas"), "canvasMenu": ref(menu_canvas, "Canvas"),
                      "diapositivas": ref(top, "UI_Diapositivas"), "musicaComic": ref(music, "AudioSource"),
                      "audioMixerGroup": "MusicVolume"})
    open_button.add(label("comic_open_label", "Label", "Comic", 30, rect(stretch=True)))
    top.add(ui("backdrop", "Backdrop", rect(stretch=True), image("#000000FF", raycast=False)), *slides_,
            label("hint", "Hint", "Tap for the next page", 22, rect((0.5, 0), (0, 30), (600, 34)), color=DIM_INK),
            button("close", "Close", "Close", rect((1, 1), (-110, -50), (180, 56)),
                   [call(ref(open_button, "UI_Ver_Comic"), "Desactivar_Comic")]))
    g.add(top, music, knock)
    return open_button
