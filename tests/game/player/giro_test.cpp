// The quick turn: Q, E and the two buttons turn the player about its own up direction at 550
// degrees a second and land exactly on the target, also when the look turns it meanwhile.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/Selectable.h"
#include "game/player/FP_FastTurn.h"
#include "game/player/jugador_fixture.h"

namespace {
// At 550 degrees a second, a frame of this length turns about 9.17 degrees. The frame counts in
// the tests rest on that number.
constexpr float kDt = 1.0f / 60.0f;

glm::quat Yaw(float grados) { return glm::angleAxis(glm::radians(grados), glm::vec3(0, 1, 0)); }

// Degrees between two orientations.
float Entre(const glm::quat& a, const glm::quat& b) {
    // A quaternion and its negative are the same orientation, so the sign of the dot product is
    // dropped. The min keeps rounding from passing a value above 1 to acos, which would return
    // NaN.
    return glm::degrees(2 * std::acos(std::min(1.0f, std::abs(glm::dot(a, b)))));
}

// The player starts at yaw 30 and not 0, so a turn measured from the world's axes instead of from
// the player would end in the wrong place.
struct Giro {
    Mundo m;
    FP_FastTurn* g;
    eng::Transform* t;
    explicit Giro(float angulo = 180) : m(EscenaJugador(false)) {
        t = m.obj("player")->transform();
        t->setRotation(Yaw(30));
        g = m.obj("player")->AddComponent<FP_FastTurn>();
        g->turnAngle = angulo;
        m.w.Frame(kDt);
    }
    // Holds the key for exactly one frame. That frame already turns the player one step, so loops
    // that count frames after it start at 1.
    void tecla(const std::string& k) {
        m.w.input().InjectKey(k, true);
        m.w.Frame(kDt);
        m.w.input().InjectKey(k, false);
    }
};

class QuickTurn : public DatosPropios {};

TEST_F(QuickTurn, QTurnsHalfWayRoundInTwentyFramesAndEndsExactlyOnTheTarget) {
    Giro s;
    const glm::quat objetivo = Yaw(210);
    s.tecla("q");
    EXPECT_TRUE(FP_FastTurn::turn);
    // Together with the frame in tecla this makes 19 frames, about 174.2 degrees. The 20th has
    // only 5.8 left to cover and has to stop there instead of making a full step.
    for (int i = 1; i < 19; ++i) s.m.w.Frame(kDt);
    EXPECT_NEAR(Entre(s.t->rotation(), Yaw(30)), 19 * 550.0f / 60, 0.05f) << "550 degrees a second";
    s.m.w.Frame(kDt);
    EXPECT_NEAR(Entre(s.t->rotation(), objetivo), 0, 1e-3f) << "about 0.33 s for a half turn";
    // The shared flag is checked one frame after the arrival.
    s.m.w.Frame(kDt);
    EXPECT_FALSE(FP_FastTurn::turn);
    const glm::quat fin = s.t->rotation();
    for (int i = 0; i < 10; ++i) s.m.w.Frame(kDt);
    EXPECT_EQ(s.t->rotation(), fin) << "and stays there";
}

TEST_F(QuickTurn, EachKeyAndButtonTurnsItsWayAboutTheOwnUpDirection) {
    struct Caso {
        const char* como;
        float grados;  // expected turn from 30
    };
    const Caso casos[] = {{"q", 90}, {"e", -90}, {"left button", 90}, {"right button", -90}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.como);
        Giro s(90);
        auto* izq = s.m.w.CreateObject("Turn Left")->AddComponent<eng::Button>();
        auto* der = s.m.w.CreateObject("Turn Right")->AddComponent<eng::Button>();
        // The buttons are hooked up on the first frame: a new component for them.
        s.m.obj("player")->GetComponent<FP_FastTurn>()->setEnabled(false);
        auto* g = s.m.obj("player")->AddComponent<FP_FastTurn>();
        g->turnAngle = 90;
        g->leftTurn = izq;
        g->rightTurn = der;
        s.m.w.Frame(kDt);
        const std::string como = c.como;
        if (como == "left button")
            izq->Press();
        else if (como == "right button")
            der->Press();
        else
            s.tecla(como);
        // A quarter turn takes 10 frames (90 / 9.17 = 9.8); the others show that it does not go
        // past the target.
        for (int i = 0; i < 30; ++i) s.m.w.Frame(kDt);
        EXPECT_NEAR(Entre(s.t->rotation(), Yaw(30 + c.grados)), 0, 1e-3f);
        // Checks the sense of the turn by where the player faces: at yaw 120 the x of the forward
        // vector is 0.87, at yaw -60 it is -0.87.
        const glm::vec3 delante = s.t->rotation() * glm::vec3(0, 0, 1);
        EXPECT_NEAR(delante.x, std::sin(glm::radians(30 + c.grados)), 1e-4f);
    }
}

TEST_F(QuickTurn, ANewRequestWhileTurningCountsFromTheOrientationReached) {
    Giro s(90);
    s.tecla("q");
    for (int i = 1; i < 5; ++i) s.m.w.Frame(kDt);
    const float hecho = Entre(s.t->rotation(), Yaw(30));
    EXPECT_NEAR(hecho, 5 * 550.0f / 60, 0.05f);
    // After 5 frames the player has turned 45.8 degrees, so the new target is 30 + 45.8 + 90 =
    // 165.8. Adding the second request to the first target would give 210.
    s.tecla("q");
    for (int i = 0; i < 40; ++i) s.m.w.Frame(kDt);
    EXPECT_NEAR(Entre(s.t->rotation(), Yaw(30 + hecho + 90)), 0, 0.01f);
}

// The target is fixed when the key goes down, at 30 + 180 = 210, and the mouse does not shift it.
TEST_F(QuickTurn, MouseYawDuringTheTurnIsAddedButTheTurnStillEndsOnItsTarget) {
    Giro s;
    s.tecla("q");
    for (int i = 0; i < 8; ++i) {
        s.m.w.input().InjectMouseDelta({40, 0});
        s.m.w.Frame(kDt);
    }
    const glm::quat desvio = s.t->rotation();
    bool llego = false;
    for (int i = 0; i < 30 && !llego; ++i) {
        s.m.w.Frame(kDt);
        llego = Entre(s.t->rotation(), Yaw(210)) < 1e-3f;
    }
    EXPECT_TRUE(llego);
    EXPECT_GT(Entre(desvio, Yaw(30 + 8 * 550.0f / 60)), 1.0f) << "the mouse did turn it meanwhile";
}

TEST_F(QuickTurn, BeforeAnyRequestNothingMovesAlsoWithATurnLeftUnderWayByAnEarlierScene) {
    Giro s;
    // The flag is static and outlives a scene, so a new component can find it set without having a
    // target of its own. It must not turn towards one that was never given.
    FP_FastTurn::turn = true;
    for (int i = 0; i < 30; ++i) s.m.w.Frame(kDt);
    EXPECT_NEAR(Entre(s.t->rotation(), Yaw(30)), 0, 1e-4f);
    EXPECT_TRUE(std::isfinite(s.t->rotation().w));
}

}  // namespace
