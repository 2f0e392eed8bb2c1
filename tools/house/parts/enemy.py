"""The main enemy: a body with a jointed rig of bones that the body animator drives and that becomes
a ragdoll when shot, its navigation agent, sight and sensor, its voices and the chase music, its
patrol points with their nearness probes, its spawn point, and the knock-out notice."""
from kit import Obj, canvas, rect, ref, text, ui

ID = "enemy"

SKIN, FACE = "#2E2622", "#B8AE9C"
VOICE_BANKS = {"patrullar": "patrol", "perseguir": "chase", "observar": "look", "atacar": "attack",
               "verDron": "drone", "escucharMuñeco": "doll", "escucharTelefono": "phone",
               "romperTelefono": "phone_break", "escucharCrujido": "creak"}
# Sounds of the library (Sonidos) that the enemy, the death scene and the endings play.
SOUNDS = {"MorraKillSound": "sounds/enemy/kill.wav", "suspenso_1": "sounds/enemy/suspense.wav",
          "BearTrap": "sounds/enemy/bear_trap.wav", "estas_muerto": "sounds/endings/you_are_dead.wav",
          "puerta_abriendose_y_rechinando": "sounds/endings/door_creak.wav"}


def find(scene, id_):
    """An object another part added, by its final id."""
    for root in scene.objects:
        for o in root.walk():
            if o.id == id_:
                return o
    raise KeyError(id_)


def _bone(id_, name, position, size, color=SKIN, offset=(0, 0, 0), joint_to=None, tag="Bone",
         knock_back="PZ_5_LanzarHueso"):
    """A bone: a kinematic body at its joint with the component that throws it back when shot, its
    box (drawn and solid, carrying the tag the shotgun tells the enemies apart by) offset from it,
    and a joint to its parent's body for the ragdoll."""
    b = Obj(id_, name, tag=tag, layer="Bone", position=position)
    b.comp("Rigidbody", mass=4, isKinematic=True, useGravity=False)
    b.comp(knock_back)
    if joint_to is not None:
        b.comp("CharacterJoint", connectedBody=ref(joint_to, "Rigidbody"))
    shape = Obj(id_ + "_shape", "Shape", tag=tag, layer="Bone", position=offset, scale=size)
    shape.comp("MeshFilter", mesh="primitive:cube").comp("MeshRenderer", materials=["color:" + color])
    shape.comp("BoxCollider", size=[1, 1, 1])
    return b.add(shape)


def body_rig(skin=SKIN, face=FACE, controller="animators/enemy_body.json", tag="Bone", knock_back="PZ_5_LanzarHueso"):
    """The model root (dissolve animator) with the body (body animator) and its seven bones; tag and
    knock_back: the enemy's bone tag and the bones' shot component."""
    def bone(*a, **k):
        return _bone(*a, tag=tag, knock_back=knock_back, **k)
    pelvis = bone("pelvis", "Pelvis", (0, 1.0, 0), (0.36, 0.24, 0.22), color=skin)
    spine = bone("spine", "Spine", (0, 0.14, 0), (0.42, 0.52, 0.24), color=skin, offset=(0, 0.26, 0), joint_to=pelvis)
    head = bone("head", "Head", (0, 0.56, 0), (0.22, 0.28, 0.24), color=face, offset=(0, 0.14, 0), joint_to=spine)
    arm_l = bone("arm_l", "ArmL", (-0.28, 0.5, 0), (0.1, 0.66, 0.1), color=skin, offset=(0, -0.33, 0), joint_to=spine)
    arm_r = bone("arm_r", "ArmR", (0.28, 0.5, 0), (0.1, 0.66, 0.1), color=skin, offset=(0, -0.33, 0), joint_to=spine)
    leg_l = bone("leg_l", "LegL", (-0.1, -0.1, 0), (0.13, 0.9, 0.13), color=skin, offset=(0, -0.45, 0), joint_to=pelvis)
    leg_r = bone("leg_r", "LegR", (0.1, -0.1, 0), (0.13, 0.9, 0.13), color=skin, offset=(0, -0.45, 0), joint_to=pelvis)
    spine.add(head, arm_l, arm_r)
    pelvis.add(spine, leg_l, leg_r)
    # The rest poses the recovery puts the pelvis and the spine back to.
    rest_pelvis = Obj("rest_pelvis", "Rest Pelvis", position=(0, 1.0, 0))
    rest_spine = Obj("rest_spine", "Rest Spine", position=(0, 1.14, 0))
    body = Obj("body", "Body").comp("Animator", controller=controller).add(pelvis, rest_pelvis, rest_spine)
    model = Obj("model", "Model").comp("Animator", controller="animators/enemy_dissolve.json").add(body)
    bones = [pelvis, spine, head, arm_l, arm_r, leg_l, leg_r]
    return model, body, bones, rest_pelvis, rest_spine


def knockout_body(player, body, bones, rest_pelvis, rest_spine, model, notice):
    """The fields every enemy's knock-out body (ragdoll) takes from its rig; notice: the Ref of
    its notice text."""
    return dict(jugador=ref(player, "JG_Jugador"), animator=ref(body, "Animator"), pelvis=ref(bones[0], "Transform"),
                spine=ref(bones[1], "Transform"), rerotation=ref(rest_pelvis, "Transform"),
                rerotation2=ref(rest_spine, "Transform"), IlvoGone=notice, morraParent=ref(model),
                huesos=[ref(b, "Rigidbody") for b in bones])


def add(scene, spawn, points, player="player", camera="player_camera", level=2):
    """spawn: where the enemy starts and is put back after a catch; points: the patrol points (world
    positions on the floor); player, camera: the ids of the player's body and camera."""
    g = scene.group(ID)
    model, body, bones, rest_pelvis, rest_spine = body_rig()
    eyes = Obj("eyes", "Eyes", position=(0, 1.62, 0.12))
    voice = Obj("voice", "Voice", position=(0, 1.6, 0))
    voice.comp("AudioSource", playOnAwake=False, spatialBlend=1, rolloffMode="Linear", minDistance=1,
               maxDistance=15, outputGroup="Voices")
    root = Obj("", "Enemy", tag="Enemy", position=spawn).add(eyes, voice, model)
    root.comp("NavMeshAgent", speed=0.9, angularSpeed=240, acceleration=8, stoppingDistance=0.6)
    # The sight runs before the controller in the frame: the controller reads this frame's sight.
    root.comp("EN_Vision", enemigo=g.ref("", "EN_Enemigo"), jugador=ref(player, "JG_Jugador"),
              ojos=ref(eyes, "Transform"), _ignorarJugador=False, layer=["Static", "Interactive", "Player"])
    root.comp("EN_Enemigo", jugador=ref(player, "JG_Jugador"), agente=g.ref("", "NavMeshAgent"),
              vision=g.ref("", "EN_Vision"), recorrido=g.ref("route", "EN_Recorrido"),
              voces=g.ref("voices", "EN_Voces"), audioHD=g.ref("", "ST_AudioHD"), animator=ref(body, "Animator"),
              animatorDissolve=ref(model, "Animator"), distanciaMinimaAtacar=1.3, StopDelay=1, levelGame=level,
              SpawnVesmaraPoint=g.ref("spawn", "Transform"), ragdoll=g.ref("", "EN_Ragdoll"))
    root.comp("EN_Sensor", enemigo=g.ref("", "EN_Enemigo"))
    root.comp("ST_AudioHD", audioSources=[ref(voice, "AudioSource")], jugador=ref(player, "Transform"), layer=["Static"])
    root.comp("EN_Ragdoll", enemigo=g.ref("", "EN_Enemigo"), vision=g.ref("", "EN_Vision"),
              **knockout_body(player, body, bones, rest_pelvis, rest_spine, model, g.ref("notice_text", "Text")))
    # The zone in which the enemy strikes enemy objects; a kinematic body so that it reports.
    root.comp("CapsuleCollider", isTrigger=True, height=1.8, radius=0.45, center=[0, 0.9, 0])
    root.comp("Rigidbody", isKinematic=True, useGravity=False)

    route = Obj("route", "Patrol Route").comp(
        "EN_Recorrido", puntosRecorrido=[g.ref(f"point_{i}", "Transform") for i in range(len(points))],
        morraParent=ref(model))
    for i, p in enumerate(points):
        route.add(Obj(f"point_{i}", f"Patrol Point {i}", position=p).comp("IKnowYouNerby", d1=0, d2=8))

    chase = Obj("chase_music", "Chase Music")
    chase.comp("AudioSource", playOnAwake=False, loop=True, volume=0, outputGroup="Music")
    chase.comp("MS_MusicaPersecucion", audioSource=ref(chase, "AudioSource"),
               versiones=[f"sounds/enemy/chase_{k}.wav" for k in range(3)])
    banks = {field: [{"audios": [f"sounds/enemy/voice_{name}_{k}.wav"]} for k in range(2)]
             for field, name in VOICE_BANKS.items()}
    voices = Obj("voices", "Enemy Voices").comp(
        "EN_Voces", enemigo=g.ref("", "EN_Enemigo"), audioEnemigo=ref(voice, "AudioSource"), tiempoMinimo=7,
        tiempoMaximo=13, vocesEspañol=banks, musicaPersecucion=ref(chase, "MS_MusicaPersecucion"))

    notice = canvas("notice", "Enemy Notice", 5).add(
        ui("notice_text", "Knock-out Notice", rect((0.5, 0.75), (0, 0), (900, 80)), text("", 36, enabled=False)))
    g.add(root, route, Obj("spawn", "Enemy Spawn", position=spawn), voices, chase, notice)

    sounds = find(scene, "state_sounds")
    for field, clip in SOUNDS.items():
        sounds.set_field("Sonidos", field, clip)
    sounds.set_field("Sonidos", "musicaPersecucion", ref(chase, "AudioSource"))
    sounds.set_field("Sonidos", "musicaAmbiente", ref(sounds, "AudioSource"))
    find(scene, player).set_field("JG_Jugador", "enemigo", g.ref("", "EN_Enemigo"))
