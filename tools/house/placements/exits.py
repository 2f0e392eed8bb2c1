"""The final door and the second exit door in the house."""
from kit import place, ref

PLACEMENTS = [
    # id            prefab              room     local position     fields
    place("final_door", "exits/final_door", "start", (0, 1.2, -5.5),
          {"PZ_Puerta_Final.enemigo": ref("enemy"), "PZ_Puerta_Final.fondoNegro": ref("death_cover")}),
    place("exit_door", "exits/exit_door", "start", (-6, 0, 11.4)),
]
