// Scripted runs of the game scene, checked on the trace: the visitor comes to the porch door,
// speaks as the player comes near and takes the answers clicked on her buttons; the house's noise
// makers (the falling picture, the guarded vase) make the main enemy hear them.
#include <gtest/gtest.h>

#include <string>

#include "support/Partida.h"
#include "support/TempFolder.h"

namespace {
using json = nlohmann::json;

double T(const json& r) { return r["t"].get<double>(); }

// The enemies and the ghost out of the house, so that nothing catches the player.
const char* kSinEnemigos =
    "0.02 call Enemy2 SceneObject.SetActive false\n"
    "0.02 call Enemy3 SceneObject.SetActive false\n"
    "0.02 call Ghost SceneObject.SetActive false\n";

}  // namespace

TEST(CasaVisita, TheVisitorComesInSpeaksAndTakesTheAnswersClicked) {
    struct Caso {
        const char* nombre;
        const char* boton;  // the second answer's button
        const char* respuesta;
        std::vector<int> frases;
        const char* final;  // the visit's last change
        double segundos;    // of the run: to just after it
    };
    const Caso casos[] = {
        {"run for help", "Answer 2", "Answer2", {1, 2, 3}, "gone", 31},
        {"stay", "Answer 2b", "Answer2_5", {1, 2, 4, 5, 6}, "final", 38},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        TempFolder f;
        const std::string guion = std::string(kSinEnemigos) +
                                  "0.02 call Enemy SceneObject.SetActive false\n"
                                  "1 dump Display Canvas\n"
                                  "1 call Visitor OriellaNPC.OriellaHere\n"
                                  "2 teleport Player 10 0.95 -11.2\n"  // by the spot where she stops
                                  "12 ui_click Visitor Answers/First Answer/Answer 1\n"
                                  "18.5 ui_click Visitor Answers/Second Answer/" +
                                  c.boton + "\n";
        Partida p = Jugar(f, "Game", guion, c.segundos);
        ASSERT_EQ(p.code, 0);
        EXPECT_EQ(p.dump(0)["components"]["YouTubersSecrets"]["OriellaNPc"], "#Visitor")
            << "the cellar code's call brings her";

        ASSERT_EQ(p.of("visitor", "arrive").size(), 1u);
        const double llega = T(p.of("visitor", "arrive")[0]);
        ASSERT_EQ(p.of("visitor", "walk_in").size(), 1u);
        EXPECT_NEAR(T(p.of("visitor", "walk_in")[0]) - llega, 5, 0.05);
        std::vector<json> puerta;
        for (auto& d : p.of("door"))
            if (d["object"] == "Porch/Porch Door") puerta.push_back(d);
        ASSERT_GE(puerta.size(), 2u);
        EXPECT_EQ(puerta[0]["action"], "open");
        EXPECT_NEAR(T(puerta[0]) - llega, 5, 0.05) << "the porch door opens for her";
        EXPECT_EQ(puerta[1]["action"], "close");

        std::vector<int> dichas;
        for (auto& r : p.of("visitor", "phrase")) dichas.push_back(r["phrase"].get<int>());
        EXPECT_EQ(dichas, c.frases);
        EXPECT_NEAR(T(p.of("visitor", "phrase")[0]) - llega, 8, 0.1) << "the player waited near her";
        std::vector<std::string> clips;
        for (auto& s : p.of("pool_sound"))
            if (s["clip"].get<std::string>().find("sounds/visitor/") == 0) clips.push_back(s["clip"]);
        ASSERT_EQ(clips.size(), c.frases.size()) << "each phrase is voiced";
        EXPECT_EQ(clips[0], "sounds/visitor/phrase_1.wav");

        auto respuestas = p.of("visitor", "answer");
        ASSERT_EQ(respuestas.size(), 2u);
        EXPECT_EQ(respuestas[0]["answer"], "Answer1");
        EXPECT_EQ(respuestas[1]["answer"], c.respuesta);
        for (auto& clic : p.of("ui_click")) EXPECT_FALSE(clic["clicked"].is_null()) << clic.dump();
        EXPECT_FALSE(p.of("visitor", c.final).empty());
    }
}

TEST(CasaVisita, TheFallingPictureAndTheGuardedVaseCallTheMainEnemy) {
    TempFolder f;
    const std::string guion = std::string(kSinEnemigos) +
                              "3 teleport Player 31 0.95 0\n"          // under the corridor's picture
                              "6 teleport Player 33 0.95 4\n"          // in the living room
                              "6.5 teleport Living Vase 34 1.7 7.6\n"  // knocked off its shelf
                              "9 teleport Player 34 0.95 7.2\n";       // before the vase's guard
    Partida p = Jugar(f, "Game", guion, 10);
    ASSERT_EQ(p.code, 0);
    auto hechos = p.of("noise_made");
    ASSERT_EQ(hechos.size(), 3u);
    EXPECT_EQ(hechos[0]["component"], "droppingNoiser");
    EXPECT_GT(T(hechos[0]), 3);
    EXPECT_LT(T(hechos[0]), 4) << "it falls from its wall as the player passes";
    EXPECT_EQ(hechos[1]["component"], "vasNoiser");
    EXPECT_EQ(hechos[2]["component"], "EnemyInvoker") << "the guard calls the enemies to the vase";
    auto guardia = p.of("vase_guard");
    ASSERT_EQ(guardia.size(), 1u);
    EXPECT_DOUBLE_EQ(T(guardia[0]), T(hechos[2]));
    std::vector<json> oidos;
    for (auto& n : p.of("noise"))
        if (n["enemy"] == "Enemy") oidos.push_back(n);
    ASSERT_EQ(oidos.size(), 3u) << "the main enemy is told of each";
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(oidos[i]["kind"], "Nulo");
        EXPECT_DOUBLE_EQ(T(oidos[i]), T(hechos[i]));
    }
    auto jarron = p.of("vase");
    ASSERT_GE(jarron.size(), 2u);
    EXPECT_EQ(jarron[0]["change"], "fell");
    EXPECT_EQ(jarron[1]["change"], "back");
    EXPECT_LT(T(jarron[1]) - T(guardia[0]), 0.25) << "put back at once by the guard, armed 0.2 s later";
}
