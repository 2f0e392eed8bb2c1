"""The death-scene rig with its own camera and follower, the day banner, the resurrection point, and
the three endings: each a cut-scene of the enemy, switched on by the rig's ending event, that ends on
its end screen and leads to the after-ending scene."""
from kit import Obj, canvas, image, rect, ref, text, ui
from parts.enemy import FACE, SKIN, find

ID = "death"
ENDINGS = [  # (event, id, end-screen text, colour of the room)
    ("OnDiePolnostyu", "end_a", "You never left the house.", "#3A1E1E"),
    ("OnDiePolnostyuSecret", "end_b", "The house keeps you now.", "#1E2A3A"),
    ("OnDiePolnostyuHaldrek", "end_c", "Nobody came looking for you.", "#243A1E"),
]


def figure(id_):
    """The enemy standing in an ending: the opening state moves it toward the camera."""
    f = Obj(id_, "Figure", position=(0, 0, 4)).comp("Animator", controller="animators/ending_figure.json")
    for part, pos, size, color in [("legs", (0, 0.45, 0), (0.36, 0.9, 0.2), SKIN),
                                   ("torso", (0, 1.2, 0), (0.42, 0.6, 0.24), SKIN),
                                   ("head", (0, 1.66, 0), (0.22, 0.28, 0.24), FACE)]:
        o = Obj(f"{id_}_{part}", part.title(), position=pos, scale=size, layer="Default")
        f.add(o.comp("MeshFilter", mesh="primitive:cube").comp("MeshRenderer", materials=["color:" + color]))
    return f


def ending(id_, words, color, x):
    """One ending cut-scene, far from the house, off until its event."""
    room = Obj(f"{id_}_room", "Room", position=(0, -0.05, 3), scale=(8, 0.1, 10))
    room.comp("MeshFilter", mesh="primitive:cube").comp("MeshRenderer", materials=["color:" + color])
    cam = Obj(f"{id_}_camera", "Camera", position=(0, 1.5, -1)).comp("Camera", fieldOfView=55, depth=20)
    lamp = Obj(f"{id_}_lamp", "Lamp", position=(0, 3, 2)).comp("Light", lightType="Point", intensity=1.4, range=12)
    scream = Obj(f"{id_}_scream", "Scream").comp("AudioSource", clip="sounds/endings/scream.wav", playOnAwake=False)
    boom = Obj(f"{id_}_boom", "Boom").comp("AudioSource", clip="sounds/endings/boom.wav", playOnAwake=False)
    screen = canvas(f"{id_}_screen", "End Screen", 60).add(
        ui(f"{id_}_black", "Black", rect(stretch=True), image("#000000E0", raycast=False)),
        ui(f"{id_}_words", "Words", rect((0.5, 0.55), (0, 0), (1100, 120)), text(words, 54)))
    screen.active = False
    who = figure(f"{id_}_figure")
    cut = Obj(id_, "Ending " + id_[-1].upper(), position=(x, -60, 0), active=False)
    cut.comp("CamaraEscenaMorir", animatorEnemigo=ref(who, "Animator"),
             audioFuente=ref(scream, "AudioSource"), canvas=ref(screen), boom=ref(boom, "AudioSource"))
    cut.comp("Animation", clip="animators/clips/ending_cut.json")
    return cut.add(room, who, cam, lamp, scream, boom, screen)


def add(scene, wake, player="player", camera="player_camera", touch="touch", enemy="enemy"):
    """wake: where the player wakes on a new day."""
    g = scene.group(ID)
    cam = Obj("camera", "Death Camera", position=(0, 0.65, 0)).comp("Camera", fieldOfView=60, depth=1, enabled=False)
    rig = Obj("", "Death Rig").add(cam)
    rig.comp("EX_CopiarTransform_Eje_Y", objetivoPosicion=ref(player, "Transform"),
             objetivoRotacion=ref(player, "Transform"))
    rig.comp("Animator", controller="animators/death_rig.json")
    rig.comp("JG_AnimacionMorir", jugador=ref(player, "JG_Jugador"), enemigo=ref(enemy, "EN_Enemigo"),
             camaraJugador=ref(camera, "Camera"), joystick=ref(f"{touch}_joystick", "FP_Joystick"),
             camaraAnimacion=ref(cam, "Camera"), copiarEjeY=g.ref("", "EX_CopiarTransform_Eje_Y"),
             animator=g.ref("", "Animator"), texto=g.ref("banner", "Text"), textoDop=g.ref("banner_extra", "Text"),
             **{event: [{"target": ref(g.id(id_)), "component": "SceneObject", "method": "SetActive", "arg": True}]
                for event, id_, _, _ in ENDINGS})
    # Over the fade canvas: the banner is read on the black screen.
    banner = canvas("banner_canvas", "Day Banner", 12).add(
        ui("banner", "Day", rect((0.5, 0.62), (0, 0), (800, 110)), text("", 72)),
        ui("banner_extra", "Last Day", rect((0.5, 0.5), (0, 0), (900, 60)), text("The last night.", 36)))
    for b in banner.children:
        b.active = False
    # The black cover of the final door's ending.
    cover = canvas("cover", "Ending Cover", 90).add(ui("cover_black", "Black", rect(stretch=True), image("#000000FF")))
    cover.active = False
    g.add(rig, banner, cover, Obj("wake", "Wake Point", position=wake))
    g.add(*[ending(id_, words, color, 40 * i) for i, (_, id_, words, color) in enumerate(ENDINGS)])
    body = find(scene, player)
    body.set_field("JG_Jugador", "jugadorAnimacionMorir", g.ref("", "JG_AnimacionMorir"))
    body.set_field("JG_Jugador", "puntoResucitacion", g.ref("wake", "Transform"))
    body.set_field("JG_Jugador", "camaraJugador", ref(camera, "Camera"))
