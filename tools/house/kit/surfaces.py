"""Floor surfaces: the tag that footsteps compare with, the layer and the colour of what is made
of them, and the footstep clips of each (written by tools/make_sounds)."""
from .model import fail


class Surface:
    def __init__(self, name, tag, layer, color, steps):
        self.name, self.tag, self.layer, self.color, self.steps = name, tag, layer, color, steps

    def clips(self):
        return [f"sounds/step_{self.steps}_{k}.wav" for k in range(3)]


SURFACES = [
    Surface("floor", tag="Floor", layer="Static", color="#6E6A60", steps="floor"),
    Surface("wood", tag="Ladder", layer="Ladder", color="#7A5A3A", steps="wood"),
    # Room floors of their own colour; static ground, so put-down items find them.
    Surface("parquet", tag="Floor", layer="Static", color="#8A6A48", steps="floor"),
    Surface("tiles", tag="Floor", layer="Static", color="#A8B0B4", steps="floor"),
    Surface("carpet", tag="Floor", layer="Static", color="#6A3038", steps="floor"),
]


def surface(name):
    for s in SURFACES:
        if s.name == name:
            return s
    fail(f"unknown surface '{name}' (surfaces: {', '.join(s.name for s in SURFACES)})")


def footsteps():
    """FP_FootSteps's table: one row per surface tag, in the order above."""
    rows, seen = [], set()
    for s in SURFACES:
        if s.tag not in seen:
            seen.add(s.tag)
            rows.append({"SurfaceTag": s.tag, "stepSounds": s.clips()})
    return rows
