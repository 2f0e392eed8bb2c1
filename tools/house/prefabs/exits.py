"""The doors that end a map: the house's final door, which plays the escape ending once enough
chapters are solved, and the second exit door, which opens at two solved puzzles. Their names have
no spaces: input scripts call them by name."""
from kit import Obj, box, ref


def final_door():
    # The collider stays off until the door is unlocked: only then can the player's sight find it.
    d = box("door", "FinalDoor", size=(1.6, 2.4, 0.2), tag="Interactive", layer="Interactive", color="#6E1E18",
            static=False)
    d.comp("PZ_Puerta_Final", Nombre="Front door", colliderPuerta=ref(d, "BoxCollider"), audioTotal="Master")
    return d.add(box(None, "Knob", (0.6, 0, -0.7), (0.08, 0.05, 0.6), color="#C8A040", static=False,
                     collider=False))


def exit_door():
    d = Obj("door", "ExitDoor", tag="Interactive", layer="Default")
    d.comp("BoxCollider", size=[1.2, 2.2, 0.2], center=[0, 1.1, 0], enabled=False)
    leaf = box("leaf", "Leaf", (0, 1.1, 0), (1.2, 2.2, 0.12), color="#2E4A5E", static=False, collider=False)
    d.comp("PZ_PueVorn", Nombre="Back door", colliderPuerta=ref(d, "BoxCollider"),
           Open=[{"target": ref(leaf), "component": "SceneObject", "method": "SetActive", "arg": False}])
    return d.add(leaf)


PREFABS = {"final_door": final_door, "exit_door": exit_door}
