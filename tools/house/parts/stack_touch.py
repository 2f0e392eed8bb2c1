"""The second player stack's touch interface: the look area, the stick, the action button with the
name and action of what is in view, the stand-up and drop buttons with their desktop keys, the
centre point and the message box."""
from kit import Obj, image, rect, ref, text, ui, canvas

ID = "stack_touch"
RIGHT = (1, 0)
STAND, CRAWL = "pictures/stand.png", "pictures/crawl.png"


def hint(id, key):
    """The desktop key of a button, small in its corner."""
    return ui(id, "Key", rect((1, 0), (-16, 16), (28, 28)), text(key, 16, color="#FFFFFFB0"))


def press(g, method):
    return {"type": "Button", "onClick": [{"target": g.ref(), "component": "GameUIController", "method": method}]}


def add(scene, player="stack"):
    g = scene.group(ID)
    # Names without spaces: scripts name these objects by path.
    top = canvas("", "StackCanvas", 0, overlay=True, reference=(1280, 720))
    look = ui("look", "LookArea", rect(stretch=True), image("#00000000"), {"type": "GameLookInputMobile"})
    knob = ui("knob", "Knob", rect((0.5, 0.5), (0, 0), (84, 84)), image("#FFFFFFB0"),
              {"type": "GameInputControllerMobile", "MovementRange": 60})
    stick = ui("stick", "Stick", rect((0, 0), (190, 190), (200, 200)), image("#FFFFFF30", raycast=False)).add(knob)

    name = ui("name", "Name", rect((0.5, 1), (0, 26), (320, 32)), text("", 22))
    action_label = ui("action", "Action", rect(stretch=True), text("", 24, color="#202020FF"))
    action = ui("btn_action", "ActionButton", rect(RIGHT, (-120, 310), (150, 150)), image("#FFFFFFD0"),
                press(g, "OnClickAction")).add(name, action_label, hint("action_key", "E"))
    action.active = False  # shown while something usable is in view
    standup = ui("btn_standup", "StandUpButton", rect(RIGHT, (-120, 140), (120, 120)),
                 {"type": "Image", "color": "#FFFFFFFF", "sprite": STAND}, press(g, "OnClickStandUp")).add(
        hint("standup_key", "C"))
    release = ui("btn_release", "DropButton", rect(RIGHT, (-290, 310), (120, 120)), image("#FFD0A0D0"),
                 press(g, "OnClickRelease")).add(
        ui("release_label", "Label", rect(stretch=True), text("Drop", 24, color="#202020FF")),
        hint("release_key", "G"))
    release.active = False  # shown while the hand holds something
    centre = ui("center", "CentrePoint", rect((0.5, 0.5), (0, 0), (8, 8)), image("#FFFFFFC0", raycast=False))
    message = ui("msg", "Message", rect((0.5, 1), (0, -70), (760, 64)), image("#000000A0", raycast=False)).add(
        ui("msg_text", "Text", rect(stretch=True), text("", 26)))
    message.active = False

    top.comp("GameUIController", j=ref(knob, "GameInputControllerMobile"), actionButton=ref(action),
             centerPoint=ref(centre), standupSprite=STAND, crawlSprite=CRAWL, releaseButton=ref(release),
             standupButton=ref(standup), joystickUI=ref(stick))
    top.comp("MessagesManager", label=ref(message.children[0], "Text"), msgContent=ref(message))
    top.add(look, stick, action, standup, release, centre, message)
    g.add(top)
