// Scripted runs of the puzzle chapters on the house's game scene through the game executable,
// checked on the trace: each chapter's steps as a player takes them, and the final door's count.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/glm.hpp>

#include "support/Partida.h"

namespace {
class CapitulosCasa : public ::testing::Test {
protected:
    Partida jugar(const std::string& guion, double segundos) { return Jugar(tmp, "Game", guion, segundos); }
    static std::vector<std::string> pasos(const Partida& r, int capitulo) {
        std::vector<std::string> v;
        for (auto& x : r.of("chapter"))
            if (x["chapter"] == capitulo) v.push_back(x["step"]);
        return v;
    }
    static std::vector<std::string> recogidos(const Partida& r) {
        std::vector<std::string> v;
        for (auto& x : r.of("item"))
            if (x["action"] == "pick") v.push_back(x["object"]);
        return v;
    }
    TempFolder tmp{"chapters"};
};
}  // namespace

// The chapel's steps (tests/scripts/chapter2.txt): touching the mirror without a cross is
// refused; the cross, three touches, the freed key, the chest, the goat inside it, the goat door.
TEST_F(CapitulosCasa, ChapterTwoMirrorThriceKeyChestGoatDoorCountsOne) {
    Partida r = jugar(Incluir(0.8, "chapter2.txt"), 17.8);
    ASSERT_EQ(r.code, 0);
    EXPECT_EQ(pasos(r, 2), (std::vector<std::string>{"mirror_no_cross", "mirror_touch", "mirror_touch", "mirror_touch",
                                                     "mirror_thrown", "chest_open", "door_open"}));
    EXPECT_EQ(recogidos(r), (std::vector<std::string>{"Cross A", "Key", "Goat"}));
    auto abierta = r.of("chapter").back();
    EXPECT_EQ(abierta["solved"], 1) << "the final door counts the chapter";
    for (auto& x : r.of("item"))
        if (x["object"] == "Goat") { EXPECT_NE(x["action"], "drop"); }
    EXPECT_EQ(r.of("item").back()["action"], "delete") << "the goat is consumed by the door";
    // Each touch reaches out with the arm, which then comes back to rest.
    std::vector<std::string> brazo;
    for (auto& x : r.of("animator"))
        if (x["object"] == "Arm/Pose") brazo.push_back(x["state"]);
    EXPECT_EQ(brazo, (std::vector<std::string>{"Touch", "Rest", "Touch", "Rest", "Touch", "Rest"}));
    for (auto& l : r.of("log")) EXPECT_NE(l["level"], "warning") << l["message"];
}

// The arcade's steps for each plush (tests/scripts/chapter3-plush1.txt to 3): a coin from the
// dispenser into the claw machine, the claw moved from the chute over the plush, one claw cycle, the
// prize from the tray to the scanner.
namespace {
const char* kPeluches[] = {"Plush 1", "Plush 2", "Plush 3"};

std::string premio(int i, double t) { return Incluir(t, "chapter3-plush" + std::to_string(i + 1) + ".txt"); }
}  // namespace

// Each plush taken as the main road takes it: a coin, a claw cycle over the plush, the prize from
// the tray to the scanner. The right one counts the chapter; a wrong one is thrown out and the main
// enemy, on patrol until then, comes to the scanner.
TEST_F(CapitulosCasa, ChapterThreeTheRightPlushCountsAWrongOneIsThrownOutAndDrawsTheEnemy) {
    // The right plush is drawn on the first frame (the run's seed is fixed).
    Partida sorteo = jugar("", 0.3);
    ASSERT_EQ(sorteo.code, 0);
    ASSERT_EQ(sorteo.of("plush_draw").size(), 1u);
    const int bueno = sorteo.of("plush_draw")[0]["index"];
    const std::vector<std::string> camino = {"coin_shake", "coin_out",      "machine_use", "claw_grab",
                                             "prize_out",  "machine_leave", "scan"};
    for (bool correcto : {true, false}) {
        SCOPED_TRACE(correcto ? "the right plush" : "a wrong plush");
        const int i = correcto ? bueno : (bueno + 1) % 3;
        Partida r = jugar(premio(i, 0.5), correcto ? 17.8 : 19.0);
        ASSERT_EQ(r.code, 0);
        std::vector<std::string> esperado = camino;
        esperado.push_back(correcto ? "door_open" : "plush_rejected");
        EXPECT_EQ(pasos(r, 3), esperado);
        for (auto& x : r.of("chapter"))
            if (x["step"] == "claw_grab" || x["step"] == "scan") {
                EXPECT_NE(x["object"].get<std::string>().find(kPeluches[i]), std::string::npos) << x["object"];
            }
        // The machine's camera hears while the player's body, ears and all, is off.
        for (auto& l : r.of("log")) EXPECT_NE(l["level"], "warning") << l["message"];
        auto ruidos = r.of("noise");
        if (correcto) {
            EXPECT_EQ(r.of("chapter").back()["solved"], 1) << "the final door's count rises by one";
            EXPECT_TRUE(ruidos.empty());
            continue;
        }
        ASSERT_EQ(ruidos.size(), 1u);
        EXPECT_EQ(ruidos[0]["enemy"], "Enemy");
        EXPECT_EQ(ruidos[0]["kind"], "Nulo");
        EXPECT_TRUE(ruidos[0]["heard"].get<bool>()) << ruidos[0]["reason"];
        bool viene = false;
        for (auto& e : r.of("enemy"))
            if (e["enemy"] == "Enemy" && e["state"] == "Persecucion" && e["t"] >= ruidos[0]["t"] &&
                !e["destination"].is_null())
                viene = std::abs(e["destination"][0].get<double>() - 8.0) < 0.5 &&
                        std::abs(e["destination"][2].get<double>() - 21.2) < 0.5;
        EXPECT_TRUE(viene) << "the main enemy makes for the scanner";
        // Out along -x, onto the floor, where it can be picked up again.
        auto items = r.of("item");
        ASSERT_FALSE(items.empty());
        EXPECT_EQ(items.back()["action"], "landed");
        EXPECT_LT(items.back()["position"][0].get<double>(), 7.5);
    }
}

// The machine's touch arrows move the claw only while held: each press and its release 0.5 s later
// move it 0.25 m (at 0.5 m/s) toward the back, the left, the front and the right, as the camera
// shows it; a press alone would run the carriage to the end of its rail.
TEST_F(CapitulosCasa, ChapterThreeTouchArrowsMoveTheClawOnlyWhileHeld) {
    struct Flecha {
        const char* toque;  // the button's centre, from the screen's bottom-left corner
        glm::vec3 paso;
    };
    const Flecha flechas[] = {
        {"155 250", {0, 0, 0.25f}}, {"90 130", {-0.25f, 0, 0}}, {"155 20", {0, 0, -0.25f}}, {"220 130", {0.25f, 0, 0}}};
    std::string guion =
        "0.5 teleport Player 5.5 0.95 19.9\n"
        "1.0 call Arcade/Chapter 3/Claw Machine PZ_3_Maquina.Usar\n"
        "1.5 dump Arcade/Chapter 3/Rails/Rail H/Rail V/Claw\n";
    double t = 2;
    for (const Flecha& f : flechas) {
        guion += std::to_string(t) + " touch_down 1 " + f.toque + "\n" + std::to_string(t + 0.5) + " touch_up 1\n" +
                 std::to_string(t + 1.2) + " dump Arcade/Chapter 3/Rails/Rail H/Rail V/Claw\n";
        t += 1.5;
    }
    Partida r = jugar(guion, t);
    ASSERT_EQ(r.code, 0);
    auto v = r.dumps("Arcade/Chapter 3/Rails/Rail H/Rail V/Claw");
    ASSERT_EQ(v.size(), 5u);
    auto en = [&](size_t i) { return glm::vec3(v[i]["position"][0], v[i]["position"][1], v[i]["position"][2]); };
    for (size_t i = 0; i < 4; ++i) {
        glm::vec3 paso = en(i + 1) - en(i);
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(paso[k], flechas[i].paso[k], 0.03f) << "arrow " << i << " axis " << k;
    }
}

// The main enemy, brought into the arcade where it sees the player, chases the player, who then
// puts a coin into the claw machine and looks through its camera (the player's body switched off):
// the enemy loses the player there, goes to where the player stands, turns alert once and patrols
// after its alert time, never catching a player who is not there to be seen and never flipping
// between chase and alert.
TEST_F(CapitulosCasa, ChapterThreeAPlayerAtTheClawMachineIsLostNotFollowed) {
    Partida r = jugar(Incluir(0, "chapter3-coin.txt") +
                          "0.02 call Ghost SceneObject.SetActive false\n"
                          "1.0 teleport Enemy 8 0 16\n",
                      16);
    ASSERT_EQ(r.code, 0);
    ASSERT_EQ(pasos(r, 3), (std::vector<std::string>{"coin_shake", "coin_out", "machine_use"}));
    const double uso = r.of("chapter").back()["t"];
    std::vector<nlohmann::json> vista;
    for (auto& x : r.of("enemy_sight"))
        if (x["enemy"] == "Enemy") vista.push_back(x);
    ASSERT_EQ(vista.size(), 3u) << "seen, lost, the place reached";
    EXPECT_TRUE(vista[0]["seen"].get<bool>());
    EXPECT_LT(vista[0]["t"].get<double>(), uso) << "seen before the machine";
    EXPECT_TRUE(vista[1]["lost"].get<bool>());
    EXPECT_NEAR(vista[1]["t"].get<double>(), uso, 0.02) << "lost as the body goes off";
    EXPECT_FALSE(vista[2]["lost"].get<bool>() || vista[2]["seen"].get<bool>());
    EXPECT_TRUE(r.of("catch").empty());
    std::vector<std::string> estados;
    std::vector<nlohmann::json> alertas;
    for (auto& x : r.of("enemy"))
        if (x["enemy"] == "Enemy" && x["change"] == "state") {
            estados.push_back(x["state"]);
            if (x["state"] == "Alerta") alertas.push_back(x);
        }
    EXPECT_EQ(estados, (std::vector<std::string>{"Persecucion", "Alerta", "Patrulla"}));
    ASSERT_EQ(alertas.size(), 1u);
    glm::vec3 lugar = Posicion(alertas[0]["destination"]);
    EXPECT_LT(glm::distance(glm::vec2(lugar.x, lugar.z), glm::vec2(5.5f, 19.9f)), 0.3f)
        << "alert where the player stands at the machine";
}
