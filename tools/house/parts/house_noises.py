"""What makes the enemies hear the house: a second vase on the living room's shelf with the guard
before it (the player walking in front puts the vase back at once, and the guard calls the first two
enemies to the vase), a picture in the corridor that falls when the player brushes past it, the doll
in the bedroom that sometimes calls the main enemy to where the player stood (and, all along,
tilts its head, looks round, stands up and twists its head with a sound for each), and a zone in the hall
that creaks when the main enemy walks in."""
from kit import Obj, ref
from parts.widgets import call

ID = "noises"


def cube(id_, name, position, size, color, layer="Default", rotation=None):
    o = Obj(id_, name, position=position, rotation=rotation, scale=size, layer=layer)
    return o.comp("MeshFilter", mesh="primitive:cube").comp("MeshRenderer", materials=["color:" + color])


def vase(g, shelf, guard):
    """shelf: the shelf's top centre; guard: the centre of the guard's zone on the floor."""
    sx, sy, sz = shelf
    board = cube("shelf", "Living Vase Shelf", (sx, sy - 0.05, sz), (0.6, 0.1, 0.4), "#5C4A36", layer="Static")
    board.comp("BoxCollider", size=[1, 1, 1])
    pot = cube("vase", "Living Vase", (sx, sy + 0.15, sz), (0.2, 0.3, 0.2), "#B87F7F")
    pot.comp("BoxCollider", size=[1, 1, 1]).comp("SphereCollider", radius=0.7, isTrigger=True)
    pot.comp("Rigidbody", mass=1).comp("vasNoiser")
    gx, gy, gz = guard
    zone = Obj("guard", "Vase Guard", position=(gx, gy + 1, gz))
    zone.comp("BoxCollider", isTrigger=True, size=[2.4, 2, 1.2])
    zone.comp("CameraDetector", vas=g.ref("vase", "vasNoiser"), detecting=True,
              onCameradetect=[call(g.ref("", "EnemyInvoker"), "InvokeIlvVs", arg=g.ref("vase"))])
    return board, pot, zone


def picture(position, rotation):
    """A framed picture hanging by nothing: held still until the player brushes past."""
    frame = Obj("picture", "Falling Picture", position=position, rotation=rotation)
    frame.comp("BoxCollider", size=[0.5, 0.4, 0.05]).comp("SphereCollider", radius=1.2, isTrigger=True)
    frame.comp("Rigidbody", mass=0.6, isKinematic=True, useGravity=False)
    frame.comp("AudioSource", playOnAwake=False, spatialBlend=1, rolloffMode="Linear", minDistance=1, maxDistance=15)
    frame.comp("droppingNoiser", audioSource=ref(frame, "AudioSource"), audioClip="sounds/prop_fall.wav")
    frame.add(cube("picture_frame", "Frame", (0, 0, 0), (0.5, 0.4, 0.05), "#4A3A2A"),
              cube("picture_canvas", "Painting", (0, 0, -0.03), (0.4, 0.3, 0.01), "#7A8A6A"))
    return frame


def doll(position, rotation, main):
    root = Obj("doll", "Doll", position=position, rotation=rotation)
    # Its animator's cycle and the four sounds that follow it, from a source of their own (the
    # root's is the reaction's laugh).
    body = Obj("doll_body", "Body").comp("Animator", controller="animators/doll.json")
    body.comp("AudioSource", playOnAwake=False, spatialBlend=1, rolloffMode="Linear", minDistance=1, maxDistance=10)
    body.comp("HauntedVentriloquistSound", audioSource=ref(body, "AudioSource"),
              sounds=[f"sounds/doll_{n}.wav" for n in ("creepiness", "creepiness2", "standup", "total_haunted")])
    torso = cube("doll_torso", "Torso", (0, 0.18, 0), (0.2, 0.24, 0.12), "#C8B8D8")
    torso.comp("ES_ExtrasSkin", tipoSkin="Muñeco")
    head = Obj("doll_head", "Head", position=(0, 0.38, 0)).add(
        cube("doll_face", "Face", (0, 0, 0), (0.16, 0.16, 0.16), "#F0D8C8"),
        cube("doll_eyes", "Eyes", (0, 0.02, 0.081), (0.1, 0.025, 0.01), "#101010"))
    body.add(torso, head)
    root.add(body)
    root.comp("AudioSource", playOnAwake=False, spatialBlend=1, rolloffMode="Linear", minDistance=1, maxDistance=12)
    root.comp("BoxCollider", isTrigger=True, size=[2.5, 2, 2.5], center=[0, 1, 0])
    root.comp("MC_Muñeco", enemigo=ref(main, "EN_Enemigo"), animator=ref(body, "Animator"),
              audioSource=ref(root, "AudioSource"), sonido="sounds/doll_laugh.wav", estadoReaccion="React")
    return root


def enemy_zone(position, size):
    zone = Obj("enemy_zone", "Creaking Hall Zone", position=position)
    zone.comp("BoxCollider", isTrigger=True, size=list(size))
    zone.comp("AudioSource", playOnAwake=False, spatialBlend=1, rolloffMode="Linear", minDistance=1, maxDistance=20,
              clip="sounds/house_creak.wav")
    zone.comp("TrigEvenFORENEMY", eventColli=[call(ref(zone, "AudioSource"), "Play")])
    return zone


def add(scene, shelf, guard, picture_at, doll_at, zone_at, zone_size, main="enemy"):
    g = scene.group(ID)
    invoker = Obj("", "Enemy Invoker").comp("EnemyInvoker")
    board, pot, zone = vase(g, shelf, guard)
    g.add(invoker, board, pot, zone, picture(*picture_at), doll(*doll_at, main), enemy_zone(zone_at, zone_size))
