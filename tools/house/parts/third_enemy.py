"""The third enemy: the main enemy's body in its own colours, with a sleep pose, asleep in its bed
at the start. It speaks through its own voice source of the main enemy's voices, hears only its own
sight, and is woken by the falling vase (on a shelf beside the bed). Its patrol points respawn it
too (its second route)."""
from kit import Obj, canvas, rect, ref, text, ui
from parts.enemy import body_rig, find, knockout_body

ID = "enemy3"
SKIN, FACE = "#24362A", "#A9B89C"


def add(scene, sleep, bed, vase, points, player="player", main="enemy", level=2):
    """sleep: where it stands before and after sleeping (its start); bed: the bed's centre on the
    floor (x, z), head to the north; vase: the vase's place on its shelf."""
    g = scene.group(ID)
    model, body, bones, rest_pelvis, rest_spine = body_rig(SKIN, FACE, "animators/enemy_body_third.json", tag="BoneHK",
                                                           knock_back="tovEblanskayaKost")
    eyes = Obj("eyes", "Eyes", position=(0, 1.62, 0.12))
    voice = Obj("voice", "Voice", position=(0, 1.6, 0))
    voice.comp("AudioSource", playOnAwake=False, spatialBlend=1, rolloffMode="Linear", minDistance=1,
               maxDistance=15, outputGroup="Voices")
    # It faces the wall by its bed: the house starts quiet.
    root = Obj("", "Enemy3", tag="EnemyHK", position=sleep, rotation=(0, -90, 0)).add(eyes, voice, model)
    root.comp("NavMeshAgent", speed=0.9, angularSpeed=240, acceleration=8, stoppingDistance=0.6)
    root.comp("EN_VisionHK", enemigo=g.ref("", "EN_EnemigoHK"), jugador=ref(player, "JG_Jugador"),
              ojos=ref(eyes, "Transform"), _ignorarJugador=False, layer=["Static", "Interactive", "Player"])
    root.comp("EN_EnemigoHK", jugador=ref(player, "JG_Jugador"), agente=g.ref("", "NavMeshAgent"),
              vision=g.ref("", "EN_VisionHK"), recorrido=g.ref("route", "EN_Recorrido"),
              recorrido2=g.ref("route", "EN_Recorrido"), voces=ref(f"{main}_voices", "EN_Voces"),
              animator=ref(body, "Animator"), animatorDissolve=ref(model, "Animator"), distanciaMinimaAtacar=1.3,
              StopDelay=1, levelGame=level, SpawnVesmaraPoint=g.ref("spawn", "Transform"),
              ragdoll=g.ref("", "Haldrek_Ragdoll"), OnStartGame=20, sleepPoint=g.ref("sleep", "Transform"),
              bedPoint=g.ref("bed_point", "Transform"), SleepActive=True, Sleeping=False)
    root.comp("Haldrek_Ragdoll",
              **knockout_body(player, body, bones, rest_pelvis, rest_spine, model, g.ref("notice_text", "Text")))
    root.comp("CapsuleCollider", isTrigger=True, height=1.8, radius=0.45, center=[0, 0.9, 0])
    root.comp("Rigidbody", isKinematic=True, useGravity=False)

    route = Obj("route", "Third Patrol Route").comp(
        "EN_Recorrido", puntosRecorrido=[g.ref(f"point_{i}", "Transform") for i in range(len(points))],
        enemigoHk=g.ref("", "EN_EnemigoHK"), rpragdoll=g.ref("", "Haldrek_Ragdoll"))
    for i, p in enumerate(points):
        route.add(Obj(f"point_{i}", f"Patrol Point {i}", position=p).comp("IKnowYouNerby", d1=0, d2=8))

    bx, bz = bed
    frame = Obj("bed", "Third Enemy's Bed", position=(bx, 0.25, bz), scale=(1.2, 0.5, 2.2), layer="Static")
    frame.comp("MeshFilter", mesh="primitive:cube").comp("MeshRenderer", materials=["color:#4A3B2E"])
    frame.comp("BoxCollider", size=[1, 1, 1])
    shelf = Obj("shelf", "Vase Shelf", position=(vase[0], vase[1] - 0.15, vase[2]), scale=(0.5, 0.1, 0.5), layer="Static")
    shelf.comp("MeshFilter", mesh="primitive:cube").comp("MeshRenderer", materials=["color:#5C4A36"])
    shelf.comp("BoxCollider", size=[1, 1, 1])
    # The vase falls when pushed (it is a dynamic body); its trigger meets the floor.
    pot = Obj("vase", "Vase", position=vase, scale=(0.22, 0.3, 0.22))
    pot.comp("MeshFilter", mesh="primitive:cube").comp("MeshRenderer", materials=["color:#7FA3B8"])
    pot.comp("BoxCollider", size=[1, 1, 1])
    pot.comp("SphereCollider", radius=0.7, isTrigger=True)
    pot.comp("Rigidbody", mass=1)
    pot.comp("vasNoiser")

    notice = canvas("notice", "Third Enemy Notice", 5).add(
        ui("notice_text", "Knock-out Notice", rect((0.5, 0.61), (0, 0), (900, 80)), text("", 36, enabled=False)))
    g.add(root, route, Obj("spawn", "Third Enemy Spawn", position=points[0]),
          Obj("sleep", "Sleep Point", position=sleep, rotation=(0, -90, 0)), Obj("bed_point", "Bed Point", position=(bx, 0.62, bz + 0.9),
                                                              rotation=(-90, 0, 0)),
          frame, shelf, pot, notice)
    sounds = find(scene, "state_sounds")
    sounds.set_field("Sonidos", "FallBody", "sounds/enemy/body_fall.wav")
    sounds.set_field("Sonidos", "VasDrop", "sounds/enemy/vase_drop.wav")
    voices = find(scene, f"{main}_voices")
    voices.set_field("EN_Voces", "enemigoHK", g.ref("", "EN_EnemigoHK"))
    voices.set_field("EN_Voces", "audioEnemigoHK", ref(voice, "AudioSource"))
    find(scene, "death").set_field("JG_AnimacionMorir", "enemigoHK", g.ref("", "EN_EnemigoHK"))
