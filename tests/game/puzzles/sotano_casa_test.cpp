// Scripted runs of the cellar scene through the game executable, checked on the trace: every book
// and lock piece found where the random placement put it and tapped, the unlock, the code drawn and
// shown alike by the code book, the plate and the code display, and the stairs back to the game
// scene; and the way down from the game scene's yard.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>

#include "support/Partida.h"

namespace {
class SotanoCasa : public ::testing::Test {
protected:
    TempFolder tmp{"cellar-runs"};

    // Standing in front of a thing at eye height (the player faces north from the start).
    static std::string delante(double t, const glm::vec3& p) {
        return std::to_string(t) + " teleport Player " + std::to_string(p.x) + " 0.95 " + std::to_string(p.z - 0.9) +
               "\n" + std::to_string(t + 0.4) + " key_tap f\n";
    }
};
}  // namespace

TEST_F(SotanoCasa, EveryBookAndPieceTappedTheCodeShownAlikeAndTheStairsBackToTheGameWhereTheCodeCalls) {
    // A first run finds where the books and pieces went under the seed, where the points are, and
    // the code the seed draws.
    std::string puntos;
    for (int i = 1; i <= 9; ++i) puntos += "0.2 dump Cellar/Point " + std::to_string(i) + "\n";
    Partida colocacion = Jugar(tmp, "Cellar", puntos, 0.4);
    ASSERT_EQ(colocacion.code, 0);
    std::map<std::string, glm::vec3> donde;
    for (auto& d : colocacion.of("dump")) donde[d["path"]] = Posicion(d, "position");
    auto colocados = colocacion.of("placed");
    ASSERT_EQ(colocados.size(), 6u) << "four books and two lock pieces take random points";
    std::map<std::string, int> porGrupo;
    for (auto& c : colocados) ++porGrupo[c["group"]];
    EXPECT_EQ(porGrupo, (std::map<std::string, int>{{"Book", 4}, {"piece2", 2}}));

    ASSERT_EQ(colocacion.of("cellar_code").size(), 1u);
    const std::string codigo = colocacion.of("cellar_code")[0]["code"];

    std::string guion;
    double t = 0.3;
    for (auto& c : colocados) {
        ASSERT_TRUE(donde.count(c["point"])) << c["point"];
        guion += delante(t, donde[c["point"]]);
        t += 0.7;
    }
    guion += delante(t, {4.2f, 1.4f, 4.3f});     // the fixed piece on the crate
    guion += delante(5.0, {1.5f, 1.6f, 5.95f});  // the plate, past its 4 s
    guion += "5.8 dump Cellar Canvas/Code Display\n5.8 dump Cellar Canvas/Code Display/Code Text\n";
    guion += delante(6.5, {-3.9f, 0.0f, 4.0f});  // the stairs up
    // Upstairs, the code read below typed into the display panel's code entry.
    guion +=
        "8.5 ui_click Pause Canvas/Pause Button\n"
        "9.0 ui_click Pause Canvas/Pause Panel/Settings\n"
        "9.3 ui_click Game Settings Canvas/Game Settings Panel/Display\n"
        "9.5 ui_click Display Canvas/Display Panel/Code Field\n"
        "9.6 text " +
        codigo +
        "\n"
        "9.7 ui_click Display Canvas/Display Panel/Call\n";
    Partida r = Jugar(tmp, "Cellar", guion, 10.2);
    ASSERT_EQ(r.code, 0);

    std::vector<std::string> tomados;
    for (auto& c : r.of("cellar"))
        if (c["action"] == "take")
            tomados.push_back(c["kind"].get<std::string>() + " " + c["object"].get<std::string>());
    ASSERT_EQ(tomados.size(), 7u);
    auto fin = r.of("cellar");
    ASSERT_EQ(fin.back()["action"], "unlock");
    EXPECT_EQ(fin.back()["books"], 4);
    EXPECT_EQ(fin.back()["pieces"], 3);
    EXPECT_EQ(tomados.back(), "piece Cellar/Fixed Lock Piece");

    auto codigos = r.of("cellar_code");
    ASSERT_EQ(codigos.size(), 2u);
    EXPECT_EQ(codigos[0]["code"], codigo) << "the same seed draws the same code";
    EXPECT_TRUE(codigos[0]["drawn"].get<bool>());
    EXPECT_EQ(codigo.size(), 6u);
    std::vector<std::string> vistos;
    for (auto& o : r.of("observe"))
        if (o["text"] != "") vistos.push_back(o["text"]);
    // The code book's pages when it is taken, the unlock, the plate.
    EXPECT_EQ(std::count(vistos.begin(), vistos.end(), codigo), 2) << ::testing::PrintToString(vistos);
    EXPECT_NE(std::find(vistos.begin(), vistos.end(), "Something clicks inside the old door."), vistos.end());
    ASSERT_EQ(r.dumps("Cellar Canvas/Code Display").size(), 1u);
    EXPECT_TRUE(r.dumps("Cellar Canvas/Code Display")[0]["active"].get<bool>()) << "shown at the plate";
    EXPECT_EQ(r.dumps("Cellar Canvas/Code Display/Code Text")[0]["components"]["Text"]["text"], codigo);

    auto escenas = r.of("scene");
    ASSERT_EQ(escenas.size(), 2u);
    EXPECT_EQ(escenas[1]["name"], "Game") << "the stairs lead back to the game scene";
    EXPECT_EQ(codigos[1]["code"], codigo) << "the game scene's code puzzle holds the cellar's code";
    EXPECT_FALSE(codigos[1]["drawn"].get<bool>());
    ASSERT_EQ(r.of("code").size(), 1u);
    EXPECT_EQ(r.of("code")[0]["code"], "cellar") << "the code read in the cellar calls from the house";
}

TEST_F(SotanoCasa, TheYardsCellarDoorLeadsDownWhereTheFlagIsClearedAgain) {
    // A cellar flag left at 1 by an earlier visit.
    std::filesystem::create_directories(tmp.path() / "data");
    std::ofstream(tmp.file("data/prefs.json")) << R"({"ints": {"game.cellarReturn": 1}})";
    // South of the door, looking 35 degrees down at it.
    Partida r = Jugar(tmp, "Game", "0.5 teleport Player -27 0.95 -11.3\n0.5 mouse_delta 0 -175\n1.2 key_tap f\n", 3.5);
    ASSERT_EQ(r.code, 0);
    auto escenas = r.of("scene");
    ASSERT_EQ(escenas.size(), 2u);
    EXPECT_EQ(escenas[1]["name"], "Cellar");
    std::ifstream in(tmp.file("data/prefs.json"));
    EXPECT_EQ(nlohmann::json::parse(in)["ints"]["game.cellarReturn"], 0);
}
