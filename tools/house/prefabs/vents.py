"""A ventilation duct the player crawls through, its cover and its far grille. The duct runs along
its local +x from its origin, 1.2 m high inside: sides, roof, and the zone inside it where the
enemy named by the placement ("Zone:CD_Conducto_Fantasma.enemigo") cannot see the player. The cover
is pushed in from its mouth until it falls; the grille at the far end slides aside once the vent
circle is full (the placement names the circle and the vent button: "Grille:CD_Teletransportar.
circulo", ".conducto")."""
from kit import Obj, box, ref

METAL, DARK = "#8A9098", "#5A6068"
INNER_W, INNER_H = 1.0, 1.25


def duct(length=4.0):
    root = Obj(None, "Duct", static=True)
    half = length / 2
    parts = [box(f"side_{k}", f"Side {k}", (half, INNER_H / 2, z), (length, INNER_H, 0.08), color=METAL)
             for k, z in ((1, -INNER_W / 2 - 0.04), (2, INNER_W / 2 + 0.04))]
    parts.append(box("roof", "Roof", (half, INNER_H + 0.04, 0), (length, 0.08, INNER_W + 0.16), color=DARK))
    # Its own bottom, also where it passes through a wall.
    parts.append(box("bottom", "Bottom", (half, -0.05, 0), (length, 0.1, INNER_W + 0.16), color=DARK))
    zone = Obj("zone", "Zone", position=(half, INNER_H / 2, 0))
    zone.comp("BoxCollider", size=[length, INNER_H, INNER_W], isTrigger=True).comp("CD_Conducto_Fantasma")
    return root.add(*parts, zone)


def cover():
    """A grille in the duct's mouth: each push works it 2 cm into the duct, the sixth knocks it
    down. Its collider stops the player until the fall puts it on the ghost layer, through which
    the player crawls."""
    h, w = INNER_H - 0.05, INNER_W - 0.05
    root = Obj("cover", "Vent cover", tag="Interactive", layer="Interactive")
    root.comp("Rigidbody", mass=1.5, isKinematic=True, useGravity=False)
    root.comp("BoxCollider", size=[0.04, h, w], center=[0, h / 2, 0])
    root.comp("CD_Conducto", Nombre="Vent cover", cambioPosicion=[0.02, 0, 0], colliderFisico=ref(root),
              rigibody=ref(root, "Rigidbody"), boxCollider=ref(root, "BoxCollider"))
    bars = [box(f"bar_{k}", f"Bar {k}", (0, h / 2, z), (0.03, h, 0.03), layer="Interactive", color="#C0C4C8",
                static=False, collider=False) for k, z in enumerate([-0.4, -0.2, 0.0, 0.2, 0.4], 1)]
    frame = box("frame", "Frame", (0, h - 0.02, 0), (0.04, 0.04, w), layer="Interactive", color="#C0C4C8",
                static=False, collider=False)
    return root.add(*bars, frame)


def exit_grille():
    """The grille at the duct's far end and where it slides: a little way out, then aside."""
    root = Obj(None, "Vent exit")
    grille = Obj("grille", "Grille", tag="Interactive", layer="Interactive")
    grille.comp("BoxCollider", size=[0.04, INNER_H, INNER_W], center=[-0.04, INNER_H / 2, 0])
    grille.comp("CD_Teletransportar", Nombre="Vent grille", Speed=0.6, SpeedCo=0.6,
                point1=ref("out", "Transform"), point2=ref("aside", "Transform"))
    # What stops the player is on the static layer and slides with it.
    grille.add(Obj("blocker", "Blocker", layer="Static").comp("BoxCollider", size=[0.04, INNER_H, INNER_W],
                                                            center=[0, INNER_H / 2, 0]))
    grille.add(*[box(f"slat_{k}", f"Slat {k}", (0, 0.1 + 0.2 * k, 0), (0.03, 0.05, INNER_W), layer="Interactive",
                     color="#C0C4C8", static=False, collider=False) for k in range(6)])
    out = Obj("out", "Out", position=(0.25, 0, 0))
    aside = Obj("aside", "Aside", position=(0.3, 0, 1.3))
    return root.add(grille, out, aside)


PREFABS = {"duct": duct, "cover": cover, "exit_grille": exit_grille}
