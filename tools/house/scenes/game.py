"""The game: the house's rooms, the game's state, the player and the touch interface."""
from parts import fades, player, state, touch

NAME = "Game"
SETTINGS = {"fog": False, "ambientLight": [0.35, 0.33, 0.3]}


def build(scene):
    scene.rooms()
    state.add(scene, camera="player_camera")
    player.add(scene, position=(0, 0.95, -8), touch=touch.ID)
    touch.add(scene, player=player.ID, camera="player_camera")
    fades.add(scene)
