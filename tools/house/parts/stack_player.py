"""The second player stack's rig: the body with its movement and player, the camera (turned by
drags or the mouse) carrying the animated view and the hand's item point, and the player switch.
Nothing of the main player."""
from kit import Obj, ref, tables

ID = "stack"
CLIPS = "animators/clips/"


def mask(*layers):
    """A layer mask from layer names of the project."""
    t = tables()
    return sum(1 << t.layers[name] for name in layers)


def add(scene, position, touch="stack_touch", desktop=True):
    """position: where the body's centre starts (standing on the floor: 0.76 m above it); touch: the
    id of the stack's touch canvas (its stick); desktop: keys and the mouse instead of the stick."""
    g = scene.group(ID)
    view = Obj("view", "View", tag="MainCamera")
    view.comp("Camera", fieldOfView=65, nearClipPlane=0.03, farClipPlane=80).comp("AudioListener")
    # The rig's first clip lets the camera animate once the scene runs (its event).
    rig = Obj("rig", "Rig").comp("Animation", clip=CLIPS + "stack_camera_wake.json", clips=[
        CLIPS + "stack_camera_idle.json", CLIPS + "stack_camera_step.json", CLIPS + "stack_camera_boots_step.json"])
    rig.comp("PlayerAnimator").add(view)
    item = Obj("item", "Item Point", position=(0.28, -0.3, 0.75))
    # The hand anchor rides with the camera at the item point, so a held object turns with the view
    # in the same frame.
    hand = Obj("hand", "Hand", position=(0.28, -0.3, 0.75))
    camera = Obj("camera", "Camera", position=(0, 0.6, 0)).add(rig, item, hand)
    eyes = Obj("eyes", "Eyes", position=(0, 0.6, 0)).add(Obj("zoom", "Near Point", position=(0, 0.3, -0.8)))
    feet = Obj("feet", "Feet", position=(0, -0.6, 0))

    body = Obj("", "Player", tag="Player", layer="Player", position=position)
    # Thin enough to crawl at 0.4 m.
    body.comp("CharacterController", height=1.35, radius=0.2, slopeLimit=50, stepOffset=0.45)
    body.comp("PlayerMovement", joystick=ref(f"{touch}_knob", "GameInputControllerMobile"),
              m_Camera=ref(camera, "Transform"), eyesPosition=ref(eyes, "Transform"), pc=desktop,
              slopeForce=4, slopeForceRayLength=1.5)
    body.comp("Player", movement=g.ref("", "PlayerMovement"), pMovement=g.ref("", "PlayerMovement"),
              touchableLayer=mask("Static", "Interactive"), handLayer=mask("Interactive"), techo=mask("Static"),
              eyesTrans=ref(eyes, "Transform"), objectPosition=ref(hand, "Transform"),
              feetPosition=ref(feet, "Transform"), cam=ref(camera, "Transform"), mainCam=ref(view, "Camera"),
              playerStartPosition=g.ref("start", "Transform"),
              touchingItemNameTxt=ref(f"{touch}_name", "Text"), actionNameTxt=ref(f"{touch}_action", "Text"))
    # Its one clip shows the start message once the scene runs (its event).
    body.comp("Animation", clip=CLIPS + "stack_begin.json")
    camera.comp("PlayerCameraMovement", sensivityValue=10, camTransform=ref(camera, "Transform"),
                player=g.ref("", "Transform"), itemPosition=ref(item, "Transform"),
                minZoomPosition=ref("stack_zoom", "Transform"))
    body.add(eyes, feet, camera)
    g.add(body,
          Obj("switch", "Player Switch").comp("PlayerMovementClimb", child=g.ref("", "Player")),
          Obj("start", "Start", position=position))
