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

// The chapel's pieces stand at eye height straight ahead of the player (who faces +z from the
// start), so each is used by standing in front of it and pressing the hand key.
TEST_F(CapitulosCasa, ChapterTwoMirrorThriceKeyChestGoatDoorCountsOne) {
    Partida r = jugar(
        // Touching the mirror without a cross is refused.
        "0.8 teleport Player -7.5 0.95 19.9\n"
        "1.0 key_tap f\n"
        "1.3 teleport Player -7.5 0.95 17.5\n"
        "1.5 key_tap f\n"  // cross A
        "2.0 teleport Player -7.5 0.95 19.9\n"
        "2.5 key_tap f\n"  // three touches, each about 2.4 s
        "5.2 key_tap f\n"
        "7.9 key_tap f\n"
        "11.0 teleport Player -5.5 0.95 17.5\n"
        "11.5 key_tap f\n"  // the freed key
        "12.0 teleport Player -3.5 0.95 17.5\n"
        "12.5 key_tap f\n"  // the chest
        "16.0 key_tap f\n"  // the goat inside it
        "16.5 teleport Player -4.5 0.95 19.9\n"
        "17.0 key_tap f\n",  // the goat door
        17.8);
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
