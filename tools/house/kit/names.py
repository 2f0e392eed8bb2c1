"""The names a recipe may use, read from the project file and the game's own sources.

Nothing here is typed again: tags and layers come from content/project.json, the tag table from
game/core/ES_Tags.h, the interaction actions and their preset from game/interaction/IT_Interactivo.*,
the touch buttons from game/ui, and the registered component types with their fields from every
ENG_REGISTER in engine/ and game/. A source that no longer reads as expected is an error naming it.
"""
import glob
import json
import os
import re

from .model import RecipeError


def strip_comments(text):
    """JSON with // and /* */ comments (as the engine reads it) to plain JSON."""
    out, i, n = [], 0, len(text)
    while i < n:
        c = text[i]
        if c == '"':
            j = i + 1
            while j < n and text[j] != '"':
                j += 2 if text[j] == "\\" else 1
            out.append(text[i:j + 1])
            i = j + 1
        elif text.startswith("//", i):
            while i < n and text[i] != "\n":
                i += 1
        elif text.startswith("/*", i):
            end = text.find("*/", i + 2)
            i = n if end < 0 else end + 2
        else:
            out.append(c)
            i += 1
    return "".join(out)


def read_json(path, label):
    try:
        with open(path, encoding="utf-8") as f:
            return json.loads(strip_comments(f.read()))
    except OSError as e:
        raise RecipeError(f"{label}: cannot read ({e.strerror})")
    except json.JSONDecodeError as e:
        raise RecipeError(f"{label}:{e.lineno}:{e.colno}: {e.msg}")


def _read(root, rel):
    try:
        with open(os.path.join(root, rel), encoding="utf-8") as f:
            return f.read()
    except OSError as e:
        raise RecipeError(f"{rel}: cannot read ({e.strerror})")


def _code(text):
    """C++ source without comments and string contents kept (so names in strings still match)."""
    text = re.sub(r"/\*.*?\*/", " ", text, flags=re.S)
    return re.sub(r"//[^\n]*", "", text)


def _bare(name):
    return name.split("::")[-1].strip()


def _braced(text, start):
    """The text between the brace at or after start and its match."""
    open_ = text.find("{", start)
    if open_ < 0:
        return None
    depth = 0
    for k in range(open_, len(text)):
        if text[k] == "{":
            depth += 1
        elif text[k] == "}":
            depth -= 1
            if depth == 0:
                return text[open_ + 1:k]
    return None


class Tables:
    PROJECT = "content/project.json"
    TAGS = "game/core/ES_Tags.h"
    ACTIONS = "game/interaction/IT_Interactivo.h"
    PRESET = "game/interaction/IT_Interactivo.cpp"
    BUTTONS = "game/ui"

    def __init__(self, root):
        self.root = root
        project = read_json(os.path.join(root, self.PROJECT), self.PROJECT)
        self.scenes = list(project.get("scenes", []))
        # The engine adds "Untagged" and layer 0 "Default" to every project.
        self.tags = ["Untagged"] + [t for t in project.get("tags", []) if t != "Untagged"]
        layers = project.get("layers", {})
        self.layers = dict(layers) if isinstance(layers, dict) else {n: i for i, n in enumerate(layers) if n}
        self.layers.setdefault("Default", 0)
        self.es_tags = self._es_tags()
        self.actions = self._actions()
        self.preset = self._preset()
        self.types = self._registry()
        self.buttons = self._buttons()

    # ---- parsing ----
    def _es_tags(self):
        code = _code(_read(self.root, self.TAGS))
        found = dict(re.findall(r'static\s+inline\s+const\s+std::string\s+(\w+)\s*=\s*"([^"]*)"', code))
        if not found:
            raise RecipeError(f"{self.TAGS}: no tag names found (expected 'static inline const std::string X = \"...\";')")
        # The code compares with these texts, so each must name a tag or a layer of the project.
        for ident, text in found.items():
            if text not in self.tags and text not in self.layers:
                raise RecipeError(f"{self.TAGS}: ES_Tags::{ident} is '{text}', which is neither a tag nor a layer "
                                  f"of {self.PROJECT}")
        return found

    def _actions(self):
        code = _code(_read(self.root, self.ACTIONS))
        m = re.search(r"enum\s+class\s+Accion_Interaccion\b[^{]*\{([^}]*)\}", code)
        if not m:
            raise RecipeError(f"{self.ACTIONS}: the enum Accion_Interaccion was not found")
        names = [n.strip() for n in m.group(1).split(",") if n.strip()]
        for n in names:
            if not re.fullmatch(r"\w+", n):
                raise RecipeError(f"{self.ACTIONS}: cannot read the enumerator '{n}' of Accion_Interaccion")
        return names

    def _preset(self):
        code = _code(_read(self.root, self.PRESET))
        at = code.find("AccionesPredeterminadas()")
        body = _braced(code, at) if at >= 0 else None
        inner = _braced(body, body.find("preset")) if body else None
        if inner is None:
            raise RecipeError(f"{self.PRESET}: the list of IT_Interactivo::AccionesPredeterminadas was not found")
        preset = re.findall(r"\bA::(\w+)", inner)
        for a in preset:
            if a not in self.actions:
                raise RecipeError(f"{self.PRESET}: the preset names '{a}', which is not an Accion_Interaccion")
        return preset

    def _registry(self):
        types = {}
        for pattern in ("engine/**/*.cpp", "game/**/*.cpp"):
            for path in sorted(glob.glob(os.path.join(self.root, pattern), recursive=True)):
                code = _code(_read(self.root, os.path.relpath(path, self.root)))
                for m in re.finditer(r"\bENG_REGISTER\(\s*([\w:]+)\s*\)", code):
                    body = _braced(code, m.end()) or ""
                    bases = [_bare(b) for b in re.findall(r"\br\.base<\s*([\w:]+)\s*>", body)]
                    fields = re.findall(r'\br\.field\(\s*"([^"]+)"', body)
                    methods = re.findall(r'\br\.method\(\s*"([^"]+)"', body)
                    types[_bare(m.group(1))] = {"bases": bases, "fields": fields, "methods": methods}
        if "Transform" not in types:
            raise RecipeError("engine/: no ENG_REGISTER found (expected one per registered type)")
        return types

    def _buttons(self):
        """Touch button kinds: the classes in game/ui that take pointer presses, with whether they
        carry an action (those built on UI_Boton)."""
        bases = {}
        for path in sorted(glob.glob(os.path.join(self.root, self.BUTTONS, "*.h"))):
            code = _code(_read(self.root, os.path.relpath(path, self.root)))
            for name, heads in re.findall(r"\bclass\s+(\w+)(?:\s+final)?\s*:\s*([^{;]+)\{", code):
                bases[name] = [_bare(re.sub(r"\b(public|protected|private|virtual)\b", "", h)) for h in heads.split(",")]

        def touch(name, seen=()):
            return name in bases and name not in seen and any(
                b == "PointerHandler" or touch(b, seen + (name,)) for b in bases[name])

        def is_boton(name):
            return name == "UI_Boton" or any(is_boton(b) for b in bases.get(name, []))

        kinds = {n: is_boton(n) for n in bases if touch(n) and n in self.types}
        if not kinds:
            raise RecipeError(f"{self.BUTTONS}: no touch button classes found")
        return kinds

    # ---- questions the recipes ask ----
    def check_tag(self, tag):
        if tag not in self.tags:
            raise RecipeError(f"tag '{tag}' is not listed in {self.PROJECT} (tags: {', '.join(self.tags)})")

    def check_layer(self, layer):
        if layer not in self.layers:
            raise RecipeError(f"layer '{layer}' is not listed in {self.PROJECT} (layers: {', '.join(self.layers)})")

    def check_action(self, action):
        if action not in self.actions:
            raise RecipeError(f"action '{action}' is not an Accion_Interaccion of {self.ACTIONS}")

    def check_button(self, kind):
        if kind not in self.buttons:
            raise RecipeError(f"'{kind}' is not a touch button of {self.BUTTONS} "
                              f"(buttons: {', '.join(sorted(self.buttons))})")

    def check_scene(self, name):
        if name not in self.scenes:
            raise RecipeError(f"scene '{name}' is not listed in {self.PROJECT} \"scenes\"")

    def check_type(self, type_):
        if type_ not in self.types:
            raise RecipeError(f"unknown component type '{type_}' (no ENG_REGISTER({type_}) in engine/ or game/)")

    def lineage(self, type_):
        """The type and every registered base of it."""
        seen, todo = [], [type_]
        while todo:
            t = todo.pop()
            if t not in seen:
                seen.append(t)
                todo.extend(self.types.get(t, {}).get("bases", []))
        return seen

    def isa(self, type_, want):
        return want in self.lineage(type_)

    def has_field(self, type_, field):
        return any(field in self.types.get(t, {}).get("fields", []) for t in self.lineage(type_))


_current = None


def load(root):
    global _current
    _current = Tables(root)
    return _current


def current():
    if _current is None:
        raise RecipeError("the project tables are not loaded (kit.names.load(root) first)")
    return _current
