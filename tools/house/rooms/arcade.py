"""The arcade north of the first room, through the east opening of its north wall: the third
chapter's set (always switched on by the final door)."""
from kit import Room, place, ref

# Its south wall is the first room's north wall; its west wall stands against the chapel.
ROOM = Room("arcade", origin=(5.5, 0, 18), size=(9, 3, 10), surface="floor", light="lights/lamp", walls="new",
            wall_color="#4A3A5A", ceiling_color="#302838")

PLACEMENTS = [
    # id         prefab            room      local position   fields
    place("puzzle", "arcade/puzzle", "arcade", (0, 0, 0),
          {"Claw Machine:PZ_3_Maquina.jugador": ref("player", "JG_Jugador"),
           "Scanner:PZ_3_Puerta.jugador": ref("player", "Transform"),
           "Scanner:PZ_3_Puerta.enemigo": ref("enemy", "EN_Enemigo")}),
]
