"""The intro: the camera drifts up the drive toward the house while three captions pass; the
menu comes at 11.8 s. Tab (desktop) jumps the intro's timeline to the title, once."""
from kit import Obj, rect, ref
from parts.widgets import DIM_INK, label, screen

NAME = "Intro"
SETTINGS = {"fog": True, "fogColor": [0.04, 0.05, 0.08], "fogStartDistance": 6, "fogEndDistance": 45,
            "ambientLight": [0.1, 0.1, 0.14]}

CAPTIONS = ["Nobody who went into the house on the hill came back out.",
            "Tonight you wake up inside it, and every door is locked.",
            "Find the way out before the last night ends."]


def build(scene):
    scene.rooms()
    g = scene.group("intro")
    camera = Obj("camera", "Intro Camera", tag="MainCamera", position=(0, 1.6, -16))
    camera.comp("Camera", fieldOfView=50, farClipPlane=80, backgroundColor=[0.02, 0.03, 0.06, 1])
    camera.comp("AudioListener")
    captions = [label(f"caption_{i}", f"Caption {i + 1}", t, 36, rect((0.5, 0), (0, 120), (1100, 60)))
                for i, t in enumerate(CAPTIONS)]
    title = label("title", "Title", "HOUSE ESCAPE", 96, rect((0.5, 0.5), (0, 40), (1100, 140)), color="#C8362CFF")
    hint = label("hint", "Skip Hint", "Tab: skip", 24, rect((1, 0), (-110, 40), (200, 36)), color=DIM_INK)
    for o in captions + [title, hint]:
        o.active = False
    top = screen("canvas", "Intro Canvas", 0).add(*captions, title, hint)
    tracks = {"Camera": camera, "Title": title, "Skip Hint": hint}
    tracks.update({f"Caption {i + 1}": c for i, c in enumerate(captions)})
    director = Obj("", "Intro")
    director.comp("TimelinePlayer", timeline="animators/intro.json",
                  bindings=[{"track": k, "target": ref(o)} for k, o in tracks.items()])
    director.comp("IntroToMenu")
    director.comp("SkipCutscene", _introCutscene=ref(director, "TimelinePlayer"), CutsceneEmpty=ref(top))
    # The intro's input switch: desktop play, as in the game scene.
    director.comp("FP_Input", UseMobileInput=False)
    g.add(director, camera, top)
