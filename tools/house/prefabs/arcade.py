"""The third chapter's pieces: the claw machine against the back wall with its rails, claw, camera
and three plush toys in its pit, the coin dispenser on its left, the tray the prizes fall onto,
and the plush scanner on the right. What the player uses stands at eye height (1.6 m) in the
set's frame, reached by looking straight ahead along +z. The placement wires the player
("jugador") and the enemy that hears a rejected plush."""
from kit import Obj, box, ref

EYE = 1.6
COLOURS = ["color:#C03030", "color:#30A040", "color:#3050C0"]
PIT = [(-0.25, 3.25), (0.25, 3.25), (0.0, 3.75)]  # (x, z) of each plush in the machine's pit


def _look(size, color, name="Look"):
    o = Obj(None, name, layer="Interactive", scale=size)
    return o.comp("MeshFilter", mesh="primitive:cube").comp("MeshRenderer", materials=[color])


def _plush(i):
    x, z = PIT[i]
    p = Obj(f"plush_{i}", f"Plush {i + 1}", tag="MachineObject", layer="Default", position=(x, 1.1, z))
    p.comp("Rigidbody", mass=0.2, isKinematic=True, useGravity=False)
    p.comp("BoxCollider", size=[0.18, 0.2, 0.18])
    p.comp("PZ_3_Peluche", Nombre="Plush toy", VisibleParaMano=True, posicionBrazo=[0, 0, 0.05], escalaBrazo=1,
           posicionEnCaja=[0, 0.05, 0], observar=True, observacion="A soft toy from the machine.")
    return p.add(_look((0.18, 0.2, 0.18), "color:#A0A0A0"))


def puzzle():
    root = Obj("set", "Chapter 3")
    plushes = [_plush(i) for i in range(3)]
    # The machine: a base, four posts and a roof around the pit; the rails hang under the roof.
    cab = Obj("machine_cabinet", "Claw Machine Cabinet", position=(0, 0, 3.5))
    cab.add(box(None, "Base", (0, 0.5, 0), (1.4, 1.0, 1.2), color="#7A2A6A"),
            box(None, "Roof", (0, 2.45, 0), (1.4, 0.1, 1.2), color="#7A2A6A"),
            *[box(None, "Post", (sx * 0.68, 1.7, sz * 0.58), (0.04, 1.4, 0.04), color="#D8D0C0")
              for sx in (-1, 1) for sz in (-1, 1)],
            box(None, "Back Glass", (0, 1.7, 0.59), (1.4, 1.4, 0.02), color="#203040"))
    claw = Obj("claw", "Claw", layer="Default")
    claw.comp("Rigidbody", isKinematic=True, useGravity=False)
    claw.comp("BoxCollider", isTrigger=True, size=[0.3, 0.3, 0.3])
    claw.comp("PZ_3_Gancho", animator=ref(claw, "Animator"), posicionExpulsion=ref("prize_out"),
              fuerzaExpulsion=[0, 0, 0])
    claw.comp("Animator", controller="animators/claw.json")
    claw.add(_look((0.2, 0.12, 0.2), "color:#D0D0D8", "Claw Look"),
             *[Obj(None, f"Finger {side}", position=(x, -0.06, 0)).add(_look((0.03, 0.16, 0.03), "color:#B0B0B8",
                                                                            "Finger Look"))
               for side, x in (("A", 0.08), ("B", -0.08))])
    # A carriage moves along its parent's x: the rails' frame turns rail H's x toward the back of
    # the machine (the up arrow), and rail H's own frame turns rail V's x toward the player's left
    # (the left arrow).
    rail_v = Obj("rail_v", "Rail V").add(claw)
    rail_h = Obj("rail_h", "Rail H", rotation=(0, -90, 0)).add(rail_v)
    rail_h.add(_look((1.2, 0.06, 0.06), "color:#888888", "Rail"))
    rails = Obj("rails", "Rails", position=(0, 2.1, 3.5), rotation=(0, -90, 0)).add(rail_h)
    cam = Obj("machine_camera", "Machine Camera", position=(0, 2.5, 2.5), rotation=(40, 0, 0))
    cam.comp("Camera", enabled=False, fieldOfView=55, depth=1, backgroundColor=[0.05, 0.04, 0.06, 1])
    # The player's ears go off with the player's body while the machine is in use; the machine's
    # camera hears for it then (while the player's camera shows, the player's listener is picked).
    cam.comp("AudioListener")
    panel = box("panel", "Claw Machine", (0, EYE, 2.85), (1.2, 0.3, 0.1), tag="Interactive", layer="Interactive",
                color="#C8A020", static=False)
    panel.comp("AudioSource", playOnAwake=False, loop=True, volume=0, spatialBlend=1, outputGroup="Global")
    panel.comp("PZ_3_Maquina", Nombre="Claw machine", controlador_H=ref(rail_h), controlador_V=ref(rail_v),
               gancho=ref(claw, "PZ_3_Gancho"), camara=ref(cam, "Camera"), audioSource=ref(panel, "AudioSource"),
               velocidad_H=0.5, velocidad_V=0.5, minimo_C=-0.45, maximo_C=0.45, minimo_G=-0.9, maximo_G=0,
               eje1=-0.45, eje2=0.45, observacion="It takes a coin.")
    # Prizes come out of the chute onto the tray in front of the machine, on its left.
    out = Obj("prize_out", "Prize Out", position=(-0.45, EYE + 0.05, 2.4))
    tray = box(None, "Tray", (-0.45, EYE - 0.17, 2.4), (0.4, 0.05, 0.4), color="#404040")
    # The coin dispenser on the machine's left, and the coin it copies (kept switched off). The coin
    # falls onto a shelf at eye height in front of the dispenser, where a player looking straight
    # ahead finds it; its collider is a cube so that it stands in the line of sight however it lands.
    coin = Obj("coin", "Coin", tag="Interactive", layer="Interactive", active=False, position=(-2, EYE, 2.2))
    coin.comp("Rigidbody", mass=0.05)
    coin.comp("BoxCollider", size=[0.12, 0.12, 0.12])
    coin.comp("PZ_3_Moneda", Nombre="Coin", VisibleParaMano=True, posicionBrazo=[0, 0, 0.02], escalaBrazo=1)
    coin.add(_look((0.12, 0.12, 0.04), "color:#E0C040"))
    dispenser = box("dispenser", "Coin Machine", (-2, EYE + 0.2, 2.85), (0.5, 0.8, 0.3), tag="Interactive",
                    layer="Interactive", color="#406080", static=False)
    # The coin comes out 0.4 m in front of the dispenser's face centre, 0.1 m above the shelf (local
    # units of the scaled box).
    dispenser.comp("PZ_3_Maquina_Moneda", Nombre="Coin machine", monedaPrefab=ref(coin),
                   posicionSalida=[0, -0.125, -1.333], fuerzaSalida=0.5)
    coin_shelf = box(None, "Coin Shelf", (-2, EYE - 0.075, 2.45), (0.5, 0.05, 0.5), color="#404040")
    # The scanner: a box whose lid lifts (its animator), the plate on top that a plush turns on,
    # and the light that blinks the colours.
    plate = Obj("plate", "Plate", position=(0, 0.42, 0))
    light = Obj("scanner_light", "Scanner Light", position=(0.28, 0.45, -0.1), scale=(0.12, 0.1, 0.12))
    light.comp("MeshFilter", mesh="primitive:cube").comp("MeshRenderer", materials=["color:#FFFFFF"])
    lid = Obj(None, "Lid", position=(0, 0.4, 0.2)).add(
        Obj(None, "Lid Look", layer="Interactive", position=(0, 0.02, -0.2), scale=(0.5, 0.04, 0.4))
        .comp("MeshFilter", mesh="primitive:cube").comp("MeshRenderer", materials=["color:#506060"]))
    scanner = Obj("scanner", "Scanner", tag="Interactive", layer="Interactive", position=(2.5, EYE, 3.2))
    scanner.comp("BoxCollider", size=[0.8, 0.8, 0.4])
    scanner.comp("Animator", controller="animators/scanner.json")
    scanner.add(_look((0.8, 0.8, 0.4), "color:#2A3A3A", "Body"), lid, plate, light)
    scanner.comp("PZ_3_Puerta", Nombre="Scanner", luz=ref(light, "MeshRenderer"), posicionPeluche=ref(plate),
                 animator=ref(scanner, "Animator"), peluches=ref(root, "PZ_3_Peluches"),
                 observacion="The scanner waits for a toy.")
    root.comp("PZ_3_Peluches", puerta=ref(scanner, "PZ_3_Puerta"),
              peluches=[ref(p, "PZ_3_Peluche") for p in plushes], materiales=COLOURS)
    root.add(cab, rails, cam, panel, out, tray, coin, dispenser, coin_shelf, scanner, *plushes)
    return root


PREFABS = {"puzzle": puzzle}
