"""The menu's home panel: the title, Start (its element opens the start panel by a click), Level,
Settings, Credits and Quit, and the version label."""
from kit import image, rect, ref, text, ui
from parts.widgets import BUTTON, BUTTON_HOT, DIM_INK, button, call, group, label, panel

ID = "home"


def make(camera, hooks, open_levels, open_settings):
    """camera: the menu camera's MenuCameraTransform; hooks: the scene's MainMenu; open_levels,
    open_settings: listeners that open those panels. Returns (the panel, the start element); the element's UI_Boton_Empezar is
    given the three panels' groups by the scene."""
    start = ui(f"{ID}_start", "Start", rect((0, 1), (250, -300), (340, 72)), image(BUTTON_HOT),
               {"type": "UI_Boton_Empezar"},
               # The click also sends the camera closer to the desk.
               {"type": "Button", "onClick": [call(camera, "StartTrandrp")]})
    start.add(ui(f"{ID}_start_label", "Label", rect(stretch=True), text("Start", 32)))
    version = ui(f"{ID}_version", "Version", rect((1, 0), (-130, 30), (240, 36)),
                 text("", 24, alignment="MiddleRight", color=DIM_INK))
    version.comp("VersionGetter")  # writes the version into its own text
    box = panel(ID, "Home Panel", rect(stretch=True), "#00000000", group(1))
    box.add(label(f"{ID}_title", "Title", "HOUSE ESCAPE", 76, rect((0, 1), (380, -110), (700, 110)), color="#C8362CFF"),
            label(f"{ID}_subtitle", "Subtitle", "Get out before the last night ends.", 28,
                  rect((0, 1), (380, -185), (700, 40)), color=DIM_INK),
            start,
            button(f"{ID}_levels", "Level", "Level", rect((0, 1), (250, -386), (340, 72)), list(open_levels)),
            button(f"{ID}_settings", "Settings", "Settings", rect((0, 1), (250, -472), (340, 72)), list(open_settings)),
            button(f"{ID}_credits", "Credits", "Credits", rect((0, 1), (250, -558), (340, 72)),
                   [call(ref(start, "UI_Boton_Empezar"), "AbrirPanelCredits")]),
            button(f"{ID}_quit", "Quit", "Quit", rect((0, 1), (250, -644), (340, 72)),
                   [call(hooks, "exitGame")], color=BUTTON),
            version)
    return box, start
