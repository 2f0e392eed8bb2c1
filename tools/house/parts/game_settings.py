"""The game scene's settings: the difficulty level read from the preferences, the touch buttons'
opacity with its slider, the flashing-lights switch and the two walls it exchanges (one with a
flashing light, one plain), and the panel the pause panel's Settings button opens."""
from kit import Obj, box, image, light, rect, ref, ui
from parts.widgets import BUTTON_HOT, button, call, label, panel, screen, show

ID = "game_settings"
FLASH_KEY = "settings.flashingWall"  # ES_Preferencias::ParedIntermitente


def walls(at):
    """The flashing wall and the plain wall in its place, at a world position on a wall."""
    plain = box("wall_plain", "Plain Wall", at, (3, 2, 0.1), tag="NormalWall", color="#4A403A")
    flashing = box("wall_flash", "Flashing Wall", at, (3, 2, 0.1), tag="FlashWall", color="#4A403A")
    lamp = light("wall_flash_lamp", "Flashing Lamp", "Point", position=(0, 0, -0.6), intensity=2.5, range=4,
                 color=[1, 0.2, 0.15, 1])
    glow = box("wall_flash_glow", "Glow", (0, 0, -0.6), (0.6, 0.6, 0.6), color="#FF3020", collider=False, static=False)
    flashing.comp("Animation", clip="animators/clips/flashing_lamp.json")
    flashing.add(lamp, glow)
    return plain, flashing


def add(scene, touch="touch", wall_at=(0, 1.5, 11.95), open_display=()):
    """touch: prefix of the touch canvas whose group's alpha the opacity sets; open_display:
    listeners of the button to the display and controls panel. Returns the listener that opens the
    panel."""
    g = scene.group(ID)
    ajustes = ref(g.id(), "UI_Boton_Ajustes")
    switch = ref(g.id("flash_switch"), "PrefsStringer")
    fill = ui("opacity_fill", "Fill", rect(stretch=True), image("#A02424FF", raycast=False))
    handle = ui("opacity_handle", "Handle", rect((0, 0.5), (0, 0), (28, 44)), image("#F2E8D8FF"))
    slider = ui("opacity", "Opacity Slider", rect((0.5, 1), (0, -200), (440, 26)), image("#2E2824FF"),
                {"type": "Slider", "minValue": 0, "maxValue": 1, "value": 1, "fillRect": ref(fill, "RectTransform"),
                 "handleRect": ref(handle, "RectTransform")}).add(fill, handle)
    box_ = panel("panel", "Game Settings Panel", rect((0.5, 0.5), (0, 0), (640, 600)))
    box_.active = False
    box_.add(label("title", "Title", "Settings", 52, rect((0.5, 1), (0, -60), (600, 80))),
             label("opacity_label", "Opacity Label", "Touch buttons opacity", 28, rect((0.5, 1), (0, -140), (600, 40))),
             slider,
             label("flash_label", "Flashing Label", "Flashing lights", 28, rect((0.5, 1), (0, -280), (600, 40))),
             button("flash_on", "Flashing On", "On", rect((0.5, 1), (-120, -350), (200, 64)), [call(switch, "On")]),
             button("flash_off", "Flashing Off", "Off", rect((0.5, 1), (120, -350), (200, 64)), [call(switch, "Off")]),
             button("display", "Display", "Display and controls", rect((0.5, 1), (0, -440), (420, 64)),
                    [call(ajustes, "Cerrar_Ajustes")] + list(open_display)),
             button("close", "Close", "Close", rect((0.5, 0), (0, 50), (240, 64)), [call(ajustes, "Cerrar_Ajustes")],
                    color=BUTTON_HOT))
    top = screen("", "Game Settings Canvas", 47)
    top.comp("UI_Boton_Ajustes", ajustes=ref(box_))
    top.comp("LevelAcceptGame", sliderOpacity=ref(slider, "Slider"), buttomsCanv=ref(touch, "CanvasGroup"))
    plain, flashing = walls(wall_at)
    g.add(top.add(box_), Obj("flash_switch", "Flashing Lights Switch").comp("PrefsStringer", prefsName=FLASH_KEY),
          plain, flashing)
    return call(ajustes, "Abrir_Ajustes")
