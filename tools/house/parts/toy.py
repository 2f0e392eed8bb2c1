"""The remote-controlled toy car on its dock in the bedroom, with its camera (worn-tape look, frame
freeze, its own ears), its motor and its magnet at the front, which lifts the small key from under
the bed; the interference overlay shown while driving; and the monitor on the bedroom wall whose
button shows the car's camera over the picture for a while."""
from kit import Obj, box, canvas, image, rect, ref, text, ui
from parts import monitor
from parts.widgets import INK

ID = "toy"
KEY = "bedroom_small_key"  # the magnet's key, placed under the bed by the bedroom


def _car(position, rotation, player):
    root = Obj("car", "Car", tag="Drone", layer="Interactive", position=position, rotation=rotation)
    root.comp("Rigidbody", mass=0.8, constraints=["FreezeRotationX", "FreezeRotationZ"], angularDrag=2)
    # It rests on one point under its middle: a box's corners would drag it round as it starts.
    root.comp("SphereCollider", radius=0.06, center=[0, 0.06, 0])
    root.comp("BoxCollider", size=[0.26, 0.11, 0.4], center=[0, 0.115, 0])
    root.comp("AudioSource", clip="sounds/motor.wav", loop=True, volume=0, playOnAwake=True, spatialBlend=1,
              outputGroup="Global")
    camera = Obj("car_camera", "Camera", position=(0, 0.16, 0.12), active=False)
    camera.comp("Camera", fieldOfView=75, nearClipPlane=0.03, farClipPlane=30, depth=2,
                backgroundColor="#101010")
    camera.comp("AudioListener")
    camera.comp("VHS_Effect", _VHSNoise="pictures/tape_noise.png", _scan=True, _adjustLines=2,
                _scanLinesColor="#20302080")
    camera.comp("DR_CongelarFotograma", tiempoMaximoVariacion=1.5)
    magnet = Obj("magnet", "Magnet", position=(0, 0.07, 0.23))
    magnet.comp("DR_Iman", posicionLlave=[0, 0, 0.03], rotacionLlave=[0, 90, 0], llave=ref(KEY, "Transform"))
    magnet.add(box("magnet_plate", "Plate", None, (0.12, 0.05, 0.02), layer="Interactive", color="#B02020",
                   static=False, collider=False))
    root.comp("DR_Dron", Nombre="Toy car", VisibleParaMano=True, jugador=ref(player, "JG_Jugador"),
              camara=ref(camera), audioSource=ref(root, "AudioSource"), iman=ref(magnet, "DR_Iman"),
              canvasInterferencia=ref("toy_interference"), velocidad=1.6, torque=2.6, s_Velocidad=25,
              s_Rotacion=35, posicionBrazo=[0.05, -0.05, 0.1], escalaBrazo=0.6, tipoDeSonido="metall",
              FloatingUIB=ref(root, "FloatingUINew"))
    root.comp("FloatingUINew", d1=0, d2=5, distanciaMaxima=5, plantillaUI=ref("hud_icon_template", "Image"))
    look = dict(layer="Interactive", static=False, collider=False)
    wheels = [box(f"wheel_{k}", f"Wheel {k}", (x, 0.04, z), (0.04, 0.08, 0.08), color="#202020", **look)
              for k, (x, z) in enumerate([(-0.13, -0.13), (0.13, -0.13), (-0.13, 0.13), (0.13, 0.13)], 1)]
    return root.add(box("body", "Body", (0, 0.08, 0), (0.24, 0.08, 0.38), color="#2060C0", **look),
                    box("cab", "Cab", (0, 0.14, -0.04), (0.18, 0.05, 0.16), color="#80B0F0", **look),
                    *wheels, camera, magnet)


def _interference():
    """Over the car's picture: a dark frame, the recording mark and how to drive."""
    top = canvas("interference", "Car View", 2, overlay=True, reference=(1280, 720))
    top.active = False
    edges = [ui(f"edge_{k}", f"Edge {k}", rect(a, (0, 0), s, pivot=a), image("#000000B0", raycast=False))
             for k, (a, s) in enumerate([((0.5, 1), (1280, 36)), ((0.5, 0), (1280, 36))], 1)]
    rec = ui("rec", "Rec", rect((0.5, 1), (0, -2), (400, 32), pivot=(0.5, 1)),
             text("\u25cf REC   CAM-1", 26, color="#FF4040FF"))
    hint = ui("hint", "Hint", rect((0.5, 0), (0, 2), (900, 32), pivot=(0.5, 0)),
              text("SPACE drive   SHIFT back   Z / X steer   BACKSPACE leave", 24, color=INK))
    return top.add(*edges, rec, hint)


def add(scene, player="player", dock=(21.5, 0.0, -4.0)):
    g = scene.group(ID)
    g.add(_car(dock, (0, 180, 0), player), _interference(),
          monitor.overlay(g, "monitor", ref("toy_car_camera", "Camera"), "CAR CAMERA"))


def monitor_events():
    """The listeners of the bedroom monitor's switch: show the picture now, hide it later."""
    return monitor.events("toy_monitor")
