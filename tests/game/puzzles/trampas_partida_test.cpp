// Scripted runs of the game scene with the bear trap the main enemy drops: it holds the player who
// steps in (walking does nothing) until presses of the steering key break its grip, or until an
// enemy attacks; and the player's fire trap knocks out the enemy that walks in, which comes back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/Partida.h"
#include "support/TempFolder.h"

namespace {
using json = nlohmann::json;

double T(const json& r) { return r["t"].get<double>(); }

// The main enemy drops a trap in front of its feet 0.5 to 4 s after 0.1 s, while it still stands at
// its spawn; at 5 s the player stands on it. escondido: the enemy does not see the player.
std::string Trampa(bool escondido) {
    return std::string("0.02 call Ghost SceneObject.SetActive false\n") +
           (escondido ? "0.03 set Player JG_Jugador.Escondido true\n" : "") +
           "0.05 set Enemy EN_Enemigo._percentSpawn 1\n"
           "0.06 set Enemy EN_Enemigo.spawnKapkanVar 0\n"  // its own alerts drop none
           "0.1 call Enemy EN_Enemigo.spawnCapCan\n"
           "5 teleport Player 8 0.95 8.7\n";
}

std::vector<std::string> Cambios(const Partida& p) {
    std::vector<std::string> v;
    for (auto& r : p.of("bear_trap")) v.push_back(r["change"]);
    return v;
}

}  // namespace

TEST(TrampaPartida, TheBearTrapHoldsThePlayerUntilKeyPressesBreakItsGrip) {
    TempFolder f;
    std::string guion = Trampa(true) + "5.5 key_down w\n5.6 dump Player\n6.5 dump Player\n6.6 key_up w\n";
    for (int i = 0; i < 24; ++i) guion += std::to_string(7 + 0.25 * i) + " key_tap r\n";
    guion += "14 dump Player\n";
    Partida p = Jugar(f, "Game", guion, 14.2);
    ASSERT_EQ(p.code, 0);
    ASSERT_EQ(Cambios(p), (std::vector<std::string>{"dropped", "caught", "freed"}));
    auto t = p.of("bear_trap");
    EXPECT_GE(T(t[0]), 0.6);
    EXPECT_LE(T(t[0]), 4.12);
    EXPECT_NEAR(T(t[1]), 5.0, 0.1) << "caught as the player stands on it";
    EXPECT_GT(T(t[2]), 7.0) << "only the presses free the player";
    EXPECT_LT(t[2]["grip"].get<double>(), 1e-6);
    auto d = p.dumps("Player");
    ASSERT_EQ(d.size(), 3u);
    EXPECT_TRUE(d[0]["components"]["JG_Jugador"]["trappedJug"].get<bool>());
    EXPECT_NEAR(glm::distance(Posicion(d[0], "position"), Posicion(d[1], "position")), 0.0f, 1e-3f)
        << "walking does nothing while held";
    EXPECT_FALSE(d[2]["components"]["JG_Jugador"]["trappedJug"].get<bool>());
    EXPECT_TRUE(d[2]["components"]["FP_Controller"]["enabled"].get<bool>());
    bool ruido = false;
    for (auto& r : p.of("noise")) ruido |= r["enemy"] == "Enemy" && std::abs(T(r) - T(t[1])) < 1e-6;
    EXPECT_TRUE(ruido) << "the main enemy hears the catch";
}

TEST(TrampaPartida, AnEnemysAttackFreesTheTrappedPlayerAtOnce) {
    TempFolder f;
    Partida p = Jugar(f, "Game", Trampa(false), 8);
    ASSERT_EQ(p.code, 0);
    ASSERT_EQ(Cambios(p), (std::vector<std::string>{"dropped", "caught", "freed"}));
    auto capturas = p.of("catch");
    ASSERT_EQ(capturas.size(), 1u) << "the enemy beside the trap catches the held player";
    auto t = p.of("bear_trap");
    EXPECT_LE(T(t[2]) - T(capturas[0]), 0.02) << "freed in the frame of the attack or the next";
    EXPECT_GE(T(t[2]), T(capturas[0]));
}

TEST(TrampaPartida, AFireTrapKnocksOutTheEnemyThatWalksInAndItComesBackLater) {
    TempFolder f;
    // The hardest level: the knock-out lasts 15 s.
    std::filesystem::create_directories(f.str() + "/data");
    std::ofstream(f.str() + "/data/prefs.json") << R"({"version": 1, "ints": {"game.difficultyLevel": 5}})";
    // The player, hidden from the enemy, sets a fire trap at the standing enemy's feet.
    Partida p = Jugar(f, "Game",
                      "0.02 call Ghost SceneObject.SetActive false\n"
                      "0.05 set Player JG_Jugador.Escondido true\n"
                      "1 teleport Player 8 0.95 7.0\n"
                      "2 key_tap u\n2.5 key_tap u\n",
                      24);
    ASSERT_EQ(p.code, 0);
    auto fuego = p.of("fire_trap");
    ASSERT_GE(fuego.size(), 3u);
    EXPECT_EQ(fuego[0]["change"], "placed");
    EXPECT_EQ(fuego[0]["alive"], 1);
    EXPECT_EQ(fuego[1]["change"], "burned");
    EXPECT_EQ(fuego[1]["enemy"], "Enemy");
    EXPECT_EQ(fuego[2]["change"], "gone");
    EXPECT_NEAR(T(fuego[2]) - T(fuego[1]), 7.0, 0.05);
    for (auto& r : fuego) EXPECT_NE(r.value("alive", 1), 2) << "the second press came while recharging";
    auto golpes = p.of("knockout");
    ASSERT_EQ(golpes.size(), 1u);
    EXPECT_EQ(golpes[0]["cause"], "fire");
    EXPECT_NEAR(T(golpes[0]), T(fuego[1]), 1e-6);
    auto vuelta = p.of("enemy_return");
    ASSERT_EQ(vuelta.size(), 1u);
    EXPECT_EQ(vuelta[0]["cause"], "respawn");
    EXPECT_GT(T(vuelta[0]), T(golpes[0]) + 15) << "after its knock-out time";
}
