"""The yard behind the house, under the open sky, through the south end of the first room's west
wall: the slanted door down into the cellar (another scene) in its south-west corner."""
from kit import Room, place, ref

# Its east side is the first room's west wall.
ROOM = Room("yard", origin=(-21, 0, -6), size=(16, 5, 12), surface="floor", walls="nsw", ceiling=False,
            wall_color="#5A5E52", name="Yard")

PLACEMENTS = [
    # id               prefab               room     local position     fields
    # The floor under the doorway, across the first room's wall.
    place("yard_threshold", "fixtures/wall", "start", (-12.5, -0.1, -6),
          {"name": "Yard Threshold", "tag": "Floor", "scale": (1.0, 0.2, 1.3), "MeshRenderer.materials": ["color:#5A4A3A"]}),
    place("cellar_door", "cellar/cellar_door", "yard", (-6, 0, -3.5),
          {"IE_IntEvent.IEn": [{"target": ref("pause_sync", "SaveDataPrefs"), "method": "toCellar"}]}),
]
