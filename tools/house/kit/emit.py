"""The JSON text of scenes and prefabs: one key a line, and every list of plain values (a vector,
a colour list, a list of clips) on one line, so that moving an object is a one-line change."""
import json
import math

from .model import Obj, Ref, fail


def number(x):
    if isinstance(x, bool):
        return "true" if x else "false"
    if isinstance(x, int):
        return str(x)
    if not math.isfinite(x):
        fail(f"{x} cannot be written to JSON")
    # Recipes add offsets: 0.1 + 0.2 is written 0.3, 2.0 is written 2 and -0.0 is written 0.
    r = round(x, 6)
    if r == int(r):
        return str(int(r))
    return repr(r)


def plain(v):
    return v is None or isinstance(v, (bool, int, float, str, Ref))


def scalar(v):
    if v is None:
        return "null"
    if isinstance(v, (bool, int, float)):
        return number(v)
    if isinstance(v, Ref):
        v = v.text()
    return json.dumps(v, ensure_ascii=False)


def text(v, indent=0, step=2):
    if plain(v):
        return scalar(v)
    pad, inner = " " * indent, " " * (indent + step)
    if isinstance(v, (list, tuple)):
        if not v:
            return "[]"
        if all(plain(x) for x in v):
            return "[" + ", ".join(scalar(x) for x in v) + "]"
        return "[\n" + ",\n".join(inner + text(x, indent + step) for x in v) + "\n" + pad + "]"
    if isinstance(v, dict):
        if not v:
            return "{}"
        items = [inner + json.dumps(str(k), ensure_ascii=False) + ": " + text(x, indent + step) for k, x in v.items()]
        return "{\n" + ",\n".join(items) + "\n" + pad + "}"
    if isinstance(v, Obj):
        return text(object_json(v), indent, step)
    fail(f"cannot write {v!r} to JSON")


def object_json(o):
    """The scene-file form of an object (a placement: its prefab path, keys and overrides)."""
    j = {}
    if o.id is not None:
        j["id"] = o.id
    if o.prefab is not None:
        j["prefab"] = o.prefab.path
    for key in ("name", "tag", "layer", "active", "static", "position", "rotation", "scale"):
        v = getattr(o, key)
        if v is not None:
            j[key] = v
    if o.components:
        j["components"] = o.components
    if o.overrides:
        j["overrides"] = {path: object_json(spec) for path, spec in o.overrides.items()}
    if o.children:
        j["children"] = o.children
    return j


def document(header, settings, objects):
    doc = {"format": 1}
    if settings:
        doc["settings"] = settings
    doc["objects"] = objects
    return "".join("// " + line + "\n" for line in header) + text(doc) + "\n"
