"""Lights: a room's ceiling lamp and the moonlight through the windows."""
from kit import light


def lamp():
    return light(None, "Lamp", "Point", intensity=1.2, range=20)


def moon():
    return light(None, "Moonlight", "Directional", rotation=(50, -30, 0), intensity=0.3, color="#8090B0")


PREFABS = {"lamp": lamp, "moon": moon}
