"""The hall, two storeys high: the front door from the first room (it opens once and stays open),
a ladder up to a landing along its north wall, the door on to the corridor, the return point and
and the return zone under the whole house."""
from kit import Room, place, ref

ICON = ref("hud_icon_template", "Image")

ROOM = Room("hall", origin=(16, 0, 0), size=(6, 6, 8), surface="parquet", light="lights/lamp", walls="nse",
            openings=[("e", 0, 1.3, 2.3)], wall_color="#9A8468", ceiling_color="#5A5048")

PLACEMENTS = [
    # id              prefab                 room    local position      fields
    place("front_door", "doors/plain", "hall", (-3.5, 0, -0.6),
          {"name": "Front Door", "rotation": (0, -90, 0), "IT_Puerta.Nombre": "Front door", "IT_Puerta.grados": 0,
           "IT_Puerta.abrirSoloUnaVez": True, "Handle:FloatingUINew.plantillaUI": ICON}),
    # Over the first room's lower east wall, up to this room's ceiling.
    place("wall_w_top", "fixtures/wall", "hall", (-3.5, 5.25, 0), {"name": "Wall West Top", "scale": (1, 1.5, 8),
                                                                   "MeshRenderer.materials": ["color:#9A8468"]}),
    place("landing", "fixtures/wall", "hall", (0, 2.85, 3), {"name": "Landing", "scale": (6, 0.3, 2),
                                                            "MeshRenderer.materials": ["color:#7A5A3A"]}),
    place("ladder", "fixtures/ladder", "hall", (1, 0, 1.95)),
    place("shelf", "fixtures/shelf", "hall", (-1.5, 0, -3.85)),
    place("shelf_spot", "fixtures/point", "hall", (-1.5, 1.2, -3.85), {"name": "Shelf Spot", "OJ_Posicion.grupo": "TamañoPequeño"}),
    place("landing_spot", "fixtures/point", "hall", (-2, 3.1, 3.2), {"name": "Landing Spot", "OJ_Posicion.grupo": "Book"}),
    place("throw_spot", "fixtures/throw_point", "hall", (-1, 0.3, 1), {"name": "Throw Spot"}),
    # What lies about the hall until it takes its random place on the first frame.
    place("key", "items/key", "hall", (1.5, 0.1, -3), {"name": "Key", "FloatingUINew.plantillaUI": ICON}),
    place("can", "items/can", "hall", (2, 0.1, -2.5), {"name": "Can", "FloatingUINew.plantillaUI": ICON}),
    place("coat_rack", "props/coat_rack", "hall", (2.5, 0, -3.5)),
    place("return_point", "fixtures/return_point", "hall", (0, 1.5, -2)),
    place("return_zone", "fixtures/return_zone", "hall", (-4, -7, 0), {"scale": (70, 6, 40)}),
]
