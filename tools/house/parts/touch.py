"""The touch interface: every action button, the stick, the look pad and the observation line,
with the canvas's table of button rows."""
from kit import Obj, button, canvas, image, rect, ref, row, text, ui

ID = "touch"
RIGHT, LEFT, TOP_RIGHT = (1, 0), (0, 0), (1, 1)

# id             kind            action            anchor     position     colour
BUTTONS = [
    ("btn_hand", "UI_Mano", "Recoger", RIGHT, (-90, 260), "#FFFFFFC0"),
    ("btn_drop", "UI_DejarCaer", "Soltar", RIGHT, (-220, 260), "#FFB0B0C0"),
    ("btn_drive", "UI_Volante", "Manejar", RIGHT, (-90, 390), "#B0FFB0C0"),
    ("btn_crouch", "UI_Agacharse", "Agacharse", RIGHT, (-90, 130), "#FFFFFFC0"),
    ("btn_enter", "UI_Entrar", "Entrar", RIGHT, (-350, 260), "#FFFFFF80"),
    ("btn_vent", "UI_Conducto", "Conducto", RIGHT, (-220, 390), "#B0B0FFC0"),
    ("btn_cassette", "UI_Casete", "Casete", RIGHT, (-350, 390), "#FFE0A0C0"),
    ("btn_shoot", "UI_Disparar", "Disparar", RIGHT, (-220, 130), "#FF8080C0"),
    ("btn_call", "UI_Celular", "Llamar", RIGHT, (-350, 130), "#A0FFFFC0"),
    # Driving and the claw machine.
    ("btn_accel", "UI_Indicador", "Acelerar", RIGHT, (-90, 130), "#FFFFFFC0"),
    ("btn_brake", "UI_Indicador", "Frenar", RIGHT, (-220, 130), "#FFFFFFC0"),
    ("btn_left", "UI_Indicador", "MoverIzquierda", LEFT, (90, 130), "#FFFFFFC0"),
    ("btn_right", "UI_Indicador", "MoverDerecha", LEFT, (220, 130), "#FFFFFFC0"),
    ("btn_up", "UI_Indicador", "MoverArriba", LEFT, (155, 250), "#FFFFFFC0"),
    ("btn_down", "UI_Indicador", "MoverAbajo", LEFT, (155, 20), "#FFFFFFC0"),
    ("btn_hook", "UI_Gancho", "BajarGancho", RIGHT, (-90, 260), "#FFFFFFC0"),
    ("btn_exit", "UI_Salir", "Salir", TOP_RIGHT, (-90, -90), "#FFFFFFC0"),
]


# What the driving buttons say (they are switched as whole objects, label and all), and those whose
# release reaches the vehicle too (the dispatcher gets it through the button's Click(true)).
LABELS = {"btn_accel": "\u25b2", "btn_brake": "\u25bc", "btn_left": "\u25c0", "btn_right": "\u25b6",
          "btn_up": "\u25b2", "btn_down": "\u25bc", "btn_hook": "DROP", "btn_exit": "EXIT"}
# The claw machine's arrows too: a press alone would leave its carriage running to the rail's end.
RELEASED = {"btn_accel", "btn_brake", "btn_left", "btn_right", "btn_up", "btn_down"}


def _driving(b, id_, kind):
    if id_ in LABELS:
        size = 40 if len(LABELS[id_]) == 1 else 24
        b.add(ui(f"{id_}_label", "Label", rect(stretch=True), text(LABELS[id_], size, color="#202020FF")))
    if id_ in RELEASED:
        release = [{"target": ref(b), "component": kind, "method": "Click", "arg": True}]
        b.comp("EventTrigger", triggers=[{"eventID": "PointerUp", "callback": release}])


def _climb(player):
    """The ladder's climb button: held to climb (its press and release reach the player's ladder),
    shown only inside a ladder."""
    def call(method):
        return [{"target": ref(player), "component": "LadderScript", "method": method}]
    label = ui("climb_label", "Label", rect(stretch=True), text("CLIMB", 22, color="#202020FF"))
    b = ui("btn_climb", "Climb", rect(RIGHT, (-350, 520), (140, 110)), image("#E0C070D0"),
           {"type": "EventTrigger", "triggers": [{"eventID": "PointerDown", "callback": call("ButtonObj")},
                                                  {"eventID": "PointerUp", "callback": call("ButtonDisObj")}]})
    b.active = False
    return b.add(label)


def add(scene, player="player", camera="player_camera"):
    """player, camera: ids of the body (its FP_Controller) and of the camera (its JG_Vision)."""
    g = scene.group(ID)
    vision = ref(camera, "JG_Vision")
    extra = {"btn_hand": {"vision": vision}, "btn_drive": {"vision": vision},
             "btn_crouch": {"controlador": ref(player, "FP_Controller"), "imagen": g.ref("btn_crouch", "Image")}}
    buttons, rows = [], []
    for id_, kind, action, anchor, position, colour in BUTTONS:
        b, r = button(id_, kind, action, anchor, position, colour, fields=extra.get(id_))
        _driving(b, id_, kind)
        buttons.append(b)
        rows.append(r)

    top = canvas("", "Canvas", 0, overlay=True, reference=(1280, 720))
    knob = ui("knob", "Knob", rect((0.5, 0.5), (0, 0), (80, 80)), image("#FFFFFFA0", raycast=False))
    joystick = ui("joystick", "Joystick", rect(LEFT, (180, 180), (200, 200)), image("#FFFFFF40"),
                  {"type": "CanvasGroup"},
                  {"type": "FP_Joystick", "stick": ref(knob, "RectTransform"), "_canvas": ref(top, "RectTransform"),
                   "dragRadius": 65, "colorAlpha": [0.5, 1.0]}).add(knob)
    lookpad = ui("lookpad", "Look Pad", {"type": "RectTransform", "anchorMin": [0.35, 0], "anchorMax": [0.75, 1],
                                         "sizeDelta": [0, 0]},
                 image("#00000000"), {"type": "CanvasGroup"}, {"type": "EventTrigger"}, {"type": "FP_Lookpad"})
    rows.append(row(ref(joystick, "Image"), "Moverse"))
    rows.append(row(ref(lookpad, "Image"), "MirarAlrededor", hides_image=False))
    line = ui("observation_text", "Text", rect(stretch=True), text("", 24, color="#FFFFFF00", enabled=False))
    observation = ui("observation", "Observation", rect((0.5, 0.5), (0, -80), (700, 48)),
                     image("#00000080", raycast=False, enabled=False),
                     {"type": "UI_Observacion", "segundosSuavidad": 0.5}).add(line)

    top.comp("UI_Canvas", botones=rows, observacion=ref(observation, "UI_Observacion"))
    top.comp("CanvasGroup")  # the buttons' opacity setting (LevelAcceptGame) sets its alpha
    # The quick turn's two buttons: FP_FastTurn on the player hooks their clicks.
    turns = [ui(id_, name, rect(TOP_RIGHT, position, (96, 80)), image("#FFFFFFA0"), {"type": "Button"}).add(
        ui(f"{id_}_label", "Label", rect(stretch=True), text(symbol, 44, color="#202020FF")))
        for id_, name, position, symbol in (("btn_turn_left", "Turn Left", (-350, -90), "\u21b6"),
                                            ("btn_turn_right", "Turn Right", (-220, -90), "\u21b7"))]
    top.add(lookpad, joystick, *buttons, *turns, _climb(player), observation)
    g.add(top)
