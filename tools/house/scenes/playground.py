"""The second player stack's scene: its hall, its player rig and its touch interface. It shares
nothing with the main player's scenes but the house kit's pieces."""
from parts import stack_player, stack_touch

NAME = "Playground"
SETTINGS = {"fog": False, "ambientLight": [0.4, 0.38, 0.36]}


def build(scene):
    scene.rooms()
    stack_player.add(scene, position=(0, 0.76, -15), touch=stack_touch.ID)
    stack_touch.add(scene, player=stack_player.ID)
