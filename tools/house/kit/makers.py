"""Small makers for the objects every recipe needs: boxes, lights, canvases, rects, images, texts
and touch buttons."""
from .model import Obj, checked, ref, tables
from .surfaces import surface as _surface


def box(id, name, position=None, size=(1, 1, 1), rotation=None, *, surface=None, tag="Untagged",
        layer="Static", color=None, static=True, collider=True):
    """A unit cube scaled to size: drawn, solid and (by default) static. A surface (see
    kit/surfaces.py) gives the tag, layer and colour that footsteps and looks follow."""
    if surface is not None:
        s = _surface(surface)
        tag, layer, color = s.tag, s.layer, color or s.color
    color = color or "#8A8070"
    o = Obj(id, name, tag=tag, layer=layer, static=static or None, position=position, rotation=rotation, scale=size)
    o.comp("MeshFilter", mesh="primitive:cube")
    o.comp("MeshRenderer", materials=["color:" + color])
    if collider:
        o.comp("BoxCollider", size=[1, 1, 1])
    return o


def light(id, name, kind="Point", *, position=None, rotation=None, **fields):
    """A light: kind Point, Spot or Directional; fields are the Light's (intensity, range, color...)."""
    return Obj(id, name, position=position, rotation=rotation).comp("Light", lightType=kind, **fields)


def rect(anchor=(0.5, 0.5), position=(0, 0), size=(100, 100), pivot=(0.5, 0.5), stretch=False):
    """A RectTransform component: anchored at one point, or stretched over its parent."""
    r = {"type": "RectTransform", "anchoredPosition": list(position), "sizeDelta": list(size), "pivot": list(pivot)}
    if stretch:
        r.update({"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]})
    else:
        r.update({"anchorMin": list(anchor), "anchorMax": list(anchor)})
    return r


def ui(id, name, rect_, *components):
    """An interface object on the UI layer with its rect and components (dicts or (type, fields))."""
    o = Obj(id, name, layer="UI")
    for c in (rect_,) + components:
        c = dict(c)
        o.comp(c.pop("type"), c)
    return o


def image(color, raycast=None, enabled=None):
    c = {"type": "Image", "color": color}
    if raycast is not None:
        c["raycastTarget"] = raycast
    if enabled is not None:
        c["enabled"] = enabled
    return c


def text(value, size, *, alignment="MiddleCenter", color="#FFFFFFFF", enabled=None):
    c = {"type": "Text", "text": value, "fontSize": size, "alignment": alignment, "color": color}
    if enabled is not None:
        c["enabled"] = enabled
    return c


def canvas(id, name, order=0, *components, overlay=False, reference=None, match=0.5):
    """A canvas filling the screen: sorting order, optionally screen-space overlay and a scaler with
    a reference resolution."""
    c = {"type": "Canvas"}
    if overlay:
        c["renderMode"] = "ScreenSpaceOverlay"
    c["sortingOrder"] = order
    parts = [c]
    if reference:
        parts.append({"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize",
                      "referenceResolution": list(reference), "matchWidthOrHeight": match})
    return ui(id, name, {"type": "RectTransform"}, *parts, *components)


def button(id, kind, action, anchor, position, color, *, name=None, size=(110, 110), fields=None, hides_image=True):
    """A touch action button of a kind the game defines in game/ui, and its row for the canvas's
    table. Only the buttons of the preset action set are on when the scene starts."""
    t = tables()
    o = Obj(id, name or id, layer="UI")
    checked(o.where, t.check_button, kind)
    checked(o.where, t.check_action, action)
    c = {"type": kind}
    if t.buttons[kind]:
        c["accion"] = action
    c.update(fields or {})
    ui_parts = [rect(anchor, position, size), image(color), c]
    for p in ui_parts:
        p = dict(p)
        o.comp(p.pop("type"), p)
    if action not in t.preset:
        o.active = False
    return o, row(ref(o, "Image"), action, hides_image)


def row(image_ref, action, hides_image=True):
    """A row of UI_Canvas's button table: the image whose object is switched, and its action."""
    checked(image_ref.recipe, tables().check_action, action)
    return {"boton": image_ref, "accion": action, "desactivarImagen": hides_image}
