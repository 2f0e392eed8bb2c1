"""The bedroom: a bed (to hide under, later), a nightstand, a chest whose lid reveals what was
placed inside, a chest of drawers whose upper drawer hides the note, a music box to examine on it
and a picture to look at."""
from kit import Room, place, ref
from parts.toy import monitor_events

SHOW, HIDE = monitor_events()

ROOM = Room("bedroom", origin=(24, 0, -5.5), size=(8, 3, 7), surface="carpet", light="lights/lamp", walls="se",
            wall_color="#7A6A8A", ceiling_color="#4A4450")

PLACEMENTS = [
    # id              prefab                   room       local position      fields
    place("wall_w", "fixtures/wall", "bedroom", (-4.5, 1.25, -1), {"name": "Wall West", "scale": (1, 3.5, 5),
                                                                   "MeshRenderer.materials": ["color:#7A6A8A"]}),
    place("bed", "fixtures/bed", "bedroom", (-2.5, 0, -2.3), {"rotation": (0, 180, 0)}),
    place("nightstand", "fixtures/nightstand", "bedroom", (-1.2, 0, -3.1)),
    place("nightstand_spot", "fixtures/point", "bedroom", (-1.2, 0.7, -3.1), {"name": "Nightstand Spot", "OJ_Posicion.grupo": "TamañoPequeño"}),
    place("chest", "fixtures/chest_body", "bedroom", (2.5, 0, -2.9)),
    place("chest_spot", "fixtures/point", "bedroom", (2.5, 0.1, -2.9), {"name": "Chest Spot", "OJ_Posicion.grupo": "TamañoGrande"}),
    place("chest_lid", "doors/lid", "bedroom", (3.0, 0.6, -2.6),
          {"name": "Chest Lid", "rotation": (0, 180, 0), "IT_Puerta.posicion": ref("bedroom_chest_spot", "OJ_Posicion"),
           "Handle:FloatingUINew.plantillaUI": ref("hud_icon_template", "Image")}),
    place("throw_spot", "fixtures/throw_point", "bedroom", (1, 0.3, 1), {"name": "Throw Spot"}),
    place("toolbox", "items/toolbox", "bedroom", (1, 0.1, 2), {"name": "Toolbox"}),
    place("toolbox_2", "items/toolbox", "bedroom", (0, 0.1, 2), {"name": "Toolbox 2"}),
    # The dresser stands against the east wall, its front facing west; the drawers slide along the
    # room's x (a drawer's travel is along its parent's axis).
    place("dresser", "drawers/dresser", "bedroom", (3.7, 0, 0.5), {"rotation": (0, 90, 0)}),
    place("upper_drawer", "drawers/drawer_hiding", "bedroom", (3.7, 0.5, 0.5),
          {"name": "Upper Drawer", "rotation": (0, 90, 0), "IT_Cajon.eje": "X", "Knob:FloatingUINew.plantillaUI": ref("hud_icon_template", "Image")}),
    place("lower_drawer", "drawers/drawer", "bedroom", (3.7, 0.18, 0.5),
          {"name": "Lower Drawer", "rotation": (0, 90, 0), "IT_Cajon.eje": "X", "Knob:FloatingUINew.plantillaUI": ref("hud_icon_template", "Image")}),
    place("note", "props/note", "bedroom", (0, 0.1, 0), {"FloatingUINew.plantillaUI": ref("hud_icon_template", "Image")}),
    place("music_box", "props/music_box", "bedroom", (3.7, 0.83, 0.2),
          {"rotation": (0, 90, 0), "FloatingUINew.plantillaUI": ref("hud_icon_template", "Image")}),
    place("picture", "props/picture", "bedroom", (0, 1.6, -3.48), {"rotation": (0, 180, 0)}),
    # The toy car's things (the car itself stands on the dock, made by the toy part).
    place("small_key", "toy/key", "bedroom", (-2.5, 0.03, -2.3),
          {"name": "Small Key", "FloatingUINew.plantillaUI": ref("hud_icon_template", "Image")}),
    place("dock", "toy/dock", "bedroom", (-2.5, 0, 1.5)),
    place("monitor", "props/monitor", "bedroom", (-3.96, 1.5, 0.5),
          {"rotation": (0, -90, 0), "IE_IntEventWithDelay.IEn": SHOW, "IE_IntEventWithDelay.IEnDelay": HIDE}),
]
