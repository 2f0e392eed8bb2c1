"""The menu's display settings: the five quality presets (kept now, applied from the next scene
on), the scene's own application of the stored one with the effects it switches, and the frame
pacer."""
from kit import Obj, light, rect, ref
from parts.widgets import BUTTON_HOT, DIM_INK, button, call, label, panel, show

ID = "display"
PRESETS = [("SuperLow", "Very low"), ("Low", "Low"), ("Middle", "Medium"), ("High", "High"), ("Ultra", "Ultra")]


def quality(obj, index, extras):
    """A QualitySettingsG on obj applying the stored preset (else index) at the scene's start; the
    extras (objects of the finest presets) are shown for High and Ultra only."""
    on = [show(e) for e in extras]
    off = [show(e, False) for e in extras]
    return obj.comp("QualitySettingsG", quailityIndex=index, Onultra=on, OnHigh=on, OnMed=off, OnLow=off, OnLowSup=off)


def make():
    """Returns (the panel, the objects to place in the scene, the opener's listeners)."""
    settings = Obj("display_settings", "Display Settings")
    # The finest presets add a warm fill light to the office.
    fill = light("display_fill", "Fill Light", "Point", position=(1.5, 2.2, -1.5), intensity=0.6, range=7,
                 color="#FFB070")
    quality(settings, 4, [fill])
    settings.comp("FrameRateManager")
    q = ref(settings, "QualitySettingsG")
    box = panel(ID, "Display Panel", rect((0.5, 0.5), (0, 0), (760, 420)))
    box.active = False
    box.add(label("display_title", "Title", "Display", 52, rect((0.5, 1), (0, -60), (700, 80))),
            label("display_note", "Note", "Picture quality (takes effect when the next scene starts)", 26,
                  rect((0.5, 1), (0, -130), (700, 40)), color=DIM_INK),
            *[button(f"display_{m.lower()}", m, t, rect((0.5, 1), (-288 + 144 * i, -210), (132, 64)), [call(q, m)],
                     size=26) for i, (m, t) in enumerate(PRESETS)],
            button("display_close", "Close", "Close", rect((0.5, 0), (0, 50), (240, 64)), [show(box, False)],
                   color=BUTTON_HOT))
    return box, [settings, fill], [show(box)]
