"""The intro's pieces: the house on the hill seen from its drive (lit windows, a pitched roof, a
porch light) and the bare trees along the drive."""
from kit import Obj, box, light


def house():
    def part(id, name, position, size, color, rotation=None):
        return box(id, name, position, size, rotation, color=color, static=False, collider=False)

    root = Obj("house", "House")
    root.add(part("body", "Body", (0, 3, 0), (12, 6, 8), "#2A2624"),
             # The gable: a square turned on its corner, its lower half inside the body.
             part("gable", "Gable", (0, 6, 0), (5.1, 5.1, 7.9), "#2A2624", rotation=(0, 0, 45)),
             part("roof_l", "Roof Left", (-2.92, 7.6, 0), (7.4, 0.4, 8.6), "#151212", rotation=(0, 0, 38)),
             part("roof_r", "Roof Right", (2.92, 7.6, 0), (7.4, 0.4, 8.6), "#151212", rotation=(0, 0, -38)),
             part("door", "Door", (0, 1.2, -4.02), (1.4, 2.4, 0.05), "#3A2418"))
    for i, (x, y) in enumerate([(-3.5, 1.6), (3.5, 1.6), (-3.5, 4.4), (3.5, 4.4), (0, 4.4)]):
        root.add(part(f"window_{i}", "Window", (x, y, -4.02), (1.4, 1.3, 0.05), "#E8B850" if i != 4 else "#401810"))
    root.add(light("porch", "Porch Light", "Point", position=(0, 3, -5), intensity=1.4, range=7, color="#FFB060"),
             light("upstairs", "Upstairs Light", "Point", position=(-3.5, 4.4, -4.6), intensity=0.8, range=4,
                   color="#FFC070"))
    return root


def tree():
    root = Obj("tree", "Tree")
    root.add(box("trunk", "Trunk", (0, 2.5, 0), (0.4, 5, 0.4), color="#1A1412", static=False, collider=False),
             box("branch_1", "Branch", (0.7, 4.2, 0), (1.6, 0.18, 0.18), (0, 0, 30), color="#1A1412", static=False,
                 collider=False),
             box("branch_2", "Branch", (-0.6, 3.4, 0), (1.4, 0.16, 0.16), (0, 0, -35), color="#1A1412", static=False,
                 collider=False))
    return root


PREFABS = {"house": house, "tree": tree}
