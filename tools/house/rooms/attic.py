"""The attic, the third floor over the landing: reached only by the lift, whose door is in its
east wall."""
from kit import Room, place

ROOM = Room("attic", origin=(9.5, 9.5, 8), size=(5, 3, 6), surface="carpet",
            openings=[("e", 0, 1.4, 2.3)], wall_color="#7A6A5A", ceiling_color="#3E3630")

PLACEMENTS = [
    # id         prefab            room     local position   fields
    # A lamp of the room's reach only (the house's lamps reach 20 m): the rooms below keep their lights.
    place("light", "lights/lamp", "attic", (0, 2.5, 0), {"name": "Lamp", "Light.range": 7}),
    place("crate", "furniture/beam", "attic", (-1.5, 0.4, 2.2), {"name": "Crate", "scale": (1, 0.8, 1)}),
]
