// A scripted run of the pool in the game scene's yard through the game executable, checked on the
// trace: the diamond button taken from the study's safe, the four stones pushed off the cover, the
// cover pulled, the four bolts unscrewed and the hatch slid aside.
#include <gtest/gtest.h>

#include <algorithm>

#include "support/Partida.h"

namespace {
// As a player does it in the study: the ghost sent away and the player hidden from the enemy, the
// gate opened (facing -z), the safe opened with the code note, and the diamond button taken; the
// view ends 35 degrees down.
const std::string kBoton =
    "0.02 call Ghost SceneObject.SetActive false\n"
    "0.05 set Player JG_Jugador.Escondido true\n"
    "1.0 teleport Player 0.3 0.95 -11.3\n"
    "1.0 mouse_delta 900 0\n"
    "1.6 key_tap f\n"
    "3.5 teleport Player 2.0 0.95 -19.0\n"
    "3.5 mouse_delta 0 -175\n"
    "4.2 key_tap f\n"
    "4.6 teleport Player -1.53 0.95 -17.3\n"
    "4.6 mouse_delta -1350 -25\n"
    "5.3 key_tap f\n"
    "5.8 teleport Player 2.0 0.95 -19.0\n"
    "5.8 mouse_delta 1350 25\n"
    "6.5 key_tap f\n"
    "9.0 key_tap f\n";

std::string en(double t, double x, double z) {
    return std::to_string(t) + " teleport Player " + std::to_string(x) + " 0.95 " + std::to_string(z) + "\n";
}
std::string mano(double t) { return std::to_string(t) + " key_tap f\n"; }

class PiscinaCasa : public ::testing::Test {
protected:
    TempFolder tmp{"pool-run"};
};
}  // namespace

TEST_F(PiscinaCasa, StonesOffCoverPulledBoltsOutAndTheHatchSlidesAside) {
    // South of the pool facing north (the study left the view facing south), 35 degrees down: each
    // stone on the cover's south edge is held until its circle fills (2 s), then the cover.
    std::string s = kBoton + "9.5 mouse_delta 900 0\n";
    double t = 9.5;
    for (double x : {-22.0, -20.67, -19.33, -18.0}) {
        s += en(t, x, -7.3) + mano(t + 0.5);
        t += 3.1;
    }
    s += mano(t);  // the cover, from the last stone's place
    t += 2.8;
    // The hatch on the pump's south face: its upper bolts from nearer, the lower ones from farther.
    for (auto [x, z] : {std::pair{-26.33, -5.51}, {-25.67, -5.51}, {-26.33, -6.22}, {-25.67, -6.22}}) {
        s += en(t, x, z) + mano(t + 0.4);
        t += 0.9;
    }
    s += en(t, -26.0, -5.81) + mano(t + 0.4) + std::to_string(t + 2.2) + " dump Yard/Pump Hatch\n";
    Partida r = Jugar(tmp, "Game", s, t + 2.5);
    ASSERT_EQ(r.code, 0);

    std::vector<std::string> pasos;
    for (auto& p : r.of("pool")) pasos.push_back(p["step"]);
    const std::vector<std::string> piedra = {"stone_half", "stone_off"};
    std::vector<std::string> esperados;
    for (int i = 0; i < 4; ++i) esperados.insert(esperados.end(), piedra.begin(), piedra.end());
    esperados.insert(esperados.end(), {"cover_half", "cover_off", "bolt_out", "bolt_out", "bolt_out", "bolt_out",
                                       "bolts_done", "hatch_slide"});
    EXPECT_EQ(pasos, esperados);
    int ultima = 0;
    for (auto& p : r.of("pool")) {
        if (p["step"] != "stone_off") continue;
        EXPECT_EQ(p["stones"], ++ultima) << "each stone counts once";
    }
    std::vector<std::string> dichos;
    for (auto& o : r.of("observe")) dichos.push_back(o["text"]);
    for (const char* d :
         {"The cover gives a little.", "The pool lies open.", "The last bolt is out: the hatch is loose."})
        EXPECT_NE(std::find(dichos.begin(), dichos.end(), d), dichos.end()) << d;
    for (auto& i : r.of("item")) EXPECT_NE(i["action"], "delete") << "the bolts leave the button in the hand";
    auto tapa = r.dumps("Yard/Pump Hatch");
    ASSERT_EQ(tapa.size(), 1u);
    EXPECT_NEAR(Posicion(tapa[0], "position").x, -26.0 + 0.95, 0.05) << "slid aside";
}
