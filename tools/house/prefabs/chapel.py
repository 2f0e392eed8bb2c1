"""The second chapter's pieces, one set the final door switches on: two haunted mirrors on the back
wall, each with its own cross on a stand in front of it, the key a thrown mirror frees (off until
then), the chest on its plinth with the goat figurine inside, and the goat door between the
mirrors. Everything the player uses stands at eye height (1.6 m) in the set's frame, so that it is
reached by looking straight ahead along +z. The placement wires the player ("jugador")."""
from kit import Obj, box, ref

EYE = 1.6


def _item(id, name, kind, size, color, position, active=None, **fields):
    root = Obj(id, name, tag="Interactive", layer="Interactive", position=position, active=active)
    root.comp("Rigidbody", mass=0.2)
    root.comp("BoxCollider", size=list(size))
    root.comp(kind, Nombre=name, VisibleParaMano=True, posicionBrazo=[0, 0, 0.02], escalaBrazo=1, **fields)
    look = Obj(None, "Look", layer="Interactive", scale=size)
    look.comp("MeshFilter", mesh="primitive:cube").comp("MeshRenderer", materials=["color:" + color])
    return root.add(look)


def _stand(x, z, top=EYE - 0.12):
    return box(None, "Stand", (x, top / 2, z), (0.35, top, 0.35), color="#4A3A30")


def _mirror(id, name, x, cross, key):
    m = Obj(id, name, tag="Interactive", layer="Interactive", position=(x, 1.9, 3.95))
    m.comp("Rigidbody", mass=4, isKinematic=True)
    m.comp("BoxCollider", size=[0.8, 1.1, 0.06])
    m.comp("AudioSource", playOnAwake=False, volume=0.8, spatialBlend=1, outputGroup="Global")
    m.comp("PZ_2_Espejo", Nombre="Mirror", boxCollider=ref(m, "BoxCollider"), rigidbody=ref(m, "Rigidbody"),
           audioSource=ref(m, "AudioSource"), lanzar=[0, 1.5, -2.5], rotar=[2, 0.5, 1],
           scaryRuvia=["sounds/whisper_0.wav", "sounds/whisper_1.wav", "sounds/whisper_2.wav"],
           cruz=ref(cross, "PZ_2_Cruz"), llave=ref(key))
    glass = Obj(None, "Glass", layer="Interactive", scale=(0.8, 1.1, 0.06))
    glass.comp("MeshFilter", mesh="primitive:cube").comp("MeshRenderer", materials=["color:#B8C8D0"])
    frame = Obj(None, "Frame", layer="Interactive", position=(0, 0, 0.01), scale=(0.92, 1.22, 0.04))
    frame.comp("MeshFilter", mesh="primitive:cube").comp("MeshRenderer", materials=["color:#5A4020"])
    return m.add(glass, frame)


def puzzle():
    root = Obj(None, "Chapter 2")
    cross_a = _item("cross_a", "Cross A", "PZ_2_Cruz", (0.12, 0.22, 0.04), "#E8E0C8", (-3, EYE, 1.5),
                    observar=True, observacion="A small cross. It feels cold.")
    cross_b = _item("cross_b", "Cross B", "PZ_2_Cruz", (0.12, 0.22, 0.04), "#D8C070", (3, EYE, 1.5),
                    observar=True, observacion="A gilded cross.")
    key = _item("key", "Key", "PZ_2_Llave", (0.1, 0.06, 0.2), "#C8A040", (-1, EYE, 1.5), active=False,
                tipoDeSonido="keyMetall")
    key.get("Rigidbody").update(isKinematic=True, useGravity=False)
    goat = _item("goat", "Goat", "PZ_2_Cabra", (0.14, 0.2, 0.12), "#2A2220", (1, EYE, 1.5), active=False,
                 observar=True, observacion="A goat figurine with black horns.")
    # Held still inside the chest until picked up: it wakes under the closed lid.
    goat.get("Rigidbody").update(isKinematic=True, useGravity=False)
    # The chest: a plinth and a lid hinged at its back edge that eases up about x.
    lid = Obj("lid", "Chest", tag="Interactive", layer="Interactive", position=(1, EYE - 0.1, 1.8))
    lid.comp("BoxCollider", size=[0.8, 0.2, 0.6], center=[0, 0.1, -0.3])
    lid.comp("PZ_2_Baul", Nombre="Chest", cabra=ref(goat), _grados=100,
             observacion="The chest is locked. There must be a key.")
    leaf = Obj(None, "Leaf", layer="Interactive", position=(0, 0.1, -0.3), scale=(0.8, 0.2, 0.6))
    leaf.comp("MeshFilter", mesh="primitive:cube").comp("MeshRenderer", materials=["color:#6A4A2A"])
    lid.add(leaf)
    plinth = box(None, "Chest Body", (1, (EYE - 0.1) / 2, 1.5), (0.8, EYE - 0.1, 0.6), color="#5A3A20")
    # The goat door between the mirrors: the goat shows in its niche once it is given.
    door = box("door", "Goat Door", (0, EYE, 3.95), (1.0, 1.6, 0.1), tag="Interactive", layer="Interactive",
               color="#3A2A2A", static=False)
    shown = box("shown_goat", "Goat", (0, 0, -0.8), (0.14, 0.12, 1.2), layer="Interactive", color="#2A2220",
                static=False, collider=False)
    shown.active = False
    door.add(shown)
    door.comp("PZ_2_Puerta", Nombre="Goat door", cabra=ref(shown),
              observacion="An empty niche in the shape of a goat.")
    root.add(_stand(-3, 1.5), _stand(3, 1.5), _stand(-1, 1.5), cross_a, cross_b, key, goat, plinth, lid, door,
             _mirror("mirror_a", "Mirror A", -3, cross_a, key), _mirror("mirror_b", "Mirror B", 3, cross_b, key))
    return root


PREFABS = {"puzzle": puzzle}
