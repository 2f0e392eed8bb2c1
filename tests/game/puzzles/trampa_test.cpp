// The bear trap on its own: shut on a thrown item it holds nobody, so an enemy's attack (which lets
// a held player go) does not hand back a body that something else holds.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/SceneFile.h"
#include "engine/core/World.h"
#include "game/enemies/EN_Enemigo.h"
#include "game/player/FP_Controller.h"
#include "game/player/JG_Jugador.h"
#include "game/puzzles/BearTrapVs5.h"
#include "support/DatosDePrueba.h"

namespace {
using json = nlohmann::json;

json Escena() {
    auto obj = [](const char* id, json comps, json extra = json::object()) {
        json o = {{"id", id}, {"name", id}, {"components", comps}};
        o.update(extra);
        return o;
    };
    return {{"format", 1},
            {"objects",
             {obj("floor", {{{"type", "BoxCollider"}, {"size", {20, 1, 20}}}},
                  {{"position", {0, -0.5, 0}}, {"tag", "Floor"}}),
              obj("enemy", {{{"type", "EN_Enemigo"}}}, {{"position", {8, 0, 8}}}),
              obj("player",
                  {{{"type", "CharacterController"}, {"height", 1.8}, {"radius", 0.35}},
                   {{"type", "FP_Controller"}},
                   {{"type", "JG_Jugador"}, {"fp_Controller", "#player/FP_Controller"}}},
                  {{"position", {-6, 0.95, -6}}, {"tag", "Player"}, {"layer", "Player"}}),
              obj("trap", {{{"type", "Rigidbody"}, {"isKinematic", true}, {"useGravity", false}},
                           {{"type", "SphereCollider"}, {"radius", 0.35}, {"center", {0, 0.2, 0}}, {"isTrigger", true}},
                           {{"type", "BearTrapVs5"}}}),
              obj("item", {{{"type", "Rigidbody"}, {"mass", 1}}, {{"type", "BoxCollider"}, {"size", {0.2, 0.2, 0.2}}}},
                  {{"position", {0, 1.5, 0}}, {"tag", "Interactive"}})}}};
}

class Trampa : public DatosDePrueba {};

}  // namespace

TEST_F(Trampa, ShutOnAThrownItemItFreesNobodyWhenAnEnemyAttacks) {
    eng::World w;
    w.LoadProject(TEST_CONTENT_DIR);
    auto b = eng::BuildObjects(w, Escena(), "trap.json", w.activeScene().handle);
    w.activateBuilt(b.roots);
    auto* jugador = b.ids.at("player")->GetComponent<JG_Jugador>();
    auto* cuerpo = b.ids.at("player")->GetComponent<FP_Controller>();
    w.Frame(0.02f);
    // Something else holds the player (another trap, a death scene).
    jugador->BloquearMovimientoCap();
    jugador->trappedJug = true;
    for (int i = 0; i < 60 && deTipo("bear_trap").empty(); ++i) w.Frame(0.02f);
    ASSERT_EQ(deTipo("bear_trap").size(), 1u) << "the falling item meets the trap";
    EXPECT_EQ(deTipo("bear_trap")[0]["change"], "snapped");
    EXPECT_TRUE(b.ids.at("trap")->GetComponent<BearTrapVs5>()->trapped);
    b.ids.at("enemy")->GetComponent<EN_Enemigo>()->_atacando = true;
    for (int i = 0; i < 10; ++i) w.Frame(0.02f);
    EXPECT_EQ(deTipo("bear_trap").size(), 1u) << "no release";
    EXPECT_FALSE(cuerpo->enabled()) << "the body stays held";
    EXPECT_TRUE(jugador->trappedJug);
}
