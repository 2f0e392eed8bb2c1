"""The corridor from the hall to the east: the locked kitchen door, an open doorway to the living
room, the bedroom and bathroom doors, a low passage near its end (crouch to pass; no standing up
under it) and a heavy door at the end that does not open."""
from kit import Room, place, ref

ICON = ref("hud_icon_template", "Image")

ROOM = Room("corridor", origin=(28, 0, 0), size=(16, 3, 2), surface="parquet", light="lights/lamp", walls="nse",
            openings=[("n", -5, 1.3, 2.3), ("n", 1, 1.3, 2.3), ("s", -4, 1.3, 2.3), ("s", 2.5, 1.3, 2.3),
                      ("e", 0, 1.3, 2.3)],
            wall_color="#8A7A60", ceiling_color="#4A4440")

PLACEMENTS = [
    # id              prefab               room        local position      fields
    place("hall_door", "doors/plain", "corridor", (-8.5, 0, -0.6),
          {"name": "Hall Door", "rotation": (0, -90, 0), "IT_Puerta.grados": 0,
           "Handle:FloatingUINew.plantillaUI": ICON}),
    place("kitchen_door", "doors/plain", "corridor", (-5.6, 0, 1.5),
          {"name": "Kitchen Door", "IT_Puerta.Nombre": "Kitchen door", "IT_Puerta.positivo": False,
           "IT_Puerta.cerradaConLlave": True, "IT_Puerta.llave": ref("hall_key", "IT_Recogible"),
           "IT_Puerta.observacion": "Locked. Its key must be somewhere in the house.",
           "Handle:FloatingUINew.plantillaUI": ICON}),
    place("bedroom_door", "doors/plain", "corridor", (-4.6, 0, -1.5),
          {"name": "Bedroom Door", "IT_Puerta.Nombre": "Bedroom door", "Handle:FloatingUINew.plantillaUI": ICON}),
    place("bathroom_door", "doors/bathroom", "corridor", (2.0, 0, -1.5),
          {"name": "Bathroom Door", "Handle:FloatingUINew.plantillaUI": ICON}),
    place("end_door", "doors/heavy", "corridor", (8.5, 0, -0.6),
          {"name": "End Door", "rotation": (0, -90, 0), "IT_Puerta.bloqueada": True, "IT_Puerta.lockedSound": True,
           "IT_Puerta.observacion": "It will not budge.", "Handle:FloatingUINew.plantillaUI": ICON}),
    # The low passage: the beam's underside is 1.3 m above the floor.
    place("low_beam", "furniture/beam", "corridor", (6, 2.15, 0), {"name": "Low Beam", "scale": (3, 1.7, 2)}),
    place("no_crouch", "fixtures/crouch_zone", "corridor", (6, 0.65, 0), {"scale": (3, 1.3, 2)}),
    place("throw_spot", "fixtures/throw_point", "corridor", (-2, 0.3, 0), {"name": "Throw Spot"}),
]
