// Wind zones: the strength and direction they blow with, how zones add up, and the sway of the
// scenery they move.
#include "engine/anim/Wind.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/World.h"

namespace {

// Builds zones with turbulence and pulse at zero, so the wind is constant and can be compared
// exactly until a test turns one on. Yaw 0 blows toward +z and yaw 90 toward +x.
class Viento : public ::testing::Test {
protected:
    eng::World w;
    eng::WindZone* zona(glm::vec3 p, float yaw = 0) {
        auto* o = w.CreateObject("Wind");
        o->transform()->setPosition(p);
        o->transform()->setEulerAngles({0, yaw, 0});
        auto* z = o->AddComponent<eng::WindZone>();
        z->windTurbulence = 0;
        z->windPulseMagnitude = 0;
        return z;
    }
};

void Cerca(glm::vec3 a, glm::vec3 b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

}  // namespace

TEST_F(Viento, ADirectionalZoneBlowsAlongItsForwardSwungByItsPulse) {
    auto* z = zona({100, 0, 0}, 90);  // forward is +x
    z->windMain = 2;
    Cerca(z->WindAt({-50, 3, 7}, 0), {2, 0, 0});
    z->windPulseMagnitude = 0.5f;
    z->windPulseFrequency = 0.25f;  // one pulse every 4 s
    // At a quarter pulse per second the swing peaks after 1 s, 2 * (1 + 0.5) = 3, is lowest at 3
    // s, 2 * (1 - 0.5) = 1, and crosses the middle at 2 s.
    Cerca(z->WindAt({0, 0, 0}, 1), {3, 0, 0});
    Cerca(z->WindAt({0, 0, 0}, 3), {1, 0, 0});
    Cerca(z->WindAt({0, 0, 0}, 2), {2, 0, 0});
}

TEST_F(Viento, TurbulenceStaysWithinItsAmplitudeAndDiffersFromPlaceToPlace) {
    auto* z = zona({0, 0, 0});
    z->windMain = 1;
    z->windTurbulence = 0.4f;
    // Both start outside the possible range of 0.6 to 1.4, so the first sample replaces them.
    float menor = 10, mayor = -10;
    bool difiere = false;
    for (int i = 0; i < 400; ++i) {
        const double t = i * 0.05;
        const float a = z->WindAt({0, 0, 0}, t).z, b = z->WindAt({3, 0, 5}, t).z;
        menor = std::min(menor, a);
        mayor = std::max(mayor, a);
        // One clear difference in the 20 s sampled is enough, as two places may agree at some
        // moments.
        difiere |= std::abs(a - b) > 0.05f;
    }
    EXPECT_GE(menor, 0.6f - 1e-4f);
    EXPECT_LE(mayor, 1.4f + 1e-4f);
    EXPECT_GT(mayor - menor, 0.4f) << "it does swing";
    EXPECT_TRUE(difiere);
}

TEST_F(Viento, ASphericalZoneBlowsOutwardAndFadesToNothingAtItsRadius) {
    auto* z = zona({0, 0, 0});
    z->mode = eng::WindZoneMode::Spherical;
    z->radius = 10;
    z->windMain = 4;
    struct Caso {
        glm::vec3 punto, viento;
    };
    // Strength falls linearly with distance: 4 * (1 - 5 / 10) = 2 at 5 m and 4 * (1 - 2.5 / 10) =
    // 3 at 2.5 m. Beyond the radius it stays at zero instead of turning negative.
    const Caso casos[] = {
        {{5, 0, 0}, {2, 0, 0}},  {{0, 0, -2.5f}, {0, 0, -3}}, {{10, 0, 0}, {0, 0, 0}},
        {{0, 20, 0}, {0, 0, 0}}, {{0, 0, 0}, {0, 0, 4}},  // at the centre: along its forward
    };
    for (const Caso& c : casos) Cerca(z->WindAt(c.punto, 0), c.viento);
    // A zero radius must give still air and not a NaN from dividing by it; a NaN would fail the
    // comparison.
    z->radius = 0;
    Cerca(z->WindAt({1, 0, 0}, 0), {0, 0, 0});
}

TEST_F(Viento, ZonesAddUpAndASwitchedOffZoneBlowsNothing) {
    zona({0, 0, 0})->windMain = 1;      // +z
    zona({0, 0, 0}, 90)->windMain = 2;  // +x
    auto* apagada = zona({0, 0, 0}, 180);
    apagada->windMain = 5;
    // If it still counted, its 5 toward -z would turn the total into {2, 0, -4}.
    apagada->setEnabled(false);
    Cerca(eng::WindZone::TotalAt(w, {4, 0, 4}, 0), {2, 0, 1});
}

TEST_F(Viento, SceneryLeansTowardWhereTheWindGoesUpToItsLargestAngle) {
    auto* z = zona({0, 0, 0}, 90);
    z->windMain = 2;
    auto* o = w.CreateObject("Curtain");
    o->transform()->setEulerAngles({0, 30, 0});
    // Taken before the sway is added, as the pose to return to. The 30 degree yaw shows that the
    // lean follows the wind's world direction and not the object's own axes.
    const glm::quat reposo = o->transform()->rotation();
    auto* s = o->AddComponent<eng::WindSway>();
    s->bend = 4;
    s->maxAngle = 30;
    w.Frame(0.02f);
    const glm::vec3 arriba = o->transform()->up();
    EXPECT_NEAR(glm::degrees(std::acos(arriba.y)), 8, 1e-2) << "2 units at 4 degrees each";
    EXPECT_GT(arriba.x, 0) << "toward +x, where the wind goes";
    EXPECT_NEAR(arriba.z, 0, 1e-4);
    // 20 units at 4 degrees each would be 80, so maxAngle cuts it to 30.
    z->windMain = 20;
    w.Frame(0.02f);
    EXPECT_NEAR(glm::degrees(std::acos(o->transform()->up().y)), 30, 1e-2);
    z->setEnabled(false);
    w.Frame(0.02f);
    const glm::quat r = o->transform()->rotation();
    // A quaternion and its negative are the same rotation, hence the absolute value.
    EXPECT_NEAR(std::abs(glm::dot(r, reposo)), 1, 1e-5) << "still air: back at rest";
}
