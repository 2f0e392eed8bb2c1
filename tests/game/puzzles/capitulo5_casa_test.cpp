// Scripted runs of the fifth chapter on the house's game scene through the game executable,
// checked on the trace: the toy car fetches the small key, the key opens the gun box, the shotgun
// is taken and loaded with both cartridges, a shot breaks the chain (the final door counts the
// chapter) and another a window, and a thrown brick breaks the other window; the enemy hears the
// glass. The player's body pushes a ball.
#include <gtest/gtest.h>

#include "support/Partida.h"

namespace {
// The chapter's steps (tests/scripts/chapter5.txt): the key fetched with the toy car from under
// the bedroom's bed, then the armory's box, shotgun, cartridges, chain, windows and brick.
const std::string kCapitulo = Incluir(1.2, "chapter5.txt");

std::vector<std::string> campo(const std::vector<nlohmann::json>& rs, const char* k) {
    std::vector<std::string> v;
    for (auto& r : rs) v.push_back(r[k].is_string() ? r[k].get<std::string>() : r[k].dump());
    return v;
}
}  // namespace

TEST(Capitulo5Casa, TheKeyTheBoxTheCartridgesAndAShotAtTheChainSolveTheChapter) {
    TempFolder tmp{"chapter5"};
    Partida r = Jugar(tmp, "Game", kCapitulo, 17.0);
    ASSERT_EQ(r.code, 0);
    std::vector<nlohmann::json> pasos;
    for (auto& x : r.of("chapter"))
        if (x["chapter"] == 5) pasos.push_back(x);
    EXPECT_EQ(campo(pasos, "step"),
              (std::vector<std::string>{"box_open", "cartridge_loaded", "cartridge_loaded", "door_open"}));
    ASSERT_FALSE(pasos.empty());
    EXPECT_EQ(pasos.back()["solved"], 1) << "the final door counts the chapter";

    std::vector<std::string> picks;
    for (auto& x : r.of("item"))
        if (x["action"] == "pick") picks.push_back(x["name"]);
    EXPECT_EQ(picks, (std::vector<std::string>{"Small key", "Shotgun", "Brick"}));

    auto disparos = r.of("shot");
    EXPECT_EQ(campo(disparos, "tag"), (std::vector<std::string>{"Chain", "Window"}));
    EXPECT_EQ(campo(disparos, "cartridges"), (std::vector<std::string>{"1", "0"}));

    std::vector<std::string> roturas;
    for (auto& x : r.of("break"))
        if (x["kind"] != "glass_removed")
            roturas.push_back(x["kind"].get<std::string>() + ":" + x["cause"].get<std::string>());
    EXPECT_EQ(roturas, (std::vector<std::string>{"chain:shot", "window:shot", "window:object"}));

    // The main enemy is told of both windows, each where its glass is.
    for (glm::vec3 ventana : {glm::vec3(11.0f, 0, -20.8f), glm::vec3(9.0f, 0, -20.8f)}) {
        int dichos = 0;
        for (auto& x : r.of("noise"))
            if (x["kind"] == "Nulo" && x["enemy"] == "Enemy" && glm::distance(Posicion(x["position"]), ventana) < 0.01f)
                ++dichos;
        EXPECT_EQ(dichos, 1) << ventana.x;
    }
}

TEST(Capitulo5Casa, ThePlayersBodyPushesABallItWalksInto) {
    TempFolder tmp{"chapter5_push"};
    Partida r = Jugar(tmp, "Game",
                      "0.5 mouse_delta 900 0\n"  // toward -z, the set's +z
                      "0.8 teleport Player 11.4 0.95 -16.6\n"
                      "1.0 dump Armory/Chapter 5/Ball\n"
                      "1.1 key_down w\n"
                      "1.9 dump Armory/Chapter 5/Ball\n",  // still rolling, short of the far wall
                      2.0);
    ASSERT_EQ(r.code, 0);
    auto d = r.dumps("Armory/Chapter 5/Ball");
    ASSERT_EQ(d.size(), 2u);
    glm::vec3 antes = Posicion(d[0], "position"), despues = Posicion(d[1], "position");
    EXPECT_LT(despues.z - antes.z, -0.3f) << "pushed ahead of the body";
    EXPECT_NEAR(despues.y, antes.y, 0.02f) << "along the floor";
    EXPECT_NEAR(despues.x, antes.x, 0.3f) << "straight ahead";
}
