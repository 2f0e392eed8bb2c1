"""The desktop-controls tips of the game scene: a box of the desktop keys (shown on Windows
desktop builds, or when the player answers yes) and the panel that asks whether to show it."""
from kit import rect, ref
from parts.widgets import DIM_INK, button, call, label, panel, screen, show

ID = "desktop_controls"

KEYS = ("W A S D  move      Mouse  look\n"
        "F  use      G  drop      C  crouch\n"
        "Q / E  quick turn      Esc  pause")


def add(scene):
    """Returns the listener that opens the question panel."""
    g = scene.group(ID)
    manager = ref(g.id(), "ControlPcManager")
    tips = panel("tips", "Desktop Tips", rect((1, 1), (-250, -230), (460, 130)), "#000000A0")
    tips.add(label("keys", "Keys", KEYS, 24, rect(stretch=True), color=DIM_INK))
    tips.active = False
    ask = panel("panel", "Desktop Controls Panel", rect((0.5, 0.5), (0, 0), (640, 420)))
    ask.active = False
    ask.add(label("question", "Question", "Show the desktop keys on the screen?", 32,
                  rect((0.5, 1), (0, -70), (600, 80))),
            button("yes", "Yes", "Yes", rect((0.5, 1), (-140, -180), (220, 70)), [call(manager, "Yes"), show(ask, False)]),
            button("no", "No", "No", rect((0.5, 1), (140, -180), (220, 70)), [call(manager, "No"), show(ask, False)]),
            button("never", "Never Ask", "Don't ask again", rect((0.5, 1), (0, -280), (500, 70)),
                   [call(manager, "disablePanerl"), show(ask, False)]),
            button("close", "Close", "Close", rect((0.5, 0), (0, 50), (220, 60)), [show(ask, False)], size=26))
    top = screen("", "Desktop Controls Canvas", 48)
    top.comp("ControlPcManager", enablePCTips=[show(tips)], disablePCTips=[show(tips, False)])
    g.add(top.add(tips, ask))
    return show(ask)
