"""The vent circle in the middle of the view: it fills while the player keeps a vent's grille in
view after the hand armed it."""
from kit import canvas, image, rect, ui

ID = "vents"


def add(scene):
    g = scene.group(ID)
    circle = ui("circle", "Vent Circle", rect((0.5, 0.5), (0, 0), (120, 120)),
                {"type": "Image", "color": "#F0E8D0C0", "raycastTarget": False, "enabled": False,
                 "imageType": "Filled", "fillMethod": "Radial360", "fillAmount": 0})
    g.add(canvas("", "Vents", 1, overlay=True, reference=(1280, 720)).add(circle))
