"""What the player picks up, carries and throws, and what lies about to be found: each an
unscaled root with its body, collider and behaviour, its look drawn by a child. A placement sets
the hint icon's template ("FloatingUINew.plantillaUI") and, for the key, what it opens."""
from kit import Obj, box


def _item(name, kind, size, color, mesh="cube", mass=0.3, **fields):
    root = Obj(None, name, tag="Interactive", layer="Interactive")
    root.comp("Rigidbody", mass=mass)
    root.comp("BoxCollider", size=list(size))
    root.comp(kind, Nombre=name, VisibleParaMano=True, **fields)
    root.comp("FloatingUINew", d1=0, d2=5, distanciaMaxima=5)
    look = Obj("look", "Look", layer="Interactive", scale=size)
    look.comp("MeshFilter", mesh=f"primitive:{mesh}").comp("MeshRenderer", materials=["color:" + color])
    return root.add(look)


def key():
    """The kitchen's key: a plain pickable item, the only one of its type in the house, so only it
    opens the kitchen. It takes a random small spot on the first frame."""
    return _item("Brass key", "IT_Recogible", (0.05, 0.025, 0.14), "#D8B040", mass=0.1, tipoDeSonido="keyMetall",
                 observar=True, observacion="A small brass key.", posicionBrazo=[0, 0, 0.02],
                 rotacionBrazo=[0, 90, 0], escalaBrazo=1, grupo=0, posicionarseAleatoriamente=True, hacerHijo=True)


def can():
    """A throwable tin: it lands with a clang the enemies hear, on a random throw point."""
    return _item("Tin can", "OJ_ParaTirar", (0.1, 0.14, 0.1), "#9AA8B0", mesh="cylinder", tipoDeSonido="metall",
                 posicionBrazo=[0, 0.02, 0.02], escalaBrazo=1)


def bottle():
    return _item("Glass bottle", "OJ_ParaTirar", (0.08, 0.26, 0.08), "#3A7A48", mesh="cylinder",
                 tipoDeSonido="metall", posicionBrazo=[0, 0.06, 0.02], escalaBrazo=1)


def book():
    """An old book lying about: looked at, not taken; it takes a random book spot."""
    root = Obj(None, "Old book", tag="Interactive", layer="Interactive")
    root.comp("BoxCollider", size=[0.22, 0.05, 0.3])
    root.comp("IT_RecogibleObjectRandomSpawn", Nombre="Old book", grupo="Book", posicionarseAleatoriamente=True)
    return root.add(box("look", "Look", None, (0.22, 0.05, 0.3), layer="Interactive", color="#6A2A2A", static=False,
                        collider=False))


def toolbox():
    """A toolbox, too heavy to carry: it takes a random big spot, inside a container or not."""
    root = Obj(None, "Toolbox", tag="Interactive", layer="Interactive")
    root.comp("BoxCollider", size=[0.5, 0.25, 0.25], center=[0, 0.125, 0])
    root.comp("IT_RecogibleObjectRandomSpawn", Nombre="Toolbox", grupo="TamañoGrande",
              posicionarseAleatoriamente=True)
    return root.add(box("look", "Look", (0, 0.125, 0), (0.5, 0.25, 0.25), layer="Interactive", color="#B03020",
                        static=False, collider=False))


PREFABS = {"key": key, "can": can, "bottle": bottle, "book": book, "toolbox": toolbox}
