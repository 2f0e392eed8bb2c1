"""The bed to hide under: its trigger zone with the hide and leave buttons (H on the desktop), the
free-look camera under it, switched on while the player hides, and what an enemy that saw the
player shows when it pulls the player out: its figure at the bed, a scream, then black. While
hidden the player's body is switched off (the camera under the bed sees and hears for the player), so
no enemy's sight meets it."""
from kit import Obj, box, image, rect, ref, ui
from parts.enemy import FACE, SKIN, find
from parts.second_enemy import FACE as FACE2, SKIN as SKIN2
from parts.widgets import button, screen, show

ID = "hiding"


def figure(id_, name, skin, face, x):
    f = Obj(id_, name, position=(x, 0, 1.3), rotation=(0, 180, 0), active=False)
    for part, pos, size, color in [("legs", (0, 0.45, 0), (0.36, 0.9, 0.2), skin),
                                   ("torso", (0, 1.2, 0), (0.42, 0.6, 0.24), skin),
                                   ("head", (0, 1.66, 0), (0.22, 0.28, 0.24), face)]:
        o = Obj(f"{id_}_{part}", part.title(), position=pos, scale=size, layer="Default")
        f.add(o.comp("MeshFilter", mesh="primitive:cube").comp("MeshRenderer", materials=["color:" + color]))
    return f


def add(scene, position, player="player", camera="player_camera"):
    """position: the bed's centre on the floor; the bed lies along z, its side facing +z is open."""
    g = scene.group(ID)
    bed = Obj("bed", "Hiding Bed", position=position, static=True).add(
        box("bed_frame", "Frame", (0, 0.45, 0), (1.5, 0.12, 2.1), color="#4A3A5A"),
        box("bed_mattress", "Mattress", (0, 0.6, 0), (1.4, 0.18, 2.0), color="#C8C0D8"),
        *[box(f"bed_leg_{k}", f"Leg {k}", (x, 0.2, z), (0.08, 0.4, 0.08), color="#2A1A28")
          for k, (x, z) in enumerate([(-0.7, -1.0), (0.7, -1.0), (-0.7, 1.0), (0.7, 1.0)], 1)])
    # The view from under the bed: the pivot turns toward the figure that comes for the player.
    cam = Obj("camera", "Under Bed Camera", position=(0, 0, 0), active=False)
    # It hears for the player while the player's own listener is off.
    cam.comp("Camera", fieldOfView=70, nearClipPlane=0.05, farClipPlane=60, depth=2).comp("AudioListener")
    cam.comp("EC_Camara", sensibilidad=2, minimoX=-70, maximoX=70, minimoY=-10, maximoY=25, suavidad=12)
    pivot = Obj("pivot", "Pivot", position=(0, 0.25, 0.6)).add(cam)
    zone = Obj("", "Bed Zone", position=position).add(pivot)
    zone.comp("BoxCollider", size=[3, 2, 3.4], center=[0, 1, 0], isTrigger=True)
    zone.comp("Rigidbody", isKinematic=True, useGravity=False)
    main, second = figure("figure", "Figure", SKIN, FACE, 0.3), figure("figure2", "Figure 2", SKIN2, FACE2, -0.3)
    main.comp("Animator", controller="animators/bed_figure.json")
    target = Obj("figure_target", "Figure Target", position=(0, 1.0, 1.3))
    bx, _, bz = position
    buttons = screen("buttons", "Bed Buttons", 28).add(
        button("hide", "Hide", "Hide under the bed (H)", rect((0.5, 0.3), (0, 0), (420, 70))),
        button("leave", "Leave", "Leave the bed (H)", rect((0.5, 0.3), (0, 0), (420, 70))))
    for b in buttons.children:
        b.active = False
    black = screen("black", "Bed Black", 40).add(ui("black_image", "Black", rect(stretch=True), image("#000000FF")))
    black.active = False
    # Under the bed the body is out of the house: no sight meets it and no enemy reaches it.
    body = ref(player)
    zone.comp("EC_Collider", pivote=ref(pivot), hide=g.ref("hide", "Button"), Unhide=g.ref("leave", "Button"),
              Vesmara=g.ref("figure"), Ilvetta=g.ref("figure2"), Vesmaraparent=g.ref("figure_target"),
              blackBack=g.ref("black"), AnimatorVesmara=g.ref("figure", "Animator"),
              Hide=[show(g.ref("camera")), show(body, False)], unhide=[show(g.ref("camera"), False), show(body)])
    for o in (main, second, target):
        o.position = (bx + o.position[0], o.position[1], bz + o.position[2])
    g.add(bed, zone, main, second, target, buttons, black)
    sounds = find(scene, "state_sounds")
    sounds.set_field("Sonidos", "Bedscreamer", "sounds/enemy/bed_scream.wav")
    sounds.set_field("Sonidos", "agarrarObjeto_1", "sounds/pickup.wav")
