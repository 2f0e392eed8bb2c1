// Hiding under the bed: the free-look camera's limits, and scripted runs of the game scene in
// which a player hidden unseen stays safe, while one hidden in an enemy's sight is pulled out by
// it (its figure, then black and the quick kill).
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "game/player/EC_Collider.h"
#include "support/Partida.h"
#include "support/TempFolder.h"

namespace {
using json = nlohmann::json;

// Time of a trace record, on the same clock as the times that start the script lines.
double T(const json& r) { return r["t"].get<double>(); }

// A script line is a time, a command and its arguments. Each piece ends in a newline so that the
// pieces can be joined with +. Switching the Ghost off at the start leaves it out of both runs.
const std::string kSinFantasma = "0.02 call Ghost SceneObject.SetActive false\n";
// Standing by the bed, in the main enemy's sight, then hiding.
const std::string kALaCama = "1 teleport Player 3 0.95 8.6\n2 key_tap h\n";

}  // namespace

TEST(Cama, TheCameraUnderTheBedTurnsWithinItsBoundsUnlessABoundIsInfinite) {
    const float inf = std::numeric_limits<float>::infinity();
    struct Caso {
        float v, minimo, maximo, esperado;
    };
    // An infinite bound of either sign switches the limit off altogether. The row with a minimum
    // of +inf shows it best: a plain clamp would return inf, while here -100 comes back unchanged.
    const Caso casos[] = {{100, -60, 60, 60},   {-100, -60, 60, -60},  {10, -60, 60, 10},
                          {100, -60, inf, 100}, {-100, inf, 60, -100}, {-100, -inf, 60, -100}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.v << " in " << c.minimo << ".." << c.maximo);
        EXPECT_FLOAT_EQ(EC_Camara::Limitar(c.v, c.minimo, c.maximo), c.esperado);
    }
}

TEST(Cama, HiddenWhileUnseenThePlayerIsSafeFromTheEnemy) {
    TempFolder f;
    // The Escondido flag covers the player from 0.05 s, so the tap on h at 2 s happens unseen. It
    // is cleared at 3 s, and from then on only the bed protects the player.
    Partida p = Jugar(f, "Game",
                      kSinFantasma + "0.05 set Player JG_Jugador.Escondido true\n" + kALaCama +
                          "3 set Player JG_Jugador.Escondido false\n3.5 dump Player\n",
                      45);
    ASSERT_EQ(p.code, 0);
    auto escondido = p.of("hide", "hidden");
    // An ASSERT and not an EXPECT, because the next line indexes the first record. The same goes
    // for the other size checks.
    ASSERT_EQ(escondido.size(), 1u);
    EXPECT_NEAR(T(escondido[0]), 2.0, 0.05);
    EXPECT_TRUE(p.of("hide", "pull_out").empty()) << "nobody saw the player hide";
    EXPECT_TRUE(p.of("catch").empty()) << "the patrolling enemy never finds the hidden player";
    // Being seen is allowed up to 2 s, the moment of hiding; after that, a single record with
    // "seen" set fails the test and is printed whole.
    for (auto& v : p.of("enemy_sight")) EXPECT_FALSE(v["seen"].get<bool>() && T(v) > 2.0) << v.dump();
    auto d = p.dumps("Player");
    ASSERT_EQ(d.size(), 1u);
    EXPECT_TRUE(d[0]["components"]["JG_Jugador"]["iHideUnderBed"].get<bool>());
    EXPECT_FALSE(d[0]["active"].get<bool>()) << "the body is out of the house";
}

TEST(Cama, HiddenInAnEnemysSightThePlayerIsPulledOutAndKilled) {
    TempFolder f;
    // The same walk to the bed without the Escondido flag, so the enemy can see the player at the
    // moment h is tapped.
    Partida p = Jugar(f, "Game", kSinFantasma + kALaCama, 14);
    ASSERT_EQ(p.code, 0);
    auto sacar = p.of("hide", "pull_out");
    ASSERT_EQ(sacar.size(), 1u);
    EXPECT_EQ(sacar[0]["enemy"], "main");
    EXPECT_NEAR(T(sacar[0]), 2.0, 0.05) << "decided at the moment of hiding";
    auto capturas = p.of("catch");
    ASSERT_EQ(capturas.size(), 1u);
    EXPECT_EQ(capturas[0]["kind"], "bed");
    // Pulled out at about 2 s and caught at about 6.9 s, 3 + 1.9 = 4.9 s later, well inside the
    // run.
    EXPECT_NEAR(T(capturas[0]) - T(sacar[0]), 4.9, 0.05) << "3 s to the figure, 1.9 s to the black";
    auto muertes = p.of("kill");
    ASSERT_EQ(muertes.size(), 1u);
    EXPECT_EQ(muertes[0]["kind"], "quick");
    auto fuera = p.of("hide", "left");
    ASSERT_EQ(fuera.size(), 1u);
    EXPECT_LE(T(capturas[0]) - T(fuera[0]), 0.05) << "pulled out at the black, caught at a physics step after";
}
