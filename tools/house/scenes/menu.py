"""The menu: the office backdrop with its camera, the game state, the menu's sounds and hooks,
the version check, the loading screen, and the menu canvas with one module per panel (home,
start, credits, level, settings, new version, privacy, codes, display); the skins screen and the
comic on canvases of their own."""
from kit import Obj, rect, ref
from parts import (loading, menu_camera, menu_codes, menu_comic, menu_credits, menu_display, menu_home, menu_levels,
                   menu_privacy, menu_settings, menu_skins, menu_start, menu_update)
from parts.widgets import button, call, screen, show

NAME = "Menu"
SETTINGS = {"fog": True, "fogColor": [0.03, 0.03, 0.04], "fogStartDistance": 3, "fogEndDistance": 12,
            "ambientLight": [0.12, 0.11, 0.11]}


def build(scene):
    scene.rooms()
    camera = menu_camera.add(scene)
    loader = ref(loading.add(scene), "ES_EscenaCargando")
    g = scene.group("menu")

    sounds = Obj("sounds", "Menu Sounds")
    one = Obj("sounds_1", "Source 1").comp("AudioSource", playOnAwake=False, outputGroup="Menu")
    two = Obj("sounds_2", "Source 2").comp("AudioSource", playOnAwake=False, outputGroup="Menu")
    sounds.comp("SD_SonidosMenu", fuente1=ref(one, "AudioSource"), fuente2=ref(two, "AudioSource"),
                seleccionar_1="sounds/ui_select.wav", seleccionar_2="sounds/ui_select_2.wav", whoosh="sounds/whoosh.wav")
    sounds.add(one, two)
    hooks = Obj("hooks", "Menu Hooks").comp("MainMenu", level=2)
    levels_closer = Obj("levels_opener", "Level Panel Opener")
    settings_closer = Obj("settings_opener", "Settings Panel Opener")

    top = screen("", "Menu Canvas", 0)
    home, start_element = menu_home.make(camera, ref(hooks, "MainMenu"),
                                         [call(levels_closer, "Abrir_Ajustes", "UI_Boton_Ajustes")],
                                         [call(settings_closer, "Abrir_Ajustes", "UI_Boton_Ajustes")])
    start = menu_start.make(loader, ref(top, "Canvas"),
                            [call(start_element, "FlechaCerrar", "UI_Boton_Empezar"),
                             call(camera, "StartTrandrpBack")])
    credits = menu_credits.make(start_element)
    levels = menu_levels.make(levels_closer)
    settings = menu_settings.make(settings_closer, ref(hooks, "MainMenu"))
    update = menu_update.make()
    privacy, privacy_holder, open_privacy = menu_privacy.make()
    codes, codes_objects, open_codes = menu_codes.make()
    display, display_objects, open_display = menu_display.make()
    # The extras beside the home panel's column, and the display presets from the settings panel.
    extra = lambda y: rect((0, 1), (610, y), (340, 72))
    home.add(menu_skins.add(scene, "menu_camera", ref(home, "CanvasGroup"), extra(-300)),
             menu_comic.add(scene, top, extra(-386)),
             button("codes_open", "Codes", "Codes", extra(-472), open_codes),
             button("privacy_open", "Privacy", "Privacy", extra(-558), open_privacy),
             button("story_open", "Story", "Story", extra(-644), [call(loader, "CargarEscenaAsyncronica", arg="Story")]))
    settings.add(button("settings_display", "Display", "Display", rect((0.5, 1), (0, -310), (300, 64)),
                        [call(settings_closer, "Cerrar_Ajustes", "UI_Boton_Ajustes")] + open_display))
    start_element.set_field("UI_Boton_Empezar", "canvasGroupInicio", ref(home, "CanvasGroup"))
    start_element.set_field("UI_Boton_Empezar", "canvasGroupEmpezar", ref(start, "CanvasGroup"))
    start_element.set_field("UI_Boton_Empezar", "canvasGroupCredits", ref(credits, "CanvasGroup"))
    levels_closer.comp("UI_Boton_Ajustes", ajustes=ref(levels))
    settings_closer.comp("UI_Boton_Ajustes", ajustes=ref(settings))
    top.add(home, start, credits, levels, settings, update, privacy, codes, display)

    version = Obj("version", "Version Check").comp("UpdateChecker", FirstShablonOn=[show(update)])
    g.add(Obj("game", "Game State").comp("ES_EstadoJuego"), sounds, hooks, levels_closer, settings_closer, version,
          top, privacy_holder, *codes_objects, *display_objects)
