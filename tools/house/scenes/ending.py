"""The escape ending: the player breaks out through a window; the shot changes to the door, the
enemy and the broken window, running footsteps fade away, and the end screen leads to the
after-ending scene. Its sounds go through no mixer group: the final door left the mix muted."""
from kit import Obj, box, canvas, image, rect, ref, text, ui
from parts import loading
from parts.enemy import FACE, SKIN

NAME = "Ending"
SETTINGS = {"fog": False, "ambientLight": [0.2, 0.22, 0.3]}


def source(id_, name, clip):
    return Obj(id_, name).comp("AudioSource", clip=clip, playOnAwake=False)


def build(scene):
    g = scene.group("escape")
    set_ = Obj("set", "Set").add(
        box("ground", "Ground", (0, -0.5, 4), (14, 1, 14), color="#3C4234"),
        box("wall", "House Wall", (0, 2, 6), (10, 4, 0.4), color="#8A8070"),
        box("window", "Window", (-2.5, 1.6, 5.78), (1.4, 1.2, 0.05), color="#9DB8C8", collider=False),
        box("broken", "Broken Window", (-2.5, 1.6, 5.78), (1.4, 1.2, 0.05), color="#2A3238", collider=False),
        Obj("hinge", "Door Hinge", position=(1.5, 0, 5.8)).add(
            box("door", "Door", (0.5, 1.1, 0), (1, 2.2, 0.1), color="#5A3A24", collider=False)),
        Obj("figure", "Enemy", position=(1.2, 0, 5.2)).add(
            box("figure_body", "Body", (0, 0.85, 0), (0.42, 1.7, 0.26), color=SKIN, collider=False),
            box("figure_head", "Head", (0, 1.85, 0), (0.22, 0.28, 0.24), color=FACE, collider=False)),
        Obj("moon", "Moonlight", rotation=(40, 160, 0)).comp("Light", lightType="Directional", intensity=0.5,
                                                            color="#8090B0"))
    set_.children[3].active = False  # the broken window, until the shot changes
    set_.children[5].active = False  # the enemy, likewise
    end = canvas("screen", "End Screen", 50).add(
        ui("black", "Black", rect(stretch=True), image("#000000FF", raycast=False)),
        ui("words", "Words", rect((0.5, 0.55), (0, 0), (1100, 120)), text("You got out.", 60)))
    end.active = False
    sounds = [source("glass", "Glass", "sounds/endings/glass.wav"),
              source("running", "Running", "sounds/endings/running.wav"),
              source("boom", "Boom", "sounds/endings/boom.wav"), source("boom_now", "Boom Now", "sounds/endings/boom.wav"),
              source("voice", "Final Voice", "sounds/endings/final_voice.wav"),
              source("suspense", "Suspense", "sounds/enemy/suspense.wav")]
    camera = Obj("camera", "Camera", tag="MainCamera", position=(0, 1.6, -3), rotation=(5, 0, 0))
    camera.comp("Camera", fieldOfView=55).comp("AudioListener")
    camera.comp("FL_Final_Normal", camara=ref(camera, "Camera"), vidrioRompiendose=ref(sounds[0], "AudioSource"),
                corriendoConcreto=ref(sounds[1], "AudioSource"), boom=ref(sounds[2], "AudioSource"),
                boomInstantaneo=ref(sounds[3], "AudioSource"), vozFinal=ref(sounds[4], "AudioSource"),
                suspenso=ref(sounds[5], "AudioSource"), audioMixer="Master", enemigo=ref(set_.children[5]),
                ventanaSana=ref(set_.children[2]), ventanaRota=ref(set_.children[3]), canvas=ref(end),
                puerta=ref(set_.children[4], "Transform"))
    camera.comp("Animation", clip="animators/clips/escape_cut.json")
    g.add(set_, camera, end, *sounds)
    loading.add(scene)
