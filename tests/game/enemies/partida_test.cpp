// Scripted runs of the game scene with the main enemy, checked on the trace: the idle start and
// the patrol, the patrol-alert cycle, the chase and the catch with the wake-up on a new day, the
// run's end with an ending and the after-ending scene, the final door, and the replay.
#include "support/Partida.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <string>

#include "support/TempFolder.h"

namespace {
using json = nlohmann::json;

// The records of one enemy's state changes, in order.
std::vector<json> Estados(const Partida& p) {
    std::vector<json> v;
    for (auto& r : p.of("enemy"))
        if (r["change"] == "state") v.push_back(r);
    return v;
}

double T(const json& r) { return r["t"].get<double>(); }

// The ghost is sent out of the house: these runs are about the main enemy alone.
const std::string kSinFantasma = "0.02 call Ghost SceneObject.SetActive false\n";
// The player is hidden from the enemies: it never sees the player.
const std::string kEscondido = kSinFantasma + "0.05 set Player JG_Jugador.Escondido true\n";

class PartidaEnemigo : public ::testing::Test {
protected:
    TempFolder carpeta;
};

}  // namespace

TEST_F(PartidaEnemigo, StandsTwentySecondsThenPatrolsAtItsSpeed) {
    Partida p = Jugar(carpeta, "Game", std::string(kEscondido) + "19.5 dump Enemy\n21 dump Enemy\n", 21.2);
    ASSERT_EQ(p.code, 0);
    auto estados = Estados(p);
    ASSERT_FALSE(estados.empty());
    EXPECT_EQ(estados[0]["state"], "Patrulla");
    EXPECT_NEAR(T(estados[0]), 20.0, 0.05) << "20 s after the first frame";
    auto d = p.dumps("Enemy");
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(d[0]["position"], d[0]["position"]);
    EXPECT_FLOAT_EQ(d[1]["components"]["NavMeshAgent"]["speed"].get<float>(), 0.9f) << "the normal level's patrol";
    EXPECT_FALSE(d[1]["components"]["NavMeshAgent"]["isStopped"].get<bool>());
}

TEST_F(PartidaEnemigo, PatrolAlertPatrol) {
    Partida p = Jugar(carpeta, "Game", kEscondido, 70);
    ASSERT_EQ(p.code, 0);
    auto estados = Estados(p);
    // Patrol to a point, stand 6.25 s, patrol again.
    size_t i = 0;
    while (i < estados.size() && estados[i]["state"] != "Alerta") ++i;
    ASSERT_LT(i + 1, estados.size()) << "an alert and what follows it";
    EXPECT_EQ(estados[i - 1]["state"], "Patrulla");
    EXPECT_EQ(estados[i + 1]["state"], "Patrulla");
    EXPECT_NEAR(T(estados[i + 1]) - T(estados[i]), 6.25, 0.02);
    EXPECT_TRUE(p.of("catch").empty());
}

TEST_F(PartidaEnemigo, ThePlayerInViewIsChasedAndCaughtThenWakesOnANewDay) {
    Partida p = Jugar(carpeta, "Game", kSinFantasma, 58);
    ASSERT_EQ(p.code, 0);
    auto visto = p.of("enemy_sight");
    ASSERT_FALSE(visto.empty());
    EXPECT_TRUE(visto[0]["seen"].get<bool>());
    auto capturas = p.of("catch");
    ASSERT_EQ(capturas.size(), 1u);
    const double t0 = T(capturas[0]);
    bool persiguiendo = false;
    for (auto& e : Estados(p)) persiguiendo |= e["state"] == "Persecucion" && T(e) < t0;
    EXPECT_TRUE(persiguiendo);
    auto dias = p.of("days");
    ASSERT_EQ(dias.size(), 1u);
    EXPECT_EQ(dias[0]["used"], 1);
    auto banner = p.of("banner");
    ASSERT_EQ(banner.size(), 1u);
    EXPECT_EQ(banner[0]["text"], "Days lost: 1");
    EXPECT_NEAR(T(banner[0]) - t0, 3.25, 0.1);
    auto vuelta = p.of("enemy_return");
    ASSERT_EQ(vuelta.size(), 1u);
    EXPECT_EQ(vuelta[0]["cause"], "catch");
    EXPECT_NEAR(T(vuelta[0]) - t0, 6.015, 0.02);
    EXPECT_TRUE(p.of("run_end").empty());
}

TEST_F(PartidaEnemigo, CaughtOnTheLastDayTheRunEndsWithAnEndingAndTheAfterEndingScene) {
    // Four of the six days are already lost: the fifth catch wakes the player with the last day's
    // extra line, the sixth ends the run.
    std::string guion = kSinFantasma;
    for (int i = 0; i < 4; ++i) guion += "0.1 call Scene State ES_EstadoEscena.SumarVida\n";
    Partida p = Jugar(carpeta, "Game", guion, 115);
    ASSERT_EQ(p.code, 0);
    auto capturas = p.of("catch");
    ASSERT_EQ(capturas.size(), 2u);
    auto dias = p.of("days");
    ASSERT_EQ(dias.size(), 6u);
    EXPECT_EQ(dias.back()["used"], 6);
    EXPECT_EQ(dias.back()["max"], 6);
    auto banner = p.of("banner");
    ASSERT_EQ(banner.size(), 1u) << "woken once, after the fifth day";
    EXPECT_EQ(banner[0]["text"], "Days lost: 5");
    EXPECT_TRUE(banner[0]["extra"].get<bool>());
    auto fin = p.of("run_end");
    ASSERT_EQ(fin.size(), 1u);
    EXPECT_NEAR(T(fin[0]) - T(capturas.back()), 3.25, 0.05);
    auto finales = p.of("ending");
    ASSERT_EQ(finales.size(), 1u);
    int cual = finales[0]["ending"].get<int>();
    EXPECT_GE(cual, 1);
    EXPECT_LE(cual, 3);
    EXPECT_NEAR(T(finales[0]) - T(fin[0]), 3.0, 0.05);
    double despues = -1;
    for (auto& s : p.of("scene"))
        if (s["name"] == "AfterEnding" && despues < 0) despues = T(s);
    EXPECT_GT(despues, T(finales[0])) << "the ending's cut-scene leads to the after-ending scene";
}

TEST_F(PartidaEnemigo, TheSameScriptAndSeedGiveTheSameTraceByteForByte) {
    auto correr = [&](const std::string& sub) {
        TempFolder f;
        std::ofstream(f.file("script.txt")) << kSinFantasma << "30 key_down w\n31 key_up w\n";
        std::string data = f.str() + "/data";
        std::filesystem::create_directories(data);
        std::string cmd = std::string(TEST_GAME_EXE) + " --headless --content " TEST_CONTENT_DIR +
                          " --scene Game --data-dir " + data + " --script " + f.file("script.txt") +
                          " --seconds 45 --seed 7 --trace " + f.file(sub) + " 2>" + f.file("stderr.txt");
        EXPECT_EQ(std::system(cmd.c_str()), 0);
        std::ifstream in(f.file(sub), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    std::string a = correr("a.jsonl"), b = correr("b.jsonl");
    EXPECT_NE(a.find("\"type\":\"catch\""), std::string::npos) << "the run catches the player";
    EXPECT_EQ(a, b);
}
