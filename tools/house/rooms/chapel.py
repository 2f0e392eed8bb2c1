"""The chapel north of the first room, through the west opening of its north wall: the second
chapter's set (the final door switches it on when four or more chapters are needed)."""
from kit import Room, place, ref

# Its east wall is the arcade's west wall; its south wall the first room's north wall.
ROOM = Room("chapel", origin=(-4.5, 0, 17), size=(9, 3, 8), surface="floor", light="lights/lamp", walls="nw",
            wall_color="#5A5060", ceiling_color="#3A3440")

PLACEMENTS = [
    # id         prefab            room      local position   fields
    place("puzzle", "chapel/puzzle", "chapel", (0, 0, 0),
          {"Mirror A:PZ_2_Espejo.jugador": ref("player", "JG_Jugador"),
           "Mirror B:PZ_2_Espejo.jugador": ref("player", "JG_Jugador")}),
]
