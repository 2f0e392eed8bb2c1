"""The study behind the first room's iron gate, the first chapter's room (the final door switches
it on): the code note and the mobile on a desk (west), the safe on its plinth against the south
wall (east), the diamond door in the south wall, and the landline in the south-west corner."""
from kit import Room, place, ref

ICON = ref("hud_icon_template", "Image")


def _icon(path=None):
    return {(f"{path}:" if path else "") + "FloatingUINew.plantillaUI": ICON}


ROOM = Room("study", origin=(0, 0, -17), size=(8, 3, 8), surface="parquet", light="lights/lamp", walls="sew",
            wall_color="#6A5A78", ceiling_color="#484050", name="Study")

PLACEMENTS = [
    # id             prefab                  room     local position      fields
    # The main enemy coming this way stands at the closed gate and opens it.
    place("gate", "doors/gate", "start", (0, 0, -12.5),
          {"name": "Study Gate", "Hinge:IT_DoorAnim.interaccionaConEnemigo": True, **_icon("Hinge/Handle")}),
    place("desk", "puzzles/desk", "study", (-2.5, 0, 0)),
    place("code_note", "puzzles/code_note", "study", (-2.5, 0.78, -0.3), {"name": "Code Note", **_icon()}),
    place("mobile", "puzzles/mobile", "study", (-2.5, 0.785, 0.3),
          {"name": "Mobile", "PZ_1_Celular.telefono": ref("study_landline", "PZ_1_Telefono"), **_icon()}),
    place("landline", "puzzles/landline", "study", (-3.2, 0, -3.2),
          {"PZ_1_Telefono.enemigo": ref("enemy", "EN_Enemigo"),
           "PZ_1_Telefono.celular": ref("study_mobile", "PZ_1_Celular")}),
    place("safe", "puzzles/safe", "study", (2.0, 0, -3.3),
          {**_icon("Safe Hinge/Safe Door"), **_icon("Diamond button")}),
    place("diamond_door", "puzzles/diamond_door", "study", (-1.0, 0, -3.95), _icon()),
]
