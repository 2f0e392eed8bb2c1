"""The heads-up display over the touch interface: the crosshair (hidden on desktop while the hand
shows), the hold circle next to the hand button (touch only, never for doors), the name of the
interactable in view, and the hint icons' canvas with the template every icon is copied from."""
from kit import Obj, canvas, image, rect, ref, text, ui

ID = "hud"


def add(scene, touch="touch"):
    """touch: the prefix of the touch canvas whose hand button the crosshair and circle follow."""
    g = scene.group(ID)
    hand = ref(f"{touch}_btn_hand", "Image")
    crosshair = ui("crosshair", "Crosshair", rect((0.5, 0.5), (0, 0), (8, 8)), image("#181818C0", raycast=False),
                   {"type": "CrosshairHide", "mano": hand})
    circle = ui("circle", "Hold Circle", rect((1, 0), (-90, 260), (150, 150)),
                image("#FFFFFF50", raycast=False, enabled=False), {"type": "CircleAShowingUP", "mano": hand})
    name = ui("name", "Name", rect((0.5, 0.5), (0, -40), (600, 40)), text("", 24, color="#FFFFFF00"))
    top = canvas("", "Hud", 1, overlay=True, reference=(1280, 720))
    g.add(top.add(crosshair, circle, name))

    template = ui("icon_template", "Icon", rect((0, 0), (0, 0), (34, 34)), image("#FFD048D0", raycast=False))
    template.tag, template.active = "FloatingIcon", False
    icons = canvas("icons", "Hint Icons", 0, {"type": "CanvasGroup"}, overlay=True)
    icons.tag = "FloatingCanvas"
    icons.comp("FloatingCanvasVisible", canvasGroup=ref(icons, "CanvasGroup"))
    g.add(icons.add(template))
    g.add(Obj("icons_manager", "Hint Icons Manager").comp("FloatingUI_Manager"))
