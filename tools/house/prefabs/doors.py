"""Hinged doors: the hinge object holds the door's behaviour, its collider and its navigation
obstacle; the leaf is drawn. A door's kind (material, key, blocked, once only, the call on the
hardest level) is set by its placement's fields (IT_Puerta.*)."""
from kit import Obj, box, ref


def hinged(width, height, thickness, color, *, axis="Y", degrees=95, positive=True, material="Madera",
           handle_height=1.0, name="Door", skin=False):
    """A door hinged at its own origin, its leaf running along +x: width by height by thickness;
    skin: the leaf wears the selected door skin (the house's doors, not its lids and cupboards)."""
    hinge = Obj(None, name, tag="Door", layer="Interactive")
    centre = [width / 2, height / 2, 0]
    hinge.comp("BoxCollider", size=[width, height, thickness], center=centre)
    # On while it is locked or blocked: enemies path around it.
    hinge.comp("NavMeshObstacle", enabled=False, shape="Box", size=[width, height, thickness + 0.1], center=centre,
               carving=True)
    leaf = box("leaf", "Leaf", tuple(centre), (width, height, thickness), tag="Door", layer="Interactive",
               color=color, static=False, collider=False)
    if skin:
        leaf.comp("ES_ExtrasSkin", tipoSkin="Puerta")
    # The hint icon hovers over the handle; its template is the scene's (the placement's
    # "Handle:FloatingUINew.plantillaUI").
    handle = box("handle", "Handle", (width - 0.12, handle_height, 0), (0.08, 0.08, thickness + 0.06),
                 layer="Interactive", color="#C8A040", static=False, collider=False)
    handle.comp("FloatingUINew", d1=0, d2=5, distanciaMaxima=5)
    hinge.comp("IT_Puerta", Nombre=name, eje=axis, grados=degrees, positivo=positive, tipoDeSonido=material,
               FloatingUIB=ref(handle, "FloatingUINew"))
    hinge.add(leaf, handle)
    return hinge


def plain():
    return hinged(1.2, 2.2, 0.07, "#7A5030", skin=True)


def heavy():
    """The dark door that does not open: blocked by its placement."""
    return hinged(1.2, 2.2, 0.09, "#3A3030", name="Heavy door", skin=True)


def bathroom():
    return hinged(1.0, 2.1, 0.06, "#C8C8C0", material="Tejido", name="Bathroom door", skin=True)


def cupboard():
    return hinged(0.6, 0.8, 0.04, "#A07040", degrees=110, material="Shkafchik", handle_height=0.4, name="Cupboard")


def lid():
    """A chest's lid: hinged at its back edge, it turns up about X."""
    hinge = hinged(1.0, 0.6, 0.06, "#6A4A2A", axis="X", degrees=-100, material="Boxebox", handle_height=0.3,
                   name="Chest")
    # Lying flat: the leaf runs along +x and over the chest toward +z.
    hinge.get("BoxCollider").update(size=[1.0, 0.06, 0.6], center=[0.5, 0, 0.3])
    hinge.get("NavMeshObstacle").update(size=[1.0, 0.16, 0.6], center=[0.5, 0, 0.3])
    leaf, handle = hinge.children
    leaf.position, leaf.scale = (0.5, 0, 0.3), (1.0, 0.06, 0.6)
    handle.position = (0.5, 0, 0.58)
    return hinge


def gate(width=1.25, height=2.0):
    """An iron gate whose animator swings it (content/animators/gate.json): the hinge object holds
    the door's behaviour, its collider and the animator; the bars are drawn. The root takes the
    placement's pose, so the animator turns the hinge from rest.

    The doorway's navigation obstacle is the Lock object, off by default. The gate's own code only
    switches it off (its opening with the key), so a placement that locks or blocks the gate
    switches Lock on too ("Lock:active": True), and whatever locks or unlocks it in play switches
    Lock with the same call; the house refuses a locked gate without it."""
    iron = "#3A3A40"
    hinge = Obj("hinge", "Hinge", tag="Door", layer="Interactive", position=(-width / 2, 0, 0))
    centre = [width / 2, height / 2, 0]
    hinge.comp("BoxCollider", size=[width, height, 0.08], center=centre)
    # The zone in which an enemy is told of the gate: it reaches the enemy whose way ends before
    # a locked gate's obstacle, which then refuses it.
    hinge.comp("SphereCollider", isTrigger=True, radius=0.8, center=centre)
    hinge.comp("Animator", controller="animators/gate.json")
    lock = Obj("lock", "Lock", active=False)
    lock.comp("NavMeshObstacle", shape="Box", size=[width, height, 0.18], center=[0, height / 2, 0], carving=True)
    bars = [box(f"bar_{k}", f"Bar {k}", (0.05 + k * (width - 0.1) / 7, height / 2, 0), (0.04, height, 0.04),
                layer="Interactive", color=iron, static=False, collider=False) for k in range(8)]
    rails = [box(f"rail_{k}", f"Rail {k}", (width / 2, y, 0), (width, 0.06, 0.05), layer="Interactive", color=iron,
                 static=False, collider=False) for k, y in enumerate((0.15, height / 2, height - 0.1))]
    handle = box("handle", "Handle", (width - 0.12, 1.0, 0), (0.08, 0.12, 0.12), layer="Interactive",
                 color="#A08040", static=False, collider=False)
    handle.comp("FloatingUINew", d1=0, d2=5, distanciaMaxima=5)
    hinge.comp("IT_DoorAnim", Nombre="Iron gate", tipoDeSonido="Gates", FloatingUIB=ref(handle, "FloatingUINew"),
               navMeshObstacle=ref(lock, "NavMeshObstacle"))
    hinge.add(*bars, *rails, handle)
    return Obj(None, "Gate").add(hinge, lock)


PREFABS = {"plain": plain, "heavy": heavy, "bathroom": bathroom, "cupboard": cupboard, "lid": lid, "gate": gate}
