"""The game scene's display and controls panel (opened from the settings panel): the render distance
with its slider, the quality presets, the control layout (touch or desktop, the crouch key) and
the cellar's code entry with its phone call; and what the scene keeps for them: the skins'
catalogue, a shelf of one object of each skin kind wearing the selected skin, the application
of the stored preset with the effects it switches, the frame pacer and the cellar code's label."""
from kit import Obj, box, image, light, rect, ref, text, ui
from parts.menu_display import PRESETS, quality
from parts.skin_catalogue import KINDS, catalogue
from parts.widgets import BUTTON, BUTTON_HOT, DIM_INK, INK, button, call, label, panel, screen, show

ID = "display"
SHELF = (-4.6, 0, -4.2)  # ahead of the player's start, to the left of its way


def shelf(g):
    """One object per kind, each dressed by ES_ExtrasSkin in its kind's selected skin."""
    x, y, z = SHELF
    g.add(box("shelf", "Skin Shelf", (x, y + 0.45, z), (4.2, 0.9, 0.6), color="#4A3A2E"))
    shapes = [(0.45, 0.16, 0.45), (0.7, 0.12, 0.12), (0.4, 0.8, 0.05), (0.3, 0.5, 0.2), (0.6, 0.36, 0.04),
              (0.42, 0.1, 0.42)]
    for k, (_, name, noun) in enumerate(KINDS):
        size = shapes[k]
        o = box(f"skin_{name}", noun, (x - 1.75 + 0.7 * k, y + 0.9 + size[1] / 2 + 0.01, z), size, color="#FFFFFF",
                static=False, collider=False)
        o.comp("ES_ExtrasSkin", tipoSkin=["Gorro", "Arma", "Puerta", "Muñeco", "PantallaCine", "Dron"][k])
        g.add(o)


def add(scene, camera="player_camera", player="player"):
    """Returns the listeners that open the panel."""
    g = scene.group(ID)
    g.add(catalogue("catalogue"))
    shelf(g)
    # The finest presets dim the corners a little and add a fill light.
    grade = Obj("grade", "Fine Grade").comp("PostVolume", vignette=0.35, contrast=1.08)
    fill = light("fill", "Fill Light", "Point", position=(0, 3.6, -6), intensity=0.8, range=12, color="#FFD0A0")
    settings = Obj("settings", "Display Settings")
    quality(settings, 4, [grade, fill])
    settings.comp("FrameRateManager")
    q = ref(settings, "QualitySettingsG")
    distance = ref(g.id(), "RenderDistanceSettiger")

    fill_bar = ui("distance_fill", "Fill", rect(stretch=True), image("#A02424FF", raycast=False))
    handle = ui("distance_handle", "Handle", rect((0, 0.5), (0, 0), (28, 44)), image("#F2E8D8FF"))
    slider = ui("distance_slider", "Render Distance", rect((0.5, 1), (0, -175), (440, 26)), image("#2E2824FF"),
                {"type": "Slider", "minValue": 15, "maxValue": 200, "value": 120,
                 "fillRect": ref(fill_bar, "RectTransform"), "handleRect": ref(handle, "RectTransform"),
                 "onValueChanged": [call(distance, "valueRenderDist")]}).add(fill_bar, handle)
    code_text = ui("code_field_text", "Text", rect(stretch=True), text("", 30, color=INK))
    code_field = ui("code_field", "Code Field", rect((0.5, 1), (-90, -540), (300, 56)), image("#2E2824FF"),
                    {"type": "InputField", "characterLimit": 12, "textComponent": ref(code_text, "Text")}).add(code_text)
    secrets = ref(g.id(), "YouTubersSecrets")
    box_ = panel("panel", "Display Panel", rect((0.5, 0.5), (0, 0), (760, 660)))
    box_.active = False
    box_.add(label("title", "Title", "Display and controls", 44, rect((0.5, 1), (0, -50), (700, 60))),
             label("distance_label", "Distance Label", "Render distance", 28, rect((0.5, 1), (0, -125), (700, 40))),
             slider,
             label("quality_label", "Quality Label", "Picture quality (from the next start of a scene)", 24,
                   rect((0.5, 1), (0, -230), (700, 36)), color=DIM_INK),
             *[button(f"quality_{m.lower()}", m, t, rect((0.5, 1), (-288 + 144 * i, -285), (132, 56)), [call(q, m)],
                      size=24) for i, (m, t) in enumerate(PRESETS)],
             label("layout_label", "Layout Label", "Controls", 28, rect((0.5, 1), (0, -360), (700, 40))),
             button("touch", "Touch", "Touch", rect((0.5, 1), (-270, -420), (170, 56)),
                    [call(ref(player, "FP_Input"), "mobileInputsA", arg=True)], size=26),
             button("desktop", "Desktop", "Keyboard", rect((0.5, 1), (-90, -420), (170, 56)),
                    [call(ref(player, "FP_Input"), "mobileInputsA", arg=False)], size=26),
             button("crouch_c", "Crouch C", "Crouch: C", rect((0.5, 1), (90, -420), (170, 56)),
                    [call(ref(player, "FP_Controller"), "SetC")], size=24),
             button("crouch_ctrl", "Crouch Ctrl", "Crouch: Ctrl", rect((0.5, 1), (270, -420), (170, 56)),
                    [call(ref(player, "FP_Controller"), "SetCtrl")], size=24),
             label("code_label", "Code Label", "A number to call", 28, rect((0.5, 1), (0, -490), (700, 40))),
             code_field,
             button("code_call", "Call", "Call", rect((0.5, 1), (170, -540), (180, 56)),
                    [call(secrets, "CheckPassword")], color=BUTTON_HOT, size=26),
             button("close", "Close", "Close", rect((0.5, 0), (0, 40), (240, 60)), [show(box_, False)],
                    color=BUTTON_HOT))
    # The cellar puzzle's code label: the cellar draws the code into it (names without spaces, so
    # that scripts can reach it).
    code_label = Obj("cellar_code", "CodeText").comp("Text", text="", enabled=False)
    g.add(Obj("cellar", "CellarCodePuzzle").comp("BookPizzaPuzzle", CodeText=ref(code_label, "Text")).add(code_label))
    top = screen("", "Display Canvas", 46)
    # On the canvas, not the panel: the call goes on when the panel is closed.
    top.comp("YouTubersSecrets", MyInput=ref(code_field, "InputField"), UserInput=ref(code_field, "InputField"),
              password=ref(g.id("cellar"), "BookPizzaPuzzle"), CallInfo="A voice answers: \"I know where you are.\"",
              CallInfo2="\"I am coming to the door.\"", ErrorInfo="The picture would not come.")
    top.comp("RenderDistanceSettiger", sliderRenderDist=ref(slider, "Slider"), CameraPlayer=ref(camera, "Camera"))
    top.add(box_)
    g.add(grade, fill, settings, top)
    return show(box_)
