"""The first-person player: body, input, footsteps, look, head and camera with its sight and the
sight's marker, the player's state and controller, the ladder, and the first-person arm."""
from kit import Obj, box, footsteps, ref

ALL_LAYERS = 0xFFFFFFFF
EXAMINE_LAYER = 16  # "Examine" in content/project.json

ID = "player"


def _arm(g, camera):
    """The arm follows the camera: its pose part eases in, its hand (shown while something is held)
    holds the item and plays the pose of the item's type; the two hidden samples stand for the types
    the pose table knows."""
    forearm = box("forearm", "Forearm", (0.28, -0.32, 0.42), (0.07, 0.07, 0.34), rotation=(12, -8, 0),
                  layer="Ignore Raycast", color="#C89878", static=False, collider=False)
    hand = Obj("hand", "Hand", active=False, layer="Ignore Raycast").comp("Animator", controller="animators/arm.json")
    hand.add(forearm)
    pose = Obj("pose", "Pose").add(hand)
    key = Obj("sample_key", "Sample Key", active=False).comp("IT_Recogible")
    can = Obj("sample_can", "Sample Can", active=False).comp("OJ_ParaTirar")
    arm = Obj("arm", "Arm")
    arm.comp("JG_Brazo", animator=ref(hand, "Animator"), brazoAnimacion=ref(pose, "Transform"), brazoAnimado=ref(hand),
             skinnedMeshRenderer=ref(forearm, "MeshRenderer"), camara=ref(camera, "Transform"), suavidad=18,
             posicionInicial=[0, -0.35, -0.1], rotacionInicial=[35, 0, 0], velocidad=6,
             brazoElementosRepetidos=[{"nombrePosicionAnimacion": "HoldKey", "elemento": ref(key, "IT_Recogible")},
                                      {"nombrePosicionAnimacion": "Hold", "elemento": ref(can, "OJ_ParaTirar")}])
    g.add(arm.add(pose, key, can))
    return arm


def add(scene, position, touch="touch", hud="hud"):
    """position: where the body's centre starts; touch: the prefix of the touch canvas whose stick,
    look pad, crouch and climb buttons it reads; hud: the prefix of the sight's name label."""
    g = scene.group(ID)
    marker = Obj("marker", "Marker", position=(0, 0, 0.3), scale=(0.004, 0.004, 0.004), layer="Ignore Raycast")
    marker.comp("MeshFilter", mesh="primitive:sphere").comp("MeshRenderer", materials=["color:#FFFFFF"])
    camera = Obj("camera", "Camera", tag="MainCamera")
    # Everything but what is being examined, which the examine camera draws over the picture.
    camera.comp("Camera", fieldOfView=60, nearClipPlane=0.05, farClipPlane=60,
                cullingMask=ALL_LAYERS & ~(1 << EXAMINE_LAYER)).comp("AudioListener")
    examine = Obj("examine_camera", "Examine Camera")
    examine.comp("Camera", fieldOfView=60, nearClipPlane=0.05, farClipPlane=5, clearFlags="Depth",
                 cullingMask=1 << EXAMINE_LAYER, depth=1)
    # The marker's animator plays the sight's two states and starts the name label's fades.
    camera.comp("Animator", controller="animators/sight_marker.json")
    camera.comp("JG_Vision", jugador=ref(g.id(), "JG_Jugador"), distanciaMaxima=2.2,
                TextoNombre=ref(f"{hud}_name", "Text"), segundosSuavidad=0.25, animator=ref(camera, "Animator"))
    camera.comp("SphereCast", SphereRadius=0.25, maxDistance=2.2)
    camera.add(marker, examine)
    head = Obj("head", "Head", position=(0, 0.65, 0)).add(camera)
    body = Obj("", "Player", tag="Player", layer="Player", position=position)
    body.comp("CharacterController", height=1.8, radius=0.35, slopeLimit=45, stepOffset=0.4)
    body.comp("FP_Input", UseMobileInput=False, mobileInputs={
        "moveJoystick": ref(f"{touch}_joystick", "FP_Joystick"), "lookPad": ref(f"{touch}_lookpad", "FP_Lookpad")})
    body.comp("FP_FootSteps", jumpSound="sounds/jump.wav", landSound="sounds/land.wav", footsteps=footsteps())
    body.comp("FP_Controller", crouchButton=ref(f"{touch}_btn_crouch"), croucjPotolokDetectHeight=1.5,
              croucjPotolokDetectHeight2=1.0, speedAnimCrouch=8)
    body.comp("AudioSource", playOnAwake=False, outputGroup="Player")
    body.comp("FP_CameraLook", PlayerHead=ref(head, "Transform"), headBob={"MainCamera": ref(camera, "Transform")})
    # Lets the enemies' paths avoid the player when an enemy switches it on.
    body.comp("NavMeshObstacle", enabled=False, shape="Capsule", radius=0.35, height=1.8, carving=False)
    body.add(head)
    arm = _arm(g, camera)
    body.comp("FP_FastTurn", leftTurn=ref(f"{touch}_btn_turn_left", "Button"),
              rightTurn=ref(f"{touch}_btn_turn_right", "Button"))
    body.comp("JG_Jugador", vision=ref(camera, "JG_Vision"), brazo=ref(arm, "JG_Brazo"),
              fp_Controller=ref(body, "FP_Controller"), fp_CameraLook=ref(body, "FP_CameraLook"),
              camaraJugador=ref(camera, "Camera"), audioListener=ref(camera, "AudioListener"),
              navMeshObstacle=ref(body, "NavMeshObstacle"), audioJugador=ref(body, "AudioSource"))
    body.comp("JG_Controlador", jugador=ref(body, "JG_Jugador"), vision=ref(camera, "JG_Vision"))
    # 50: the body rises 0.02 m a frame, 1.2 m/s at 60 frames a second.
    body.comp("LadderScript", ladderHeight=50, ButtonObject=ref(f"{touch}_btn_climb"))
    g.add(body)
