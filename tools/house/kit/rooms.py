"""Rows of the two tables the house is laid out with: rooms (id, origin, size, floor surface,
light) and placements of prefabs in them (id, prefab, room, local position, fields)."""
from .makers import box
from .model import ID, Obj, current_recipe, fail, vec
from .surfaces import surface as _surface

WALL = 1.0     # wall thickness, outside the room's size
FLOOR = 1.0    # floor slab thickness, under its top at the origin's height
CEILING = 0.5  # ceiling slab thickness, over the room's height
LIGHT_DROP = 0.5  # the room's light hangs this far under the ceiling

# side: (name, the axis the wall runs along, the sign of its offset from the centre)
SIDES = {"n": ("North", "x", 1), "s": ("South", "x", -1), "e": ("East", "z", 1), "w": ("West", "z", -1)}


class Room:
    """One room: its origin is the centre of its floor's top, its size the inner width (x), height (y)
    and depth (z). Walls stand outside that box on the sides listed; an opening is
    (side, offset along the wall from its middle, width, height) and leaves a hole from the floor, with
    a sill through the wall's thickness to walk on."""

    def __init__(self, id, origin, size, surface="floor", light=None, *, name=None, scene="Game",
                 walls="nsew", openings=(), wall_color="#8A8070", ceiling_color="#505050", ceiling=True):
        self.recipe = current_recipe()
        where = f"{self.recipe}: room '{id}'"
        if not isinstance(id, str) or not ID.fullmatch(id):
            fail(f"room id {id!r} must be lower-case words joined by '_'")
        self.id, self.name, self.scene = id, name or id.replace("_", " ").title(), scene
        self.origin = vec(origin, 3, "origin", where)
        self.size = vec(size, 3, "size", where)
        if min(self.size) <= 0:
            fail("a room's size is positive in x, y and z", where)
        _surface(surface)
        self.surface, self.light = surface, light
        if set(walls) - set(SIDES):
            fail(f"walls are some of 'nsew', not '{walls}'", where)
        self.walls, self.wall_color, self.ceiling_color, self.ceiling = walls, wall_color, ceiling_color, ceiling
        self.openings = {}
        for op in openings:
            if not (isinstance(op, tuple) and len(op) == 4 and op[0] in walls and all(
                    isinstance(x, (int, float)) for x in op[1:])):
                fail(f"an opening is (side of {walls!r}, offset, width, height), not {op!r}", where)
            self.openings.setdefault(op[0], []).append(op[1:])
        for side, ops in self.openings.items():
            self._pieces(side, ops, where)  # refuses openings that do not fit

    def length(self, side):
        return self.size[0] if SIDES[side][1] == "x" else self.size[2]

    def _pieces(self, side, ops, where):
        """Solid spans [a, b] along the wall, and spans over the openings with their heights."""
        half, h = self.length(side) / 2, self.size[1]
        spans, over, at = [], [], -half
        for offset, width, height in sorted(ops):
            a, b = offset - width / 2, offset + width / 2
            if width <= 0 or not 0 < height <= h:
                fail(f"opening at {offset} on side '{side}': width above 0 and height in (0, {h}]", where)
            if a < at - 1e-9 or b > half + 1e-9:
                fail(f"opening at {offset} (width {width}) on side '{side}' overlaps another or leaves the "
                     f"wall ({-half} to {half})", where)
            if a - at > 1e-9:
                spans.append((at, a))
            if h - height > 1e-9:
                over.append((a, b, height))
            at = b
        if half - at > 1e-9:
            spans.append((at, half))
        return spans, over

    def _wall(self, id, name, side, a, b, bottom, top):
        _, axis, sign = SIDES[side]
        w, _, d = self.size
        u, length, y, height = (a + b) / 2, b - a, (bottom + top) / 2, top - bottom
        if axis == "x":
            return box(id, name, (u, y, sign * (d / 2 + WALL / 2)), (length, height, WALL), color=self.wall_color)
        return box(id, name, (sign * (w / 2 + WALL / 2), y, u), (WALL, height, length), color=self.wall_color)

    def _sill(self, id, name, side, offset, width):
        """The floor through the wall's thickness under an opening, level with the room's floor."""
        _, axis, sign = SIDES[side]
        w, _, d = self.size
        if axis == "x":
            return box(id, name, (offset, -FLOOR / 2, sign * (d / 2 + WALL / 2)), (width, FLOOR, WALL),
                       surface=self.surface)
        return box(id, name, (sign * (w / 2 + WALL / 2), -FLOOR / 2, offset), (WALL, FLOOR, width),
                   surface=self.surface)

    def build(self, prefabs, placements):
        """The room's object: floor, walls, ceiling, light, then its placements, all ids prefixed by
        the room's id."""
        w, h, d = self.size
        root = Obj("", self.name, position=self.origin)
        root.add(box("floor", "Floor", (0, -FLOOR / 2, 0), (w, FLOOR, d), surface=self.surface))
        bottom = -FLOOR / 2  # walls stand on the slab's middle
        for side in "nsew":
            if side not in self.walls:
                continue
            label = SIDES[side][0]
            spans, over = self._pieces(side, self.openings.get(side, []), self.recipe)
            if side not in self.openings:
                a, b = spans[0]
                root.add(self._wall(f"wall_{side}", f"Wall {label}", side, a, b, bottom, h))
                continue
            for k, (a, b) in enumerate(spans, 1):
                root.add(self._wall(f"wall_{side}_{k}", f"Wall {label} {k}", side, a, b, bottom, h))
            for k, (a, b, top) in enumerate(over, 1):
                root.add(self._wall(f"wall_{side}_over_{k}", f"Wall {label} Over {k}", side, a, b, top, h))
            # The wall stands outside the floor: without a sill a doorway is a hole to fall into.
            for k, (offset, width, _) in enumerate(sorted(self.openings[side]), 1):
                root.add(self._sill(f"sill_{side}_{k}", f"Sill {label} {k}", side, offset, width))
        if self.ceiling:
            root.add(box("ceiling", "Ceiling", (0, h + CEILING / 2, 0), (w, CEILING, d), color=self.ceiling_color))
        if self.light:
            root.add(Placement("light", self.light, self.id, (0, h - LIGHT_DROP, 0), recipe=self.recipe)
                     .build(prefabs))
        for o in root.walk():
            if o.prefab is None:
                o.recipe = self.recipe
        for p in placements:
            root.add(p.build(prefabs))
        return root.prefix(self.id)


class Placement:
    """A prefab placed in a room at a local position. Fields: object keys ("rotation", "scale",
    "name", "active"...), component fields of the prefab's root ("Light.intensity"), and either of
    those for a child by its path of names ("Hinge/Leaf:active", "Hinge/Leaf:IT_Puerta.velocidad")."""

    def __init__(self, id, prefab, room, position, fields=None, *, recipe=None):
        self.recipe = recipe or current_recipe()
        self.where = f"{self.recipe}: placement '{id}'"
        if not isinstance(id, str) or not ID.fullmatch(id):
            fail(f"placement id {id!r} must be lower-case words joined by '_'", self.recipe)
        self.id, self.prefab, self.room = id, prefab, room
        self.position = vec(position, 3, "position", self.where)
        if fields is not None and not isinstance(fields, dict):
            fail("fields are a dict of key to value", self.where)
        self.fields = dict(fields or {})

    def build(self, prefabs):
        pf = prefabs.get(self.prefab)
        if pf is None:
            fail(f"unknown prefab '{self.prefab}' (prefabs: {', '.join(sorted(prefabs)) or 'none'})", self.where)
        o = Obj(self.id, prefab=pf, position=self.position)
        o.recipe = o.charge = self.recipe
        for key, value in self.fields.items():
            path, _, k = key.rpartition(":")
            target = o
            if path:
                if pf.root.find(path) is None:
                    fail(f"prefab '{pf.name}' has no child '{path}'", self.where)
                if path not in o.overrides:
                    spec = Obj(None)
                    spec.recipe = spec.charge = self.recipe
                    spec.label_ = f"{self.id}:{path}"
                    o.overrides[path] = spec
                target = o.overrides[path]
            if "." in k:
                type_, field = k.split(".", 1)
                target.set_field(type_, field, value)
            else:
                target.set(k, value)
        return o


def place(id, prefab, room, position, fields=None):
    """One row of the placements table."""
    return Placement(id, prefab, room, position, fields)
