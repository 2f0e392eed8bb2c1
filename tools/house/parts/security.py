"""The hall's security camera, seen on the living room's television through the old-television
look, over the view for a while once the set is switched on."""
from kit import Obj, ref
from parts import monitor

ID = "security"


def add(scene, position=(18.6, 2.7, -3.6), rotation=(25, -40, 0)):
    g = scene.group(ID)
    cam = Obj("camera", "HallCamera", position=position, rotation=rotation)
    # Off: it draws only into the television's picture, never on the screen itself.
    cam.comp("Camera", enabled=False, fieldOfView=70, nearClipPlane=0.1, farClipPlane=30)
    cam.comp("TV_Effect", _hardScan=-8, _resolution=160)
    g.add(cam, monitor.overlay(g, "tv", ref(cam, "Camera"), "HALL CAMERA"))


def tv_events():
    return monitor.events("security_tv")
