"""The game: the house's rooms, the game's state, the player, the touch interface, the heads-up
display, the loading screen, the black opening, the pause, settings, desktop-controls and display
panels, the shelf of skinned objects, the main enemy with its patrol route, the death-scene rig with
the day banner and the three endings, the second enemy (loose only when its preference says so), the
third, asleep in its bed beside the falling vase, the ghost with the player's fear meter, the
seance room's jump-scare and distortion, the bear traps the main enemy drops and the player's fire
traps, a bed to hide under, the lift up to the landing and the attic, the placement
registry, the examine view's close button, the toy car with its overlays and monitor, the vent
circle, the pool's circles, the hall's security camera seen on the living room's television, the
fifth chapter's shotgun interface, and the first chapter's call button wired to its mobile; the
house's noise makers (a guarded vase, a falling picture, the doll, the hall's enemy zone) and the
visitor behind the porch door with her subtitles, answers and the porch's wind."""
from kit import ref
from parts import (death, desktop_controls, enemy, examine, fades, game_display, game_settings, ghost, hiding,
                   house_noises, hud, lift, loading, opening, pause, placement, player, pool, scares,
                   second_enemy, security, shotgun, state, third_enemy, touch, toy, traps, vents, visitor)

NAME = "Game"
SETTINGS = {"fog": False, "ambientLight": [0.35, 0.33, 0.3]}


def build(scene):
    scene.rooms()
    state.add(scene, camera="player_camera")
    player.add(scene, position=(0, 0.95, -8), touch=touch.ID)
    touch.add(scene, player=player.ID, camera="player_camera")
    hud.add(scene, touch=touch.ID)
    examine.add(scene)
    toy.add(scene, player=player.ID)
    vents.add(scene)
    pool.add(scene)
    security.add(scene)
    fades.add(scene)
    loading.add(scene)
    opening.add(scene)
    open_display = game_display.add(scene)
    open_settings = game_settings.add(scene, touch=touch.ID, open_display=[open_display])
    open_controls = desktop_controls.add(scene)
    pause.add(scene, touch=touch.ID, open_settings=[open_settings], open_controls=[open_controls])
    enemy.add(scene, spawn=(8, 0, 8), points=[(8, 0, 8), (-8, 0, 8), (8, 0, -8), (0, 0, 0)])
    death.add(scene, wake=(0, 0.95, -8))
    second_enemy.add(scene, spawn=(-8, 0, 10), points=[(-8, 0, 10), (8, 0, 10), (-2, 0, -10), (2, 0, 4)])
    third_enemy.add(scene, sleep=(-8, 0, -9), bed=(-10, -9.6), vase=(-10, 1.3, -11.3),
                    points=[(-4, 0, -10), (4, 0, 10), (10, 0, 0), (-4, 0, 6)])
    ghost.add(scene)
    scares.add(scene, player=player.ID)
    traps.add(scene)
    hiding.add(scene, position=(3, 0, 10))
    house_noises.add(scene, shelf=(34, 1.2, 8.6), guard=(34, 0, 7.2), picture_at=((31, 1.9, 0.95), (0, 0, 0)),
                     doll_at=((20.5, 0, -2.6), (0, 135, 0)), zone_at=(16, 1, 0), zone_size=(5, 2, 6))
    # The cellar code's call brings the visitor to the porch door.
    visitor.add(scene, start=(16.5, -8.5), end=(10, -9), door_at=(12.5, -8.5))
    lift.add(scene)
    shotgun.add(scene, player=player.ID)
    placement.add(scene)
    # The call button shows while the first chapter's mobile is held and has a call left.
    enemy.find(scene, "touch_btn_call").set_field("UI_Celular", "celular", ref("study_mobile", "PZ_1_Celular"))
