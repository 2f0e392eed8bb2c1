"""The visitor the cellar's code calls: she waits on the porch, the porch door opens for her, she
walks in and stops, and speaks her six phrases (voice clip and subtitle) as the player comes near.
After the first phrase one answer button, after the second two (send her for help: she runs away
through the door; ask her to stay: the pizza action and its final line)."""
from kit import Obj, rect, ref, text, ui
from parts.enemy import find
from parts.widgets import BUTTON_HOT, INK, button, call, screen, show

ID = "visitor"
COAT, FACE, HAIR, BOX = "#8A3F5A", "#E2C2A4", "#3A2418", "#C89A4A"

PHRASES = [
    "\"Hello? Someone called me from this house.\"",
    "\"You look terrified. Shall I run for help, or stay here with you?\"",
    "\"Then lock the door behind me. I'll be back with help!\"",
    "\"All right, I'll stay a moment. I brought something.\"",
    "\"Here, a slice of pizza. It's still warm.\"",
    "\"Eat. You'll need your strength to get out of here.\"",
]
ANSWER_1 = "\"Yes, it was me. Please help me.\""
ANSWER_2 = "\"Run! Get help!\""
ANSWER_2_5 = "\"Stay with me.\""


def part(id_, name, position, size, color):
    o = Obj(id_, name, position=position, scale=size)
    return o.comp("MeshFilter", mesh="primitive:cube").comp("MeshRenderer", materials=["color:" + color])


def figure():
    """Her body: coat, head and hair, and arms and legs the pose animator swings."""
    body = Obj("body", "Body").comp("Animator", controller="animators/visitor.json")
    legs = [Obj(f"leg_{s}", f"Leg{s.upper()}", position=(x, 0.85, 0)).add(
        part(f"leg_{s}_mesh", "Mesh", (0, -0.42, 0), (0.13, 0.84, 0.13), "#2A2A34")) for s, x in (("l", -0.1), ("r", 0.1))]
    arms = [Obj(f"arm_{s}", f"Arm{s.upper()}", position=(x, 1.42, 0)).add(
        part(f"arm_{s}_mesh", "Mesh", (0, -0.3, 0), (0.09, 0.6, 0.09), COAT)) for s, x in (("l", -0.26), ("r", 0.26))]
    head = Obj("head", "Head", position=(0, 1.6, 0)).add(
        part("head_face", "Face", (0, 0.02, 0), (0.2, 0.24, 0.2), FACE),
        part("head_hair", "Hair", (0, 0.08, -0.03), (0.23, 0.2, 0.2), HAIR))
    coat = part("coat", "Coat", (0, 1.15, 0), (0.42, 0.6, 0.24), COAT)
    pizza = part("pizza", "Pizza Box", (0, 1.2, 0.38), (0.4, 0.06, 0.4), BOX)
    pizza.active = False
    body.add(*legs, *arms, head, coat, pizza)
    return body, pizza


def wind(g, door_at):
    """The porch's wind: a zone blowing in from outside, a lantern on the porch and a curtain inside
    by the door that sway in it; the door opening for her lets a gust in (twice the wind), and it
    falls back as the door closes."""
    dx, dz = door_at
    zone = Obj("wind", "Porch Wind", position=(dx + 2.5, 1.5, dz)).comp(
        "WindZone", mode="Spherical", radius=7, windMain=1.2, windTurbulence=0.6, windPulseMagnitude=0.5,
        windPulseFrequency=0.2)
    lantern = Obj("lantern", "Porch Lantern", position=(dx + 1.2, 2.7, dz + 1.4)).comp("WindSway", bend=6, maxAngle=25)
    lantern.add(part("lantern_chain", "Chain", (0, -0.2, 0), (0.02, 0.4, 0.02), "#303030"),
                part("lantern_glass", "Glass", (0, -0.5, 0), (0.18, 0.24, 0.18), "#E8C870"))
    curtain = Obj("curtain", "Door Curtain", position=(dx - 0.6, 2.4, dz + 1.1)).comp("WindSway", bend=8, maxAngle=30)
    curtain.add(part("curtain_cloth", "Cloth", (0, -0.9, 0), (0.05, 1.8, 0.8), "#6A2A2A"))
    up = Obj("gust", "Gust").comp("WindZoneController", windZones=[ref(zone, "WindZone")], valor=2)
    down = Obj("calm", "Calm").comp("WindZoneController", windZones=[ref(zone, "WindZone")], valor=0.5)
    g.add(zone, lantern, curtain, up, down)
    return ref(up, "WindZoneController"), ref(down, "WindZoneController")


def add(scene, start, end, door_at, touch="touch"):
    """start: (x, z) on the porch, facing the door; end: (x, z) inside where she stops."""
    g = scene.group(ID)
    body, pizza = figure()
    (sx, sz), (ex, ez) = start, end
    point_start = Obj("point_start", "Porch Spot", position=(sx, 0, sz), rotation=(0, -90, 0))
    point_end = Obj("point_end", "Inside Spot", position=(ex, 0, ez), rotation=(0, 90, 0))
    door = ref("porch_door", "IT_Puerta")
    gust, calm = wind(g, door_at)

    subtitles = screen("subtitles", "Visitor Subtitles", 30)
    lines = []
    for i, phrase in enumerate(PHRASES):
        line = ui(f"subtitle_{i + 1}", f"Subtitle {i + 1}", rect((0.5, 0), (0, 100), (760, 96)),
                  {"type": "Image", "color": "#000000B0", "raycastTarget": False},
                  text(phrase, 28, color=INK))
        line.active = False
        lines.append(line)
    subtitles.add(*lines)

    answers = screen("answers", "Visitor Answers", 31)
    first = ui("answers_1", "First Answer", rect(stretch=True))
    first.active = False
    second = ui("answers_2", "Second Answer", rect(stretch=True))
    second.active = False
    visitor = g.ref("", "OriellaNPC")
    first.add(button("answer_1", "Answer 1", ANSWER_1, rect((0.5, 0), (0, 300), (600, 72)),
                     [call(visitor, "Answer1")], color=BUTTON_HOT, size=30))
    second.add(button("answer_2", "Answer 2", ANSWER_2, rect((0.5, 0), (-185, 300), (340, 72)),
                      [call(visitor, "Answer2")], color=BUTTON_HOT, size=30),
               button("answer_2_5", "Answer 2b", ANSWER_2_5, rect((0.5, 0), (185, 300), (340, 72)),
                      [call(visitor, "Answer2_5")], color=BUTTON_HOT, size=30))
    answers.add(first, second)

    observe = ref(f"{touch}_observation", "UI_Observacion")
    root = Obj("", "Visitor", position=(sx, 0, sz), rotation=(0, -90, 0)).add(body)
    root.comp("OriellaNPC", animator=ref(body, "Animator"), pointStart=ref(point_start, "Transform"),
              pointEnd=ref(point_end, "Transform"), SpeedMoving=0.04, SpeedRot=0.08, itsReady=True,
              d1=0, d2=6,
              EventOpen=[call(door, "Open_PuertaBezZamka"), call(gust, "Aplicar")],
              EventClose=[call(door, "Close_PuertaBezZamka"), call(calm, "Aplicar")],
              EventAct=[show(pizza)], EventEndAct=[show(pizza, False)],
              EventAftr1stPhrase=[show(first)], EventAftr1stPhraseNoinv=[show(first, False)],
              EventAftr2stPhrase=[show(second)], EventAftr2stPhraseNoinv=[show(second, False)],
              EventFinalEv=[call(observe, "Observar", arg="She smiles, and leaves the rest of the pizza by the door.")],
              RunAwayEv=[call(observe, "Observar", arg="She turns and hurries back to the door.")],
              PhrasesObj=[ref(line) for line in lines])
    g.add(root, point_start, point_end, subtitles, answers)

    find(scene, "state_sounds").set_field("Sonidos", "OriellaPhrases",
                                          [f"sounds/visitor/phrase_{i + 1}.wav" for i in range(len(PHRASES))])
    # The cellar code's call brings her.
    find(scene, "display").set_field("YouTubersSecrets", "OriellaNPc", ref(root))
