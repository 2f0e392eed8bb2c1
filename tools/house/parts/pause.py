"""The pause panel of the game scene: Escape on desktop or the pause button opens it; the game runs
0.3 s more with the panel's buttons inactive, then stops; Resume gives the time back at once.
From it: the settings panel, the desktop-controls panel and the jump to the menu."""
from kit import Obj, rect, ref
from parts.widgets import BUTTON_HOT, button, call, label, panel, screen, show

ID = "pause"


def add(scene, touch="touch", open_settings=(), open_controls=()):
    """touch: prefix of the touch canvas (its look pad hides while paused); open_settings,
    open_controls: listeners that open the panels of those buttons."""
    g = scene.group(ID)
    pausa = ref(g.id(), "VS5_PAuse")
    box = panel("panel", "Pause Panel", rect((0.5, 0.5), (0, 0), (520, 560)))
    box.active = False
    opened = [show(box), call(pausa, "Pause")]
    closed = [show(box, False), call(pausa, "Unpause")]
    resume = button("resume", "Resume", "Resume", rect((0.5, 1), (0, -170), (380, 70)), closed, color=BUTTON_HOT)
    ajustes = button("settings", "Settings", "Settings", rect((0.5, 1), (0, -260), (380, 70)),
                     list(open_settings))
    teclas = button("controls", "Controls", "Desktop controls", rect((0.5, 1), (0, -350), (380, 70)),
                    list(open_controls))
    menu = button("menu", "Main Menu", "Main menu", rect((0.5, 1), (0, -440), (380, 70)),
                  [call(ref(g.id("sync"), "SaveDataPrefs"), "toMainMenu")])
    box.add(label("title", "Title", "Paused", 56, rect((0.5, 1), (0, -70), (480, 80))), resume, ajustes, teclas, menu)
    # The on-screen pause button: touch play has no pause key.
    hud = button("button", "Pause Button", "II", rect((0, 1), (70, -60), (84, 72)), opened, size=34)

    top = screen("", "Pause Canvas", 45)
    top.comp("VS5_PAuse", tmscl=1, Lookpad=ref(f"{touch}_lookpad"), Settings=ref(ajustes, "Button"),
             Close=ref(resume, "Button"), openPanlPause=opened, closePanlPause=closed)
    # The preference synchroniser's jump to the menu: the time scale back to 1, through the loading screen.
    sync = Obj("sync", "Preferences Sync").comp("SaveDataPrefs")
    g.add(top.add(hud, box), sync)
