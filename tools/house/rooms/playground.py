"""The second player stack's hall, walked from south to north: a table of things to take, a low
table to crawl under with a note beneath, loose crates and a barrel to push, a river whose current
carries the player sideways, a ramp up to a ledge, and a ladder up to a loft."""
from kit import Room, place, ref

ROOM = Room("playground", origin=(0, 0, 0), size=(16, 6, 36), surface="floor", light="lights/lamp",
            name="Hall", scene="Playground")

NOTE = "Under the table, in pencil: the loft is where the ladder goes."

PLACEMENTS = [
    # id              prefab               room          local position     fields
    place("lamp_south", "lights/lamp", "playground", (0, 5.5, -11), {"Light.range": 18}),
    place("lamp_north", "lights/lamp", "playground", (0, 5.5, 11), {"Light.range": 18}),
    place("moon", "lights/moon", "playground", (0, 0, 0)),
    # Things to take, on a table to the right of the start.
    place("table", "furniture/beam", "playground", (4, 0.4, -9), {"name": "Table", "scale": (2, 0.8, 1),
                                                                  "MeshRenderer.materials": ["color:#7A5A3A"]}),
    place("cup", "stack/cup", "playground", (3.4, 0.9, -9)),
    place("can", "stack/can", "playground", (4, 0.91, -9)),
    place("block", "stack/block", "playground", (4.6, 0.93, -9)),
    place("floor_block", "stack/block", "playground", (1.5, 0.13, -11), {"name": "FloorBlock"}),
    # A note to read while crawling under the low table to the left.
    place("low_table", "stack/low_table", "playground", (-4.5, 0, -7)),
    place("note", "stack/note", "playground", (-4.5, 0.25, -7), {"TouchableElement.onTouched": [
        {"target": ref("stack_touch"), "component": "MessagesManager", "method": "ShowMessage",
         "arg": NOTE}]}),
    # Loose bodies to push.
    place("light_crate", "stack/light_crate", "playground", (-2, 0.5, -2)),
    place("heavy_crate", "stack/heavy_crate", "playground", (0, 0.5, -2)),
    place("barrel", "stack/barrel", "playground", (2, 0.45, -2)),
    # The river across the hall.
    place("river", "stack/river", "playground", (0, 0, 4)),
    # A ramp of 20 degrees up to a ledge 1.5 m high on the left.
    place("ramp", "furniture/ramp", "playground", (-4.5, 0.65, 11.2), {"rotation": (-20, 0, 0),
                                                                        "scale": (3, 0.2, 4.4)}),
    place("ledge", "furniture/beam", "playground", (-4.5, 0.75, 15.5), {"name": "Ledge", "scale": (6, 1.5, 5),
                                                                        "MeshRenderer.materials": ["color:#5E6A5E"]}),
    # The ladder up to the loft on the right.
    place("loft", "furniture/beam", "playground", (4.5, 1.5, 15.5), {"name": "Loft", "scale": (6, 3, 5),
                                                                     "MeshRenderer.materials": ["color:#6A5E5E"]}),
    place("ladder", "stack/ladder", "playground", (4.5, 0, 12.96)),
]
