"""The ghost: a pale figure that shows up behind the player at random times set by the level,
screams, and frightens while the player looks at it; the fear meter on the player with its red
screen aura; a full meter raises the ghost-kill event, which plays the ghost's kill sequence. The
figure has no colliders: nothing stands between the player and it but the house."""
from kit import Obj, image, rect, ref, ui
from parts.enemy import find
from parts.widgets import call, screen

ID = "ghost"
PALE, EYES = "#D8DCE0", "#101214"


def figure():
    f = Obj("figure", "Ghost Figure", active=False)
    for part, pos, size, color in [("robe", (0, 0.8, 0), (0.5, 1.6, 0.3), PALE),
                                   ("head", (0, 1.78, 0), (0.26, 0.32, 0.26), PALE),
                                   ("eyes", (0, 1.82, 0.13), (0.18, 0.05, 0.02), EYES)]:
        o = Obj(f"figure_{part}", part.title(), position=pos, scale=size, layer="Default")
        f.add(o.comp("MeshFilter", mesh="primitive:cube").comp("MeshRenderer", materials=["color:" + color]))
    return f


def add(scene, player="player", enemies=("enemy", "enemy2", "enemy3"), level=2):
    g = scene.group(ID)
    who = figure()
    ghost = Obj("", "Ghost").add(who)
    ghost.comp("AudioSource", playOnAwake=False, spatialBlend=1, rolloffMode="Linear", minDistance=1,
               maxDistance=20, outputGroup="Voices")
    main, second, third = enemies
    ghost.comp("QuillerGhost", sound_scream="sounds/enemy/ghost_scream.wav", sound_gone="sounds/enemy/ghost_gone.wav",
               Quillethka=ref(who), vesmara=ref(main, "EN_Enemigo"), mom=ref(second, "EN_EnemigoIlv"),
               haldrek=ref(third, "EN_EnemigoHK"), levelGame=level)
    aura = screen("aura", "Fear Aura", 8).add(
        ui("aura_image", "Aura", rect(stretch=True), image("#8A0A0AFF", raycast=False)))
    g.add(ghost, aura)
    find(scene, player).set_field("Fear", "fearAura", g.ref("aura_image", "Image"))
    find(scene, "pause_sync").set_field("SaveDataPrefs", "quillethKill",
                                        [call(ref(player, "JG_Jugador"), "Es_AtacadoQuil")])
    find(scene, "death").set_field("JG_AnimacionMorir", "QUILLETHKA", g.ref("", "QuillerGhost"))
