"""The menu's credits panel."""
from kit import rect
from parts.widgets import DIM_INK, button, call, group, label, panel

ID = "credits"

LINES = ("A game made by a small team, on an engine of its own.\n\n"
         "Physics: Bullet.  Navigation: Recast and Detour.\n"
         "Sound: OpenAL Soft and libsndfile.  Window: SDL2 and OpenGL.\n"
         "Type: DejaVu Sans.\n\n"
         "Thank you for playing.")


def make(start_element):
    """start_element: the object with the UI_Boton_Empezar that closes this panel."""
    box = panel(ID, "Credits Panel", rect(stretch=True), "#000000C0", group(0))
    box.add(label(f"{ID}_title", "Title", "Credits", 56, rect((0.5, 1), (0, -100), (800, 80))),
            label(f"{ID}_text", "Text", LINES, 30, rect((0.5, 0.5), (0, 0), (1000, 360)), color=DIM_INK),
            button(f"{ID}_back", "Back", "< Back", rect((0, 1), (130, -60), (200, 64)),
                   [call(start_element, "CerrarPanelCredits", "UI_Boton_Empezar")], size=28))
    return box
