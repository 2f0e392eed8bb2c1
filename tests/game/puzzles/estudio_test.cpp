// Scripted runs of the study behind the first room's iron gate, through the game executable and
// checked on the trace: the gate opened and closed by its animator, the first chapter solved as a
// player does (the safe refused, the code note found, the safe opened, the diamond button taken
// to the diamond door, one chapter counted at the final door), and the mobile's call that draws
// the enemy to the landline, which it smashes.
#include <gtest/gtest.h>

#include "support/Partida.h"

namespace {
using json = nlohmann::json;

// The ghost sent out of the house (these runs are about the chapter and the main enemy) and the
// player hidden from the enemy, then facing the gate and opening it.
const std::string kAbrirVerja = Incluir(0, "hidden.txt") + Incluir(1.0, "study-gate.txt");
const std::string kVerja = "Room/Study Gate/Hinge";

std::vector<std::string> Pasos(const Partida& p) {
    std::vector<std::string> v;
    for (auto& r : p.of("chapter")) v.push_back(r["step"]);
    return v;
}

class Estudio : public ::testing::Test {
protected:
    TempFolder tmp{"study"};
};
}  // namespace

TEST_F(Estudio, TheIronGateSwingsOpenAndShutThroughItsAnimator) {
    // Through the gate, facing the open gate's bars (-x) to close it.
    Partida p = Jugar(tmp, "Game",
                      kAbrirVerja + "3.6 dump " + kVerja + "\n" +
                          "3.7 teleport Player 0.6 0.95 -13.6\n"
                          "3.7 mouse_delta 450 0\n"
                          "4.4 key_tap f\n"
                          "6.4 dump " +
                          kVerja + "\n",
                      6.6);
    ASSERT_EQ(p.code, 0);
    std::vector<std::string> acciones;
    for (auto& r : p.of("door"))
        if (r["object"] == kVerja) acciones.push_back(r["action"]);
    EXPECT_EQ(acciones, (std::vector<std::string>{"open", "close"}));
    auto d = p.dumps(kVerja);
    ASSERT_EQ(d.size(), 2u);
    EXPECT_NEAR(d[0]["rotation"][1].get<float>(), 95.0f, 1.0f) << "swung open";
    EXPECT_TRUE(d[0]["components"]["BoxCollider"]["isTrigger"].get<bool>()) << "passable while open";
    EXPECT_NEAR(d[1]["rotation"][1].get<float>(), 0.0f, 1.0f) << "swung shut";
    EXPECT_FALSE(d[1]["components"]["BoxCollider"]["isTrigger"].get<bool>()) << "solid again";
    int verjas = 0;
    for (auto& s : p.of("pool_sound")) verjas += s["clip"] == "sounds/gate.wav";
    EXPECT_EQ(verjas, 2);
}

TEST_F(Estudio, TheFirstChapterIsSolvedAsAPlayerDoes) {
    std::string guion = kAbrirVerja + Incluir(3.5, "chapter1.txt") + "11.0 dump Hall/FinalDoor\n";
    Partida p = Jugar(tmp, "Game", guion, 11.2);
    ASSERT_EQ(p.code, 0);
    EXPECT_EQ(Pasos(p), (std::vector<std::string>{"safe_refused", "safe_open", "door_open"}));
    bool pideCodigo = false;
    for (auto& o : p.of("observe")) pideCodigo |= o["text"] == "The safe wants a code.";
    EXPECT_TRUE(pideCodigo);
    std::vector<std::string> items;
    for (auto& r : p.of("item"))
        if (r["action"] != "landed")
            items.push_back(r["action"].get<std::string>() + " " + r["name"].get<std::string>());
    // The note falls from the hand when the button is taken; the door uses the button up.
    EXPECT_EQ(items, (std::vector<std::string>{"pick Code note", "drop Code note", "pick Diamond button",
                                               "delete Diamond button"}));
    auto puerta = p.of("chapter").back();
    EXPECT_EQ(puerta["object"], "Study/Diamond Door");
    EXPECT_EQ(puerta["solved"], 1);
    auto final = p.dumps("Hall/FinalDoor");
    ASSERT_EQ(final.size(), 1u);
    EXPECT_EQ(final[0]["components"]["PZ_Puerta_Final"]["puzles_Desbloqueados"], 1) << "one chapter more";
    bool abierta = false;
    for (auto& a : p.of("animator")) abierta |= a["object"] == "Study/Diamond Door" && a["state"] == "Open";
    EXPECT_TRUE(abierta);
}

TEST_F(Estudio, TheMobilesCallDrawsTheEnemyWhichSmashesTheLandline) {
    std::string guion = kAbrirVerja +
                        "3.5 teleport Player -1.53 0.95 -16.7\n"
                        "3.5 mouse_delta -1350 -200\n"
                        "4.3 key_tap f\n"
                        "4.8 ui_click Canvas/btn_call\n";
    Partida p = Jugar(tmp, "Game", guion, 80);
    ASSERT_EQ(p.code, 0);
    EXPECT_EQ(Pasos(p), (std::vector<std::string>{"phone_ring", "phone_smash"}));
    json oido;
    for (auto& r : p.of("noise"))
        if (r["kind"] == "EscucharTelefono") oido = r;
    ASSERT_FALSE(oido.is_null());
    EXPECT_EQ(oido["enemy"], "Enemy");
    EXPECT_TRUE(oido["heard"].get<bool>());
    EXPECT_NEAR(oido["t"].get<double>(), p.of("chapter")[0]["t"].get<double>() + 1.0, 0.05) << "a second after";
    // After the smash the enemy patrols again.
    double roto = p.of("chapter")[1]["t"];
    bool patrulla = false;
    for (auto& r : p.of("enemy"))
        if (r["change"] == "state" && r["t"].get<double>() >= roto - 0.01) patrulla |= r["state"] == "Patrulla";
    EXPECT_TRUE(patrulla);
    bool llamada = false;
    for (auto& b : p.of("buttons"))
        for (auto& s : b["shown"]) llamada |= s == "btn_call";
    EXPECT_TRUE(llamada) << "the call button showed with the mobile in hand";
}
