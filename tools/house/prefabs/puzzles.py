"""The puzzle chapters' pieces. Chapter 1: the code note, the mobile, the desk they lie on, the
safe with the diamond button inside, the diamond door and the landline on its stand with the point
the enemy is sent to. What a piece wires to the scene or to another piece (the enemy, the two
phones, the hint icons' template) its placement sets."""
from kit import Obj, box, ref

CODE = "The safe wants a code."
NEEDS_BUTTON = "Something shaped like a diamond fits in here."


def _look(name, size, color, position=(0, 0, 0)):
    o = Obj(None, name, layer="Interactive", position=position, scale=size)
    return o.comp("MeshFilter", mesh="primitive:cube").comp("MeshRenderer", materials=["color:" + color])


def _item(id_, name, kind, position, size, color, *, kinematic=False, active=None, **fields):
    """A pickable box with its body, collider, behaviour and hint icon; its look is a child."""
    root = Obj(id_, name, tag="Interactive", layer="Interactive", position=position, active=active)
    root.comp("Rigidbody", mass=0.2, isKinematic=kinematic)
    root.comp("BoxCollider", size=list(size))
    root.comp(kind, Nombre=name, VisibleParaMano=True, posicionBrazo=[0, 0, 0.02], escalaBrazo=1, **fields)
    root.comp("FloatingUINew", d1=0, d2=5, distanciaMaxima=5)
    return root.add(_look("Look", size, color))


def _safe():
    """The safe: steel walls on a plinth, its door hinged at the front's left edge; the door is the
    interactable, so the open safe shows what lies inside. The diamond button waits inside."""
    steel = "#4A5058"
    w, d, h, base = 0.7, 0.6, 0.6, 0.6
    walls = [box("safe_bottom", "Bottom", (0, base + 0.02, 0), (w, 0.04, d), color=steel),
             box("safe_top", "Top", (0, base + h - 0.02, 0), (w, 0.04, d), color=steel),
             box("safe_back", "Back", (0, base + h / 2, -d / 2 + 0.02), (w, h, 0.04), color=steel),
             box("safe_left", "Left", (-w / 2 + 0.02, base + h / 2, 0), (0.04, h, d), color=steel),
             box("safe_right", "Right", (w / 2 - 0.02, base + h / 2, 0), (0.04, h, d), color=steel),
             box("plinth", "Plinth", (0, base / 2, 0), (w, base, d), color="#3A3030")]
    # The door runs along +x from its hinge at the front's left edge; caja turns the hinge, and a
    # negative angle swings the door out toward the front.
    lw = w - 0.04
    door = Obj("safe_door", "Safe Door", tag="Interactive", layer="Interactive")
    door.comp("BoxCollider", size=[lw, h - 0.04, 0.04], center=[lw / 2, 0, 0])
    door.comp("FloatingUINew", d1=0, d2=5, distanciaMaxima=5)
    door.add(_look("Look", (lw, h - 0.04, 0.04), "#5A626C", position=(lw / 2, 0, 0)),
             _look("Dial", (0.12, 0.12, 0.03), "#C8C8C8", position=(lw / 2, 0.05, 0.03)))
    hinge = Obj("safe_hinge", "Safe Hinge", position=(-w / 2 + 0.02, base + h / 2, d / 2)).add(door)
    button = _item("diamond_button", "Diamond button", "PZ_1_BotonDiamante", (0, base + 0.075, -0.05),
                   (0.12, 0.06, 0.12), "#40C8F0", kinematic=True, active=False)
    door.comp("PZ_1_CajaFuerte", Nombre="Safe", caja=ref(hinge, "Transform"), botonDeDiamante=ref(button),
              _grados=-100, observacion=CODE)
    return Obj("safe", "Safe").add(*walls, hinge, button)


def _diamond_door():
    """A door in the south wall with a diamond-shaped slot, hinged at its left edge; its animator's
    Open state swings it."""
    door = Obj("diamond_door", "Diamond Door", tag="Interactive", layer="Interactive")
    door.comp("BoxCollider", size=[1.0, 2.0, 0.08], center=[0.5, 1.0, 0])
    door.comp("Animator", controller="animators/diamond_door.json")
    door.comp("FloatingUINew", d1=0, d2=5, distanciaMaxima=5)
    door.comp("PZ_1_Puerta", Nombre="Diamond door", animator=ref(door, "Animator"), observacion=NEEDS_BUTTON)
    slot = _look("Slot", (0.18, 0.18, 0.03), "#40C8F0", position=(0.5, 1.2, 0.05))
    slot.rotation = (0, 0, 45)
    return door.add(_look("Leaf", (1.0, 2.0, 0.08), "#5A2A5A", position=(0.5, 1.0, 0)), slot)


def _landline(point):
    """The landline on its stand: its trigger zone (tagged as an enemy object) is what the enemy
    strikes; the whole phone, the broken one and the splinters are drawn children."""
    phone = Obj("landline", "Landline", tag="EnemyObject", layer="Default")
    phone.comp("BoxCollider", size=[2.4, 2.0, 2.4], center=[0, 1.0, 0], isTrigger=True)
    phone.comp("AudioSource", clip="sounds/landline_ring.wav", loop=True, playOnAwake=False, spatialBlend=1,
               rolloffMode="Linear", minDistance=1, maxDistance=25)
    smash = Obj("smash_sound", "Smash Sound").comp("AudioSource", clip="sounds/phone_smash.wav", playOnAwake=False,
                                                    spatialBlend=1, rolloffMode="Linear", minDistance=1,
                                                    maxDistance=20)
    stand = box("stand", "Stand", (0, 0.35, 0), (0.5, 0.7, 0.5), color="#5A4030")
    whole = Obj("whole", "Whole Phone").add(_look("Body", (0.24, 0.08, 0.18), "#202020", (0, 0.74, 0)),
                                            _look("Receiver", (0.24, 0.05, 0.06), "#303030", (0, 0.8, 0.04)))
    broken = Obj("broken", "Broken Phone", active=False).add(
        _look("Half 1", (0.12, 0.05, 0.16), "#202020", (-0.08, 0.73, 0)),
        _look("Half 2", (0.1, 0.04, 0.12), "#202020", (0.1, 0.72, 0.05)))
    splinters = Obj("splinters", "Splinters", active=False).add(
        *[_look(f"Splinter {k}", (0.03, 0.03, 0.03), "#E0E0E0", (0.15 * ((k % 3) - 1), 0.9 + 0.05 * k, 0.1 * (k % 2)))
          for k in range(6)])
    bell = Obj("bell", "Bell").add(_look("Lamp", (0.04, 0.04, 0.04), "#F04040", (0.1, 0.8, -0.06)))
    phone.comp("PZ_1_Telefono", telefonoSano=ref(whole), telefonoRoto=ref(broken), particulasExplosion=ref(splinters),
               audioLlamada=ref(phone, "AudioSource"),
               audioDestruirTelefono=ref(smash, "AudioSource"), puntoNavMesh=ref(point, "Transform"),
               scriptObservar=ref(bell))
    return phone.add(stand, whole, broken, splinters, bell, smash, point)


def desk():
    return Obj(None, "Desk").add(
        box("top", "Top", (0, 0.74, 0), (0.8, 0.06, 1.4), color="#7A5A3A"),
        *[box(f"leg_{k}", f"Leg {k}", (x, 0.36, z), (0.06, 0.72, 0.06), color="#5A3A20")
          for k, (x, z) in enumerate([(-0.32, -0.62), (0.32, -0.62), (-0.32, 0.62), (0.32, 0.62)], 1)])


def code_note():
    return _item(None, "Code note", "PZ_1_Codigo", None, (0.15, 0.01, 0.2), "#F0E8C8", observar=True,
                 observacion="A note: 4 - 1 - 7 - 3.")


def mobile():
    """The mobile: its landline is the placement's ("PZ_1_Celular.telefono")."""
    return _item(None, "Mobile phone", "PZ_1_Celular", None, (0.07, 0.015, 0.14), "#303848")


def landline():
    """The landline with the point (0.8 m out from its corner) the enemy is sent to; the enemy and
    the mobile are the placement's ("PZ_1_Telefono.enemigo", "PZ_1_Telefono.celular")."""
    return _landline(Obj("point", "Phone Point", position=(0.8, 0, 0.8)))


PREFABS = {"desk": desk, "code_note": code_note, "mobile": mobile, "landline": landline, "safe": _safe,
           "diamond_door": _diamond_door}
