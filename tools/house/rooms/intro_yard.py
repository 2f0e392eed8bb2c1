"""The intro's setting: the drive up to the house at night, open to the sky."""
from kit import Room, place

ROOM = Room("intro_yard", origin=(0, 0, 0), size=(40, 12, 50), surface="floor", scene="Intro", name="Yard",
            walls="", ceiling=False)

PLACEMENTS = [
    # id         prefab          room          local position  fields
    place("house", "intro/house", "intro_yard", (0, 0, 6)),
    place("tree_1", "intro/tree", "intro_yard", (-6, 0, -8)),
    place("tree_2", "intro/tree", "intro_yard", (6.5, 0, -4), {"rotation": (0, 120, 0)}),
    place("tree_3", "intro/tree", "intro_yard", (-7, 0, 0), {"rotation": (0, 60, 0)}),
    place("tree_4", "intro/tree", "intro_yard", (7, 0, -13), {"rotation": (0, 200, 0)}),
    place("moon", "lights/moon", "intro_yard", (0, 0, 0), {"Light.intensity": 0.25}),
]
