"""The kitchen, locked from the corridor: a table with a skull to examine, a cupboard whose door
reveals what was placed inside, a counter with a drawer, and a light switch that puts the light
out for a moment."""
from kit import Room, place, ref
from parts.widgets import show

ROOM = Room("kitchen", origin=(23.5, 0, 5.5), size=(7, 3, 7), surface="tiles", light="lights/lamp", walls="ne",
            wall_color="#C8B888", ceiling_color="#686050")

PLACEMENTS = [
    # id               prefab                  room       local position     fields
    place("wall_w", "fixtures/wall", "kitchen", (-4, 1.25, 1), {"name": "Wall West", "scale": (1, 3.5, 5),
                                                                "MeshRenderer.materials": ["color:#C8B888"]}),
    place("table", "fixtures/table", "kitchen", (1, 0, 0.5)),
    place("table_spot", "fixtures/point", "kitchen", (1, 0.85, 0.5), {"name": "Table Spot", "OJ_Posicion.grupo": "Book"}),
    place("cupboard", "fixtures/cupboard_body", "kitchen", (-2, 0, 3.2)),
    place("cupboard_spot", "fixtures/point", "kitchen", (-2, 0.1, 3.2), {"name": "Cupboard Spot", "OJ_Posicion.grupo": "TamañoGrande"}),
    place("cupboard_door", "doors/cupboard", "kitchen", (-2.3, 0.03, 2.93),
          {"name": "Cupboard Door", "IT_Puerta.posicion": ref("kitchen_cupboard_spot", "OJ_Posicion"),
           "Handle:FloatingUINew.plantillaUI": ref("hud_icon_template", "Image")}),
    place("counter", "drawers/counter", "kitchen", (1.5, 0, 3.15)),
    place("drawer", "drawers/drawer", "kitchen", (1.5, 0.68, 3.15), {"name": "Drawer", "Knob:FloatingUINew.plantillaUI": ref("hud_icon_template", "Image")}),
    place("skull", "props/skull", "kitchen", (1.4, 0.77, 0.3),
          {"FloatingUINew.plantillaUI": ref("hud_icon_template", "Image")}),
    place("switch", "props/switch", "kitchen", (-1.2, 1.3, -3.48),
          {"rotation": (0, 180, 0), "IE_IntEventWithDelay.IEn": [show(ref("kitchen_light"), False)],
           "IE_IntEventWithDelay.IEnDelay": [show(ref("kitchen_light"), True)]}),
]
