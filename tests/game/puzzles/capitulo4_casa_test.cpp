// Scripted runs of the fourth chapter on the house's game scene through the game executable,
// checked on the trace: the pieces put into the ouija board, the code its planchette shows, and
// that code dialled on the code door, which counts the chapter at the final door.
#include <gtest/gtest.h>

#include "support/Partida.h"

namespace {
// The board's steps (tests/scripts/chapter4-board.txt): both pieces into it, then the complete
// board used, so that its planchette glides over the code.
const std::string kTablero = Incluir(0.8, "chapter4-board.txt");
const double kFinTablero = 6.6;  // three glides of 0.8 s and two rests of 0.6 s later

std::vector<std::string> pasos(const Partida& r, const std::string& campo = "step") {
    std::vector<std::string> v;
    for (auto& x : r.of("chapter"))
        if (x["chapter"] == 4) v.push_back(x[campo].is_string() ? x[campo].get<std::string>() : x[campo].dump());
    return v;
}

std::string codigoMostrado(const Partida& r) {
    std::string c;
    for (auto& x : r.of("chapter"))
        if (x["chapter"] == 4 && x["step"] == "board_symbol") c += x["symbol"].get<std::string>();
    return c;
}
}  // namespace

TEST(Capitulo4Casa, TheCodeReadFromTheBoardOpensTheDialsAndTheFinalDoorCountsOne) {
    TempFolder tmp{"chapter4"};
    Partida lectura = Jugar(tmp, "Game", kTablero, kFinTablero + 0.4);
    ASSERT_EQ(lectura.code, 0);
    EXPECT_EQ(pasos(lectura), (std::vector<std::string>{"piece_placed", "piece_placed", "board_complete",
                                                        "board_symbol", "board_symbol", "board_symbol"}));
    std::string codigo = codigoMostrado(lectura);
    ASSERT_EQ(codigo.size(), 3u);

    // The same seed draws the same code: dial it, one use per step, each step 0.5 s.
    const std::string sets[] = {"ABCDEF", "RSTUVW", "12345"};
    const double x[] = {-15.35, -15, -14.65};
    std::string guion = kTablero;
    double t = kFinTablero + 0.2;
    int usos = 0;
    for (int d = 0; d < 3; ++d) {
        size_t n = sets[d].find(codigo[d]);
        ASSERT_NE(n, std::string::npos) << codigo;
        if (d == 2 && usos == 0 && n == 0) n = 6;  // the dials already read the code: a full turn
        if (n == 0) continue;
        guion += std::to_string(t) + " teleport Player " + std::to_string(x[d]) + " 0.95 9.8\n";
        t += 0.2;
        for (size_t k = 0; k < n; ++k, t += 0.6, ++usos) guion += std::to_string(t) + " key_tap f\n";
    }
    Partida r = Jugar(tmp, "Game", guion, t + 0.5);
    ASSERT_EQ(r.code, 0);
    EXPECT_EQ(codigoMostrado(r), codigo);
    std::string marcado;
    for (auto& x : r.of("chapter"))
        if (x["chapter"] == 4 && x["step"] == "dial_turn") marcado += x["symbol"].get<std::string>();
    EXPECT_EQ(int(marcado.size()), usos);
    auto abierta = r.of("chapter").back();
    EXPECT_EQ(abierta["step"], "door_open");
    EXPECT_EQ(abierta["solved"], 1) << "the final door counts the chapter";
}
