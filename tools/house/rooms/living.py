"""The living room: a platform that slides across the room and back, carrying whoever stands on
it, a table, a shelf and a corner where big things end up."""
from kit import Room, place, ref
from parts.security import tv_events

TV_ON, TV_OFF = tv_events()

ROOM = Room("living", origin=(32, 0, 5.5), size=(8, 3, 7), surface="parquet", light="lights/lamp", walls="ne",
            wall_color="#5E7262", ceiling_color="#485048", name="Living Room")

PLACEMENTS = [
    # id                 prefab                   room      local position     fields
    place("platform_target", "fixtures/platform_path", "living", (-2.5, 0, 1)),
    place("platform", "fixtures/platform", "living", (-2.5, 0, 1),
          {"SmoothMovementOA.target": ref("living_platform_target", "Transform")}),
    place("table", "fixtures/table", "living", (2, 0, -2)),
    place("table_spot", "fixtures/point", "living", (2, 0.85, -2), {"name": "Table Spot", "OJ_Posicion.grupo": "TamañoPequeño"}),
    place("shelf", "fixtures/shelf", "living", (0, 0, 3.35)),
    place("shelf_spot", "fixtures/point", "living", (0, 1.2, 3.35), {"name": "Shelf Spot", "OJ_Posicion.grupo": "Book"}),
    place("corner_spot", "fixtures/point", "living", (3.3, 0.05, 3), {"name": "Corner Spot", "OJ_Posicion.grupo": "TamañoGrande"}),
    place("throw_spot", "fixtures/throw_point", "living", (-2, 0.3, -2.5), {"name": "Throw Spot"}),
    place("book", "items/book", "living", (1, 0.1, -1), {"name": "Book"}),
    place("book_2", "items/book", "living", (1.5, 0.1, -1), {"name": "Book 2"}),
    place("bottle", "items/bottle", "living", (-1, 0.15, -1),
          {"name": "Bottle", "FloatingUINew.plantillaUI": ref("hud_icon_template", "Image")}),
    place("tv_table", "fixtures/nightstand", "living", (-3.2, 0, -2.6)),
    place("television", "props/television", "living", (-3.2, 0.6, -2.6),
          {"rotation": (0, -90, 0), "IE_IntEventWithDelay.IEn": TV_ON, "IE_IntEventWithDelay.IEnDelay": TV_OFF}),
]
