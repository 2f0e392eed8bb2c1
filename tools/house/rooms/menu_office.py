"""The menu's backdrop: a dim office where the enemy figure types at its desk."""
from kit import Room, place

ROOM = Room("menu_office", origin=(0, 0, 0), size=(6, 3, 6), surface="wood", scene="Menu", name="Office",
            wall_color="#3A3230", ceiling_color="#1E1A18")

PLACEMENTS = [
    # id        prefab          room           local position  fields
    place("desk", "menu/desk", "menu_office", (0, 0, 1.3)),
    place("figure", "menu/figure", "menu_office", (0, 0, 0.55)),
    place("lamp", "lights/lamp", "menu_office", (-1.5, 2.4, -1), {"Light.intensity": 0.35, "Light.range": 8}),
]
