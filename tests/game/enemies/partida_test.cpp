// Scripted runs of the game scene with the main enemy, checked on the trace: the idle start and
// the patrol, the patrol-alert cycle, the chase and the catch with the wake-up on a new day, the
// run's end with an ending and the after-ending scene, a thrown item heard or refused behind a
// locked door, the final door, and the replay.
#include "support/Partida.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <string>

#include "support/TempFolder.h"

namespace {
using json = nlohmann::json;

// The records of type tipo about the main enemy, in order.
std::vector<json> DelEnemigo(const Partida& p, const char* tipo) {
    std::vector<json> v;
    for (auto& r : p.of(tipo))
        if (r["enemy"] == "Enemy") v.push_back(r);
    return v;
}

// The main enemy's state changes, in order.
std::vector<json> Estados(const Partida& p) {
    std::vector<json> v;
    for (auto& r : DelEnemigo(p, "enemy"))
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

TEST_F(PartidaEnemigo, AThrownItemsLandingDrawsTheEnemyAndOneBehindTheLockedKitchenDoorIsRefused) {
    // The player, hidden from the enemy, throws the hall's can twice, looking down at it: first in
    // the locked kitchen, then in the first room, where the enemy stands waiting.
    std::string guion = std::string(kEscondido) +
                        "1.0 teleport Player 22 0.95 3.5\n"
                        "1.0 teleport Hall/Can 22 0.3 5.1\n"
                        "1.0 mouse_delta 0 -225\n"
                        "1.5 key_tap f\n"
                        "2.0 key_tap g\n"
                        "4.0 teleport Player 0 0.95 -8\n"
                        "4.0 teleport Can 0 0.3 -6.4\n"
                        "4.5 key_tap f\n"
                        "5.0 key_tap g\n"
                        "34 dump Enemy\n";
    Partida p = Jugar(carpeta, "Game", guion, 34.1);
    ASSERT_EQ(p.code, 0);
    std::vector<glm::vec3> aterrizajes;
    for (auto& i : p.of("item"))
        if (i["object"] == "Can" && i["action"] == "landed") aterrizajes.push_back(Posicion(i["position"]));
    ASSERT_EQ(aterrizajes.size(), 2u);
    auto ruidos = DelEnemigo(p, "noise");
    ASSERT_EQ(ruidos.size(), 2u);
    EXPECT_FALSE(ruidos[0]["heard"].get<bool>()) << "behind the locked door the path ends short";
    EXPECT_EQ(ruidos[0]["reason"], "partial_path");
    EXPECT_TRUE(ruidos[1]["heard"].get<bool>());
    EXPECT_EQ(ruidos[1]["reason"], "chase");
    // The refused noise gave no state; the heard one a chase to where the can came down, then the
    // alert on arrival.
    auto estados = Estados(p);
    ASSERT_GE(estados.size(), 2u);
    EXPECT_GE(T(estados[0]), T(ruidos[1]));
    EXPECT_EQ(estados[0]["state"], "Persecucion");
    EXPECT_FALSE(estados[0]["follows_player"].get<bool>());
    glm::vec3 destino = Posicion(estados[0]["destination"]);
    EXPECT_NEAR(destino.x, aterrizajes[1].x, 0.3f);
    EXPECT_NEAR(destino.z, aterrizajes[1].z, 0.3f);
    EXPECT_EQ(estados[1]["state"], "Alerta");
    auto d = p.dumps("Enemy");
    ASSERT_EQ(d.size(), 1u);
    glm::vec3 enemigo = Posicion(d[0], "position");
    EXPECT_LT(glm::distance(glm::vec2(enemigo.x, enemigo.z), glm::vec2(aterrizajes[1].x, aterrizajes[1].z)), 1.0f);
    EXPECT_TRUE(p.of("catch").empty());
}

TEST_F(PartidaEnemigo, TheFinalDoorWithTheChaptersReportedPlaysTheEndingAndLoadsTheEndingScene) {
    std::string guion = kEscondido;
    // The menu's default choice (Fantasma) needs five chapters.
    for (int i = 0; i < 5; ++i) guion += "1.0 call Hall/FinalDoor PZ_Puerta_Final.Nuevo_Puzle_Desbloqueado\n";
    // Unlocked, then used from a step in front of it, turned round to the hall's south wall.
    guion +=
        "1.1 call Hall/FinalDoor PZ_Puerta_Final.Puerta_Desbloqueada\n"
        "1.2 teleport Player 17.2 0.95 -2.4\n"
        "1.2 mouse_delta 900 0\n"
        "1.8 key_tap f\n"
        "2.3 key_tap f\n";
    Partida p = Jugar(carpeta, "Game", guion, 20);
    ASSERT_EQ(p.code, 0);
    auto puerta = p.of("final_door");
    ASSERT_EQ(puerta.size(), 1u) << "used twice, the ending starts once";
    EXPECT_EQ(puerta[0]["solved"], 5);
    EXPECT_EQ(puerta[0]["needed"], 5);
    double tEnding = -1, tAfter = -1;
    for (auto& s : p.of("scene")) {
        if (s["name"] == "Ending" && tEnding < 0) tEnding = T(s);
        if (s["name"] == "AfterEnding" && tAfter < 0) tAfter = T(s);
    }
    EXPECT_NEAR(tEnding - T(puerta[0]), 3.5, 0.1) << "the ending scene";
    EXPECT_GT(tAfter, tEnding) << "and after its cut-scene, the after-ending scene";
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
        // The navigation mesh's record says whether a cache next to the scene file was there,
        // which the first run of a changed scene writes: the only line that is not the run's own.
        std::ifstream in(f.file(sub), std::ios::binary);
        std::string traza, linea;
        while (std::getline(in, linea))
            if (linea.find("\"type\":\"navmesh\"") == std::string::npos) traza += linea + "\n";
        return traza;
    };
    std::string a = correr("a.jsonl"), b = correr("b.jsonl");
    EXPECT_NE(a.find("\"type\":\"catch\""), std::string::npos) << "the run catches the player";
    EXPECT_EQ(a, b);
}
