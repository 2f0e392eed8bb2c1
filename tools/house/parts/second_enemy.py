"""The second enemy: the main enemy's body in its own colours with its own sight, knock-out body,
patrol route and spawn point. It speaks no lines of its own (it mutes and unmutes the main enemy's
voice source and drives the same chase music) and drops no traps. Unless the preference that sets
it loose is on and the level is 2 or higher, it takes itself out of the house 1.5 s after the
start (its EventEasy switches it off)."""
from kit import Obj, canvas, rect, ref, text, ui
from parts.enemy import body_rig, find, knockout_body

ID = "enemy2"
SKIN, FACE = "#3B2A3F", "#C9B6C2"


def add(scene, spawn, points, player="player", main="enemy", level=2):
    g = scene.group(ID)
    model, body, bones, rest_pelvis, rest_spine = body_rig(SKIN, FACE, tag="BoneIlv", knock_back="IlvetkaBonesPizda")
    eyes = Obj("eyes", "Eyes", position=(0, 1.62, 0.12))
    root = Obj("", "Enemy2", tag="EnemyIlv", position=spawn).add(eyes, model)
    root.comp("NavMeshAgent", speed=0.9, angularSpeed=240, acceleration=8, stoppingDistance=0.6)
    root.comp("EN_VisionIlv", enemigoIlv=g.ref("", "EN_EnemigoIlv"), jugador=ref(player, "JG_Jugador"),
              ojos=ref(eyes, "Transform"), _ignorarJugador=False, layer=["Static", "Interactive", "Player"])
    root.comp("EN_EnemigoIlv", jugador=ref(player, "JG_Jugador"), agente=g.ref("", "NavMeshAgent"),
              visionIlv=g.ref("", "EN_VisionIlv"), recorrido=g.ref("route", "EN_Recorrido"),
              voces=ref(f"{main}_voices", "EN_Voces"), animator=ref(body, "Animator"),
              animatorDissolve=ref(model, "Animator"), distanciaMinimaAtacar=1.3, StopDelay=1, levelGame=level,
              SpawnVesmaraPoint=g.ref("spawn", "Transform"), ragdoll=g.ref("", "ILV_Ragdoll"),
              EventEasy=[{"target": ref(root), "component": "SceneObject", "method": "SetActive", "arg": False}])
    root.comp("ILV_Ragdoll", enemigo=g.ref("", "EN_EnemigoIlv"), vision=g.ref("", "EN_VisionIlv"),
              **knockout_body(player, body, bones, rest_pelvis, rest_spine, model, g.ref("notice_text", "Text")))
    root.comp("CapsuleCollider", isTrigger=True, height=1.8, radius=0.45, center=[0, 0.9, 0])
    root.comp("Rigidbody", isKinematic=True, useGravity=False)

    route = Obj("route", "Second Patrol Route").comp(
        "EN_Recorrido", puntosRecorrido=[g.ref(f"point_{i}", "Transform") for i in range(len(points))],
        morraParentIlv=ref(model), enemigoIlv=g.ref("", "EN_EnemigoIlv"))
    for i, p in enumerate(points):
        route.add(Obj(f"point_{i}", f"Patrol Point {i}", position=p).comp("IKnowYouNerby", d1=0, d2=8))
    notice = canvas("notice", "Second Enemy Notice", 5).add(
        ui("notice_text", "Knock-out Notice", rect((0.5, 0.68), (0, 0), (900, 80)), text("", 36, enabled=False)))
    # The second enemy's kill: a scream from the rig, and the body hitting the floor.
    scream = Obj("kill_scream", "Second Enemy Kill Scream").comp(
        "AudioSource", clip="sounds/enemy/final_scream.wav", playOnAwake=False, outputGroup="Voices")
    g.add(root, route, Obj("spawn", "Second Enemy Spawn", position=spawn), notice, scream)
    sounds = find(scene, "state_sounds")
    sounds.set_field("Sonidos", "cuerpo_golpeando_suelo", "sounds/enemy/body_hits_floor.wav")
    sounds.set_field("Sonidos", "sonidoFinal", ref(scream, "AudioSource"))
    find(scene, "death").set_field("JG_AnimacionMorir", "enemigoIlv", g.ref("", "EN_EnemigoIlv"))
