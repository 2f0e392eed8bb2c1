"""The first-person player: body, input, footsteps, look, head and camera."""
from kit import Obj, footsteps, ref

ID = "player"


def add(scene, position, touch="touch"):
    """position: where the body's centre starts; touch: the prefix of the touch canvas whose stick,
    look pad and crouch button it reads."""
    g = scene.group(ID)
    camera = Obj("camera", "Camera", tag="MainCamera")
    camera.comp("Camera", fieldOfView=60, nearClipPlane=0.05, farClipPlane=60).comp("AudioListener").comp("JG_Vision")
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
    body.comp("JG_Jugador")
    body.comp("FP_FastTurn", leftTurn=ref(f"{touch}_btn_turn_left", "Button"),
              rightTurn=ref(f"{touch}_btn_turn_right", "Button"))
    g.add(body.add(head))
