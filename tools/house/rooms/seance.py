"""The seance room west of the first room, through the north end of its west wall: the fourth
chapter's set (the final door switches it on when three or more chapters are needed)."""
from kit import Room, place

# Its east wall is the first room's west wall.
ROOM = Room("seance", origin=(-17, 0, 7), size=(8, 3, 8), surface="carpet", light="lights/lamp", walls="nsw",
            wall_color="#4A3A48", ceiling_color="#302830")

PLACEMENTS = [
    # id         prefab            room      local position
    place("puzzle", "seance/puzzle", "seance", (0, 0, 0)),
]
