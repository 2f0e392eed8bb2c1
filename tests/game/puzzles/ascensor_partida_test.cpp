// Scripted runs of the game scene with the lift behind the first room's east wall: the player
// stands in the car, presses its third button, rides up to the attic, walks out into it, steps
// back into the car, presses the first button and rides back down.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/Partida.h"
#include "support/TempFolder.h"

namespace {
using json = nlohmann::json;

double T(const json& r) { return r["t"].get<double>(); }

constexpr float kPisos[] = {0.0f, 5.5f, 9.5f};  // the floors' tops
constexpr float kCentro = 0.95f;                // the player's body over the floor
const char* kEnElCoche = "Lift Car/Car Zone/Player";

}  // namespace

TEST(AscensorPartida, TheLiftCarriesThePlayerFromTheFirstFloorToTheThirdAndBack) {
    TempFolder carpeta{"lift"};
    // The car's buttons are a row on its back wall (east), floor 1 on the left: the player stands
    // in front of a button, turned from north to east and looking 18 degrees down at it (mouse
    // units of 0.2 degrees).
    std::string guion =
        "0.02 call Ghost SceneObject.SetActive false\n"
        "0.05 set Player JG_Jugador.Escondido true\n"
        "1.0 teleport Player 14.1 0.95 7.7\n"  // in the car, before its third button
        "1.0 mouse_delta 450 -92\n"
        "3.0 key_tap f\n"  // the third button
        "24.6 dump Lift Car/Car Zone/Player\n"
        "25.5 mouse_delta 900 92\n"  // out through the open doors into the attic
        "25.6 key_down w\n"
        "27.0 key_up w\n"
        "27.5 dump Player\n"
        "28 teleport Player 14.1 10.45 8.3\n"  // back in the car, before its first button
        "28 mouse_delta -900 -92\n"
        "29 key_tap f\n"  // the first button
        "53 dump Lift Car/Car Zone/Player\n"
        "53 dump Lift Door 1/Leaf\n";
    Partida p = Jugar(carpeta, "Game", guion, 53.2);
    ASSERT_EQ(p.code, 0);

    std::vector<int> botones;
    for (auto& r : p.of("lift", "button")) botones.push_back(r["button"]);
    EXPECT_EQ(botones, (std::vector<int>{3, 1}));
    auto viajes = p.of("lift", "travel"), llegadas = p.of("lift", "arrived");
    ASSERT_EQ(viajes.size(), 2u);
    ASSERT_EQ(llegadas.size(), 2u);
    EXPECT_EQ(llegadas[0]["floor"], 3);
    EXPECT_EQ(llegadas[1]["floor"], 1);
    // 9.5 m at 0.01 m a physics step of 0.02 s.
    EXPECT_NEAR(T(llegadas[0]) - T(viajes[0]), 19.0, 0.1);
    EXPECT_NEAR(llegadas[0]["car"][1].get<float>(), kPisos[2], 1e-4f);
    EXPECT_NEAR(llegadas[1]["car"][1].get<float>(), kPisos[0], 1e-4f);

    auto d = p.dumps(kEnElCoche);
    ASSERT_EQ(d.size(), 2u) << "the player rides in the car";
    EXPECT_NEAR(Posicion(d[0], "position").y, kPisos[2] + kCentro, 0.1f) << "up in the attic";
    EXPECT_NEAR(Posicion(d[1], "position").y, kPisos[0] + kCentro, 0.1f) << "back on the first floor";
    // The attic (x 7 to 12) is walked into through both doors, on its floor.
    auto fuera = p.dumps("Player");
    ASSERT_EQ(fuera.size(), 1u);
    EXPECT_LT(Posicion(fuera[0], "position").x, 11.0f);
    EXPECT_GT(Posicion(fuera[0], "position").x, 7.0f);
    EXPECT_NEAR(Posicion(fuera[0], "position").y, kPisos[2] + kCentro, 0.1f);
    EXPECT_EQ(p.of("lift", "boarded").size(), 2u);
    EXPECT_EQ(p.of("lift", "left").size(), 1u);

    // Each arrival opens that floor's door, then the car's; every door opened was closed first.
    std::vector<std::string> puertas;
    for (auto& r : p.of("door"))
        if (r["object"].get<std::string>().find("Leaf") != std::string::npos)
            puertas.push_back(r["object"].get<std::string>() + " " + r["action"].get<std::string>());
    EXPECT_EQ(puertas, (std::vector<std::string>{"Lift Car/Car Door/Leaf close", "Lift Door 1/Leaf close",
                                                 "Lift Door 3/Leaf open", "Lift Car/Car Door/Leaf open",
                                                 "Lift Car/Car Door/Leaf close", "Lift Door 3/Leaf close",
                                                 "Lift Door 1/Leaf open", "Lift Car/Car Door/Leaf open"}));
    auto abiertas = p.of("lift", "doors_open");
    ASSERT_EQ(abiertas.size(), 2u);
    EXPECT_NEAR(T(abiertas[0]) - T(llegadas[0]), 1.3, 0.05);
    EXPECT_TRUE(p.of("catch").empty());
}
