"""The landing, the second floor over the first room's north-east corner: reached by the lift, whose
door is in its east wall."""
from kit import Room, place

ROOM = Room("landing", origin=(9.5, 5.5, 8), size=(5, 3, 6), surface="parquet",
            openings=[("e", 0, 1.4, 2.3)], wall_color="#6E7A6A", ceiling_color="#4A5048")

PLACEMENTS = [
    # id         prefab            room       local position   fields
    # A lamp of the room's reach only (the house's lamps reach 20 m): the rooms below keep their lights.
    place("light", "lights/lamp", "landing", (0, 2.5, 0), {"name": "Lamp", "Light.range": 7}),
    place("bench", "furniture/beam", "landing", (-1.4, 0.25, -2.6), {"name": "Bench", "scale": (2, 0.5, 0.6)}),
]
