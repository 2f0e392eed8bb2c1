"""The final door and the second exit door in the house."""
from kit import place, ref

PLACEMENTS = [
    # id            prefab              room     local position     fields
    # In the hall's south wall, its knob toward the hall.
    place("final_door", "exits/final_door", "hall", (1.2, 1.2, -3.85),
          {"rotation": (0, 180, 0), "PZ_Puerta_Final.enemigo": ref("enemy"),
           "PZ_Puerta_Final.fondoNegro": ref("death_cover"), "PZ_Puerta_Final.puzle1": ref("study"),
           "PZ_Puerta_Final.puzle2": ref("chapel_puzzle"), "PZ_Puerta_Final.puzle3": ref("arcade_puzzle"),
           "PZ_Puerta_Final.puzle4": ref("seance_puzzle")}),
    place("exit_door", "exits/exit_door", "start", (-6, 0, 11.4)),
]
