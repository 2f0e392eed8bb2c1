// The ghost behind the player: on the practice level it keeps the scene's waits and the meter's
// fatal level; it never shows while something holds the player (an attack, a cut-scene, the last
// day used, fear that killed); once shown it stays while the player looks at it and goes in the
// first frame the player looks away.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/core/ES_EstadoEscena.h"
#include "game/enemies/EN_Enemigo.h"
#include "game/enemies/QuillerGhost.h"
#include "game/player/Fear.h"
#include "game/player/JG_Jugador.h"
#include "support/DatosDePrueba.h"
#include "support/MundoDePrueba.h"

namespace {
using json = nlohmann::json;

// The figure starts inactive, so the tests can read its active flag as a sign that the ghost has
// shown it. A reference such as "#enemy/EN_Enemigo" names a component on the object with that id.
json Escena() {
    return {{"format", 1},
            {"objects",
             {ObjetoDePrueba("scene_state", {{{"type", "ES_EstadoEscena"}}}),
              ObjetoDePrueba("enemy", {{{"type", "EN_Enemigo"}}}),
              ObjetoDePrueba("player", {{{"type", "JG_Jugador"}}, {{"type", "Fear"}, {"fatalLevel", 1000}}},
                             {{"tag", "Player"}, {"position", {0, 1, 0}}}),
              ObjetoDePrueba("ghost",
                             {{{"type", "AudioSource"}},
                              {{"type", "QuillerGhost"},
                               {"hideTimerLow", 0.5},
                               {"hideTimerHigh", 0.5},
                               {"levelGame", 0},
                               {"Quillethka", "#figure"},
                               {"vesmara", "#enemy/EN_Enemigo"}}},
                             {{"children", {ObjetoDePrueba("figure", json::array(), {{"active", false}})}}})}}};
}

class Fantasma : public DatosDePrueba {
protected:
    // Each construction builds the scene afresh, so a flag that one case sets on a component
    // cannot reach the next case.
    struct Mundo : MundoDePrueba {
        Mundo() : MundoDePrueba(Escena(), "ghost.json") {}
    };
};

}  // namespace

TEST_F(Fantasma, OnPracticeItKeepsTheScenesWaitsAndTheMetersFatalLevel) {
    Mundo m;
    auto* g = m.get<QuillerGhost>("ghost");
    EXPECT_FLOAT_EQ(g->hideTimerLow, 0.5f);
    EXPECT_FLOAT_EQ(g->hideTimerHigh, 0.5f);
    EXPECT_FLOAT_EQ(m.get<Fear>("player")->fatalLevel, 1000);
}

// The case "nothing" is the control: without it the other cases would pass even if the ghost never
// showed at all. Each runs for 2 s, four times the scene's 0.5 wait.
TEST_F(Fantasma, ItNeverShowsWhileSomethingHoldsThePlayer) {
    struct Caso {
        const char* nombre;
        void (*bloquear)(Mundo&);
        bool aparece;
    };
    const Caso casos[] = {
        {"nothing", [](Mundo&) {}, true},
        {"an enemy attacks", [](Mundo& m) { m.get<EN_Enemigo>("enemy")->_atacando = true; }, false},
        {"a cut-scene", [](Mundo& m) { m.get<JG_Jugador>("player")->iWatchCutscene = true; }, false},
        {"fear killed", [](Mundo& m) { m.get<Fear>("player")->killed = true; }, false},
        {"the last day used",
         [](Mundo& m) {
             // Looping on SinVidas keeps the case independent of how many days the scene allows,
             // but it ends only if SumarVida at last makes SinVidas true.
             auto* e = m.get<ES_EstadoEscena>("scene_state");
             while (!e->SinVidas()) e->SumarVida();
         },
         false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // The fixture outlives the worlds of the loop, so the ghost records left by the first case
        // would break the empty-trace check of the later ones.
        trazas.clear();
        Mundo m;
        c.bloquear(m);
        m.segundos(2);
        EXPECT_EQ(m.get<QuillerGhost>("ghost")->show, c.aparece);
        EXPECT_EQ(m.b.ids.at("figure")->activeSelf(), c.aparece);
        EXPECT_EQ(deTipo("ghost").empty(), !c.aparece);
    }
}

TEST_F(Fantasma, ShownItStaysWhileLookedAtAndGoesTheFrameThePlayerLooksAway) {
    Mundo m;
    auto* g = m.get<QuillerGhost>("ghost");
    auto* jugador = m.b.ids.at("player")->transform();
    // Stops in the frame the ghost shows, or after 100 frames of 0.02 s, which is 2 s; the
    // assertion below then ends the test.
    for (int i = 0; i < 100 && !g->show; ++i) m.w.Frame(0.02f);
    ASSERT_TRUE(g->show);
    m.segundos(3);  // the meter turned the player toward it; its show time is 1 s
    EXPECT_TRUE(g->show) << "looked at, it stays past its show time";
    glm::vec3 d = g->transform()->position() - jugador->position();
    // The yaw from the player to the ghost, with 0 along +z and 90 along +x: an offset of (1, 0,
    // 1) gives 45 degrees. The two rotations below add 74 and 76 to it, which pins the limit of
    // the view between them.
    const float hacia = glm::degrees(std::atan2(d.x, d.z));
    jugador->setRotation(glm::angleAxis(glm::radians(hacia + 74), glm::vec3(0, 1, 0)));
    m.segundos(0.1);
    EXPECT_TRUE(g->show) << "74 degrees away it is still looked at";
    jugador->setRotation(glm::angleAxis(glm::radians(hacia + 76), glm::vec3(0, 1, 0)));
    // A single frame, because the ghost has to go at once and not after some delay.
    m.w.Frame(0.02f);
    EXPECT_FALSE(g->show);
    EXPECT_FALSE(m.b.ids.at("figure")->activeSelf());
    EXPECT_EQ(deTipo("ghost").back()["change"], "hidden");
}
