"""The menu's new-version screen: shown when the version check reports a newer version; two
buttons open outside pages and the one to go on appears after 5 s."""
from kit import rect, ref
from parts.widgets import BUTTON_HOT, button, call, label, panel, show

ID = "update"


def make():
    box = panel(ID, "Update Panel", rect((0.5, 0.5), (0, 0), (760, 420)))
    box.active = False
    later = button(f"{ID}_later", "Later", "Later", rect((0.5, 0), (0, 50), (240, 64)), [show(box, False)])
    later.active = False
    box.comp("UpdateScreen", textLater=ref(later))
    box.add(label(f"{ID}_title", "Title", "A new version is out", 46, rect((0.5, 1), (0, -70), (700, 70))),
            button(f"{ID}_maker", "Maker Page", "Our games", rect((0.5, 1), (-170, -190), (300, 70)),
                   [call(box, "BrenmorStd", "UpdateScreen")], color=BUTTON_HOT),
            button(f"{ID}_site", "Game Page", "Game page", rect((0.5, 1), (170, -190), (300, 70)),
                   [call(box, "GameSitePage", "UpdateScreen")], color=BUTTON_HOT),
            later)
    return box
