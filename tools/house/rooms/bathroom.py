"""The bathroom: a sink, and room to throw things."""
from kit import Room, place, ref

ROOM = Room("bathroom", origin=(32.5, 0, -5.5), size=(7, 3, 7), surface="tiles", light="lights/lamp", walls="se",
            wall_color="#98B4C0", ceiling_color="#506068")

PLACEMENTS = [
    # id            prefab                 room        local position     fields
    place("sink", "fixtures/sink", "bathroom", (3.1, 0, 0), {"rotation": (0, -90, 0)}),
    place("sink_spot", "fixtures/point", "bathroom", (3.1, 0.95, 0), {"name": "Sink Spot", "OJ_Posicion.grupo": "TamañoPequeño"}),
    place("throw_spot", "fixtures/throw_point", "bathroom", (-1, 0.3, -1), {"name": "Throw Spot"}),
    place("can", "items/can", "bathroom", (0, 0.1, 0),
          {"name": "Can 2", "FloatingUINew.plantillaUI": ref("hud_icon_template", "Image")}),
]
