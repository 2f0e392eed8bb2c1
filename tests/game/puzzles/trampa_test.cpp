// The bear trap on its own: shut on a thrown item it holds nobody, so an enemy's attack (which lets
// a held player go) does not hand back a body that something else holds.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/enemies/EN_Enemigo.h"
#include "game/player/FP_Controller.h"
#include "game/player/JG_Jugador.h"
#include "game/puzzles/BearTrapVs5.h"
#include "support/DatosDePrueba.h"
#include "support/MundoDePrueba.h"

namespace {
using json = nlohmann::json;

json Escena() {
    return {{"format", 1},
            {"objects",
             {ObjetoDePrueba("floor", {{{"type", "BoxCollider"}, {"size", {20, 1, 20}}}},
                             {{"position", {0, -0.5, 0}}, {"tag", "Floor"}}),
              ObjetoDePrueba("enemy", {{{"type", "EN_Enemigo"}}}, {{"position", {8, 0, 8}}}),
              ObjetoDePrueba("player",
                             {{{"type", "CharacterController"}, {"height", 1.8}, {"radius", 0.35}},
                              {{"type", "FP_Controller"}},
                              {{"type", "JG_Jugador"}, {"fp_Controller", "#player/FP_Controller"}}},
                             {{"position", {-6, 0.95, -6}}, {"tag", "Player"}, {"layer", "Player"}}),
              ObjetoDePrueba(
                  "trap", {{{"type", "Rigidbody"}, {"isKinematic", true}, {"useGravity", false}},
                           {{"type", "SphereCollider"}, {"radius", 0.35}, {"center", {0, 0.2, 0}}, {"isTrigger", true}},
                           {{"type", "BearTrapVs5"}}}),
              ObjetoDePrueba(
                  "item", {{{"type", "Rigidbody"}, {"mass", 1}}, {{"type", "BoxCollider"}, {"size", {0.2, 0.2, 0.2}}}},
                  {{"position", {0, 1.5, 0}}, {"tag", "Interactive"}})}}};
}

class Trampa : public DatosDePrueba {};

}  // namespace

TEST_F(Trampa, ShutOnAThrownItemItFreesNobodyWhenAnEnemyAttacks) {
    MundoDePrueba m(Escena(), "trap.json");
    auto* jugador = m.get<JG_Jugador>("player");
    auto* cuerpo = m.get<FP_Controller>("player");
    // Something else holds the player (another trap, a death scene).
    jugador->BloquearMovimientoCap();
    jugador->trappedJug = true;
    for (int i = 0; i < 60 && deTipo("bear_trap").empty(); ++i) m.w.Frame(0.02f);
    ASSERT_EQ(deTipo("bear_trap").size(), 1u) << "the falling item meets the trap";
    EXPECT_EQ(deTipo("bear_trap")[0]["change"], "snapped");
    EXPECT_TRUE(m.get<BearTrapVs5>("trap")->trapped);
    m.get<EN_Enemigo>("enemy")->_atacando = true;
    m.segundos(0.2);
    EXPECT_EQ(deTipo("bear_trap").size(), 1u) << "no release";
    EXPECT_FALSE(cuerpo->enabled()) << "the body stays held";
    EXPECT_TRUE(jugador->trappedJug);
}
