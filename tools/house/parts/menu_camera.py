"""The menu's camera over the enemy figure's shoulder, gliding between two anchors: the home view
and, while the start panel is open, a view closer to the desk."""
from kit import Obj, ref

ID = "menu_camera"


def add(scene, home=(1.3, 1.75, -2.4), home_turn=(12, -22, 0), near=(0.55, 1.6, -1.2), near_turn=(14, -14, 0)):
    """Returns a reference to its MenuCameraTransform."""
    g = scene.group(ID)
    back = Obj("home", "Home Anchor", position=home, rotation=home_turn)
    close = Obj("near", "Near Anchor", position=near, rotation=near_turn)
    cam = Obj("", "Menu Camera", tag="MainCamera", position=home, rotation=home_turn)
    cam.comp("Camera", fieldOfView=55, nearClipPlane=0.05, farClipPlane=40, backgroundColor=[0.02, 0.02, 0.03, 1])
    cam.comp("AudioListener")
    cam.comp("MenuCameraTransform", transforming=ref(close, "Transform"), transformingBack=ref(back, "Transform"),
             time_=0.06, waitTimer=1)
    g.add(cam, back, close)
    return g.ref("", "MenuCameraTransform")
