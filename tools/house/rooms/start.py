"""The first room: a course of a low ceiling (crouch only: its underside is 1.3 m above the floor),
a wooden step and a high step, a walkable and a steep slope."""
from kit import Room, place, ref

# Its east wall has the house's front door (placed by the hall) and the mouth of the duct into the hall;
# its south wall the iron gate to the study and the way to the armory; its west wall the seance room
# (north) and the yard (south); further south on the east wall, the porch door, and north on it the
# lift's door.
ROOM = Room("start", origin=(0, 0, 0), size=(24, 4.5, 24), surface="floor", light="lights/lamp", name="Room",
            openings=[("e", 0, 1.3, 2.3), ("e", -3, 1.0, 1.25), ("s", 0, 1.3, 2.3), ("s", 8.5, 1.3, 2.3), ("n", -4.5, 1.3, 2.3),
                      ("n", 5.5, 1.3, 2.3), ("w", 7, 1.3, 2.3), ("w", -6, 1.3, 2.3), ("e", -8.5, 1.3, 2.3), ("e", 8, 1.4, 2.3)])

PLACEMENTS = [
    # id           prefab            room     local position   fields
    place("low_ceiling", "furniture/beam", "start", (-8, 1.45, 0), {"name": "Low Ceiling", "scale": (4, 0.3, 8)}),
    place("step", "furniture/step", "start", (7, 0.15, -6), {"scale": (4, 0.3, 3)}),
    place("high_step", "furniture/step", "start", (7, 0.3, -2), {"name": "High Step", "scale": (4, 0.6, 1.5)}),
    place("slope_30", "furniture/ramp", "start", (7, 1.4, 6), {"name": "Slope 30", "rotation": (-30, 0, 0), "scale": (4, 0.2, 6)}),
    place("slope_60", "furniture/ramp", "start", (-8, 1.7, 8), {"name": "Slope 60", "rotation": (-60, 0, 0), "scale": (4, 0.2, 4), "MeshRenderer.materials": ["color:#6A5E5E"]}),
    place("moon", "lights/moon", "start", (0, 0, 0)),
    # The duct into the hall, through the east wall; the enemy loses the player inside it.
    place("duct", "vents/duct", "start", (9, 0, -3), {"Zone:CD_Conducto_Fantasma.enemigo": ref("enemy", "EN_Enemigo")}),
    place("vent_cover", "vents/cover", "start", (9.05, 0, -3)),
    place("vent_exit", "vents/exit_grille", "start", (13.0, 0, -3),
          {"Grille:CD_Teletransportar.circulo": ref("vents_circle", "Image"),
           "Grille:CD_Teletransportar.conducto": ref("touch_btn_vent", "UI_Conducto")}),
    place("thought", "props/thought", "start", (0, 0, -8),
          {"IT_ObserMomentum.observacion": "I have to find a way out of this house."}),
]
