// Scripted runs of the game scene's scares through the game executable, checked on the trace: the
// seance room's jump-scare (held back by a wall close behind, shown once the player turns to open
// space, the body frozen until its button, a fresh wait after it and after leaving the room, never
// outside the room), the doll's four sounds in step with its animation, and the room's distortion
// weighed by the player's distance from its centre.
#include <gtest/gtest.h>

#include <string>

#include "support/Partida.h"

namespace {
using json = nlohmann::json;

double T(const json& r) { return r["t"].get<double>(); }

// The ghost sent away and the enemies blind: these runs are about the other scares.
const std::string kSoloSustos =
    "0.02 call Ghost SceneObject.SetActive false\n0.05 set Player JG_Jugador.Escondido true\n";
const char* kCuerpo = "Player";
const char* kFigura = "Jump Scare Figure";
const char* kBoton = "Jump Scare Buttons/Look Away";

const json& Quilleth(const json& dump) { return dump["components"]["Quilleth"]; }
bool CuerpoActivo(const json& dump) { return dump["components"]["FP_Controller"]["enabled"].get<bool>(); }

// The dump of path at time t (the script's dumps come one frame before their line's time).
json DumpEn(const Partida& p, const std::string& path, double t) {
    for (auto& d : p.dumps(path))
        if (std::abs(T(d) - t) < 0.05) return d;
    ADD_FAILURE() << "no dump of " << path << " at " << t;
    return json::object();
}
}  // namespace

// The player walks into the seance room with the south wall 1 m behind, waits out the wait, then
// turns round to the room: the scare shows at once, holds the body while W is held, and the button
// sends it away; the figure sinks for half a second; a new wait starts and runs out too.
TEST(SustosPartida, TheJumpScareWaitsForRoomBehindFreezesTheBodyAndTheButtonSendsItAway) {
    TempFolder tmp{"jump_scare"};
    const double kGiro = 13.0, kBoton_ = 15.2;
    std::string guion = kSoloSustos + "0.5 teleport Player -17 0.95 4\n12.9 dump Player\n" + std::to_string(kGiro) +
                        " mouse_delta 900 0\n14.0 dump Player\n14.0 key_down w\n" +
                        "15.0 key_up w\n15.1 dump Player\n" + std::to_string(kBoton_) + " ui_click " + kBoton +
                        "\n15.5 dump " + kFigura + "\n15.8 dump " + kFigura + "\n16 dump Player\n" +
                        "16.0 key_down w\n16.5 key_up w\n16.6 dump Player\n";
    Partida r = Jugar(tmp, "Game", guion, 35);
    ASSERT_EQ(r.code, 0);

    // Back to the wall: the wait is over and nothing shows.
    json antes = DumpEn(r, kCuerpo, 12.9);
    EXPECT_TRUE(Quilleth(antes)["readyToShow"].get<bool>());
    EXPECT_FALSE(Quilleth(antes)["spaceBehind"].get<bool>());
    auto mostrados = r.of("jump_scare", "shown");
    ASSERT_GE(mostrados.size(), 1u);
    EXPECT_GT(T(mostrados[0]), kGiro) << "shown with the wall 1 m behind";
    EXPECT_LT(T(mostrados[0]), kGiro + 0.25) << "the turn to open space shows it at once";
    EXPECT_GT(mostrados[0]["behind"].get<double>(), 3.0);

    // Frozen: W held for a second moves nothing; the figure stands before the player, facing it.
    json quieto = DumpEn(r, kCuerpo, 14.0), tras = DumpEn(r, kCuerpo, 15.1);
    EXPECT_FALSE(CuerpoActivo(quieto));
    EXPECT_LT(glm::distance(Posicion(quieto, "position"), Posicion(tras, "position")), 0.01f);
    glm::vec3 figura = Posicion(mostrados[0]["figure"]), cuerpo = Posicion(quieto, "position");
    float lejos = glm::distance(glm::vec2(figura.x, figura.z), glm::vec2(cuerpo.x, cuerpo.z));
    EXPECT_NEAR(lejos, 0.75f, 0.05f);
    EXPECT_NEAR(figura.y, cuerpo.y - 0.95f, 0.05f) << "its feet on the floor";

    // The button: body back at once, the figure gone half a second later, a fresh wait.
    auto despedidos = r.of("jump_scare", "dismissed");
    ASSERT_GE(despedidos.size(), 1u);
    EXPECT_NEAR(T(despedidos[0]), kBoton_, 0.05);
    EXPECT_TRUE(despedidos[0]["body"].get<bool>());
    EXPECT_TRUE(DumpEn(r, kFigura, 15.5)["active"].get<bool>()) << "it sinks for half a second";
    EXPECT_FALSE(DumpEn(r, kFigura, 15.8)["active"].get<bool>());
    EXPECT_TRUE(r.of("ui_click").at(0)["clicked"] == kBoton);
    json libre = DumpEn(r, kCuerpo, 16.0);
    EXPECT_TRUE(CuerpoActivo(libre));
    EXPECT_GT(glm::distance(Posicion(libre, "position"), Posicion(DumpEn(r, kCuerpo, 16.6), "position")), 0.2f)
        << "the body walks again";
    int espera = Quilleth(libre)["waitSeconds"].get<int>();
    EXPECT_GE(espera, 10);
    EXPECT_LE(espera, 14);
    // Facing the room's length, there is room behind: the next one comes when that wait is over.
    ASSERT_EQ(mostrados.size(), 2u);
    EXPECT_NEAR(T(mostrados[1]) - T(despedidos[0]), espera, 0.1);
}

// The wait is the room's: walking out forgets it (the scare is switched off outside), walking
// back in starts a fresh one; nowhere else in the house does it show.
TEST(SustosPartida, TheJumpScareLivesInTheSeanceRoomAndLeavingItStartsAFreshWait) {
    TempFolder tmp{"jump_scare_room"};
    // At z 10 facing the north wall, 1 m off, with the room's 7 m behind.
    std::string guion = kSoloSustos + "0.5 teleport Player -17 0.95 10\n8.0 teleport Player 0 0.95 -6\n" +
                        "8.5 dump Player\n9.0 teleport Player -17 0.95 10\n9.5 dump Player\n";
    Partida r = Jugar(tmp, "Game", guion, 26);
    ASSERT_EQ(r.code, 0);
    EXPECT_FALSE(Quilleth(DumpEn(r, kCuerpo, 8.5))["enabled"].get<bool>()) << "switched off outside the room";
    json dentro = DumpEn(r, kCuerpo, 9.5);
    EXPECT_TRUE(Quilleth(dentro)["enabled"].get<bool>());
    int espera = Quilleth(dentro)["waitSeconds"].get<int>();
    auto mostrados = r.of("jump_scare", "shown");
    ASSERT_EQ(mostrados.size(), 1u);
    EXPECT_NEAR(T(mostrados[0]), 9.0 + espera, 0.1) << "the wait counts from the second entry";

    // A long stay in the first room with open space behind: never.
    TempFolder fuera{"jump_scare_outside"};
    Partida lejos = Jugar(fuera, "Game", kSoloSustos + "0.5 teleport Player 0 0.95 -6\n", 40);
    ASSERT_EQ(lejos.code, 0);
    EXPECT_TRUE(lejos.of("jump_scare").empty());
}

// Facing a wall closer than the figure's back, the figure is drawn in to stand before the wall,
// but never so near that its face is in the player's eyes.
TEST(SustosPartida, AWallCloseAheadDrawsTheJumpScaresFigureInFrontOfIt) {
    struct Caso {
        float pared;  // metres from the body's centre to the north wall ahead
        float figura;
    };
    for (const Caso& c : {Caso{0.6f, 0.45f}, Caso{0.4f, 0.4f}}) {
        SCOPED_TRACE(c.pared);
        TempFolder tmp{"jump_scare_wall"};
        std::string guion =
            kSoloSustos + "0.5 teleport Player -17 0.95 " + std::to_string(11 - c.pared) + "\n16 dump Player\n";
        Partida r = Jugar(tmp, "Game", guion, 16.5);
        ASSERT_EQ(r.code, 0);
        auto mostrados = r.of("jump_scare", "shown");
        ASSERT_EQ(mostrados.size(), 1u);
        glm::vec3 figura = Posicion(mostrados[0]["figure"]), cuerpo = Posicion(DumpEn(r, kCuerpo, 16), "position");
        EXPECT_NEAR(figura.z - cuerpo.z, c.figura, 0.03f) << "straight ahead, to the north";
        EXPECT_NEAR(figura.x, cuerpo.x, 0.01f);
    }
}

// The doll cycles through its four states; each sound plays in its step: the first 0.4 s into the
// first state, the second in the second state 3.6 s after the first sound, the third as the doll
// begins to stand, the fourth 0.5 s into the fade to the last state; then round again.
TEST(SustosPartida, TheDollsFourSoundsFollowItsAnimationInOrder) {
    TempFolder tmp{"doll"};
    Partida r = Jugar(tmp, "Game", kSoloSustos, 26);
    ASSERT_EQ(r.code, 0);
    std::vector<std::pair<std::string, double>> sonidos, estados;
    for (auto& s : r.of("sound"))
        if (s["object"] == "Doll/Body") sonidos.push_back({s["clip"].get<std::string>(), T(s)});
    for (auto& a : r.of("animator"))
        if (a["object"] == "Doll/Body") estados.push_back({a["state"].get<std::string>(), T(a)});
    const std::vector<std::string> orden = {"sounds/doll_creepiness.wav", "sounds/doll_creepiness2.wav",
                                            "sounds/doll_standup.wav", "sounds/doll_total_haunted.wav"};
    ASSERT_GE(sonidos.size(), 6u);
    for (size_t i = 0; i < sonidos.size(); ++i) EXPECT_EQ(sonidos[i].first, orden[i % 4]) << i;

    // When each state became current (a fade's end), first cycle.
    auto entrada = [&](const std::string& estado, double despues) {
        for (auto& [e, t] : estados)
            if (e == estado && t > despues) return t;
        ADD_FAILURE() << estado << " after " << despues;
        return 0.0;
    };
    double c2 = entrada("Creepiness2", 0), pie = entrada("StandUp", c2), total = entrada("TotalHaunted", pie),
           vuelta = entrada("Creepiness", total);
    EXPECT_NEAR(sonidos[0].second, 0.4, 0.05) << "0.4 s into the first state, current from the start";
    EXPECT_NEAR(sonidos[1].second - sonidos[0].second, 3.6, 0.05);
    EXPECT_GT(sonidos[1].second, c2);
    EXPECT_LT(sonidos[1].second, pie - 1.2) << "while the second state is current, before its fade";
    EXPECT_NEAR(sonidos[2].second, pie - 1.2, 0.05) << "as the 1.2 s fade into standing begins";
    EXPECT_NEAR(sonidos[3].second, total - 1.0 + 0.5, 0.05) << "0.5 s into the fade to the last state";
    EXPECT_NEAR(sonidos[4].second, vuelta + 0.4, 0.05) << "round again";
}

// The distortion: off outside the seance room; inside, its weight is the distance from the room's
// centre held between 0.15 and 0.85.
TEST(SustosPartida, TheSeanceDistortionsWeightFollowsTheDistanceFromTheRoomsCentre) {
    struct Caso {
        const char* donde;
        glm::vec3 en;
        bool activa;
        float peso;
    };
    const Caso casos[] = {
        {"at the centre", {-17, 0.95f, 7}, true, 0.15f},
        {"half a metre off", {-17, 0.95f, 7.5f}, true, 0.5f},
        {"in a corner", {-20, 0.95f, 10}, true, 0.85f},
        {"in the first room", {0, 0.95f, -6}, false, 0},
    };
    std::string guion = kSoloSustos;
    double t = 0.5;
    for (const Caso& c : casos) {
        guion += std::to_string(t) + " teleport Player " + std::to_string(c.en.x) + " " + std::to_string(c.en.y) + " " +
                 std::to_string(c.en.z) + "\n" + std::to_string(t + 0.4) + " dump Seance Distortion\n";
        t += 1;
    }
    TempFolder tmp{"distortion"};
    Partida r = Jugar(tmp, "Game", guion, t);
    ASSERT_EQ(r.code, 0);
    auto dumps = r.dumps("Seance Distortion");
    ASSERT_EQ(dumps.size(), std::size(casos));
    for (size_t i = 0; i < dumps.size(); ++i) {
        const Caso& c = casos[i];
        EXPECT_EQ(dumps[i]["active"].get<bool>(), c.activa) << c.donde;
        if (c.activa) {
            EXPECT_NEAR(dumps[i]["components"]["PostVolume"]["weight"].get<float>(), c.peso, 0.04f) << c.donde;
        }
    }
}
