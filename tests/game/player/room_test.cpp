// Scripted runs of the first room through the game executable, checked on the trace.
#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "support/Partida.h"

namespace {
using json = nlohmann::json;

class Room : public ::testing::Test {
protected:
    Partida play(const std::string& script, double seconds) { return Jugar(tmp, "Game", script, seconds); }
    static glm::vec3 pos(const json& dump) { return Posicion(dump, "position"); }
    TempFolder tmp{"room"};
};
}  // namespace

TEST_F(Room, WalkingForwardForTwoSecondsCoversAboutSpeedTimesTwo) {
    Partida r = play("0.5 dump Player\n0.5 key_down w\n2.5 key_up w\n2.5 dump Player\n", 2.6);
    ASSERT_EQ(r.code, 0);
    glm::vec3 a = pos(r.dump(0)), b = pos(r.dump(1));
    float walked = b.z - a.z;
    EXPECT_NEAR(walked, 6.0f * 2.0f, 1.0f) << "walk speed 6 m/s for 2 s";
    EXPECT_NEAR(b.x, a.x, 0.05f);
    EXPECT_NEAR(b.y, a.y, 0.1f) << "flat floor (within the skin width)";
}

TEST_F(Room, FootstepsFollowTheStride) {
    Partida r = play("0.5 key_down w\n3.5 key_up w\n", 3.5);
    ASSERT_EQ(r.code, 0);
    std::vector<double> times;
    for (auto& f : r.of("footstep")) {
        EXPECT_EQ(f["surface"], "Floor");
        times.push_back(f["t"].get<double>());
    }
    // At 6 m/s a step every 0.4 bob cycles of 6 / 3.1 / 1.5 cycles per second: about 0.31 s.
    ASSERT_GE(times.size(), 6u);
    std::vector<double> gaps;
    for (size_t i = 1; i < times.size(); ++i)
        if (times[i] > 1.5) gaps.push_back(times[i] - times[i - 1]);  // steady walking only
    ASSERT_FALSE(gaps.empty());
    for (double g : gaps) EXPECT_NEAR(g, 0.31, 0.04);
}

TEST_F(Room, CrouchUnderTheLowCeilingAndStandingUpRefused) {
    Partida r = play(
        "0.2 teleport Player -8 0.95 -5\n"
        "0.5 key_tap c\n"                 // crouch in the open
        "1.0 key_down w\n3.9 key_up w\n"  // crouched walk under the low ceiling (2 m/s)
        "4.2 dump Player\n"
        "4.3 key_tap c\n"  // refused: no room above the head
        "4.8 dump Player\n",
        5.0);
    ASSERT_EQ(r.code, 0);
    json under = r.dump(0), after = r.dump(1);
    glm::vec3 p = pos(under);
    EXPECT_GT(p.z, -4.0f) << "walked in under the ceiling";
    EXPECT_LT(p.z, 4.0f);
    EXPECT_TRUE(under["components"]["FP_Controller"]["crouch"].get<bool>());
    EXPECT_TRUE(after["components"]["FP_Controller"]["crouch"].get<bool>()) << "stand-up refused";
    EXPECT_LT(after["components"]["CharacterController"]["height"].get<float>(), 1.2f);
}

TEST_F(Room, StandingUpInTheOpenWorks) {
    Partida r = play("0.5 key_tap c\n1.5 dump Player\n1.6 key_tap c\n2.6 dump Player\n", 2.7);
    ASSERT_EQ(r.code, 0);
    EXPECT_TRUE(r.dump(0)["components"]["FP_Controller"]["crouch"].get<bool>());
    EXPECT_NEAR(r.dump(0)["components"]["CharacterController"]["height"].get<float>(), 1.0f, 0.05f);
    EXPECT_FALSE(r.dump(1)["components"]["FP_Controller"]["crouch"].get<bool>());
    EXPECT_NEAR(r.dump(1)["components"]["CharacterController"]["height"].get<float>(), 1.8f, 0.05f);
}

TEST_F(Room, ALowStepIsClimbedAndAHighOneIsNot) {
    Partida r = play(
        "0.2 teleport Player 7 0.95 -10\n0.6 dump Player\n0.6 key_down w\n1.2 key_up w\n1.6 dump Player\n"
        "1.6 key_down w\n3.6 key_up w\n3.8 dump Player\n",
        3.9);
    ASSERT_EQ(r.code, 0);
    glm::vec3 a = pos(r.dump(0)), b = pos(r.dump(1)), c = pos(r.dump(2));
    EXPECT_GT(b.z, -7.0f) << "reached the step";
    EXPECT_LT(b.z, -4.6f);
    EXPECT_NEAR(b.y - a.y, 0.3f, 0.1f) << "stands on the 0.3 m step";
    // Walking on: down the far side, then stopped by the 0.6 m step (its face at z = -2.75).
    EXPECT_NEAR(c.z, -2.75f - 0.35f, 0.15f);
    EXPECT_NEAR(c.y, a.y, 0.1f);
}

// On 60 degrees the body stands on the slope as on ground, and its slide rule takes it down at
// the slide speed (2 m/s); with the slide switched off it stays where it landed.
TEST_F(Room, TheSteepSlopeSlidesTheBodyDownAtTheSlideSpeed) {
    struct Caso {
        const char* nombre;
        const char* antes;
        float velocidad;
    };
    const Caso casos[] = {
        {"sliding", "", 2.0f},
        {"slide switched off", "0.05 set Player FP_Controller.slideSpeed 0\n", 0.0f},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Partida r =
            play(std::string(c.antes) + "0.1 teleport Player -8 3.2 8.3\n0.4 dump Player\n1.0 dump Player\n", 1.1);
        ASSERT_EQ(r.code, 0);
        glm::vec3 a = pos(r.dump(0)), b = pos(r.dump(1));
        float segundos = (r.dump(1)["frame"].get<float>() - r.dump(0)["frame"].get<float>()) / 60.0f;
        EXPECT_NEAR(glm::length(b - a) / segundos, c.velocidad, 0.25f) << "metres a second along the slope";
        if (c.velocidad > 0) {
            EXPECT_LT(b.y, a.y);
            EXPECT_LT(b.z, a.z) << "it goes down the slope, not through it";
        }
    }
}

TEST_F(Room, LookSensitivityIsSavedAndReadBackByASecondRun) {
    Partida first = play("0.5 set Player FP_CameraLook.LookSensitivity 3.5\n1.0 quit\n", 2);
    ASSERT_EQ(first.code, 0);
    EXPECT_FALSE(first.of("prefs.write").empty());
    Partida second = play("0.2 dump Player\n", 0.3);
    ASSERT_EQ(second.code, 0);
    EXPECT_FLOAT_EQ(second.dump(0)["components"]["FP_CameraLook"]["LookSensitivity"].get<float>(), 3.5f);
    // The crouch key preference of the first start is there too: the C key.
    EXPECT_EQ(second.dump(0)["components"]["FP_Controller"]["crouchKey"], "c");
}
