"""The traps: the bear trap the main enemy drops on its alerts (a template kept off; the copies are
switched on), its escape bar and button and the red overlay while it holds the player; the
player's fire traps, placed in front of the player's feet with the use-item key once the ability
is had, their recharge shown at the screen's bottom right."""
from kit import Obj, box, image, rect, ref, text, ui
from parts.enemy import find
from parts.widgets import screen

ID = "traps"
SOUNDS = {"BearTrapCatch": "sounds/enemy/bear_trap_catch.wav", "BearTrapuntrap": "sounds/enemy/bear_trap_open.wav",
          "BurnFireTrap": "sounds/enemy/fire_burn.wav", "FireTrapActive": "sounds/enemy/fire_roar.wav"}


def bear_trap():
    jaw_l = box("jaw_l", "JawL", (-0.2, 0.04, 0), (0.04, 0.08, 0.5), color="#8E9096", static=False, collider=False)
    jaw_r = box("jaw_r", "JawR", (0.2, 0.04, 0), (0.04, 0.08, 0.5), color="#8E9096", static=False, collider=False)
    plate = box("plate", "Plate", (0, 0.01, 0), (0.3, 0.02, 0.3), color="#5A4A3A", static=False, collider=False)
    t = Obj("bear_trap", "BearTrap", active=False).add(jaw_l, jaw_r, plate)
    t.comp("Rigidbody", mass=3)
    t.comp("BoxCollider", size=[0.5, 0.06, 0.5], center=[0, 0.03, 0])
    t.comp("SphereCollider", radius=0.35, center=[0, 0.2, 0], isTrigger=True)
    t.comp("Animator", controller="animators/bear_trap.json")
    t.comp("BearTrapVs5")
    return t


def fire_trap():
    flame = Obj("fire_trap_flame", "Flame", position=(0, 0.05, 0))
    flame.add(box("fire_trap_glow", "Glow", (0, 0.02, 0), (0.5, 0.04, 0.5), color="#D8561E", static=False,
                  collider=False))
    flame.comp("SphereCollider", radius=0.45, center=[0, 0.4, 0], isTrigger=True)
    flame.comp("Rigidbody", isKinematic=True, useGravity=False)
    flame.comp("Animator", controller="animators/fire_trap.json")
    flame.comp("V5_Firetrap", TrapAnimator=ref(flame, "Animator"))
    return Obj("fire_trap", "FireTrap", active=False).add(flame)


def add(scene, player="player", main="enemy"):
    g = scene.group(ID)
    template = bear_trap()
    overlay = screen("screen", "Trapped Overlay", 9)
    overlay.add(ui("screen_tint", "Tint", rect(stretch=True), image("#6A0A0A70", raycast=False)))
    overlay.tag, overlay.active = "TrappedScreen", False
    overlay.comp("trappedScreenDebuger", Image=ref(overlay.children[0], "Image"))
    bar = ui("bar", "Untrap Bar", rect((0.5, 0.2), (0, 0), (520, 64)),
             {"type": "Image", "color": "#C23A2AF0", "imageType": "Filled", "fillMethod": "Horizontal",
              "enabled": False},
             {"type": "Button", "enabled": False},
             {"type": "Animator", "controller": "animators/untrap_bar.json"})
    bar.tag = "UntrapControl"
    label = ui("bar_label", "Label", rect(stretch=True), text("Break free: tap here or press R", 28))
    label.active = False
    bar.add(label)
    controls = screen("controls", "Trap Controls", 30).add(bar)
    fire = fire_trap()
    recharge = ui("fire_ready", "Fire Trap Ready", rect((1, 1), (-70, -90), (90, 90)),
                  {"type": "Image", "color": "#D8561EE0", "imageType": "Filled", "fillMethod": "Radial360"})
    recharge.add(ui("fire_ready_label", "Label", rect(stretch=True), text("U", 36)))
    hud = screen("hud", "Fire Trap Recharge", 6).add(recharge)
    g.add(template, overlay, controls, fire, hud)

    body = find(scene, player)
    spawner = Obj("player_fire_spawner", "Fire Trap Spawner", position=(0, -0.9, 0.8))
    spawner.comp("V5_FiretrapSpawner", fireTrap=g.ref("fire_trap"), Speed=0.2, pickedUp=True,
                 imageRechargeButSpawnFireTrap=g.ref("fire_ready", "Image"),
                 observacion="Three fire traps are already set.", observacion1="The fire trap is not ready yet.")
    body.add(spawner)
    enemy = find(scene, main)
    point = Obj(f"{main}_trap_point", "Trap Point", position=(0, 0.1, 0.7))
    enemy.add(point)
    enemy.set_field("EN_Enemigo", "capcan", g.ref("bear_trap"))
    enemy.set_field("EN_Enemigo", "spawnCapcan", ref(point, "Transform"))
    sounds = find(scene, "state_sounds")
    for field, clip in SOUNDS.items():
        sounds.set_field("Sonidos", field, clip)
