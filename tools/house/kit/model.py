"""Scene objects as the recipes build them, references between them, and the errors that name the
recipe at fault."""
import math
import os
import re
import sys


class RecipeError(Exception):
    """A recipe asked for something the project does not have; the message names the recipe."""


_KIT = os.path.dirname(os.path.abspath(__file__)) + os.sep
labels_root = os.path.dirname(os.path.dirname(os.path.dirname(_KIT.rstrip(os.sep))))
recipe_roots = []  # folders of recipes being built (the House adds its own)


def label_of(path):
    """A file as messages name it: from the repository's root when it lies inside."""
    rel = os.path.relpath(path, labels_root)
    return path if rel.startswith("..") else rel


def current_recipe():
    """The recipe file and line that is making something now: the innermost caller in a recipe
    folder outside the kit."""
    f = sys._getframe(1)
    while f is not None:
        name = f.f_code.co_filename
        if name.endswith(".py") and not name.startswith(_KIT) and any(name.startswith(r) for r in recipe_roots):
            return f"{label_of(name)}:{f.f_lineno}"
        f = f.f_back
    return "tools/house"


def fail(msg, where=None):
    raise RecipeError(f"{where or current_recipe()}: {msg}")


def checked(where, check, *args):
    """Runs a table check, charging its refusal to where."""
    try:
        check(*args)
    except RecipeError as e:
        fail(str(e), where)


ID = re.compile(r"[a-z0-9]+(_[a-z0-9]+)*")
COLOUR = re.compile(r"#[0-9A-Fa-f]{6}([0-9A-Fa-f]{2})?")


class Ref:
    """A reference to a scene object ("#id") or one of its components ("#id/Type"). The target is an
    id text, or an Obj whose final (prefixed) id is taken when the scene is written."""

    def __init__(self, target, type_=None):
        if not isinstance(target, (str, Obj)):
            fail(f"a reference targets an id or an object, not {target!r}")
        self.target = target
        self.type = type_
        self.recipe = current_recipe()

    @property
    def id(self):
        return self.target if isinstance(self.target, str) else self.target.id

    def text(self):
        return "#" + str(self.id) + ("/" + self.type if self.type else "")

    def __repr__(self):
        return f"ref({self.text()})"


def ref(target, type_=None):
    return Ref(target, type_)


def check_value(v, where, path):
    """A field value the scene file can hold: JSON values, tuples as lists, and references."""
    if v is None or isinstance(v, (bool, int, str, Ref)):
        return
    if isinstance(v, float):
        if not math.isfinite(v):
            fail(f"{path}: {v} cannot be written to a scene file", where)
    elif isinstance(v, (list, tuple)):
        for i, x in enumerate(v):
            check_value(x, where, f"{path}[{i}]")
    elif isinstance(v, dict):
        for k, x in v.items():
            if not isinstance(k, str):
                fail(f"{path}: key {k!r} is not a text", where)
            check_value(x, where, f"{path}.{k}")
    else:
        fail(f"{path}: {v!r} cannot be written to a scene file", where)


def vec(v, n, what, where):
    if v is None:
        return None
    if not isinstance(v, (list, tuple)) or len(v) != n or not all(
            isinstance(x, (int, float)) and not isinstance(x, bool) and math.isfinite(x) for x in v):
        fail(f"'{what}' must be {n} numbers, not {v!r}", where)
    return tuple(v)


def tables():
    from . import names as t
    return t.current()


class Obj:
    """One scene object: the object keys of the scene file, its components (dicts with "type") and
    its children. A placement of a prefab is an Obj whose prefab is set."""

    def __init__(self, id=None, name=None, *, tag=None, layer=None, active=None, static=None,
                 position=None, rotation=None, scale=None, prefab=None):
        self.recipe = current_recipe()
        self.label_ = None  # for messages about objects without id or name (override settings)
        self.charge = None  # a placement row charged with the changes made to this object
        if id is not None and id != "" and not ID.fullmatch(id):
            fail(f"id '{id}' must be lower-case words joined by '_'", self.recipe)
        self.id, self.name = id, name
        self.tag, self.layer, self.active, self.static = tag, layer, active, static
        self.prefab = prefab  # a Prefab, for a placement
        self.position = vec(position, 3, "position", self.where)
        self.rotation = vec(rotation, 3, "rotation", self.where)
        self.scale = vec(scale, 3, "scale", self.where)
        if tag is not None:
            checked(self.where, tables().check_tag, tag)
        if layer is not None:
            checked(self.where, tables().check_layer, layer)
        self.components = []
        self.children = []
        self.overrides = {}  # placement: child path -> Obj holding the settings for that child
        self.parent = None

    @property
    def engine_name(self):
        """The name the engine gives it: its name, else its id."""
        return self.name or self.id or "Object"

    @property
    def label(self):
        return self.label_ or self.id or self.name or "?"

    @property
    def where(self):
        return f"{self.recipe}: object '{self.label}'"

    def fail(self, msg):
        raise RecipeError(f"{self.where}: {msg}")

    def here(self):
        """Where a change made now is charged: the placement row for a placement's settings, else
        the recipe line making it."""
        return f"{self.charge or current_recipe()}: object '{self.label}'"

    def comp(self, type_, fields=None, **kw):
        """Adds a component; its type and field names must be registered by the engine or the game."""
        t = tables()
        where = self.here()
        checked(where, t.check_type, type_)
        c = {"type": type_}
        c.update(fields or {})
        c.update(kw)
        for k, v in c.items():
            if k not in ("type", "enabled") and not t.has_field(type_, k):
                fail(f"{type_} has no field '{k}'", where)
            check_value(v, where, f"{type_}.{k}")
        if self.get(type_) is not None:
            fail(f"a second {type_} (one component of each type)", where)
        self.components.append(c)
        return self

    OBJECT_KEYS = ("name", "tag", "layer", "active", "static", "rotation", "scale")

    def set(self, key, value):
        """Sets an object key (as a placement's fields do), checked as the constructor checks it."""
        where = self.here()
        if key not in self.OBJECT_KEYS:
            fail(f"'{key}' is not an object key that can be set ({', '.join(self.OBJECT_KEYS)}) "
                 "nor a component field 'Type.field'", where)
        if key in ("rotation", "scale"):
            value = vec(value, 3, key, where)
        elif key in ("active", "static"):
            if not isinstance(value, bool):
                fail(f"'{key}' must be true or false", where)
        elif not isinstance(value, str):
            fail(f"'{key}' must be a text", where)
        elif key == "tag":
            checked(where, tables().check_tag, value)
        elif key == "layer":
            checked(where, tables().check_layer, value)
        setattr(self, key, value)
        return self

    def set_field(self, type_, field, value):
        """Sets one field of the component of that type, adding the component when it has none."""
        c = self.get(type_)
        if c is None:
            return self.comp(type_, {field: value})
        if field != "enabled" and not tables().has_field(type_, field):
            fail(f"{type_} has no field '{field}'", self.here())
        check_value(value, self.here(), f"{type_}.{field}")
        c[field] = value
        return self

    def get(self, type_):
        for c in self.components:
            if c["type"] == type_:
                return c
        return None

    def add(self, *kids):
        for k in kids:
            if not isinstance(k, Obj):
                self.fail(f"a child must be an object, not {k!r}")
            if k.parent is not None:
                k.fail("is already the child of another object")
            k.parent = self
            self.children.append(k)
        return self

    def walk(self):
        yield self
        for k in self.children:
            yield from k.walk()

    def prefix(self, p):
        """Ids of this tree become room- or part-prefixed: "" is the prefix itself, "x" is p_x."""
        for o in self.walk():
            if o.id is not None:
                o.id = p if o.id == "" else f"{p}_{o.id}"
        return self

    def find(self, path):
        """The descendant at a path of names ("Hinge/Leaf"), as the engine finds override targets."""
        o = self
        for part in path.split("/"):
            o = next((k for k in o.children if k.engine_name == part), None)
            if o is None:
                return None
        return o
