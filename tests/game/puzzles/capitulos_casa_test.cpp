// Scripted runs of the puzzle chapters on the house's game scene through the game executable,
// checked on the trace: each chapter's steps as a player takes them, and the final door's count.
#include <gtest/gtest.h>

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
        if (x["object"] == "Goat") EXPECT_NE(x["action"], "drop");
    EXPECT_EQ(r.of("item").back()["action"], "delete") << "the goat is consumed by the door";
}
