"""The porch outside the first room's east wall: where the visitor waits to be let in, behind a door
that only her visit opens."""
from kit import Room, place, ref

ICON = ref("hud_icon_template", "Image")

# Its west side is the first room's east wall, which holds the door.
ROOM = Room("porch", origin=(15.5, 0, -8.5), size=(5, 3, 4), surface="floor", light="lights/lamp", walls="nse",
            wall_color="#6E6A60", ceiling_color="#3A3834")

PLACEMENTS = [
    # id      prefab         room     local position   fields
    place("door", "doors/plain", "porch", (-3, 0, -0.6),
          {"name": "Porch Door", "rotation": (0, -90, 0), "IT_Puerta.Nombre": "Porch door", "IT_Puerta.grados": 0,
           "IT_Puerta.bloqueada": True, "IT_Puerta.observacion": "Someone has locked it from outside.",
           "Handle:FloatingUINew.plantillaUI": ICON}),
]
