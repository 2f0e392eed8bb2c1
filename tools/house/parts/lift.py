"""The lift behind the first room's east wall, north of the hall: a shaft up the house's three floors,
the car with its sliding door, its row of floor buttons and the zone that carries whoever rides, a
sliding door on each floor with a call button beside it. The car's arrival opens that floor's door,
then its own; a press switches every button's hand off until the car has arrived.

Everything is laid out in the shaft's own frame (doors towards -z, buttons on the back wall at +z)
and turned a quarter about the vertical so the doors face the rooms to the west."""
from kit import Obj, box, ref
from parts.widgets import call

ID = "lift"
X, Z = 14.1, 8.0           # the shaft's middle, behind the first room's east wall (x 12 to 13)
TURN = (0, 90, 0)          # the shaft's frame in the world: its -z is the world's -x
FLOORS = (0.0, 5.5, 9.5)   # the floors' tops: the first room, the landing, the attic
INNER = 2.0                # the car's inner width and depth
HEIGHT = 2.5               # the car's inner height
SHAFT_TOP = 13.0
DOOR_Z = 13.0 - X          # the shaft's doors stand in the east wall's outer face, as seen from the car
SOUNDS = {"ElevatorButtonClick": "sounds/lift_click.wav", "ElevatorButtonBeep": "sounds/lift_beep.wav",
          "ElevatorDoorOpen": "sounds/lift_door_open.wav", "ElevatorDoorClose": "sounds/lift_door_close.wav"}
STEEL, PANEL, LIT = "#8C9298", "#2A2E34", "#F2E6B0"

# The segments of a digit drawn in boxes (a top, b top right, c bottom right, d bottom, e bottom
# left, f top left, g middle), so the buttons read 1, 2 and 3 without text in the world.
SEGMENTS = {"a": (0, 1, True), "b": (1, 0.5, False), "c": (1, -0.5, False), "d": (0, -1, True),
            "e": (-1, -0.5, False), "f": (-1, 0.5, False), "g": (0, 0, True)}
DIGITS = {1: "bc", 2: "abged", 3: "abgcd"}


def world(u, y, w):
    """A point of the shaft's frame (u across the doors, w from the doors to the back) in the world."""
    return (X + w, y, Z - u)


def digit(id_, n, size=0.07):
    """The digit n facing -z, centred on its object: segments of size wide, twice as tall."""
    d = Obj(id_, f"Digit {n}")
    for s in DIGITS[n]:
        u, v, flat = SEGMENTS[s]
        dims = (size, size * 0.24, 0.01) if flat else (size * 0.24, size, 0.01)
        d.add(box(f"{id_}_{s}", s, (u * size / 2, v * size, 0), dims, color=LIT, static=False, collider=False))
    return d


def lift_button(id_, n, position, name, *, turned=False):
    """A press plate with its digit in front of it, both facing -z; the plate is what the sight finds.
    `position` is in the shaft's frame; a turned button stands on its own in the world."""
    at, rotation = ((lambda p: world(*p)), TURN) if turned else ((lambda p: p), None)
    u, y, w = position
    b = box(id_, name, at(position), (0.18, 0.26, 0.03), rotation=rotation, layer="Interactive", color=PANEL,
            static=False)
    b.comp("ButtonLift", Nombre=name, buttonNumber=n)
    if turned:
        # A call button in a wall is found by its hint icon, as the house's doors are.
        b.comp("FloatingUINew", d1=0, d2=5, distanciaMaxima=5, plantillaUI=ref("hud_icon_template", "Image"))
        b.get("ButtonLift")["FloatingUIB"] = ref(b, "FloatingUINew")
    label = digit(f"{id_}_digit", n)
    label.position = at((u, y, w - 0.02))
    label.rotation = rotation
    return b, label


def sliding_door(id_, name, position, *, open_at_start=False):
    """A steel leaf that its animator slides aside (content/animators/lift_door.json) from rest at
    its frame's origin; the lift opens and closes it, the hand never does. Returns the frame and
    the leaf, which holds the door."""
    leaf = Obj(f"{id_}_leaf", "Leaf", tag="Door", layer="Interactive")
    leaf.comp("BoxCollider", size=[1.2, 2.2, 0.06], center=[0, 1.1, 0])
    leaf.comp("Animator", controller="animators/lift_door.json")
    leaf.comp("IT_DoorAnim", Nombre=name, tipoDeSonido="Elevator", visibleParaMano=False,
              abiertaPorDefecto=open_at_start)
    leaf.add(box(f"{id_}_panel", "Panel", (0, 1.1, 0), (1.2, 2.2, 0.05), color=STEEL, static=False, collider=False))
    return Obj(id_, name, position=position).add(leaf), leaf


def add(scene, player="player"):
    g = scene.group(ID)
    points = [Obj(f"floor_{k}", f"Floor {k} Stop", position=(X, y, Z)) for k, y in enumerate(FLOORS, 1)]

    # The shaft: side and back walls up its whole height, the pit under the car and a roof.
    mid = SHAFT_TOP / 2
    half = INNER / 2 + 0.05
    shaft = Obj("shaft", "Lift Shaft", position=(X, 0, Z), rotation=TURN).add(
        box("shaft_l", "Side Left", (-half - 0.25, mid, 0), (0.5, SHAFT_TOP + 1, INNER + 1.9), color="#6A6460"),
        box("shaft_r", "Side Right", (half + 0.25, mid, 0), (0.5, SHAFT_TOP + 1, INNER + 1.9), color="#6A6460"),
        box("shaft_b", "Back", (0, mid, half + 0.25), (INNER + 1.1, SHAFT_TOP + 1, 0.5), color="#6A6460"),
        box("shaft_pit", "Pit", (0, -0.75, 0), (INNER + 0.1, 0.5, INNER + 0.1), color="#3A3836"),
        box("shaft_roof", "Roof", (0, SHAFT_TOP + 0.25, 0), (INNER + 1.1, 0.5, INNER + 1.9), color="#3A3836"))
    # Between the storeys' walls the shaft's front is closed above each door.
    for k, (bottom, top) in enumerate(((4.5, 5.0), (8.5, 9.0), (12.5, SHAFT_TOP + 0.5)), 1):
        shaft.add(box(f"shaft_front_{k}", f"Front {k}", (0, (bottom + top) / 2, DOOR_Z - 0.5),
                      (INNER + 1.1, top - bottom, 1.0), color="#6A6460"))

    # The car: deck, walls, roof, its own door and the row of buttons on the back wall.
    car = Obj("car", "Lift Car", position=(X, FLOORS[0], Z), rotation=TURN)
    car.add(box("car_deck", "Deck", (0, -0.1, 0), (INNER, 0.2, INNER), color="#4A4440", static=False),
            box("car_l", "Wall Left", (-INNER / 2 + 0.03, HEIGHT / 2, 0), (0.06, HEIGHT, INNER), color=STEEL,
                static=False),
            box("car_r", "Wall Right", (INNER / 2 - 0.03, HEIGHT / 2, 0), (0.06, HEIGHT, INNER), color=STEEL,
                static=False),
            box("car_n", "Wall Back", (0, HEIGHT / 2, INNER / 2 - 0.03), (INNER, HEIGHT, 0.06), color=STEEL,
                static=False),
            box("car_roof", "Roof", (0, HEIGHT + 0.05, 0), (INNER, 0.1, INNER), color="#5A5E64", static=False),
            box("car_lamp", "Lamp", (0, HEIGHT - 0.01, 0), (0.6, 0.02, 0.6), color=LIT, static=False,
                collider=False))
    car_frame, car_door = sliding_door("car_door", "Car Door", (0, 0, -INNER / 2 + 0.1), open_at_start=True)
    car.add(car_frame)
    panel = box("car_panel", "Button Panel", (0, 1.3, INNER / 2 - 0.07), (0.9, 0.4, 0.02), color="#1A1C20",
                static=False, collider=False)
    car.add(panel)
    car_buttons = []
    for n in (1, 2, 3):
        b, label = lift_button(f"car_button_{n}", n, ((n - 2) * 0.3, 1.3, INNER / 2 - 0.1), f"Floor {n}")
        car.add(b, label)
        car_buttons.append(b)
    zone = Obj("car_zone", "Car Zone", position=(0, 1.0, 0))
    zone.comp("BoxCollider", size=[INNER - 0.2, 1.8, INNER - 0.2], isTrigger=True)
    zone.comp("LiftCollider").comp("StickyPlatform")
    car.add(zone)
    car.comp("AudioSource", clip="sounds/lift_hum.wav", loop=True, playOnAwake=False)
    car.comp("Animator", controller="animators/lift_sound.json")

    # The floors' doors, each with a call button on the wall beside it (on the storey's side).
    doors, calls = [], []
    for k, y in enumerate(FLOORS, 1):
        frame, door = sliding_door(f"door_{k}", f"Lift Door {k}", world(0, y, DOOR_Z - 0.04), open_at_start=k == 1)
        frame.rotation = TURN
        b, label = lift_button(f"call_{k}", k, (1.0, y + 1.3, DOOR_Z - 1.03), f"Call Lift ({k})", turned=True)
        doors.append(door)
        calls.append(b)
        g.add(frame, b, label)

    lift = ref(car, "VS5_LiftBehaviour")
    buttons = car_buttons + calls
    events = {1: "on1stFloor", 2: "on2ndFloor", 3: "on3rdFloor"}
    for b in buttons:
        n = b.get("ButtonLift")["buttonNumber"]
        b.get("ButtonLift")[events[n]] = [call(lift, f"OnFloor{n}"), call(lift, "disableButtons")]
    arrivals = {f"onFinal{w}Moving": [call(ref(doors[k], "IT_DoorAnim"), "Abrir_PuertaBezZamka")]
                for k, w in enumerate(("First", "Two", "Three"))}
    car.comp("VS5_LiftBehaviour", stFloor=ref(points[0], "Transform"), twoFloor=ref(points[1], "Transform"),
             threeFloor=ref(points[2], "Transform"), LiftSoors=ref(car_door, "IT_DoorAnim"),
             DoorFirstFloor=ref(doors[0], "IT_DoorAnim"), DoorSecondFloor=ref(doors[1], "IT_DoorAnim"),
             DoorThirdFloor=ref(doors[2], "IT_DoorAnim"), liftSoundAnimator=ref(car, "Animator"),
             liftAudiosource=ref(car, "AudioSource"),
             liftDoorsOpenCo=[call(ref(car_door, "IT_DoorAnim"), "Abrir_PuertaBezZamka")],
             disableInteractableAllLiftButtons=[call(ref(b, "ButtonLift"), "SetVisibleHand", arg=False)
                                                for b in buttons],
             enableInteractableAllLiftButtons=[call(ref(b, "ButtonLift"), "SetVisibleHand", arg=True)
                                               for b in buttons],
             **arrivals)
    g.add(*points, shaft, car)

    from parts.enemy import find
    sounds = find(scene, "state_sounds")
    for field, clip in SOUNDS.items():
        sounds.set_field("Sonidos", field, clip)
