"""The menu's backdrop pieces: the enemy figure typing at its desk (EN_Menu with its animator and
its two sounds) and the desk with a glowing screen."""
from kit import Obj, box, light, ref


def figure():
    """Faces +z, toward its desk; its head turns round to the viewer behind it."""
    root = Obj("figure", "Enemy Figure")
    typing = Obj("typing", "Typing Sound").comp("AudioSource", clip="sounds/typing.wav", loop=True, volume=0.6,
                                                 playOnAwake=False, spatialBlend=1, outputGroup="Menu")
    murmur = Obj("murmur", "Murmur Sound").comp("AudioSource", clip="sounds/murmur.wav", volume=0.5,
                                                 playOnAwake=False, spatialBlend=1, outputGroup="Menu")
    root.comp("Animator", controller="animators/menu_figure.json")
    root.comp("EN_Menu", animator=ref(root, "Animator"), tecleando=ref(typing, "AudioSource"),
              murmullo=ref(murmur, "AudioSource"))

    def part(id, name, position, size, color):
        return box(id, name, position, size, color=color, static=False, collider=False)

    head = Obj("head", "Head", position=(0, 1.45, 0)).add(
        part("skull", "Skull", (0, 0, 0), (0.34, 0.4, 0.34), "#D8CFC0"),
        part("eyes", "Eyes", (0, 0.04, 0.171), (0.24, 0.05, 0.02), "#E01010"),
        part("mouth", "Mouth", (0, -0.1, 0.171), (0.16, 0.03, 0.02), "#200000"))
    root.add(part("body", "Body", (0, 0.75, 0), (0.55, 0.9, 0.35), "#3A2F2A"), head,
             part("arm_l", "Arm L", (-0.28, 1.05, 0.3), (0.12, 0.12, 0.55), "#3A2F2A"),
             part("arm_r", "Arm R", (0.28, 1.05, 0.3), (0.12, 0.12, 0.55), "#3A2F2A"),
             part("chair", "Chair", (0, 0.45, -0.1), (0.6, 0.08, 0.6), "#2A2220"),
             typing, murmur)
    return root


def desk():
    """Its top at 0.8 m; the screen on the far side faces -z."""
    return Obj("desk", "Desk").add(
        box("top", "Top", (0, 0.78, 0), (1.6, 0.06, 0.8), color="#5A4030", static=False),
        box("screen", "Screen", (0, 1.1, 0.25), (0.7, 0.45, 0.04), color="#9FD8FF", static=False, collider=False),
        light("glow", "Screen Glow", "Point", position=(0, 1.1, -0.2), intensity=1.1, range=3.5, color="#8FC8FF"))


PREFABS = {"figure": figure, "desk": desk}
