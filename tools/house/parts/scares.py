"""The seance room's scares. The jump-scare on the player's body: a charred, long-armed figure with
red eyes that stands right in front of the player, the body frozen, until the button under it is
pressed; it lives only in the seance room (a zone switches the component on while the player is in
there, so that a walk through the rest of the house is never frozen). And the room's distortion:
a screen grade of colour fringes and darkened corners, on while the player is in the room, its
weight set by the player's distance from the room's centre."""
from kit import Obj, rect, ref
from parts.enemy import find
from parts.house_noises import cube
from parts.widgets import BUTTON_HOT, button, call, screen, show

ID = "scares"
CHAR, EYES, MOUTH = "#3A2E2A", "#FF2A1A", "#3A0604"
LEAVE = "Leave"  # the figure's trigger that sends it away (Quilleth's)


def figure():
    """Taller and darker than the ghost, arms raised at the player, a gaping mouth; no colliders.
    Its origin is at its feet."""
    f = Obj("figure", "Jump Scare Figure", active=False).comp("Animator", controller="animators/jump_scare_figure.json")
    body = Obj("figure_body", "Body")
    body.add(cube("figure_trunk", "Trunk", (0, 0.95, 0), (0.46, 1.1, 0.26), CHAR),
             cube("figure_head", "Head", (0, 1.68, 0.04), (0.36, 0.42, 0.32), CHAR),
             cube("figure_eye_l", "EyeL", (-0.085, 1.75, 0.205), (0.09, 0.05, 0.02), EYES),
             cube("figure_eye_r", "EyeR", (0.085, 1.75, 0.205), (0.09, 0.05, 0.02), EYES),
             cube("figure_mouth", "Mouth", (0, 1.57, 0.205), (0.13, 0.13, 0.02), MOUTH),
             cube("figure_arm_l", "ArmL", (-0.36, 1.38, 0.28), (0.1, 0.1, 0.8), CHAR, rotation=(-25, 20, 0)),
             cube("figure_arm_r", "ArmR", (0.36, 1.38, 0.28), (0.1, 0.1, 0.8), CHAR, rotation=(-25, -20, 0)))
    return f.add(body)


def add(scene, player="player", zone_at=(-17, 1.5, 7), zone_size=(8, 3, 8), centre=(-17, 0.95, 7)):
    """zone_at, zone_size: the seance room's inside; centre: where the distortion is weakest (at the
    height of the player's body centre, so that the distance is across the floor)."""
    g = scene.group(ID)
    who = figure()
    # The dismissal's listener names the body's component; the button is the panel's only child.
    panel = screen("buttons", "Jump Scare Buttons", 28)
    panel.active = False
    panel.add(button("buttons_away", "Look Away", "Look away", rect((0.5, 0.16), (0, 0), (460, 100)),
                     [call(ref(player, "Quilleth"), "ResetShow")], color=BUTTON_HOT, size=40))
    body = find(scene, player)
    pos = Obj(f"{player}_jump_scare_pos", "Jump Scare Position", position=(0, -0.95, 0.75))
    body.add(pos)
    body.comp("Quilleth", enabled=False, QuillethEnemy=ref(who), QuillethButtons=g.ref("buttons"),
              QuillethPos=ref(pos))

    distortion = Obj("distortion", "Seance Distortion", position=centre, active=False)
    distortion.comp("PostVolume", weight=0, saturation=0.55, contrast=1.15, tint="#D8C8F0FF", vignette=0.6,
                    chromaticAberration=0.9)
    distortion.comp("ScaryAbberationG", procVol=ref(distortion, "PostVolume"), player=ref(player), d1=0.15, d2=0.85)

    zone = Obj("zone", "Seance Scare Zone", position=zone_at)
    zone.comp("BoxCollider", isTrigger=True, size=list(zone_size))
    zone.comp("EventTriggerEnterExit",
              onEnter=[call(ref(player, "Quilleth"), "SetEnabled", arg=True), show(distortion)],
              onExit=[call(ref(player, "Quilleth"), "SetEnabled", arg=False), show(distortion, False)])
    g.add(who, panel, distortion, zone)
