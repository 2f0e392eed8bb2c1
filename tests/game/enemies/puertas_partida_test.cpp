// Scripted runs of the game scene with the main enemy at the study's iron gate: a can thrown in
// the study behind the closed gate draws the enemy across the first room (about half a minute),
// and it stands at the gate for the normal level's time, opens it and goes in; a gate locked
// meanwhile refuses it, stays shut and keeps it out, and lets it through once unlocked again.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/Partida.h"
#include "support/TempFolder.h"

namespace {
using json = nlohmann::json;

double T(const json& r) { return r["t"].get<double>(); }

// The player, hidden from the enemy, stands in the study facing away from the gate and throws
// the hall's can to the study's far end, looking down at it; then the lines of luego (from 2 s on).
std::string Lanzamiento(const std::string& luego) {
    return "0.02 call Ghost SceneObject.SetActive false\n"
           "0.05 set Player JG_Jugador.Escondido true\n"
           "1.0 teleport Player 0 0.95 -15\n"
           "1.0 teleport Hall/Can 0 0.3 -16.6\n"
           "1.0 mouse_delta 900 -225\n"
           "1.5 key_tap f\n"
           "2.0 key_tap g\n" +
           luego +
           "44.9 dump Enemy\n"
           "44.9 dump Room/Study Gate/Hinge\n";
}

// The gate locked 1 s after the can is thrown, once the enemy has heard it and set out.
const std::string kCerrar =
    "3.0 set Room/Study Gate/Hinge IT_DoorAnim.cerradaConLlave true\n"
    "3.0 call Room/Study Gate/Lock SceneObject.SetActive true\n";

std::vector<std::string> Cambios(const Partida& p) {
    std::vector<std::string> v;
    for (auto& r : p.of("enemy_door"))
        if (r["enemy"] == "Enemy" && r["door"] == "Hinge") v.push_back(r["change"]);
    return v;
}

}  // namespace

TEST(PuertasPartida, TheMainEnemyStandsAtTheClosedGateOpensItAndGoesOnToTheNoise) {
    TempFolder carpeta{"enemy-door"};
    Partida p = Jugar(carpeta, "Game", Lanzamiento(""), 45);
    ASSERT_EQ(p.code, 0);
    std::vector<json> oidos;
    for (auto& r : p.of("noise"))
        if (r["enemy"] == "Enemy" && r["heard"].get<bool>()) oidos.push_back(r);
    ASSERT_FALSE(oidos.empty()) << "the can's landing is heard through the closed gate";

    ASSERT_EQ(Cambios(p), (std::vector<std::string>{"opening", "opened"}));
    std::vector<json> rutina;
    for (auto& r : p.of("enemy_door"))
        if (r["door"] == "Hinge") rutina.push_back(r);
    EXPECT_NEAR(T(rutina[1]) - T(rutina[0]), 0.9, 0.05) << "the normal level's time at the door";
    bool abierta = false;
    for (auto& r : p.of("door"))
        if (r["object"] == "Room/Study Gate/Hinge" && r["action"] == "open") abierta = true;
    EXPECT_TRUE(abierta);

    auto gate = p.dumps("Room/Study Gate/Hinge");
    ASSERT_EQ(gate.size(), 1u);
    EXPECT_TRUE(gate[0]["components"]["IT_DoorAnim"]["_abierta"].get<bool>());
    auto e = p.dumps("Enemy");
    ASSERT_EQ(e.size(), 1u);
    EXPECT_LT(Posicion(e[0], "position").z, -13.0f) << "through the gate, in the study";
}

// The gate locked as the enemy sets out for the noise (the lock and the doorway's obstacle switched
// on together, as a locked placement of the gate holds them): the enemy's way now ends at the gate,
// which refuses it, and the enemy stays on its side.
TEST(PuertasPartida, ALockedGateRefusesTheMainEnemyWhichStaysOnItsSide) {
    TempFolder carpeta{"enemy-door"};
    Partida p = Jugar(carpeta, "Game", Lanzamiento(kCerrar), 45);
    ASSERT_EQ(p.code, 0);
    auto cambios = Cambios(p);
    ASSERT_FALSE(cambios.empty()) << "the enemy came to the gate";
    for (auto& c : cambios) EXPECT_EQ(c, "refused");
    auto gate = p.dumps("Room/Study Gate/Hinge");
    ASSERT_EQ(gate.size(), 1u);
    EXPECT_FALSE(gate[0]["components"]["IT_DoorAnim"]["_abierta"].get<bool>());
    double rehusada = 1e9;
    for (auto& r : p.of("enemy_door")) rehusada = std::min(rehusada, T(r));
    for (auto& r : p.of("observe")) EXPECT_LT(T(r), rehusada) << "nothing shows on the player's line";
    auto e = p.dumps("Enemy");
    ASSERT_EQ(e.size(), 1u);
    EXPECT_GT(Posicion(e[0], "position").z, -12.5f) << "still in the first room, on its side of the gate";
}

// The same gate unlocked again while the enemy is on its way (the lock and the obstacle switched off
// together): the enemy stands at the gate, opens it and goes on into the study.
TEST(PuertasPartida, TheGateUnlockedAgainLetsTheMainEnemyThrough) {
    TempFolder carpeta{"enemy-door"};
    Partida p = Jugar(carpeta, "Game",
                      Lanzamiento(kCerrar + "20 call Room/Study Gate/Hinge IT_DoorAnim.disblockOpening\n"
                                            "20 call Room/Study Gate/Lock SceneObject.SetActive false\n"),
                      45);
    ASSERT_EQ(p.code, 0);
    EXPECT_EQ(Cambios(p), (std::vector<std::string>{"opening", "opened"}));
    auto e = p.dumps("Enemy");
    ASSERT_EQ(e.size(), 1u);
    EXPECT_LT(Posicion(e[0], "position").z, -13.0f) << "through the gate, in the study";
}
