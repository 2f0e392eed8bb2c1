"""The armory south of the first room, east of the study, through the first room's south wall: the
fifth chapter's set (the final door switches it on when all five chapters are needed). The set is
turned about: its north wall, with the windows and the chained door, is the room's south wall."""
from kit import Room, place, ref

# Its north wall is the first room's south wall, its west wall the study's east wall; its south
# wall holds the two windows.
ROOM = Room("armory", origin=(8.5, 0, -17), size=(7, 3, 8), surface="parquet", light="lights/lamp", walls="se",
            openings=[("s", 2.5, 1.2, 2.2), ("s", 0.5, 1.2, 2.2)], wall_color="#4E5A48", ceiling_color="#343A30")

ICON = ref("hud_icon_template", "Image")
GUN = "Gun Box/Shotgun:"

PLACEMENTS = [
    # id         prefab            room      local position   fields
    place("puzzle", "armory/puzzle", "armory", (0, 0, 0),
          {"rotation": (0, 180, 0), GUN + "PZ_5_Arma.camaraJugador": ref("player_camera", "Transform"),
           GUN + "PZ_5_Arma.enemigoRagdoll": ref("enemy", "EN_Ragdoll"),
           GUN + "PZ_5_Arma.enemigoRagdollA": ref("enemy2", "ILV_Ragdoll"),
           GUN + "PZ_5_Arma.haldrekRagdoll": ref("enemy3", "Haldrek_Ragdoll"),
           GUN + "PZ_5_Arma.Pat1": ref("shotgun_cartridge_1", "Image"),
           GUN + "PZ_5_Arma.Pat2": ref("shotgun_cartridge_2", "Image"),
           GUN + "FloatingUINew.plantillaUI": ICON, "Cartridge A:FloatingUINew.plantillaUI": ICON,
           "Cartridge B:FloatingUINew.plantillaUI": ICON,
           "Brick:FloatingUINew.plantillaUI": ICON}),
]
