"""Small pieces the menu and panel parts share: listeners of scene-bound events, labelled buttons,
titles, panels and full-screen canvases. Sizes are canvas units of a 1280 x 720 reference screen;
texts are at least 24 units high so that they read at 1280 x 720."""
from kit import Obj, Ref, canvas, image, rect, ref, text, ui

REFERENCE = (1280, 720)
BUTTON = "#2B2622E8"
BUTTON_HOT = "#7A1E1EF0"
PANEL = "#0B0A0AD8"
INK = "#F2E8D8FF"
DIM_INK = "#B8AC9CFF"


def call(target, method, component=None, arg=None):
    """A persistent listener: target is an object made here or a Ref (with its component type)."""
    r = target if isinstance(target, Ref) else ref(target)
    listener = {"target": r, "method": method}
    if component:
        listener["component"] = component
    if arg is not None:
        listener["arg"] = arg
    return listener


def show(target, on=True):
    return call(target, "SetActive", "SceneObject", on)


def screen(id, name, order):
    """A root canvas over the whole screen, scaled from the reference resolution."""
    return canvas(id, name, order, overlay=True, reference=REFERENCE)


def label(id, name, value, size, rect_, *, color=INK, alignment="MiddleCenter"):
    return ui(id, name, rect_, text(value, size, alignment=alignment, color=color))


def panel(id, name, rect_=None, color=PANEL, *components):
    """A panel with a backdrop (which also catches pointers so that nothing behind it is pressed)."""
    return ui(id, name, rect_ or rect(stretch=True), image(color), *components)


def button(id, name, value, rect_, on_click=(), *, color=BUTTON, size=30, extra=()):
    """A button with its label; on_click: listeners of its click."""
    b = ui(id, name, rect_, image(color), {"type": "Button", "onClick": list(on_click)}, *extra)
    return b.add(label(f"{id}_label", "Label", value, size, rect(stretch=True)))


def group(alpha, blocks=None):
    """A canvas group: shown (alpha 1, catching pointers) or hidden (alpha 0, letting them through)."""
    return {"type": "CanvasGroup", "alpha": alpha, "blocksRaycasts": alpha > 0 if blocks is None else blocks}


__all__ = ["Obj", "BUTTON", "BUTTON_HOT", "DIM_INK", "INK", "PANEL", "REFERENCE", "button", "call", "group", "label",
           "panel", "screen", "show"]
