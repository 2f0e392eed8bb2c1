// Scripted runs of the second map's set in the first room, through the game executable and checked
// on the trace: two puzzles solved by hand open the exit door; the picture board joined piece by
// piece shows the book for the shelf; the brass button, the battery lever and its cupboard lead to
// the crank; four wires show the vent key for the vent lock.
#include <gtest/gtest.h>

#include "support/Partida.h"

namespace {
using json = nlohmann::json;

// The ghost sent out of the house and the player hidden from the enemy: these runs are about the
// set. Items lie on posts (stand 0.6 m before one, 8 degrees down: mouse units of 0.2 degrees);
// sockets face the room at eye height (stand 0.9 m before one, looking straight along +z).
const std::string kInicio =
    "0.02 call Ghost SceneObject.SetActive false\n"
    "0.05 set Player JG_Jugador.Escondido true\n";

// Takes the item at x on the item row, then presses the socket at sx on the socket row, from t.
std::string Llevar(double t, double x, double sx) {
    auto n = [](double v) { return std::to_string(v); };
    return n(t) + " teleport Player " + n(x) + " 0.95 6.9\n" + n(t) + " mouse_delta 0 -40\n" + n(t + 0.6) +
           " key_tap f\n" + n(t + 1.0) + " teleport Player " + n(sx) + " 0.95 9.6\n" + n(t + 1.0) +
           " mouse_delta 0 40\n" + n(t + 1.6) + " key_tap f\n";
}

std::vector<json> De(const Partida& p, const std::string& tipo, const std::string& objeto) {
    std::vector<json> v;
    for (auto& r : p.of(tipo))
        if (r["object"] == objeto) v.push_back(r);
    return v;
}

std::vector<std::string> Pasos(const std::vector<json>& rs) {
    std::vector<std::string> v;
    for (auto& r : rs) v.push_back(r["step"]);
    return v;
}

class SegundoMapa : public ::testing::Test {
protected:
    TempFolder tmp{"second-map"};
};
}  // namespace

TEST_F(SegundoMapa, TheExitDoorOpensAfterTwoPuzzlesSolvedByHand) {
    // The steps (tests/scripts/exit-door.txt): the pliers to the cable box, the sky piece to the
    // picture cover (both stay in the hand), the door used before and after.
    std::string guion = kInicio + Incluir(1.0, "exit-door.txt") + "7.0 dump Room/ExitDoor/Leaf\n";
    Partida p = Jugar(tmp, "Game", guion, 7.2);
    ASSERT_EQ(p.code, 0);
    auto cables = De(p, "socket", "Room/Cable box/CableBox");
    auto tapa = De(p, "socket", "Room/Picture cover/PictureCover");
    ASSERT_EQ(Pasos(cables), (std::vector<std::string>{"accepted", "solved"}));
    ASSERT_EQ(Pasos(tapa), (std::vector<std::string>{"accepted", "solved"}));
    EXPECT_EQ(cables[0]["item"], "Pliers");
    EXPECT_TRUE(cables[0]["kept"].get<bool>());
    EXPECT_EQ(cables[1]["solved"], 1);
    EXPECT_EQ(tapa[0]["item"], "Picture piece");
    EXPECT_EQ(tapa[1]["solved"], 2);
    // Used before the reports, the door was not in sight; after them, one use opens it.
    auto usos = p.of("final_door");
    ASSERT_EQ(usos.size(), 1u);
    EXPECT_EQ(usos[0]["door"], "ExitDoor");
    EXPECT_EQ(usos[0]["solved"], 2);
    EXPECT_GT(usos[0]["t"].get<double>(), tapa[1]["t"].get<double>());
    auto hoja = p.dumps("Room/ExitDoor/Leaf");
    ASSERT_EQ(hoja.size(), 1u);
    EXPECT_FALSE(hoja[0]["active"].get<bool>()) << "the door's Open took its leaf away";
    int borrados = 0;
    for (auto& r : p.of("item")) borrados += r["action"] == "delete";
    EXPECT_EQ(borrados, 0) << "no item was used up";
}

TEST_F(SegundoMapa, ThePictureBoardJoinedPieceByPieceShowsTheBookForTheShelf) {
    std::string guion = kInicio + Llevar(1.0, -2.4, -3.0) + Llevar(3.0, -1.8, -3.0) + Llevar(5.0, -1.2, -3.0) +
                        "7.5 key_tap f\n" + Llevar(8.0, 1.0, 0.2);
    Partida p = Jugar(tmp, "Game", guion, 10.0);
    ASSERT_EQ(p.code, 0);
    auto tablero = De(p, "board", "Room/Picture board/PictureBoard");
    ASSERT_EQ(Pasos(tablero), (std::vector<std::string>{"piece_placed", "piece_placed", "piece_placed", "last_piece",
                                                        "finished", "complete_press"}));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(tablero[i]["slot"], i);
    EXPECT_EQ(tablero[0]["piece"], "SkyPiece");
    EXPECT_NEAR(tablero[4]["t"].get<double>() - tablero[3]["t"].get<double>(), 0.5, 0.021);
    auto estante = De(p, "socket", "Room/Book shelf/BookShelf");
    ASSERT_EQ(Pasos(estante), (std::vector<std::string>{"accepted", "solved"}));
    EXPECT_EQ(estante[0]["item"], "Black book");
    EXPECT_FALSE(estante[0]["kept"].get<bool>());
    EXPECT_EQ(estante[1]["solved"], 1);
    bool colocado = false;
    for (auto& r : p.of("animator")) colocado |= r["object"] == "Room/Book shelf/BookShelf" && r["state"] == "Placed";
    EXPECT_TRUE(colocado);
}

TEST_F(SegundoMapa, TheButtonTheLeverAndItsCupboardLeadToTheCrank) {
    std::string guion = kInicio +
                        // The cupboard is shut: looking for the crank finds its door.
                        "1.0 teleport Player 0.3 0.95 4.1\n"
                        "1.0 mouse_delta 0 -10\n"
                        "1.6 key_tap f\n"
                        // Three presses on the brass button, one in its pause.
                        "2.0 teleport Player -3.0 0.95 3.6\n"
                        "2.0 mouse_delta 0 10\n"
                        "2.6 key_tap f\n"
                        "3.0 key_tap f\n"
                        "3.8 key_tap f\n"
                        "4.2 key_tap f\n"
                        "5.0 key_tap f\n"
                        // The lever without, then with the battery, then pulled.
                        "5.4 teleport Player -1.0 0.95 3.6\n"
                        "6.0 key_tap f\n"
                        "6.4 teleport Player -2.0 0.95 3.9\n"
                        "6.4 mouse_delta 0 -40\n"
                        "7.0 key_tap f\n"
                        "7.4 teleport Player -1.0 0.95 3.6\n"
                        "7.4 mouse_delta 0 40\n"
                        "8.0 key_tap f\n"
                        "8.5 key_tap f\n"
                        "10.0 teleport Player 0.3 0.95 4.1\n"
                        "10.0 mouse_delta 0 -10\n"
                        "10.6 key_tap f\n"
                        "11.0 teleport Player 1.0 0.95 9.6\n"
                        "11.0 mouse_delta 0 10\n"
                        "11.6 key_tap f\n";
    Partida p = Jugar(tmp, "Game", guion, 12.0);
    ASSERT_EQ(p.code, 0);
    std::vector<std::string> visto;
    for (auto& r : p.of("sight"))
        if (r["t"].get<double>() < 2.0 && !r["name"].is_null()) visto.push_back(r["name"]);
    EXPECT_EQ(visto, std::vector<std::string>{"Cupboard"});
    for (auto& l : p.of("log")) EXPECT_NE(l["level"], "warning") << l["message"] << " (the cupboard's hint icon)";
    std::vector<int> pulsaciones;
    for (auto& r : p.of("three_press")) pulsaciones.push_back(r["press"]);
    EXPECT_EQ(pulsaciones, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(Pasos(p.of("lever")), (std::vector<std::string>{"refused", "battery", "pulled"}));
    std::vector<std::string> puerta;
    for (auto& r : p.of("door"))
        if (r["object"] == "Room/Cupboard") puerta.push_back(r.value("reason", r["action"].get<std::string>()));
    EXPECT_EQ(puerta, (std::vector<std::string>{"blocked", "open"})) << "bolted to the hand, opened by the lever";
    std::vector<std::string> items;
    for (auto& r : p.of("item"))
        if (r["action"] != "landed")
            items.push_back(r["action"].get<std::string>() + " " + r["name"].get<std::string>());
    EXPECT_EQ(items, (std::vector<std::string>{"pick Battery", "delete Battery", "pick Crank", "delete Crank"}));
    auto manivela = De(p, "socket", "Room/Crank socket/CrankSocket");
    ASSERT_EQ(Pasos(manivela), (std::vector<std::string>{"accepted", "solved"}));
    EXPECT_EQ(manivela[1]["solved"], 1);
}

TEST_F(SegundoMapa, FourWiresShowTheVentKeyForTheVentLock) {
    std::string guion = kInicio + Llevar(1.0, -0.6, 5.0) + Llevar(3.0, -0.2, 5.0) + Llevar(5.0, 0.2, 5.0) +
                        Llevar(7.0, 0.6, 5.0) + Llevar(9.0, 3.0, 1.8);
    Partida p = Jugar(tmp, "Game", guion, 12.0);
    ASSERT_EQ(p.code, 0);
    auto panel = De(p, "socket", "Room/Wire panel/WirePanel");
    std::vector<int> cables;
    for (auto& r : panel)
        if (r["step"] == "wire") cables.push_back(r["wires"]);
    EXPECT_EQ(cables, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(panel.back()["step"], "solved");
    EXPECT_FALSE(panel.back()["counted"].get<bool>());
    bool texto = false;
    for (auto& o : p.of("observe")) texto |= o["text"] == "The four wires are in.";
    EXPECT_TRUE(texto);
    auto rejilla = De(p, "socket", "Room/Vent lock/VentLock");
    ASSERT_EQ(Pasos(rejilla), (std::vector<std::string>{"accepted", "solved"}));
    EXPECT_EQ(rejilla[0]["item"], "Vent key");
    EXPECT_EQ(rejilla[1]["solved"], 1);
}

TEST_F(SegundoMapa, ACassetteInHandPlaysThroughItsTouchButtonUntilItsRecordingEnds) {
    std::string guion = kInicio +
                        "1.0 teleport Player 1.32 0.95 3.9\n"
                        "1.0 mouse_delta 0 -40\n"
                        "1.5 dump Canvas/btn_cassette\n"
                        "1.6 key_tap f\n"
                        "1.9 dump Canvas/btn_cassette\n"
                        "2.0 ui_click Canvas/btn_cassette\n";
    Partida p = Jugar(tmp, "Game", guion, 3.5);
    ASSERT_EQ(p.code, 0);
    auto boton = p.dumps("Canvas/btn_cassette");
    ASSERT_EQ(boton.size(), 2u);
    EXPECT_FALSE(boton[0]["components"]["Image"]["enabled"].get<bool>()) << "no cassette in hand";
    EXPECT_TRUE(boton[1]["components"]["Image"]["enabled"].get<bool>())
        << "the cassette button shows with the cassette in hand";
    auto cinta = p.of("cassette");
    ASSERT_EQ(cinta.size(), 2u);
    EXPECT_EQ(cinta[0]["action"], "play");
    EXPECT_EQ(cinta[0]["tape"], 0);
    EXPECT_EQ(cinta[1]["action"], "stop");
    // The first recording lasts 0.8 s.
    EXPECT_NEAR(cinta[1]["t"].get<double>() - cinta[0]["t"].get<double>(), 0.8, 0.021);
    bool suena = false;
    for (auto& s : p.of("sound"))
        suena |= s["clip"] == "sounds/murmur.wav" && std::abs(s["volume"].get<double>() - 0.4) < 1e-4;
    EXPECT_TRUE(suena) << "through the player's own source at 0.4";
}
