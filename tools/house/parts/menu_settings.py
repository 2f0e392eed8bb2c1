"""The menu's settings panel: the quality levels (the menu hooks apply them) and Close."""
from kit import rect
from parts.widgets import BUTTON_HOT, button, call, label, panel

ID = "settings"


def make(closer, hooks):
    """closer: the object whose UI_Boton_Ajustes opens and closes this panel; hooks: the MainMenu."""
    box = panel(ID, "Settings Panel", rect((0.5, 0.5), (0, 0), (700, 460)))
    box.active = False
    box.add(label(f"{ID}_title", "Title", "Settings", 52, rect((0.5, 1), (0, -60), (600, 80))),
            label(f"{ID}_quality", "Quality Label", "Picture quality", 30, rect((0.5, 1), (0, -140), (600, 44))),
            button(f"{ID}_low", "Low", "Low", rect((0.5, 1), (-210, -220), (190, 64)), [call(hooks, "LowQuality")]),
            button(f"{ID}_medium", "Medium", "Medium", rect((0.5, 1), (0, -220), (190, 64)),
                   [call(hooks, "MediumQuality")]),
            button(f"{ID}_high", "High", "High", rect((0.5, 1), (210, -220), (190, 64)), [call(hooks, "UltraQuality")]),
            button(f"{ID}_close", "Close", "Close", rect((0.5, 0), (0, 50), (240, 64)),
                   [call(closer, "Cerrar_Ajustes", "UI_Boton_Ajustes")], color=BUTTON_HOT))
    return box
