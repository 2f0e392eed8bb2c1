"""The small key that only the toy car's magnet reaches, and the car's charging dock (the car
itself is the toy part's: the monitor and the overlays refer to its camera)."""
from kit import Obj, box



def key():
    """The small key that only the car's magnet can reach."""
    root = Obj(None, "Small key", tag="Key", layer="Interactive")
    root.comp("Rigidbody", mass=0.05)
    root.comp("BoxCollider", size=[0.05, 0.03, 0.12])
    root.comp("DR_Llave", Nombre="Small key", tipoDeSonido="keyMetall", observar=True,
              observacion="A small silver key. The car brought it out.", posicionBrazo=[0, 0, 0.02],
              rotacionBrazo=[0, 90, 0], escalaBrazo=1)
    root.comp("FloatingUINew", d1=0, d2=5, distanciaMaxima=5)
    return root.add(box("look", "Look", None, (0.04, 0.015, 0.11), layer="Interactive", color="#D8D8E0",
                        static=False, collider=False))


def dock():
    """Where the car charges: a flat pad with a glowing light."""
    root = Obj(None, "Charging dock", tag="Interactive", layer="Interactive")
    # A trigger: the car drives off it without a bump, and it is still seen.
    root.comp("BoxCollider", size=[0.4, 0.03, 0.5], center=[0, 0.015, 0], isTrigger=True)
    root.comp("IT_SoloObservar", Nombre="Charging dock", observacion="The toy car's charging dock. Its light is green.")
    return root.add(box("pad", "Pad", (0, 0.015, 0), (0.4, 0.03, 0.5), layer="Interactive", color="#303030",
                        static=False, collider=False),
                    box("light", "Light", (0.15, 0.035, -0.2), (0.04, 0.01, 0.04), layer="Interactive",
                        color="#40FF60", static=False, collider=False))


PREFABS = {"key": key, "dock": dock}
