// The bear trap on its own: who it catches (not a rider of the lift, not while an enemy attacks),
// what lets a caught player go, the unused trap's end after 30 s; and shut on a thrown item it
// holds nobody, so an enemy's attack (which lets a held player go) does not hand back a body that
// something else holds.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/enemies/EN_Enemigo.h"
#include "game/player/FP_Controller.h"
#include "game/player/Fear.h"
#include "game/player/JG_Jugador.h"
#include "game/puzzles/BearTrapVs5.h"
#include "game/puzzles/VS5_LiftBehaviour.h"
#include "support/DatosDePrueba.h"
#include "support/MundoDePrueba.h"

namespace {
using json = nlohmann::json;

// conObjeto: an item falls on the trap.
json Escena(bool conObjeto = true) {
    json e = {
        {"format", 1},
        {"objects",
         {ObjetoDePrueba("floor", {{{"type", "BoxCollider"}, {"size", {20, 1, 20}}}},
                         {{"position", {0, -0.5, 0}}, {"tag", "Floor"}}),
          ObjetoDePrueba("enemy", {{{"type", "EN_Enemigo"}}}, {{"position", {8, 0, 8}}}),
          ObjetoDePrueba("player",
                         {{{"type", "CharacterController"}, {"height", 1.8}, {"radius", 0.35}},
                          {{"type", "FP_Controller"}},
                          {{"type", "JG_Jugador"}, {"fp_Controller", "#player/FP_Controller"}}},
                         {{"position", {-6, 0.95, -6}}, {"tag", "Player"}, {"layer", "Player"}}),
          ObjetoDePrueba("trap",
                         {{{"type", "Rigidbody"}, {"isKinematic", true}, {"useGravity", false}},
                          {{"type", "SphereCollider"}, {"radius", 0.35}, {"center", {0, 0.2, 0}}, {"isTrigger", true}},
                          {{"type", "BearTrapVs5"}}})}}};
    if (conObjeto)
        e["objects"].push_back(ObjetoDePrueba(
            "item", {{{"type", "Rigidbody"}, {"mass", 1}}, {{"type", "BoxCollider"}, {"size", {0.2, 0.2, 0.2}}}},
            {{"position", {0, 1.5, 0}}, {"tag", "Interactive"}}));
    return e;
}

// The trap, the player, the first enemy, the lift's car zone and a fear meter; nothing falls.
json EscenaConCoche() {
    json e = Escena(false);
    e["objects"].push_back(ObjetoDePrueba("car", {{{"type", "LiftCollider"}}}, {{"position", {5, 0, 5}}}));
    e["objects"].push_back(ObjetoDePrueba("fear", {{{"type", "Fear"}}}, {{"position", {-5, 0, 5}}}));
    return e;
}

class Trampa : public DatosDePrueba {};

}  // namespace

TEST_F(Trampa, ItCatchesAWalkingPlayerAndLetsGoOnFrightOrEndsUnusedAfterThirtySeconds) {
    struct Caso {
        const char* nombre;
        bool enCoche, ataca;  // at the moment the player walks in
        bool susto;           // the fear meter kills while the player is held
        std::vector<std::string> cambios;
        bool retenido;  // after 31 s
    };
    const Caso casos[] = {
        {"caught and held past the trap's life", false, false, false, {"caught"}, true},
        {"a rider of the lift", true, false, false, {"expired"}, false},
        {"an enemy attacking", false, true, false, {"expired"}, false},
        {"let go when fright kills", false, false, true, {"caught", "freed"}, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        trazas.clear();
        MundoDePrueba m(EscenaConCoche(), "trap.json");
        auto* jugador = m.get<JG_Jugador>("player");
        m.get<LiftCollider>("car")->inLift = c.enCoche;
        m.get<EN_Enemigo>("enemy")->_atacando = c.ataca;
        m.obj("player")->transform()->setPosition({0, 0.95, 0});
        m.segundos(0.2);
        m.get<LiftCollider>("car")->inLift = false;
        m.get<EN_Enemigo>("enemy")->_atacando = false;
        if (c.susto) m.get<Fear>("fear")->killed = true;
        m.segundos(31);
        EXPECT_EQ(campos("bear_trap", "change"), c.cambios);
        EXPECT_EQ(jugador->trappedJug, c.retenido);
        EXPECT_EQ(m.get<FP_Controller>("player")->enabled(), !c.retenido) << "the body is held while caught";
        bool sigue = false;
        for (auto* o : m.w.roots())
            if (o->name() == "trap") sigue = true;
        EXPECT_EQ(sigue, c.retenido) << "gone once freed or unused";
    }
}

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
