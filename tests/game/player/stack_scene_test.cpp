// Scripted runs of the second player stack's scene through the game executable, checked on the
// trace: walking, crawling under the low table and climbing the ladder, the river's current,
// taking and throwing, pushing, touches, the mouse, and the message that hides itself.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "support/Partida.h"

namespace {
using json = nlohmann::json;

class StackScene : public ::testing::Test {
protected:
    Partida play(const std::string& script, double seconds) { return Jugar(tmp, "Playground", script, seconds); }
    static glm::vec3 at(const json& dump) { return Posicion(dump, "position"); }
    static const json& player(const json& dump) { return dump["components"]["Player"]; }
    TempFolder tmp{"stack-scene"};
};

TEST_F(StackScene, WalksCrawlsUnderTheTableAndClimbsTheLadderToTheLoft) {
    Partida r = play(
        "0.2 dump Player\n"
        "0.5 key_down w\n2.5 key_up w\n"
        "2.6 dump Player\n"  // 1: walked
        "2.7 teleport Player -4.5 0.76 -10\n"
        "2.8 key_tap c\n"    // crawl
        "3.0 dump Player\n"  // 2
        "3.1 key_down w\n"
        "3.6 dump Player\n4.1 dump Player\n"  // 3, 4: crawling speed
        "4.9 key_up w\n"
        "5.0 dump Player\n"  // 5: under the table
        "5.1 key_tap c\n"    // refused: the table top is too low
        "5.3 dump Player\n"  // 6
        "5.4 key_down s\n6.4 key_up s\n"
        "6.6 key_tap c\n"    // out in the open: stands
        "6.8 dump Player\n"  // 7
        "6.9 teleport Player 4.5 0.76 11.5\n"
        "7.0 key_down w\n"
        "7.6 dump Player\n8.1 dump Player\n"  // 8, 9: on the ladder
        "11.0 key_up w\n"
        "11.2 dump Player\n",  // 10: on the loft
        11.3);
    ASSERT_EQ(r.code, 0);
    auto d = r.dumps("Player");
    ASSERT_EQ(d.size(), 11u);
    EXPECT_NEAR(at(d[1]).z - at(d[0]).z, 3.2f * 2, 0.4f) << "3.2 m/s standing, after the keys' ramp";
    EXPECT_NEAR(at(d[1]).x, 0, 0.01f);

    EXPECT_FALSE(player(d[2])["standup"].get<bool>());
    EXPECT_NEAR(d[2]["components"]["CharacterController"]["height"].get<float>(), 0.4f, 1e-4f);
    EXPECT_NEAR(at(d[4]).z - at(d[3]).z, 1.6f * 0.5f, 0.05f) << "1.6 m/s crawling";
    EXPECT_GT(at(d[5]).z, -8.2f) << "in under the table top";
    EXPECT_LT(at(d[5]).y, 0.35f);
    EXPECT_FALSE(player(d[6])["standup"].get<bool>()) << "no room to stand under the table";
    EXPECT_TRUE(player(d[7])["standup"].get<bool>());
    EXPECT_NEAR(d[7]["components"]["CharacterController"]["height"].get<float>(), 1.35f, 1e-4f);
    auto stances = r.of("stance");
    ASSERT_EQ(stances.size(), 2u) << "the refused press changes nothing";

    EXPECT_TRUE(d[8]["components"]["PlayerMovement"]["onLadder"].get<bool>());
    EXPECT_TRUE(d[9]["components"]["PlayerMovement"]["onLadder"].get<bool>());
    EXPECT_NEAR(at(d[9]).y - at(d[8]).y, 2.25f * 0.5f, 0.03f) << "2.25 m/s up the ladder";
    EXPECT_NEAR(at(d[9]).z, at(d[8]).z, 1e-3f) << "straight up";
    EXPECT_FALSE(d[10]["components"]["PlayerMovement"]["onLadder"].get<bool>());
    EXPECT_NEAR(at(d[10]).y, 3.0f + 0.68f, 0.1f) << "standing on the loft's top, 3 m up";
    EXPECT_GT(at(d[10]).z, 13.2f);
}

TEST_F(StackScene, TheNoteUnderTheTableIsReadOnlyWhileCrawling) {
    Partida r = play(
        "0.1 teleport Player -4.5 0.76 -8.1\n"  // standing before the table, the note in reach
        "0.6 key_tap e\n"
        "0.8 key_tap c\n"
        "1.3 key_tap e\n",
        1.5);
    ASSERT_EQ(r.code, 0);
    auto touches = r.of("touch");
    ASSERT_EQ(touches.size(), 1u) << "standing, a plain touchable gives no action";
    EXPECT_GT(touches[0]["t"].get<double>(), 1.2);
    EXPECT_EQ(touches[0]["object"], "Hall/NoteBox");
    auto messages = r.of("message");
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1]["text"], "Under the table, in pencil: the loft is where the ladder goes.");
}

TEST_F(StackScene, TheRiversCurrentCarriesThePlayerSideways) {
    Partida r = play(
        "0.1 teleport Player 0 0.76 0\n"
        "0.3 dump Player\n"
        "0.3 key_down w\n"
        "0.7 dump Player\n"  // 1: not yet in the river (it starts at z = 2)
        "3.3 dump Player\n"  // 2: across
        "3.7 dump Player\n"  // 3: on the far bank
        "3.7 key_up w\n",
        3.8);
    ASSERT_EQ(r.code, 0);
    auto d = r.dumps("Player");
    ASSERT_EQ(d.size(), 4u);
    EXPECT_NEAR(at(d[1]).x, 0, 1e-3f);
    // In the water from z = 1.8 to 6.2 (the body's radius beyond the 4 m strip) at 3.2 m/s, carried
    // at 1.5 m/s along world right.
    EXPECT_NEAR(at(d[2]).x, 1.5f * 4.4f / 3.2f, 0.12f);
    EXPECT_NEAR(at(d[3]).x, at(d[2]).x, 1e-3f) << "out of the current";
    EXPECT_GT(at(d[2]).z, 6.2f);
}

TEST_F(StackScene, TheBlockIsTakenAndLandsWhereItsThrowSendsIt) {
    Partida r = play(
        "0.1 teleport Player 1.5 0.76 -11.95\n"
        "0.2 set Player/Camera PlayerCameraMovement.desiredY 50\n"  // looking down at the block
        "0.9 key_tap e\n"
        "1.0 set Player/Camera PlayerCameraMovement.desiredY 0\n"
        "1.6 dump Player/Camera/Hand/FloorBlock\n"
        "1.7 key_tap g\n"
        "4.0 dump FloorBlock\n"
        "4.0 dump FloorBlock/Shine\n",
        4.1);
    ASSERT_EQ(r.code, 0);
    auto takes = r.of("take");
    ASSERT_EQ(takes.size(), 1u);
    EXPECT_EQ(takes[0]["object"], "Player/Camera/Hand/FloorBlock");
    EXPECT_NEAR(Posicion(r.dumps("Player/Camera/Hand/FloorBlock").at(0), "scale").x, 0.15f, 1e-4f);
    auto throws = r.of("throw");
    ASSERT_EQ(throws.size(), 1u);
    glm::vec3 from = Posicion(throws[0], "position"), force = Posicion(throws[0], "force");
    // At rest the force is half the block's 2 kg along the view, for one physics step of 0.02 s.
    EXPECT_NEAR(glm::length(force), 1.0f, 1e-3f);
    EXPECT_NEAR(force.z, 1.0f, 0.01f);
    glm::vec3 v0 = force / 2.0f * 0.02f;
    const float rest = 0.125f;  // the block's half height over the floor
    float fall = std::sqrt(2 * (from.y - rest) / 9.81f);
    glm::vec3 landed = at(r.dumps("FloorBlock").at(0));
    EXPECT_NEAR(landed.x, from.x + v0.x * fall, 0.05f);
    EXPECT_NEAR(landed.z, from.z + v0.z * fall, 0.05f);
    EXPECT_NEAR(landed.y, rest, 0.02f);
    EXPECT_TRUE(r.dumps("FloorBlock/Shine").at(0)["active"].get<bool>()) << "shining again once at rest";
}

TEST_F(StackScene, WalkingIntoLooseBodiesPushesThemByTheirKind) {
    Partida r = play(
        "0.1 teleport Player -2 0.76 -4\n"
        "0.2 dump Hall/LightCrate\n"
        "0.2 key_down w\n2.0 key_up w\n"
        "2.1 dump Hall/LightCrate\n"
        "2.2 teleport Player 0 0.76 -4\n"
        "2.3 key_down w\n4.0 key_up w\n",
        4.1);
    ASSERT_EQ(r.code, 0);
    std::set<float> light, heavy;
    for (auto& p : r.of("push")) {
        if (p["object"] == "Hall/LightCrate") light.insert(p["force"].get<float>());
        if (p["object"] == "Hall/HeavyCrate") heavy.insert(p["force"].get<float>());
    }
    EXPECT_EQ(light, (std::set<float>{15, 30}));
    EXPECT_EQ(heavy, (std::set<float>{800}));
    auto crate = r.dumps("Hall/LightCrate");
    EXPECT_GT(at(crate[1]).z - at(crate[0]).z, 0.2f) << "pushed ahead of the player";
}

TEST_F(StackScene, TouchesWalkTurnAndPressTheButtons) {
    Partida r = play(
        "0.1 set Player PlayerMovement.pc false\n"
        "0.2 dump Player\n"
        "0.3 touch_down 1 190 190\n0.4 touch_move 1 190 240\n"  // the stick pushed up 50 units
        "2.4 touch_up 1\n"
        "2.5 dump Player\n"
        "2.6 touch_down 2 900 400\n2.7 touch_move 2 960 400\n2.8 touch_up 2\n"  // a drag on the right
        "2.9 touch_down 3 200 500\n3.0 touch_move 3 260 500\n3.1 touch_up 3\n"  // one over the stick's third
        "3.6 dump Player/Camera\n"
        "3.7 ui_click StackCanvas/StandUpButton\n"
        "3.9 dump Player\n",
        4.0);
    ASSERT_EQ(r.code, 0);
    auto d = r.dumps("Player");
    ASSERT_EQ(d.size(), 3u);
    EXPECT_NEAR(at(d[1]).z - at(d[0]).z, 3.2f * 2, 0.3f) << "full speed forward";
    auto camera = r.dumps("Player/Camera").at(0)["components"]["PlayerCameraMovement"];
    // 10 degrees per pixel per second, 60 pixels in one frame of 1/60 s.
    EXPECT_NEAR(camera["desiredX"].get<float>(), 10.0f, 0.01f) << "only the drag that began on the right";
    EXPECT_FALSE(player(d[2])["standup"].get<bool>()) << "the stand-up button crawls";
}

TEST_F(StackScene, TheMouseTurnsTheViewInDesktopPlay) {
    Partida r = play("0.5 mouse_delta 30 -12\n0.8 dump Player/Camera\n1.0 dump Player\n", 1.1);
    ASSERT_EQ(r.code, 0);
    auto camera = r.dumps("Player/Camera").at(0)["components"]["PlayerCameraMovement"];
    EXPECT_NEAR(camera["desiredX"].get<float>(), 5.0f, 0.01f);
    EXPECT_NEAR(camera["desiredY"].get<float>(), 2.0f, 0.01f) << "moving the mouse down looks down";
    EXPECT_NEAR(r.dumps("Player").at(0)["rotation"][1].get<float>(), 5.0f, 0.01f);
}

TEST_F(StackScene, TheStartMessageHidesItselfAfterFiveSeconds) {
    Partida r = play("3.0 dump StackCanvas/Message\n5.7 dump StackCanvas/Message\n", 6.0);
    ASSERT_EQ(r.code, 0);
    auto shown = r.of("message"), hidden = r.of("message_hidden");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]["text"], "Find a way across the river.");
    ASSERT_EQ(hidden.size(), 1u);
    EXPECT_NEAR(hidden[0]["t"].get<double>() - shown[0]["t"].get<double>(), 5.0, 0.02);
    auto box = r.dumps("StackCanvas/Message");
    EXPECT_TRUE(box.at(0)["active"].get<bool>());
    EXPECT_FALSE(box.at(1)["active"].get<bool>());
}

}  // namespace
