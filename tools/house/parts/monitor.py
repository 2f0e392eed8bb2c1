"""A camera's picture over the view, in a framed box at the top left (beside the pause button): the camera renders into a
texture every frame while the box is shown (hidden until a switch's event shows it)."""
from kit import canvas, image, rect, ref, text, ui
from parts.widgets import INK, PANEL, show


def overlay(g, id, camera, title):
    """g: the part's group; id: the overlay's id in it; camera: a Ref to the Camera shown."""
    top = canvas(id, title.title(), 2, overlay=True, reference=(1280, 720))
    frame = ui(f"{id}_frame", "Frame", rect((0, 1), (140, -24), (420, 270), pivot=(0, 1)), image(PANEL, raycast=False))
    frame.active = False
    picture = ui(f"{id}_picture", "Picture", rect((0.5, 0.5), (0, -12), (400, 225)),
                 {"type": "RawImage", "raycastTarget": False},
                 {"type": "ST_Capturador", "camara": camera, "imagen": g.ref(f"{id}_picture", "RawImage")})
    label = ui(f"{id}_label", "Label", rect((0.5, 1), (0, -14), (400, 26)), text(title, 22, color=INK))
    return top.add(frame.add(picture, label))


def events(full_id):
    """A switch's two listeners: show the overlay's picture now, hide it later."""
    return [show(ref(f"{full_id}_frame"), True)], [show(ref(f"{full_id}_frame"), False)]
