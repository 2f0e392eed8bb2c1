// The enemy's eyes and jaw.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/World.h"
#include "game/enemies/EN_Mandibula.h"
#include "game/enemies/EN_Ojos.h"
#include "support/DatosDePrueba.h"

namespace {
class Cuerpo : public DatosDePrueba {};

// Gives the size in degrees of the turn from a to b, taken from the relative rotation inverse(a) *
// b. Normalizing first keeps rounding errors in the product out of glm::angle. The axis is lost,
// so 30 degrees about any axis looks the same.
float Angulo(glm::quat a, glm::quat b) { return glm::degrees(glm::angle(glm::normalize(glm::inverse(a) * b))); }
}  // namespace

TEST_F(Cuerpo, TheEyesLookAtTheirTargetTurnedAQuarterAboutTheirVertical) {
    eng::World w;
    auto* ojos = w.CreateObject("Eyes")->AddComponent<EN_Ojos>();
    auto* objetivo = w.CreateObject("Target");
    objetivo->transform()->setPosition({5, 0, 0});
    ojos->mirada = objetivo->transform();
    w.Frame(0.02f);
    // Looking at the target, then a quarter turn about their own up: their x axis points at it.
    EXPECT_NEAR(glm::dot(glm::normalize(ojos->transform()->right()), glm::vec3(1, 0, 0)), 1.0f, 1e-4f);
    EXPECT_NEAR(glm::dot(ojos->transform()->up(), glm::vec3(0, 1, 0)), 1.0f, 1e-4f) << "kept upright";
    objetivo->transform()->setPosition({0, 0, -5});
    w.Frame(0.02f);
    EXPECT_NEAR(glm::dot(glm::normalize(ojos->transform()->right()), glm::vec3(0, 0, -1)), 1.0f, 1e-4f)
        << "follows the target every frame";
}

TEST_F(Cuerpo, TheJawTiltsHoldsThreeSecondsAndReturnsExactlyToItsStart) {
    // The same result is wanted at short and long frames: at 0.1 s the half-second tilt spans only
    // a few frames, so a step that overshoots would show.
    for (float dt : {0.016f, 0.05f, 0.1f}) {
        SCOPED_TRACE(dt);
        eng::World w;
        auto* o = w.CreateObject("Jaw");
        glm::quat inicio = eng::EulerToQuat({10, 20, 5});
        o->transform()->setLocalRotation(inicio);
        auto* m = o->AddComponent<EN_Mandibula>();
        m->grados = 30;
        m->tiempoDeRotacion = 0.5f;
        m->StartRoutine("Rotar");
        EXPECT_TRUE(m->rotando);
        for (float t = 0; t < 0.6f; t += dt) w.Frame(dt);
        EXPECT_NEAR(Angulo(inicio, o->transform()->localRotation()), 30.0f, 1e-2f) << "tilted about its local x";
        // Multiplying on the right turns about the jaw's own x axis. Comparing with this pose
        // rules out a 30 degree turn about another axis, which the check above would accept.
        glm::quat fin = inicio * glm::angleAxis(glm::radians(30.0f), glm::vec3(1, 0, 0));
        EXPECT_NEAR(Angulo(fin, o->transform()->localRotation()), 0.0f, 1e-2f);
        for (float t = 0; t < 3.2f; t += dt) w.Frame(dt);
        // Compared exactly, not within a tolerance: undoing the tilt by an opposite turn could
        // leave a rounding error here.
        EXPECT_EQ(o->transform()->localRotation(), inicio);
        EXPECT_FALSE(m->rotando);
    }
}
