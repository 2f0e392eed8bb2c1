"""The fifth chapter's pieces, one set the final door switches on: the gun box on its plinth with
the shotgun inside (off until the toy car's key opens it), two cartridges and a brick on stands, and
on the set's north wall two windows of glass panes over their sills (the shotgun or the thrown brick
breaks them) and the chained door, whose chain the shotgun breaks. Everything the player uses is
at eye height (1.6 m) in the set's frame, reached by looking straight ahead along +z; the
windows sit in openings of the room's north wall. A placement wires the player's camera, the
enemies' knock-out bodies and the interface (the shotgun's fields) and the hint icons."""
from kit import Obj, box, ref

EYE = 1.6
STANDS_Z = -1.5
INSIDE_Z = 3.8  # a window's place, on the floor just inside the north wall
GLASS = 0.7     # from there to the middle of the wall, where the glass and the sill stand
WINDOWS = (-2.5, -0.5)  # x of the two windows, each 1.2 wide over a sill 1.0 high
DOOR_X = 2.2


def _look(name, position, size, color, mesh="cube", rotation=None):
    o = Obj(None, name, layer="Interactive", position=position, rotation=rotation, scale=size)
    return o.comp("MeshFilter", mesh=f"primitive:{mesh}").comp("MeshRenderer", materials=["color:" + color])


def _stand(x, top=EYE - 0.13):
    return box(None, "Stand", (x, top / 2, STANDS_Z), (0.35, top, 0.35), color="#4A3A30")


def _shotgun():
    """Lying across the box, kinematic until it is taken; the arm holds it barrel forward."""
    g = Obj("shotgun", "Shotgun", tag="Interactive", layer="Interactive", position=(0, EYE - 0.02, 0),
            rotation=(0, 90, 0), active=False)
    g.comp("Rigidbody", mass=3, isKinematic=True, useGravity=False)
    g.comp("BoxCollider", size=[0.14, 0.12, 0.8])
    g.comp("AudioSource", playOnAwake=False, spatialBlend=1, outputGroup="Global")
    g.comp("PZ_5_Arma", Nombre="Shotgun", VisibleParaMano=True, tipoDeSonido="Shotgun", observar=True,
           observacion="A double-barrelled shotgun. Both barrels are empty.", posicionBrazo=[0.2, -0.2, 0.45],
           rotacionBrazo=[0, 0, 0], escalaBrazo=1, audioSource=ref(g, "AudioSource"),
           FloatingUIB=ref(g, "FloatingUINew"))
    g.comp("FloatingUINew", d1=0, d2=5, distanciaMaxima=5)
    return g.add(_look("Barrels", (0, 0.015, 0.12), (0.07, 0.045, 0.56), "#2A2A2E"),
                 _look("Stock", (0, -0.01, -0.26), (0.06, 0.09, 0.26), "#6A3A1A"))


def _gun_box():
    """A plinth with a lid hinged at its back edge (the set's +z): the lid eases up and back."""
    group = Obj(None, "Gun Box", position=(WINDOWS[0], 0, STANDS_Z), rotation=(0, 180, 0))
    plinth = box(None, "Box", (0, (EYE - 0.1) / 2, 0), (0.9, EYE - 0.1, 0.5), color="#3A4030")
    lid = Obj("lid", "Lid", tag="Interactive", layer="Interactive", position=(0, EYE - 0.05, -0.25))
    lid.comp("BoxCollider", size=[0.9, 0.1, 0.5], center=[0, 0.05, 0.25])
    lid.comp("PZ_5_CajaArma", Nombre="Gun box", escopeta=ref("shotgun"),
             observacion="A locked gun box. Its keyhole is very small.")
    lid.add(_look("Leaf", (0, 0.05, 0.25), (0.9, 0.1, 0.5), "#4A5238"),
            _look("Keyhole", (0, 0.05, 0.5), (0.04, 0.04, 0.01), "#C8C8C8"))
    return group.add(plinth, lid, _shotgun())


def _cartridge(id, name, x):
    c = Obj(id, name, tag="Interactive", layer="Interactive", position=(x, EYE, STANDS_Z))
    # Wider than the shell: it is aimed at from a step away.
    c.comp("BoxCollider", size=[0.2, 0.24, 0.2])
    c.comp("Patrik", Nombre="Cartridge", arma=ref("shotgun", "PZ_5_Arma"),
           observacion="A shotgun cartridge. I have nothing to load it into.",
           obs="Both barrels are loaded.")
    c.comp("FloatingUINew", d1=0, d2=5, distanciaMaxima=5)
    return c.add(_look("Shell", (0, -0.06, 0), (0.045, 0.09, 0.045), "#B02020", mesh="cylinder"),
                 _look("Base", (0, -0.11, 0), (0.05, 0.02, 0.05), "#C8A040", mesh="cylinder"))


def _brick(x):
    b = Obj("brick", "Brick", tag="BreakWindow", layer="Interactive", position=(x, EYE, STANDS_Z))
    b.comp("Rigidbody", mass=1.5)
    b.comp("BoxCollider", size=[0.2, 0.1, 0.1])
    b.comp("IT_Recogible", Nombre="Brick", VisibleParaMano=True, tipoDeSonido="metall", observar=True,
           observacion="A loose brick. It would go through glass.", posicionBrazo=[0, 0, 0.05], escalaBrazo=1)
    b.comp("FloatingUINew", d1=0, d2=5, distanciaMaxima=5)
    return b.add(_look("Look", None, (0.2, 0.1, 0.1), "#8A3A2A"))


def _window(id, name, x):
    """Four kinematic panes filling the opening above the sill, the zone in front of them that a
    thrown brick enters, and the frame's bars. The window's own place is on the room's floor just
    inside the wall, where the enemies are sent when they hear it."""
    w = Obj(id, name, tag="Window", layer="Interactive", position=(x, 0, INSIDE_Z))
    # The zone reaches into the room and down below the sill's top, where a thrown brick arrives.
    w.comp("BoxCollider", isTrigger=True, size=[1.2, 1.6, 1.6], center=[0, 1.4, GLASS - 0.8])
    panes = []
    # Rows 1.0-1.5 and 1.5-2.2 in two columns: the line of sight at 1.6 m meets a pane, not a seam,
    # unless it passes the middle.
    for k, (px, py, h) in enumerate([(-0.3, 1.25, 0.5), (0.3, 1.25, 0.5), (-0.3, 1.85, 0.7), (0.3, 1.85, 0.7)]):
        p = Obj(f"{id}_pane_{k}", f"Pane {k}", tag="Window", layer="Interactive", position=(px, py, GLASS))
        p.comp("Rigidbody", mass=0.3, isKinematic=True, useGravity=False)
        p.comp("BoxCollider", size=[0.58, h - 0.02, 0.02])
        p.add(_look("Glass", None, (0.58, h - 0.02, 0.02), "#A8C8D8A0"))
        panes.append(p)
    w.comp("WindowBreakingPuzzle", glass=[ref(p, "Rigidbody") for p in panes], exploFor=150)
    sill = box(None, "Sill", (0, 0.5, GLASS), (1.2, 1.0, 1.0), color="#5A5048")
    bars = [box(None, "Bar", (0, 1.5, GLASS - 0.02), (1.2, 0.03, 0.03), color="#3A2A1A", static=False, collider=False),
            box(None, "Bar", (0, 1.6, GLASS - 0.02), (0.03, 1.2, 0.03), color="#3A2A1A", static=False, collider=False)]
    return w.add(sill, *panes, *bars)


def _chained_door():
    """A door leaf on the wall, its way blocked by its own collider, a chain across it at eye height
    and a padlock on the chain; both fall when the chain is shot."""
    d = Obj("chained_door", "Chained Door", tag="Interactive", layer="Interactive", position=(DOOR_X, 1.1, 3.95))
    d.comp("BoxCollider", size=[1.2, 2.2, 0.1])
    leaf = box(None, "Leaf", None, (1.2, 2.2, 0.1), color="#4A3426", static=False, collider=False)
    chain = Obj("chain", "Chain", tag="Chain", layer="Interactive", position=(0, 0.5, -0.1))
    chain.comp("Rigidbody", mass=2, isKinematic=True, useGravity=False)
    chain.comp("BoxCollider", size=[1.3, 0.16, 0.05])
    chain.comp("BrokeChain", eventShoot=[{"target": ref(d), "component": "PZ_5_Puerta", "method": "Destruir"}])
    chain.add(_look("Links", None, (1.3, 0.05, 0.04), "#8A8A90"))
    padlock = Obj("padlock", "Padlock", tag="Padlock", layer="Interactive", position=(0.15, 0.4, -0.14))
    padlock.comp("Rigidbody", mass=0.5, isKinematic=True, useGravity=False)
    padlock.comp("BoxCollider", size=[0.12, 0.14, 0.05], enabled=False)
    padlock.add(_look("Body", None, (0.12, 0.14, 0.05), "#B89A40"))
    d.comp("PZ_5_Puerta", Nombre="Chained door", collider=ref(d, "BoxCollider"), candado=ref(padlock),
           cierre=ref(chain), observacion="A heavy chain holds this door shut.")
    return d.add(leaf, chain, padlock)


def _crate(id, name, x, z):
    """A loose crate the player's body pushes (it tips: the push acts at the body's middle)."""
    c = Obj(id, name, layer="Interactive", position=(x, 0.25, z))
    c.comp("Rigidbody", mass=5)
    c.comp("BoxCollider", size=[0.5, 0.5, 0.5])
    return c.add(_look("Look", None, (0.5, 0.5, 0.5), "#7A5A30"))


def _ball(id, name, x, z):
    """A loose ball the player's body pushes along the floor."""
    b = Obj(id, name, layer="Interactive", position=(x, 0.3, z))
    b.comp("Rigidbody", mass=3, angularDrag=0.5)
    b.comp("SphereCollider", radius=0.3)
    return b.add(_look("Look", None, (0.6, 0.6, 0.6), "#A04030", mesh="sphere"))


def puzzle():
    root = Obj(None, "Chapter 5")
    root.add(_gun_box(), _stand(-1.0), _cartridge("cartridge_a", "Cartridge A", -1.0), _stand(0.3), _cartridge("cartridge_b", "Cartridge B", 0.3),
             _stand(1.6, top=EYE - 0.05), _brick(1.6), _window("window_a", "Window A", WINDOWS[0]), _window("window_b", "Window B", WINDOWS[1]),
             _chained_door(), _crate("crate", "Crate", 3.0, 1.8), _ball("ball", "Ball", -2.9, 0.8))
    return root


PREFABS = {"puzzle": puzzle}
