"""What the fifth chapter's shotgun needs outside its room: its sounds in the library, the two
cartridge icons beside the shoot button and its sight picture (shown while it is held, lit by the cartridges loaded), the
arm's pose for it and the arm-movement animator that plays the shot's kick, the body's push of loose
things, and the chapter's set wired to the final door."""
from kit import Obj, canvas, image, rect, ref, ui
from parts.enemy import find

ID = "shotgun"
SOUNDS = {"escopeta_disparo": "sounds/shotgun_shot.wav", "escopeta_recarga": "sounds/shotgun_reload.wav",
          "reload_ammo": "sounds/cartridge_click.wav", "abrir_puerta_pequeña_1": "sounds/small_door_open.wav",
          "shotgun": ["sounds/shotgun_drop.wav"]}
ARMORY = "armory_puzzle"


def _icons(g):
    """Two shells under the shoot button; their object is on while the shotgun is held, each image is
    lit while its cartridge is loaded."""
    top = canvas("", "Cartridges", 1, overlay=True, reference=(1280, 720))
    shells = []
    for k, x in enumerate((-240, -200), 1):
        shell = ui(f"cartridge_{k}", f"Cartridge {k}", rect((1, 0), (x, 42), (16, 40)),
                   image("#D03030F0", raycast=False, enabled=False))
        shell.active = False
        shells.append(shell)
    g.add(top.add(*shells))


def add(scene, player="player", touch="touch"):
    g = scene.group(ID)
    _icons(g)
    sounds = find(scene, "state_sounds")
    for field, clip in SOUNDS.items():
        sounds.set_field("Sonidos", field, clip)
    # The arm holds the shotgun in a pose of its own (a hidden sample stands for its type), and the
    # pose object's animator plays the kick.
    arm = find(scene, f"{player}_arm")
    sample = Obj("sample_gun", "Sample Gun", active=False).comp("PZ_5_Arma")
    arm.add(sample)
    arm.get("JG_Brazo")["brazoElementosRepetidos"].append(
        {"nombrePosicionAnimacion": "HoldGun", "elemento": ref(sample, "PZ_5_Arma")})
    pose = find(scene, f"{player}_pose")
    pose.comp("Animator", controller="animators/arm_motion.json")
    arm.set_field("JG_Brazo", "animatorBrazoMovimiento", ref(pose, "Animator"))
    find(scene, player).comp("ObstacleRidgidbodyController", forceMagnitude=0.8)
    # The shoot button shows a sight (its image is what the button's rule switches on and off).
    find(scene, f"{touch}_btn_shoot").set_field("Image", "sprite", "pictures/shoot.png")
    find(scene, "hall_final_door").set_field("PZ_Puerta_Final", "puzle5", ref(ARMORY))
